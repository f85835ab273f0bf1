// Writing an output file so that it is either complete or not there: the content goes to a
// temporary file beside the target, which is renamed over the target only once fully written and
// on the disk. What the path names decides how (output_path.h): a symbolic link's target is
// replaced and the link stays; a device, FIFO or descriptor (/dev/stdout) is written directly;
// a folder is refused. An interrupted program leaves no temporary once InstallOutputCleanup ran
// (output_cleanup.h); several outputs kept all or none are a COutputTransaction's
// (output_transaction.h).
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace kinovo {

// Fails with `Cannot write "PATH": REASON` (and leaves no temporary file) when the file cannot be
// written; a file replaced keeps its permissions.
Status WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace kinovo
