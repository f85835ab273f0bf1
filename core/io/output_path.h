// Where an output file's bytes go, decided from what its path names before anything is written.
// A regular file (or none yet) is written whole or not at all: a temporary file beside it is
// renamed over it once complete. A symbolic link is followed, so the file it points to is
// replaced and the link stays. A device, a FIFO or a terminal is written directly, as a stream
// (so `--bvh /dev/stdout`, `--bvh /dev/null` and a pipe work); so are this process's own
// descriptors named as /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N, whatever they
// are open on, at their own offset (a shell's `>> log` appends). A folder, a socket, or a file in
// a folder where no file can be made is refused.
#pragma once

#include <string>

#include "core/result.h"

namespace kinovo {

// Links followed before a path is taken for a loop, as the kernel counts them.
inline constexpr int kMaxLinksFollowed = 40;

enum class OutputKind {
    file,        // a regular file, written to a temporary beside it and renamed over it
    stream,      // a device or FIFO: opened and written directly
    descriptor,  // a descriptor of this process: written directly, left open
};

struct OutputTarget {
    OutputKind kind = OutputKind::file;
    // file: the file to make or replace (a link's final target); stream: the path to open.
    std::string path;
    // file: whether it exists, and then its permission bits, which the new file keeps.
    bool exists = false;
    unsigned permissions = 0;
    int descriptor = -1;  // descriptor: the one to write
};

// What path names as an output, or why it cannot be one: `Cannot write "PATH": REASON` (a
// folder, a socket, a loop of links, a missing folder). Nothing is made.
Result<OutputTarget> ResolveOutputPath(const std::string& path);

// Whether an output can be written to path, for a caller to ask before any work: the path
// resolves (above), and a file's folder takes a new file (one is made there and removed). A
// stream is not opened: a FIFO would wait for its reader.
Status CheckOutputPath(const std::string& path);

// Whether two outputs land in one place however their paths are spelt (their folders' canonical
// paths and their names; one descriptor of the process).
bool SameOutputPlace(const OutputTarget& a, const OutputTarget& b);
// Whether writing the target would replace the file at path (an input, say).
bool IsOutputPlaceOf(const OutputTarget& target, const std::string& file);

// `Cannot write "PATH": REASON`, the reason as the system words an error number.
Status CannotWrite(const std::string& path, int error);
Status CannotWrite(const std::string& path, Message reason);

}  // namespace kinovo
