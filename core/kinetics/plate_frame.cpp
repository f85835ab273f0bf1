#include "core/kinetics/plate_frame.h"

#include <cmath>

namespace kinovo {

namespace {

RoomPoint Sub(const RoomPoint& a, const RoomPoint& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

RoomPoint Add(const RoomPoint& a, const RoomPoint& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

RoomPoint Cross(const RoomPoint& a, const RoomPoint& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const RoomPoint& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

RoomPoint Scaled(const RoomPoint& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}

}  // namespace

PlateFrame MakePlateFrame(const std::array<RoomPoint, 4>& c) {
    PlateFrame frame;
    frame.centre = Scaled(Add(Add(c[0], c[1]), Add(c[2], c[3])), 0.25);
    // Each axis from the mean of one edge's corners to the opposite edge's, so that a plate whose
    // corners were measured slightly out of square still gets its middle direction.
    const RoomPoint x = Sub(Add(c[0], c[3]), Add(c[1], c[2]));
    const RoomPoint y = Sub(Add(c[0], c[1]), Add(c[2], c[3]));
    const RoomPoint z = Cross(x, y);
    const double xLength = Length(x);
    const double zLength = Length(z);
    if (!std::isfinite(zLength) || zLength <= 1e-12 * xLength * Length(y) || zLength == 0.0) {
        return frame;
    }
    const RoomPoint ux = Scaled(x, 1.0 / xLength);
    const RoomPoint uz = Scaled(z, 1.0 / zLength);
    frame.axes = {ux, Cross(uz, ux), uz};
    frame.valid = true;
    return frame;
}

}  // namespace kinovo
