#include "core/io/system_reason.h"

#include <cerrno>
#include <cstring>

namespace kinovo {

MessageArg SystemReason(int error) {
    // The patterns of these ids are the C library's own English words for them.
    switch (error) {
        case ENOENT:
            return MakeMessage(MessageId::systemNoSuchFile);
        case EACCES:
            return MakeMessage(MessageId::systemPermissionDenied);
        case EISDIR:
            return MakeMessage(MessageId::systemIsADirectory);
        case ENOTDIR:
            return MakeMessage(MessageId::systemNotADirectory);
        case ENOSPC:
            return MakeMessage(MessageId::systemNoSpace);
        case EROFS:
            return MakeMessage(MessageId::systemReadOnly);
        default:
            return std::string(std::strerror(error));
    }
}

}  // namespace kinovo
