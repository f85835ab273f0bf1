// A whole file's bytes for a reader: capture files, take texts from disk. Large recordings are
// mapped read-only rather than copied, so opening a 300 MB C3D file costs no copy before the
// reader's own pass, and a reader can give back the memory of the part it has passed over, so an
// hour-long recording need not stay resident while its samples fill; where mapping is not
// possible (an empty file, a pipe, a file system that cannot map) the file is read into memory
// instead. Why a file cannot be had (missing, a folder, unreadable) is a failure with a message,
// never an empty buffer.
//
// A file can change while it is read: another program shortens, rewrites, replaces or deletes
// it. Read into memory, such a file is refused by Read itself. Mapped, its pages are read later,
// by the reader, and a page past a shortened file's end would end the process (SIGBUS): the
// mapping is guarded (mapping_guard.h), so such pages read as zeros instead, and CheckUnchanged,
// asked once the reader is done, says whether the bytes it read were the file's. The readers
// check every value they take from the bytes, so bytes that change under them change what they
// read, never where they read.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace kinovo {

// What an open file is, as far as telling a change goes: the same file (device and inode), the
// same size, and neither its content nor its status changed since (modification and change times,
// to the nanosecond).
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified = 0;
    long long changed = 0;
    bool operator==(const FileIdentity&) const = default;
};

class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    ~FileBytes();

    // Files of this size and more are mapped rather than read into memory, so that a long take's
    // text need not be held twice; smaller files, all that a take of some minutes needs, are read
    // whole.
    static constexpr std::size_t kMapFromBytes = std::size_t{64} << 20;

    // The bytes of the file at path, read into memory or, from mapFrom bytes on, mapped. A
    // regular file that changes while it is read into memory is refused with
    // ChangedWhileRead.
    static Result<FileBytes> Read(const std::string& path, std::size_t mapFrom = kMapFromBytes);

    // Whether the bytes are still those of the file as it was opened: for a mapped file, a
    // failure when it was shortened (its lost bytes were read as zeros), written to, replaced or
    // deleted since; a file read into memory was checked as it was read. A reader of the bytes
    // asks once it is done and throws its result away on a failure.
    Status CheckUnchanged() const;

    std::span<const std::byte> Bytes() const { return {m_pData, m_nSize}; }
    // The same bytes as text, for the text readers.
    std::string_view Text() const { return {reinterpret_cast<const char*>(m_pData), m_nSize}; }
    std::size_t Size() const { return m_nSize; }
    // Whether the bytes are a mapping of the file rather than a copy.
    bool IsMapped() const { return m_bMapped; }
    // Gives back the memory that holds the bytes from begin to end of a mapped file, for a reader
    // that has passed over them: they stay readable and read the same, from the file, where they
    // are touched again (unless the file changed: CheckUnchanged). Only whole pages within the
    // range go; bytes read into memory stay.
    void Release(std::size_t begin, std::size_t end) const;

private:
    void Release();

    const std::byte* m_pData = nullptr;
    std::size_t m_nSize = 0;
    bool m_bMapped = false;
    int m_nGuardSlot = -1;            // the mapping's slot under the SIGBUS guard
    std::string m_path;               // for a mapped file: where to look for a replacement
    FileIdentity m_identity;          // for a mapped file: the file as it was opened
    std::vector<std::byte> m_buffer;  // the bytes when the file was read rather than mapped
};

// The failure of a file that changed while it was read ("The file "PATH" cannot be read: it
// changed while it was read.", MessageId::fileChangedWhileRead).
Status ChangedWhileRead(const std::string& path);

}  // namespace kinovo
