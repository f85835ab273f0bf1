// What a caller may tell a capture-file reader beyond the file's bytes. Every reader takes the
// same options, so the viewer and kinovo-solve pass one value to whichever reader the file calls
// for.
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
};

}  // namespace kinovo
