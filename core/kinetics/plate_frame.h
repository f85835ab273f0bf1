// Where a force platform lies in the room and how its own axes turn onto the room's: built from
// the four corners a file gives, which lie in the quadrants +x+y, -x+y, -x-y and +x-y of the
// plate's axes. The plate's x axis runs from its -x edge to its +x edge, its y axis likewise, and
// its z axis is their cross product (downward into the floor for the usual plate, whose axes are
// right-handed with z down). The centre of the working surface is the corners' mean.
#pragma once

#include <array>

#include "core/capture/force_platforms.h"

namespace kinovo {

struct PlateFrame {
    // The plate's x, y and z axes as unit vectors in the room.
    std::array<RoomPoint, 3> axes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    RoomPoint centre;  // of the working surface, in the room
    // The corners span a plane; false for corners that coincide or lie on one line, where the
    // axes are the room's own.
    bool valid = false;

    // A vector in the plate's axes, in the room's.
    RoomPoint ToRoom(double x, double y, double z) const {
        return {axes[0].x * x + axes[1].x * y + axes[2].x * z,
                axes[0].y * x + axes[1].y * y + axes[2].y * z,
                axes[0].z * x + axes[1].z * y + axes[2].z * z};
    }
};

PlateFrame MakePlateFrame(const std::array<RoomPoint, 4>& corners);

}  // namespace kinovo
