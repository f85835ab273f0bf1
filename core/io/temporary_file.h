// The temporary file an output is written to before it replaces its target: made beside the
// target (the target's name, a dot and six random letters), so the rename is within one folder
// and atomic; registered with the output cleanup, so an interrupted program leaves none behind;
// and removed by its destructor unless it was put in place. A new file gets the permissions any
// file the program makes gets (0666 less the umask); one that replaces a file takes that file's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace kinovo {

class CTemporaryFile {
public:
    // Makes the temporary beside target. Failures say `Cannot write "SHOWN": REASON`, shown being
    // the path the user gave.
    static Result<CTemporaryFile> Create(const std::string& target, const std::string& shown);

    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;
    CTemporaryFile(CTemporaryFile&& other) noexcept;
    CTemporaryFile& operator=(CTemporaryFile&& other) noexcept;
    // Removes the temporary unless it was put in place.
    ~CTemporaryFile();

    // Appends content.
    Status Write(std::string_view content);
    // Gives the file the permission bits asked for (those of the file it replaces), puts its bytes
    // on the disk and closes it: once it is put in place, it is there whole.
    Status Finish(std::optional<unsigned> permissions);
    // Renames the finished temporary over its target.
    Status PutInPlace();

    const std::string& Path() const { return m_path; }
    const std::string& Target() const { return m_target; }

private:
    CTemporaryFile() = default;
    void Discard();

    std::string m_target;
    std::string m_shown;
    std::string m_path;
    int m_nDescriptor = -1;
    int m_nCleanupSlot = -1;
    bool m_bPlaced = false;
};

}  // namespace kinovo
