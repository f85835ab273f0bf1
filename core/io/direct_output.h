// Writing an output straight to what its path names when that is no regular file: a device, a
// FIFO, a terminal (opened, written, closed) or a descriptor of this process (written at its own
// offset and left open). Such an output cannot be written whole or not at all: a reader of a pipe
// gets the bytes as they come.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/io/output_path.h"
#include "core/result.h"

namespace kinovo {

// A stream or descriptor written piece by piece: opened once (a regular file reached through a
// descriptor's link emptied), each piece written as it comes, closed by Close or the destructor.
class CDirectOutput {
public:
    static Result<CDirectOutput> Open(const OutputTarget& target, const std::string& shown);

    CDirectOutput(const CDirectOutput&) = delete;
    CDirectOutput& operator=(const CDirectOutput&) = delete;
    CDirectOutput(CDirectOutput&& other) noexcept;
    CDirectOutput& operator=(CDirectOutput&& other) = delete;
    ~CDirectOutput();

    Status Write(std::string_view piece);
    // Closes what Open opened (a descriptor of the process stays open); the close's failure is
    // the output's.
    Status Close();

private:
    CDirectOutput(std::string shown, int descriptor, bool owned)
        : m_shown(std::move(shown)), m_nDescriptor(descriptor), m_bOwned(owned) {}

    std::string m_shown;
    int m_nDescriptor = -1;
    bool m_bOwned = false;
};

// Writes content to target, a stream or a descriptor (ResolveOutputPath). A FIFO is opened once a
// reader has it open, as any writer of one waits. A regular file reached through a descriptor's
// link alone is emptied first. Failures say `Cannot write "SHOWN": REASON` (a full device, a
// reader gone).
Status WriteDirectly(const OutputTarget& target, const std::string& shown,
                     std::string_view content);

}  // namespace kinovo
