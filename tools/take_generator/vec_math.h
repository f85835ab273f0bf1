// The take generator's own 3-D math, in double precision and in the capture room's convention:
// right-handed, column vectors (a point p is transformed as M * p), rotations by the right-hand
// rule. It is deliberately separate from the reconstruction's single-precision, left-handed,
// row-vector math layer: the generator plays the part of the real world that the capture system
// recorded, not of the viewer.
#pragma once

#include <cmath>
#include <numbers>

namespace kinovo::takegen {

inline constexpr double kDegree = std::numbers::pi / 180.0;

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(const Vec3& a) {
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(double s, const Vec3& v) {
    return {s * v.x, s * v.y, s * v.z};
}
inline Vec3 operator*(const Vec3& v, double s) {
    return s * v;
}
inline Vec3& operator+=(Vec3& a, const Vec3& b) {
    a = a + b;
    return a;
}

inline double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}

// v scaled to unit length; the zero vector stays zero.
inline Vec3 Normalized(const Vec3& v) {
    const double length = Length(v);
    return length > 0.0 ? (1.0 / length) * v : Vec3{};
}

// Mirror image through the body's sagittal plane: the left limbs are computed as right limbs and
// reflected, so both sides share one set of angle conventions.
inline Vec3 MirrorX(const Vec3& v) {
    return {-v.x, v.y, v.z};
}

// A 3 x 3 matrix acting on column vectors; its columns are the images of the unit axes.
struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    Vec3 Column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
    static Mat3 FromColumns(const Vec3& x, const Vec3& y, const Vec3& z) {
        Mat3 r;
        const Vec3 cols[3] = {x, y, z};
        for (int c = 0; c < 3; ++c) {
            r.m[0][c] = cols[c].x;
            r.m[1][c] = cols[c].y;
            r.m[2][c] = cols[c].z;
        }
        return r;
    }
};

inline Vec3 operator*(const Mat3& a, const Vec3& v) {
    return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
            a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
            a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

inline Mat3 operator*(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
    return r;
}

inline Mat3 Transpose(const Mat3& a) {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[j][i];
        }
    }
    return r;
}

// Rotation by angle (radians) about the direction of axis, right-hand rule. A zero axis gives
// the identity.
inline Mat3 AxisAngle(const Vec3& axis, double angle) {
    const Vec3 n = Normalized(axis);
    if (Length(n) == 0.0) {
        return {};
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    Mat3 r;
    r.m[0][0] = t * n.x * n.x + c;
    r.m[0][1] = t * n.x * n.y - s * n.z;
    r.m[0][2] = t * n.x * n.z + s * n.y;
    r.m[1][0] = t * n.x * n.y + s * n.z;
    r.m[1][1] = t * n.y * n.y + c;
    r.m[1][2] = t * n.y * n.z - s * n.x;
    r.m[2][0] = t * n.x * n.z - s * n.y;
    r.m[2][1] = t * n.y * n.z + s * n.x;
    r.m[2][2] = t * n.z * n.z + c;
    return r;
}

// Elementary rotations, angles in degrees (the choreography is written in degrees).
inline Mat3 RotX(double degrees) {
    return AxisAngle({1, 0, 0}, degrees * kDegree);
}
inline Mat3 RotY(double degrees) {
    return AxisAngle({0, 1, 0}, degrees * kDegree);
}
inline Mat3 RotZ(double degrees) {
    return AxisAngle({0, 0, 1}, degrees * kDegree);
}

// The shortest rotation that carries unit vector from onto unit vector to.
inline Mat3 SwingBetween(const Vec3& from, const Vec3& to) {
    const Vec3 axis = Cross(from, to);
    const double s = Length(axis);
    const double c = Dot(from, to);
    if (s < 1e-12) {
        return c > 0.0 ? Mat3{}
                       : AxisAngle(std::abs(from.x) < 0.9 ? Cross(from, {1, 0, 0})
                                                          : Cross(from, {0, 1, 0}),
                                   std::numbers::pi);
    }
    return AxisAngle(axis, std::atan2(s, c));
}

// The signed angle (radians) about axis from a to b, both projected onto the plane normal to it.
inline double SignedAngleAbout(const Vec3& axis, const Vec3& a, const Vec3& b) {
    const Vec3 n = Normalized(axis);
    const Vec3 pa = a - Dot(a, n) * n;
    const Vec3 pb = b - Dot(b, n) * n;
    return std::atan2(Dot(Cross(pa, pb), n), Dot(pa, pb));
}

}  // namespace kinovo::takegen
