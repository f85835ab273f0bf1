// What a caller may tell a capture-file reader beyond the file's bytes. Every reader of marker
// files (C3D, TRC) takes the same options, so the viewer and kinovo-solve pass one value to
// whichever reader the file's content calls for.
#pragma once

#include <optional>

#include "core/io/marker_space.h"

namespace kinovo {

// Which markers the reading of a take text keeps: the 32 roles the reconstruction reads (for a
// program that neither shows nor writes the others: an hour-long take's samples then take about
// half the memory, and the reading is quicker); every marker the header lists, the roles first;
// or every marker with the roles apart from the others, for a program that keeps the roles only
// in the marker table once it is built.
enum class TakeTextMarkers { roles, all, rolesApart };

// Frame rates above this are damage, not a capture system.
constexpr double kMaximumFrameRate = 1.0e6;

struct CaptureReadOptions {
    // The room axis that points up, over what the file says (or what its kind assumes). For files
    // whose writer got the axes wrong, or that say nothing and are not z-up.
    std::optional<UpAxis> upAxis;
    // The threads a reader may read parts of the file on (0: one per core).
    unsigned threads = 0;
    // Which of a take text's markers are kept, and how (see TakeTextMarkers).
    TakeTextMarkers takeTextMarkers = TakeTextMarkers::all;
};

}  // namespace kinovo
