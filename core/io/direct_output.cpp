#include "core/io/direct_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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

Result<CDirectOutput> CDirectOutput::Open(const OutputTarget& target, const std::string& shown) {
    if (target.kind == OutputKind::descriptor) {
        return CDirectOutput(shown, target.descriptor, false);
    }
    const int descriptor = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return CannotWrite(shown, errno);
    }
    CDirectOutput output(shown, descriptor, true);
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || (S_ISREG(info.st_mode) && ftruncate(descriptor, 0) != 0)) {
        return CannotWrite(shown, errno);
    }
    return output;
}

CDirectOutput::CDirectOutput(CDirectOutput&& other) noexcept
    : m_shown(std::move(other.m_shown)),
      m_nDescriptor(std::exchange(other.m_nDescriptor, -1)),
      m_bOwned(std::exchange(other.m_bOwned, false)) {}

CDirectOutput::~CDirectOutput() {
    if (m_bOwned && m_nDescriptor >= 0) {
        close(m_nDescriptor);
    }
}

Status CDirectOutput::Write(std::string_view piece) {
    return WriteAll(m_nDescriptor, m_shown, piece);
}

Status CDirectOutput::Close() {
    const int descriptor = std::exchange(m_nDescriptor, -1);
    if (m_bOwned && descriptor >= 0 && close(descriptor) != 0) {
        return CannotWrite(m_shown, errno);
    }
    return Status::Ok();
}

Status WriteDirectly(const OutputTarget& target, const std::string& shown,
                     std::string_view content) {
    Result<CDirectOutput> output = CDirectOutput::Open(target, shown);
    if (!output) {
        return output.GetStatus();
    }
    Status written = output.Value().Write(content);
    const Status closed = output.Value().Close();
    return written ? closed : written;
}

}  // namespace kinovo
