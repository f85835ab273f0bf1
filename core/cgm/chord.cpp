#include "core/cgm/chord.h"

#include <cmath>

#include "core/cgm/segment_frame.h"

namespace kinovo::cgm {

std::optional<Vec3> ChordPoint(const Vec3& wand, const Vec3& proximal, const Vec3& marker,
                               double distance, double rotation) {
    const Vec3 toProximal = proximal - marker;
    const double length = toProximal.norm();
    if (!(distance > 0.0) || !(length > distance) || !std::isfinite(length)) {
        return std::nullopt;
    }
    const Vec3 along = toProximal / length;
    // The in-plane direction square to KJ, pointing away from the wand.
    const Vec3 toWand = wand - marker;
    Vec3 away = -(toWand - toWand.dot(along) * along);
    const double awayLength = away.norm();
    if (!(awayLength > kShortestDirection * (1.0 + length))) {
        return std::nullopt;
    }
    away /= awayLength;
    if (rotation != 0.0) {
        away = std::cos(rotation) * away + std::sin(rotation) * along.cross(away);
    }
    // In the right triangle K P J with its hypotenuse KJ, the angle at K has cosine d / |KJ|.
    const double cosine = distance / length;
    const double sine = std::sqrt(1.0 - cosine * cosine);
    return marker + distance * (cosine * along + sine * away);
}

}  // namespace kinovo::cgm
