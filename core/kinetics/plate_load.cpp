#include "core/kinetics/plate_load.h"

#include <cmath>

namespace kinovo {

namespace {

// The centre of pressure and free moment of force f and moment m about the plate origin, the
// working surface lying at depth z in the plate's axes.
void PlaceOnSurface(const std::array<double, 3>& f, const std::array<double, 3>& m, double z,
                    double threshold, PlateLoad& load) {
    if (!(std::fabs(f[2]) > threshold)) {
        return;
    }
    // m = P x F + (0, 0, T) with P = (px, py, z): solve the x and y rows for px and py.
    const double px = (z * f[0] - m[1]) / f[2];
    const double py = (m[0] + z * f[1]) / f[2];
    load.freeMoment = m[2] - px * f[1] + py * f[0];
    load.copX = px;
    load.copY = py;
    load.hasCentre = std::isfinite(px) && std::isfinite(py) && std::isfinite(load.freeMoment);
}

}  // namespace

PlateLoad SixComponentLoad(const std::array<double, 6>& fm, const RoomPoint& origin,
                           double threshold) {
    PlateLoad load;
    load.force = {fm[0], fm[1], fm[2]};
    PlaceOnSurface(load.force, {fm[3], fm[4], fm[5]}, origin.z, threshold, load);
    // From the plate origin to the centre of the working surface.
    load.copX -= origin.x;
    load.copY -= origin.y;
    return load;
}

PlateLoad CentreOfPressureLoad(const std::array<double, 6>& signals, const RoomPoint& origin,
                               double threshold) {
    PlateLoad load;
    load.force = {signals[0], signals[1], signals[2]};
    if (std::fabs(signals[2]) > threshold && std::isfinite(signals[3]) &&
        std::isfinite(signals[4])) {
        load.copX = signals[3] - origin.x;
        load.copY = signals[4] - origin.y;
        load.freeMoment = signals[5];
        load.hasCentre = std::isfinite(signals[5]);
    }
    return load;
}

PlateLoad FourSensorLoad(const std::array<double, 8>& s, const RoomPoint& origin,
                         double threshold) {
    const double a = origin.x;
    const double b = origin.y;
    PlateLoad load;
    load.force = {s[0] + s[1], s[2] + s[3], s[4] + s[5] + s[6] + s[7]};
    // Moments about the middle of the sensors: sensor 1 at (a, b), 2 at (-a, b), 3 at (-a, -b),
    // 4 at (a, -b); Fx12 acts at y = b, Fx34 at y = -b, Fy14 at x = a, Fy23 at x = -a.
    const std::array<double, 3> m = {b * (s[4] + s[5] - s[6] - s[7]),
                                     a * (-s[4] + s[5] + s[6] - s[7]),
                                     b * (s[1] - s[0]) + a * (s[2] - s[3])};
    // The middle of the sensors lies under the centre of the working surface.
    PlaceOnSurface(load.force, m, origin.z, threshold, load);
    return load;
}

}  // namespace kinovo
