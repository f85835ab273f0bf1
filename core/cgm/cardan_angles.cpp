#include "core/cgm/cardan_angles.h"

#include <algorithm>
#include <cmath>

namespace kinovo::cgm {

namespace {

// asin of a value rounding may have taken a hair past 1.
double ClampedAsin(double s) {
    return std::asin(std::clamp(s, -1.0, 1.0));
}

}  // namespace

CardanAngles DecomposeYXZ(const Mat3& r) {
    // Ry Rx Rz = [[.., .., sy cx], [cx sz, cx cz, -sx], [.., .., cy cx]]
    return {std::atan2(r(0, 2), r(2, 2)), ClampedAsin(-r(1, 2)), std::atan2(r(1, 0), r(1, 1))};
}

CardanAngles DecomposeYZX(const Mat3& r) {
    // Ry Rz Rx = [[cy cz, .., ..], [sz, cz cx, -cz sx], [-sy cz, .., ..]]
    return {std::atan2(-r(2, 0), r(0, 0)), std::atan2(-r(1, 2), r(1, 1)), ClampedAsin(r(1, 0))};
}

CardanAngles DecomposeXYZ(const Mat3& r) {
    // Rx Ry Rz = [[cy cz, -cy sz, sy], [.., .., -sx cy], [.., .., cx cy]]
    return {ClampedAsin(r(0, 2)), std::atan2(-r(1, 2), r(2, 2)), std::atan2(-r(0, 1), r(0, 0))};
}

}  // namespace kinovo::cgm
