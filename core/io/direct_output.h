// Writing an output straight to what its path names when that is no regular file: a device, a
// FIFO, a terminal (opened, written, closed) or a descriptor of this process (written at its own
// offset and left open). Such an output cannot be written whole or not at all: a reader of a pipe
// gets the bytes as they come.
#pragma once

#include <string>
#include <string_view>

#include "core/io/output_path.h"
#include "core/result.h"

namespace kinovo {

// Writes content to target, a stream or a descriptor (ResolveOutputPath). A FIFO is opened once a
// reader has it open, as any writer of one waits. A regular file reached through a descriptor's
// link alone is emptied first. Failures say `Cannot write "SHOWN": REASON` (a full device, a
// reader gone).
Status WriteDirectly(const OutputTarget& target, const std::string& shown,
                     std::string_view content);

}  // namespace kinovo
