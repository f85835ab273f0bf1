// A text produced piece by piece for an output that is too large to hold whole (an hour's markers
// table is gigabytes): the producer hands each piece to a sink in order, and stops at the first
// piece the sink refuses (a full disk, a reader gone).
#pragma once

#include <functional>
#include <string_view>

#include "core/result.h"

namespace kinovo {

using TextSink = std::function<Status(std::string_view piece)>;
using TextProducer = std::function<Status(const TextSink& sink)>;

}  // namespace kinovo
