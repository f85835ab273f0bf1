// What a caller may tell a capture-file reader beyond the file's bytes. Every reader of marker
// files (C3D, TRC) takes the same options, so the viewer and kinovo-solve pass one value to
// whichever reader the file's content calls for.
#pragma once

#include <optional>

#include "core/io/marker_space.h"

namespace kinovo {

// Frame rates above this are damage, not a capture system.
constexpr double kMaximumFrameRate = 1.0e6;

struct CaptureReadOptions {
    // The room axis that points up, over what the file says (or what its kind assumes). For files
    // whose writer got the axes wrong, or that say nothing and are not z-up.
    std::optional<UpAxis> upAxis;
    // The threads a reader may read parts of the file on (0: one per core).
    unsigned threads = 0;
    // For a take text, only the 32 roles the reconstruction reads, not the take's other markers:
    // for a program that neither shows nor writes those. An hour-long take's samples then take
    // about half the memory, and the reading is quicker.
    bool takeTextRolesOnly = false;
};

}  // namespace kinovo
