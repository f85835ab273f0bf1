// A segment's pose as the Conventional Gait Model builds it: an origin and three axes in the
// room. Every segment is built the same way: a primary axis taken as it is, and a secondary
// direction that only fixes the plane of the other two, made square to the primary. In the
// anatomical position every segment's X points forward, Y to the subject's left and Z up (the
// foot's Z runs along the foot toward the heel), on both sides.
#pragma once

#include <optional>

#include <Eigen/Core>

#include "core/cgm/cgm_markers.h"

namespace kinovo::cgm {

using Mat3 = Eigen::Matrix3d;

struct SegmentFrame {
    Vec3 origin = Vec3::Zero();
    Mat3 axes = Mat3::Identity();  // columns: X, Y, Z

    Vec3 X() const { return axes.col(0); }
    Vec3 Y() const { return axes.col(1); }
    Vec3 Z() const { return axes.col(2); }
    // A point given in the segment's coordinates, in the room.
    Vec3 ToRoom(const Vec3& local) const { return origin + axes * local; }
};

// Directions shorter than this (in any unit) are taken as no direction at all: a segment whose
// markers coincide is left unsolved instead of given arbitrary axes.
inline constexpr double kShortestDirection = 1e-9;

// Axes with Z along z and X in the plane of z and xHint, on xHint's side.
std::optional<Mat3> AxesFromZX(const Vec3& z, const Vec3& xHint);
// Axes with Z along z and Y in the plane of z and yHint, on yHint's side.
std::optional<Mat3> AxesFromZY(const Vec3& z, const Vec3& yHint);
// Axes with X along x and Y in the plane of x and yHint, on yHint's side.
std::optional<Mat3> AxesFromXY(const Vec3& x, const Vec3& yHint);
// Axes with Y along y and X in the plane of y and xHint, on xHint's side.
std::optional<Mat3> AxesFromYX(const Vec3& y, const Vec3& xHint);
// Axes with Y along y and Z in the plane of y and zHint, on zHint's side.
std::optional<Mat3> AxesFromYZ(const Vec3& y, const Vec3& zHint);

// The rotation by angle (radians, right-handed) about the unit X, Y or Z axis.
Mat3 RotationX(double angle);
Mat3 RotationY(double angle);
Mat3 RotationZ(double angle);

}  // namespace kinovo::cgm
