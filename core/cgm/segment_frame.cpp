#include "core/cgm/segment_frame.h"

#include <cmath>

#include <Eigen/Geometry>

namespace kinovo::cgm {

namespace {

std::optional<Vec3> Unit(const Vec3& v) {
    const double n = v.norm();
    if (!(n > kShortestDirection) || !std::isfinite(n)) {
        return std::nullopt;
    }
    return v / n;
}

Mat3 FromColumns(const Vec3& x, const Vec3& y, const Vec3& z) {
    Mat3 m;
    m.col(0) = x;
    m.col(1) = y;
    m.col(2) = z;
    return m;
}

}  // namespace

std::optional<Mat3> AxesFromZX(const Vec3& z, const Vec3& xHint) {
    const auto uz = Unit(z);
    if (!uz) {
        return std::nullopt;
    }
    const auto uy = Unit(uz->cross(xHint));
    if (!uy) {
        return std::nullopt;
    }
    return FromColumns(uy->cross(*uz), *uy, *uz);
}

std::optional<Mat3> AxesFromZY(const Vec3& z, const Vec3& yHint) {
    const auto uz = Unit(z);
    if (!uz) {
        return std::nullopt;
    }
    const auto ux = Unit(yHint.cross(*uz));
    if (!ux) {
        return std::nullopt;
    }
    return FromColumns(*ux, uz->cross(*ux), *uz);
}

std::optional<Mat3> AxesFromXY(const Vec3& x, const Vec3& yHint) {
    const auto ux = Unit(x);
    if (!ux) {
        return std::nullopt;
    }
    const auto uz = Unit(ux->cross(yHint));
    if (!uz) {
        return std::nullopt;
    }
    return FromColumns(*ux, uz->cross(*ux), *uz);
}

std::optional<Mat3> AxesFromYX(const Vec3& y, const Vec3& xHint) {
    const auto uy = Unit(y);
    if (!uy) {
        return std::nullopt;
    }
    const auto uz = Unit(xHint.cross(*uy));
    if (!uz) {
        return std::nullopt;
    }
    return FromColumns(uy->cross(*uz), *uy, *uz);
}

std::optional<Mat3> AxesFromYZ(const Vec3& y, const Vec3& zHint) {
    const auto uy = Unit(y);
    if (!uy) {
        return std::nullopt;
    }
    const auto ux = Unit(uy->cross(zHint));
    if (!ux) {
        return std::nullopt;
    }
    return FromColumns(*ux, *uy, ux->cross(*uy));
}

Mat3 RotationX(double angle) {
    return Eigen::AngleAxisd(angle, Vec3::UnitX()).toRotationMatrix();
}
Mat3 RotationY(double angle) {
    return Eigen::AngleAxisd(angle, Vec3::UnitY()).toRotationMatrix();
}
Mat3 RotationZ(double angle) {
    return Eigen::AngleAxisd(angle, Vec3::UnitZ()).toRotationMatrix();
}

}  // namespace kinovo::cgm
