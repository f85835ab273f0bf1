// How a reader of a long text tells its caller how far it is, and lets the caller stop it.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/result.h"

namespace kinovo {

// The failure of a load that was cancelled: it has made nothing. IsCancelledLoad knows it by its
// id, MessageId::loadCancelled; its English text is kCancelledLoadMessage.
inline Status CancelledLoad() {
    return Status::Failure(MessageId::loadCancelled);
}
inline constexpr std::string_view kCancelledLoadMessage = "The load was cancelled.";

// Told, as a reading goes, which bytes of the text it has passed over (from begin to end) and how
// far the whole reading is (0 to 1), a few megabytes at a time: a caller holding the text in a
// mapped file can give their memory back (FileBytes::Release), and one that shows progress can
// show it. The reading may pass over the bytes again, and finds them unchanged. Answering false
// stops the reading, which then gives no data.
using TextProgress = std::function<bool(std::size_t begin, std::size_t end, double fraction)>;

}  // namespace kinovo
