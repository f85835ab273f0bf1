// The point block of a C3D file's frames turned into marker data: every point of every frame read
// in the file's number format, turned onto marker space's axes, and flagged recorded or missing.
// This is most of the work of opening a large file, so the frames are shared out among the cores
// and the usual storage (Intel floats, the axes only permuted) is converted four lanes at a time
// with no branch per sample.
#pragma once

#include <cstddef>

#include "core/io/c3d_layout.h"
#include "core/marker_data.h"

namespace kinovo {

// The room's axes to marker space as one matrix, scale included: marker = m * (X, Y, Z).
struct RoomToMarker {
    double m[3][3] = {};
};

// Reads every frame of the data section starting at data into out (allocated for the layout's
// frames and points), on `threads` threads (0: one per core). Points whose residual is negative,
// whose coordinates are NaN or not finite after scaling, or that sit exactly at the room's origin
// (how many exporters write a gap, with a residual of 0) are missing, stored at the origin; every
// sample and flag of out is written.
void ReadC3dPointBlock(const C3dLayout& layout, const std::byte* data, const RoomToMarker& map,
                       unsigned threads, MarkerData& out);

}  // namespace kinovo
