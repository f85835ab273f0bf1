// What one force platform measures at one analog sample, from its signals as its type gives them:
// the force, the centre of pressure on the working surface and the free moment, all in the
// plate's own axes. The plate's origin is the point its moments are measured about; the file's
// ORIGIN vector points from it to the centre of the working surface (z negative for a plate whose
// z axis points down into the floor), and the centre of pressure is given from that centre.
//
//   type 1: Fx Fy Fz Px Py Tz, the centre of pressure and free moment given from the plate origin
//   type 2: Fx Fy Fz Mx My Mz about the plate origin (type 4 is the same after its calibration)
//   type 3: Fx12 Fx34 Fy14 Fy23 Fz1 Fz2 Fz3 Fz4 of a four-sensor plate whose sensors sit at
//           (+-a, +-b) in the quadrants of the corners, ORIGIN = (a, b, depth of the surface)
//
// The moment of a force F acting at point P with a free moment T about z is P x F + (0, 0, T);
// solving that for the P on the surface gives the centre of pressure. Below the threshold of
// vertical force the centre of pressure is meaningless (a division by almost nothing) and is not
// given, and neither is the free moment, which is taken about it.
#pragma once

#include <array>

#include "core/capture/force_platforms.h"

namespace kinovo {

struct PlateLoad {
    std::array<double, 3> force = {0, 0, 0};  // newtons, plate axes
    // From the centre of the working surface along the plate's x and y, in the plate's length
    // unit; meaningful only with hasCentre.
    double copX = 0.0;
    double copY = 0.0;
    double freeMoment = 0.0;  // newton-length units about the plate's z through the COP
    bool hasCentre = false;
};

// Forces in N, moments in N x the plate's length unit, positions in that unit.
PlateLoad SixComponentLoad(const std::array<double, 6>& fm, const RoomPoint& origin,
                           double threshold);
PlateLoad CentreOfPressureLoad(const std::array<double, 6>& signals, const RoomPoint& origin,
                               double threshold);
PlateLoad FourSensorLoad(const std::array<double, 8>& signals, const RoomPoint& origin,
                         double threshold);

}  // namespace kinovo
