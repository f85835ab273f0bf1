// What a reader learnt about a file besides its samples, for the user (kinovo-solve --info, the
// viewer's status bar): its kind, the software that wrote it, its length unit and up axis as
// written, and what the reader met and settled on the way.
#pragma once

#include <string>
#include <vector>

namespace kinovo {

struct CaptureInfo {
    std::string format;              // "take text", "C3D", "TRC"
    std::string software;            // the capture software, where the file names it
    std::string units;               // the length unit of the file as written ("mm", "cm", "m")
    char upAxis = 'z';               // the file's axis taken as up: 'x', 'y' or 'z'
    std::vector<std::string> notes;  // what the reader met and settled (defaults used, ...)
};

}  // namespace kinovo
