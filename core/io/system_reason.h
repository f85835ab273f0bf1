// Why the system refused to read or write a file, as a part of a message: the reasons most often
// met (no such file, permission denied, a folder, a full or read-only disk) as messages of their
// own, which the interface translates; any other as the C library words it.
#pragma once

#include "core/message.h"

namespace kinovo {

// error: an errno value.
MessageArg SystemReason(int error);

}  // namespace kinovo
