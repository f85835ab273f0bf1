#include "core/io/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

#include "core/io/mapping_guard.h"
#include "core/io/system_reason.h"

namespace kinovo {

namespace {

// Closes the descriptor on every way out of Read.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

Status ReadFailure(const std::string& path, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return Status::Failure(MessageId::fileMissing, Quoted(path));
    }
    if (error == EACCES || error == EPERM) {
        return Status::Failure(MessageId::fileDenied, Quoted(path));
    }
    if (error == EISDIR) {
        return Status::Failure(MessageId::fileIsFolder, Quoted(path));
    }
    return Status::Failure(MessageId::fileUnreadableBecause, Quoted(path), SystemReason(error));
}

long long Nanoseconds(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

}  // namespace

Status ChangedWhileRead(const std::string& path) {
    return Status::Failure(MessageId::fileChangedWhileRead, Quoted(path));
}

namespace {

// The identity of a file by its status.
FileIdentity IdentityOf(const struct stat& info) {
    FileIdentity identity;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
    identity.size = static_cast<long long>(info.st_size);
    identity.modified = Nanoseconds(info.st_mtim);
    identity.changed = Nanoseconds(info.st_ctim);
    return identity;
}

// Whether path still names the file of `identity` as it was: not replaced by another file, nor
// deleted, nor written to, shortened or grown.
bool StillTheSame(const std::string& path, const FileIdentity& identity) {
    struct stat now {};
    return stat(path.c_str(), &now) == 0 && IdentityOf(now) == identity;
}

}  // namespace

FileBytes::FileBytes(FileBytes&& other) noexcept
    : m_pData(std::exchange(other.m_pData, nullptr)),
      m_nSize(std::exchange(other.m_nSize, 0)),
      m_bMapped(std::exchange(other.m_bMapped, false)),
      m_nGuardSlot(std::exchange(other.m_nGuardSlot, kNoGuardedMapping)),
      m_path(std::move(other.m_path)),
      m_identity(other.m_identity),
      m_buffer(std::move(other.m_buffer)) {
    if (!m_bMapped) {
        m_pData = m_buffer.data();
    }
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        Release();
        m_pData = std::exchange(other.m_pData, nullptr);
        m_nSize = std::exchange(other.m_nSize, 0);
        m_bMapped = std::exchange(other.m_bMapped, false);
        m_nGuardSlot = std::exchange(other.m_nGuardSlot, kNoGuardedMapping);
        m_path = std::move(other.m_path);
        m_identity = other.m_identity;
        m_buffer = std::move(other.m_buffer);
        if (!m_bMapped) {
            m_pData = m_buffer.data();
        }
    }
    return *this;
}

FileBytes::~FileBytes() {
    Release();
}

void FileBytes::Release() {
    if (m_bMapped && m_pData != nullptr) {
        // Out of the guard before the address range is free for another mapping.
        UnguardMapping(m_nGuardSlot);
        munmap(const_cast<std::byte*>(m_pData), m_nSize);
    }
    m_pData = nullptr;
    m_nSize = 0;
    m_bMapped = false;
    m_nGuardSlot = kNoGuardedMapping;
    m_path.clear();
    m_buffer.clear();
}

Status FileBytes::CheckUnchanged() const {
    if (!m_bMapped) {
        return Status::Ok();
    }
    if (GuardedMappingFaulted(m_nGuardSlot) || !StillTheSame(m_path, m_identity)) {
        return ChangedWhileRead(m_path);
    }
    return Status::Ok();
}

void FileBytes::Release(std::size_t begin, std::size_t end) const {
    if (!m_bMapped) {
        return;
    }
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // The mapping starts on a page, so offsets round to pages as addresses do.
    const std::size_t first = (begin + page - 1) / page * page;
    const std::size_t last = std::min(end, m_nSize) / page * page;
    if (last > first) {
        // A private mapping never written to: its pages are dropped, and read again from the
        // file where they are touched.
        madvise(const_cast<std::byte*>(m_pData) + first, last - first, MADV_DONTNEED);
    }
}

Result<FileBytes> FileBytes::Read(const std::string& path, std::size_t mapFrom) {
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return ReadFailure(path, errno);
    }
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0) {
        return ReadFailure(path, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return ReadFailure(path, EISDIR);
    }

    FileBytes file;
    const bool regular = S_ISREG(info.st_mode);
    if (regular && info.st_size > 0 && static_cast<std::size_t>(info.st_size) >= mapFrom) {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
        // Only a guarded mapping is kept: unguarded, a file shortened meanwhile could end the
        // process. Without a guard the file is read into memory instead.
        const int slot = mapped != MAP_FAILED ? GuardMapping(mapped, size) : kNoGuardedMapping;
        if (slot != kNoGuardedMapping) {
            // The readers pass over the bytes once, front to back.
            madvise(mapped, size, MADV_SEQUENTIAL);
            file.m_pData = static_cast<const std::byte*>(mapped);
            file.m_nSize = size;
            file.m_bMapped = true;
            file.m_nGuardSlot = slot;
            file.m_path = path;
            file.m_identity = IdentityOf(info);
            return file;
        }
        if (mapped != MAP_FAILED) {
            munmap(mapped, size);
        }
    }

    // Smaller, or not mappable: read it whole, growing the buffer as the bytes come (a pipe has no
    // size).
    try {
        std::size_t used = 0;
        // One byte more than the file's size, so reading to its end needs no second buffer.
        file.m_buffer.resize(S_ISREG(info.st_mode) && info.st_size > 0
                                 ? static_cast<std::size_t>(info.st_size) + 1
                                 : std::size_t{65536});
        for (;;) {
            if (used == file.m_buffer.size()) {
                file.m_buffer.resize(file.m_buffer.size() * 2);
            }
            const ssize_t n =
                read(fd.Get(), file.m_buffer.data() + used, file.m_buffer.size() - used);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return ReadFailure(path, errno);
            }
            if (n == 0) {
                break;
            }
            used += static_cast<std::size_t>(n);
        }
        file.m_buffer.resize(used);
    } catch (const std::bad_alloc&) {
        return Status::Failure(MessageId::fileTooLarge, Quoted(path));
    }
    // A regular file shortened, grown, rewritten, replaced or deleted while it was read gave a
    // mixture of what it was and what it became. Its status is compared before and after, on the
    // open file (a file the kernel makes up as it is read, in /proc or /sys, keeps its status
    // whatever it gives) and by its path.
    if (regular) {
        struct stat after {};
        if (fstat(fd.Get(), &after) != 0 || IdentityOf(after) != IdentityOf(info) ||
            !StillTheSame(path, IdentityOf(info))) {
            return ChangedWhileRead(path);
        }
    }
    file.m_pData = file.m_buffer.data();
    file.m_nSize = file.m_buffer.size();
    return file;
}

}  // namespace kinovo
