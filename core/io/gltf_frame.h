// From marker space to glTF's frame. Marker space is in centimetres, y up and left-handed (the
// rest-pose subject faces -z with its left toward +x); glTF is in metres, y up and right-handed,
// and a glTF asset faces +z with its left toward +x. Mirroring z takes one to the other and keeps
// the subject's anatomy, as a mirror between frames of opposite handedness does: the left hand
// stays on the figure's left. The mirror acts on points, on directions and, from both sides, on
// rotations; it also turns a triangle's winding round, so the exporter reverses each triangle.
#pragma once

#include <array>
#include <cmath>

#include "core/math3d.h"

namespace kinovo {

inline constexpr double kMetresPerCentimetre = 0.01;

// A marker-space point in glTF's frame, in metres.
inline std::array<double, 3> GltfPoint(const Vector3& p) {
    return {kMetresPerCentimetre * p.x, kMetresPerCentimetre * p.y, -kMetresPerCentimetre * p.z};
}

// A marker-space direction in glTF's frame, unscaled.
inline std::array<double, 3> GltfDirection(const Vector3& v) {
    return {double{v.x}, double{v.y}, -double{v.z}};
}

// A marker-space rotation, as glTF's unit quaternion (x, y, z, w). The math layer's quaternions
// are the usual ones for column vectors (its row-vector matrix is their matrix transposed), as
// glTF's are. The mirror M = diag(1, 1, -1) gives M R(axis, angle) M = R(-M axis, angle), whose
// quaternion is (-x, -y, z, w). The result is normalised in double precision, as glTF requires
// unit rotations; a zero quaternion, which names no rotation, gives the identity.
inline std::array<double, 4> GltfRotation(const Quaternion& q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return {0.0, 0.0, 0.0, 1.0};
    }
    return {-x / length, -y / length, z / length, w / length};
}

}  // namespace kinovo
