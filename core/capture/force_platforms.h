// The force platforms of a recording as a C3D file's FORCE_PLATFORM group describes them: each
// plate's type, the analog channels that carry its signals, its corners and origin in the room,
// and the calibration matrix of the types that have one. Positions are kept as the file writes
// them, in the room's own coordinates and length unit (the capture's room-to-marker-space
// transform turns them onto marker space), so outputs in the file's own terms need no way back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kinovo {

struct RoomPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct ForcePlatform {
    // 1: Fx Fy Fz Px Py Tz (centre of pressure given); 2: Fx Fy Fz Mx My Mz; 3: eight channels of
    // a four-sensor plate (Kistler); 4: type 2 through a calibration matrix. Others as written.
    int type = 0;
    // 0-based indices into the capture's analog channels, in the order the type lists its
    // signals; a channel the file names outside the analog channels is left out of the plate's
    // use (see AnalogChannelsValid).
    std::vector<std::size_t> channels;
    // The corners in the room: the plate's quadrants +x+y, -x+y, -x-y, +x-y of its own axes.
    std::array<RoomPoint, 4> corners;
    // Type-dependent: for types 2 and 4 the vector from the plate's origin to the centre of its
    // working surface, in the plate's axes (z usually negative); for type 3 the sensors' offsets.
    RoomPoint origin;
    // The calibration matrix of calibrationRows x calibrationColumns (6 x 6 for type 4) as the
    // file stores it, column by column: the element of row i and column j at
    // i + calibrationRows * j. Empty when the file gives none.
    std::vector<double> calibration;
    std::size_t calibrationRows = 0;
    std::size_t calibrationColumns = 0;
    // Whether every channel the type needs is one of the capture's analog channels.
    bool channelsValid = false;
};

struct ForcePlatforms {
    std::vector<ForcePlatform> plates;
    // FORCE_PLATFORM:ZERO: the first and last frame (1-based) whose mean is the plates' baseline;
    // nothing when the file gives none or a range that holds no frame ((0, 0), (1, 0)).
    std::optional<std::pair<int, int>> zero;
};

}  // namespace kinovo
