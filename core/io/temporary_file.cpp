#include "core/io/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "core/io/output_cleanup.h"
#include "core/io/output_path.h"

namespace kinovo {

namespace {

// Names tried before the folder is taken to refuse new files for another reason.
constexpr int kNameAttempts = 100;
constexpr std::size_t kRandomLetters = 6;

// Six letters or digits, from the kernel's random source (or, where it has none, a count).
std::string RandomLetters() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomLetters];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<unsigned> count{0};
        const unsigned n = count++ ^ static_cast<unsigned>(getpid()) * 2654435761u;
        for (std::size_t k = 0; k < kRandomLetters; ++k) {
            bytes[k] = static_cast<unsigned char>(n >> (5 * k));
        }
    }
    std::string letters;
    for (const unsigned char b : bytes) {
        letters += kLetters[b % (sizeof kLetters - 1)];
    }
    return letters;
}

// The interrupting signals held back while a temporary is made and registered, so that none
// comes between the two and leaves the file unknown to the cleanup.
class CInterruptsHeld {
public:
    CInterruptsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kOutputCleanupSignals) {
            sigaddset(&held, signal);
        }
        pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    }
    ~CInterruptsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    CInterruptsHeld(const CInterruptsHeld&) = delete;
    CInterruptsHeld& operator=(const CInterruptsHeld&) = delete;

private:
    sigset_t m_previous;
};

}  // namespace

Result<CTemporaryFile> CTemporaryFile::Create(const std::string& target, const std::string& shown) {
    CTemporaryFile file;
    file.m_target = target;
    file.m_shown = shown;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string path = target + "." + RandomLetters();
        const CInterruptsHeld held;
        // 0666: the umask applies, as to any file the program makes.
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return CannotWrite(shown, errno);
        }
        file.m_path = std::move(path);
        file.m_nDescriptor = descriptor;
        file.m_nCleanupSlot = RegisterTemporary(file.m_path);
        return file;
    }
    return CannotWrite(shown, EEXIST);
}

CTemporaryFile::CTemporaryFile(CTemporaryFile&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_shown(std::move(other.m_shown)),
      m_path(std::move(other.m_path)),
      m_nDescriptor(std::exchange(other.m_nDescriptor, -1)),
      m_nCleanupSlot(std::exchange(other.m_nCleanupSlot, -1)),
      m_bPlaced(std::exchange(other.m_bPlaced, true)) {}

CTemporaryFile& CTemporaryFile::operator=(CTemporaryFile&& other) noexcept {
    if (this != &other) {
        Discard();
        m_target = std::move(other.m_target);
        m_shown = std::move(other.m_shown);
        m_path = std::move(other.m_path);
        m_nDescriptor = std::exchange(other.m_nDescriptor, -1);
        m_nCleanupSlot = std::exchange(other.m_nCleanupSlot, -1);
        m_bPlaced = std::exchange(other.m_bPlaced, true);
    }
    return *this;
}

CTemporaryFile::~CTemporaryFile() {
    Discard();
}

void CTemporaryFile::Discard() {
    if (m_nDescriptor >= 0) {
        close(m_nDescriptor);
        m_nDescriptor = -1;
    }
    if (!m_bPlaced && !m_path.empty()) {
        unlink(m_path.c_str());
    }
    UnregisterTemporary(m_nCleanupSlot);
    m_nCleanupSlot = -1;
    m_bPlaced = true;
}

Status CTemporaryFile::Write(std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(m_nDescriptor, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return CannotWrite(m_shown, errno);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return Status::Ok();
}

Status CTemporaryFile::Finish(std::optional<unsigned> permissions) {
    if (permissions && fchmod(m_nDescriptor, static_cast<mode_t>(*permissions)) != 0) {
        return CannotWrite(m_shown, errno);
    }
    if (fsync(m_nDescriptor) != 0) {
        return CannotWrite(m_shown, errno);
    }
    const int descriptor = std::exchange(m_nDescriptor, -1);
    if (close(descriptor) != 0) {
        return CannotWrite(m_shown, errno);
    }
    return Status::Ok();
}

Status CTemporaryFile::PutInPlace() {
    if (rename(m_path.c_str(), m_target.c_str()) != 0) {
        return CannotWrite(m_shown, errno);
    }
    // Only now: an interruption before the rename removes the temporary, one after it finds no
    // temporary left to remove.
    m_bPlaced = true;
    UnregisterTemporary(m_nCleanupSlot);
    m_nCleanupSlot = -1;
    return Status::Ok();
}

}  // namespace kinovo
