#include "core/io/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "core/io/system_reason.h"

namespace kinovo {

namespace {

Status CannotWrite(const std::string& path) {
    const int error = errno;  // before anything else can change it
    return Status::Failure(MessageId::cannotWrite, "\"" + path + "\"", SystemReason(error));
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view content) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return CannotWrite(path);
    }
    const auto fail = [&] {
        const Status failure = CannotWrite(path);
        close(fd);
        unlink(temporary.c_str());
        return failure;
    };
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail();
        }
        written += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file readable by the owner only; an output file is an ordinary one.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0) {
        return fail();
    }
    if (close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const Status failure = CannotWrite(path);
        unlink(temporary.c_str());
        return failure;
    }
    return Status::Ok();
}

}  // namespace kinovo
