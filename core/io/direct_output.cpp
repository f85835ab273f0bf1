#include "core/io/direct_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kinovo {

namespace {

// A pipe whose reader has gone raises SIGPIPE on a write, which would end the program without a
// word; held back while the output is written, the write fails with EPIPE instead, and a SIGPIPE
// it left pending is taken back before the mask is restored.
class CBrokenPipeHeld {
public:
    CBrokenPipeHeld() {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGPIPE);
        sigpending(&m_pendingBefore);
        pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    }
    ~CBrokenPipeHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) && !sigismember(&m_pendingBefore, SIGPIPE)) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec now{0, 0};
            sigtimedwait(&pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    CBrokenPipeHeld(const CBrokenPipeHeld&) = delete;
    CBrokenPipeHeld& operator=(const CBrokenPipeHeld&) = delete;

private:
    sigset_t m_previous;
    sigset_t m_pendingBefore;
};

Status WriteAll(int descriptor, const std::string& shown, std::string_view content) {
    const CBrokenPipeHeld held;
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return CannotWrite(shown, errno);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return Status::Ok();
}

}  // namespace

Status WriteDirectly(const OutputTarget& target, const std::string& shown,
                     std::string_view content) {
    if (target.kind == OutputKind::descriptor) {
        return WriteAll(target.descriptor, shown, content);
    }
    const int descriptor = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return CannotWrite(shown, errno);
    }
    struct stat info {};
    Status written = fstat(descriptor, &info) != 0 ? CannotWrite(shown, errno) : Status::Ok();
    if (written && S_ISREG(info.st_mode) && ftruncate(descriptor, 0) != 0) {
        written = CannotWrite(shown, errno);
    }
    if (written) {
        written = WriteAll(descriptor, shown, content);
    }
    if (close(descriptor) != 0 && written) {
        written = CannotWrite(shown, errno);
    }
    return written;
}

}  // namespace kinovo
