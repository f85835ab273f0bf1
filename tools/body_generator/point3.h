// Double-precision points and vectors for building the template body. The body is made in double
// precision and written rounded to four decimals, so the files do not depend on how single
// precision rounds along the way.
#pragma once

#include <cmath>

namespace kinovo::bodygen {

struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Point3 operator+(const Point3& a, const Point3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Point3 operator-(const Point3& a, const Point3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Point3 operator*(double s, const Point3& v) {
    return {s * v.x, s * v.y, s * v.z};
}
inline double Dot(const Point3& a, const Point3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Point3 Cross(const Point3& a, const Point3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Point3& v) {
    return std::sqrt(Dot(v, v));
}
inline Point3 Normalized(const Point3& v) {
    const double length = Length(v);
    return length > 0.0 ? (1.0 / length) * v : Point3{};
}

}  // namespace kinovo::bodygen
