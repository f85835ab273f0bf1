// Where a C3D file's frames lie and how they are stored, as the reader settles it from the header
// and the parameters: each frame holds every 3-D point (x, y, z and a residual word), then the
// analog values recorded during it, as 16-bit integers or as floats.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/io/c3d_numbers.h"

namespace kinovo {

// Bytes of one point in a frame: x, y, z and the residual word, as 16-bit integers or floats.
constexpr std::size_t kC3dIntegerPointBytes = 8;
constexpr std::size_t kC3dFloatPointBytes = 16;
// The frame rate taken when a file names none (the most common rate of capture systems).
constexpr double kC3dDefaultFrameRate = 100.0;

struct C3dLayout {
    C3dProcessor processor = C3dProcessor::intel;
    std::size_t points = 0;
    std::size_t frames = 0;
    double frameRate = kC3dDefaultFrameRate;
    std::size_t dataStartBlock = 0;
    std::uint64_t frameBytes = 0;    // points, then analog values
    std::uint64_t analogValues = 0;  // analog values per frame: channels x samples per channel
    bool floats = true;
    double scale = 1.0;  // the size of an integer step

    std::size_t PointBytes() const { return floats ? kC3dFloatPointBytes : kC3dIntegerPointBytes; }
    std::size_t DataStartByte() const { return (dataStartBlock - 1) * 512; }
};

}  // namespace kinovo
