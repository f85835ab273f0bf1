// The Cardan decompositions the Conventional Gait Model reports its angles with. The relative
// rotation of a distal segment in its proximal segment's axes, R = P^T D, is split into three
// turns about moving axes: Y first (flexion), then X' and Z'' for YXZ (every joint but the
// ankle), or Z' and X'' for YZX (the ankle). The results are in radians, each turn's angle under
// the axis it turns about, and the middle angle within [-pi/2, pi/2].
#pragma once

#include "core/cgm/segment_frame.h"

namespace kinovo::cgm {

struct CardanAngles {
    double aboutY = 0.0;
    double aboutX = 0.0;
    double aboutZ = 0.0;
};

// R = Ry(aboutY) Rx(aboutX) Rz(aboutZ).
CardanAngles DecomposeYXZ(const Mat3& relative);
// R = Ry(aboutY) Rz(aboutZ) Rx(aboutX).
CardanAngles DecomposeYZX(const Mat3& relative);
// R = Rx(aboutX) Ry(aboutY) Rz(aboutZ).
CardanAngles DecomposeXYZ(const Mat3& relative);

}  // namespace kinovo::cgm
