#include "core/io/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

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

}  // namespace

FileBytes::FileBytes(FileBytes&& other) noexcept
    : m_pData(std::exchange(other.m_pData, nullptr)),
      m_nSize(std::exchange(other.m_nSize, 0)),
      m_bMapped(std::exchange(other.m_bMapped, false)),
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
        munmap(const_cast<std::byte*>(m_pData), m_nSize);
    }
    m_pData = nullptr;
    m_nSize = 0;
    m_bMapped = false;
    m_buffer.clear();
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
    if (S_ISREG(info.st_mode) && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) >= mapFrom) {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
        if (mapped != MAP_FAILED) {
            // The readers pass over the bytes once, front to back.
            madvise(mapped, size, MADV_SEQUENTIAL);
            file.m_pData = static_cast<const std::byte*>(mapped);
            file.m_nSize = size;
            file.m_bMapped = true;
            return file;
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
    file.m_pData = file.m_buffer.data();
    file.m_nSize = file.m_buffer.size();
    return file;
}

}  // namespace kinovo
