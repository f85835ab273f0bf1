#include "core/cgm/progression.h"

#include <cmath>

#include "core/cgm/lower_body.h"

namespace kinovo::cgm {

namespace {

std::optional<Vec3> Displacement(const MarkerTrial& trial, Marker marker) {
    std::optional<Vec3> first;
    std::optional<Vec3> last;
    for (const MarkerFrame& frame : trial.frames) {
        if (frame.Has(marker)) {
            if (!first) {
                first = frame.At(marker);
            }
            last = frame.At(marker);
        }
    }
    if (!first) {
        return std::nullopt;
    }
    return *last - *first;
}

// Where the body faces in one frame (horizontal part not yet taken), or nothing.
std::optional<Vec3> Facing(const MarkerFrame& m, Body body) {
    if (body == Body::lower) {
        const std::optional<Vec3> sacrum = SacrumOf(m);
        if (!sacrum || !m.Has(Marker::LASI) || !m.Has(Marker::RASI)) {
            return std::nullopt;
        }
        return (m.At(Marker::LASI) + m.At(Marker::RASI)) / 2.0 - *sacrum;
    }
    for (const Marker k : {Marker::C7, Marker::T10, Marker::CLAV, Marker::STRN}) {
        if (!m.Has(k)) {
            return std::nullopt;
        }
    }
    return (m.At(Marker::CLAV) + m.At(Marker::STRN) - m.At(Marker::C7) - m.At(Marker::T10)) / 2.0;
}

std::optional<Vec3> MeanFacing(const MarkerTrial& trial, Body body) {
    const std::size_t frames = trial.frames.size();
    const std::size_t count =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(frames * kFacingShare)));
    const std::size_t first = frames > count ? (frames - count) / 2 : 0;
    Vec3 sum = Vec3::Zero();
    bool any = false;
    for (std::size_t f = first; f < std::min(frames, first + count); ++f) {
        if (const auto facing = Facing(trial.frames[f], body)) {
            sum += *facing;
            any = true;
        }
    }
    return any ? std::optional<Vec3>(sum) : std::nullopt;
}

}  // namespace

std::optional<Vec3> NearestRoomAxis(const Vec3& d) {
    if (d.x() == 0.0 && d.y() == 0.0) {
        return std::nullopt;
    }
    if (std::fabs(d.x()) >= std::fabs(d.y())) {
        return Vec3(d.x() > 0.0 ? 1.0 : -1.0, 0.0, 0.0);
    }
    return Vec3(0.0, d.y() > 0.0 ? 1.0 : -1.0, 0.0);
}

std::optional<Mat3> ProgressionAxes(const MarkerTrial& trial, Body body) {
    const Marker walker = body == Body::lower ? Marker::LASI : Marker::C7;
    std::optional<Vec3> direction = Displacement(trial, walker);
    const double threshold = kProgressionThresholdMm * trial.unitsPerMillimetre;
    if (!direction || !(direction->norm() > threshold)) {
        direction = MeanFacing(trial, body);
    }
    if (!direction) {
        return std::nullopt;
    }
    const std::optional<Vec3> axis = NearestRoomAxis(*direction);
    if (!axis) {
        return std::nullopt;
    }
    return AxesFromXY(*axis, Vec3::UnitZ().cross(*axis));
}

}  // namespace kinovo::cgm
