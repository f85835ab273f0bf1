#include "ui/plot_curves.h"

#include <algorithm>
#include <cmath>

#include "core/figure_builder.h"
#include "core/joint_speed.h"

namespace kinovo {

namespace {

constexpr const char* kJointLabels[kJointCount] = {
    "Hips",           "Abdomen",         "Chest",       "Neck",
    "Head",           "Top of the head", "Left collar", "Left shoulder",
    "Left elbow",     "Left wrist",      "Left hand",   "Right collar",
    "Right shoulder", "Right elbow",     "Right wrist", "Right hand",
    "Left hip",       "Left knee",       "Left ankle",  "Left toes",
    "Right hip",      "Right knee",      "Right ankle", "Right toes",
};

}  // namespace

QList<QPointF> AngleCurvePoints(const JointAngleCurves& curves, AngleChannel channel) {
    QList<QPointF> points;
    if (channel >= kAngleChannelCount || !(curves.frameRate > 0.0)) {
        return points;
    }
    points.reserve(curves.frameCount);
    for (std::uint32_t f = 0; f < curves.frameCount; ++f) {
        points.append(QPointF(f / curves.frameRate, curves.At(f, channel)));
    }
    return points;
}

std::array<QList<QPointF>, 3> MarkerCurvePoints(const MarkerView& roles, MarkerId marker,
                                                double frameRate) {
    std::array<QList<QPointF>, 3> xyz;
    const std::optional<std::size_t> role = roles.FindMarker(MarkerName(marker));
    if (!(frameRate > 0.0) || !role) {
        return xyz;
    }
    const std::size_t frames = roles.FrameCount();
    for (QList<QPointF>& points : xyz) {
        points.reserve(static_cast<qsizetype>(frames));
    }
    for (std::size_t f = 0; f < frames; ++f) {
        const double time = f / frameRate;
        // In single precision, as the marker is drawn.
        const Point3d p = roles.Point(f, *role);
        xyz[0].append(QPointF(time, static_cast<float>(p.x)));
        xyz[1].append(QPointF(time, static_cast<float>(p.y)));
        xyz[2].append(QPointF(time, static_cast<float>(p.z)));
    }
    return xyz;
}

QList<QPointF> JointSpeedPoints(const CFigure& figure, const CMotionData& motion,
                                std::size_t joint) {
    const std::vector<Vector3> path = ComputeJointPath(figure, motion, joint);
    const std::vector<double> speed = SpeedAlongPath(path, motion.frameRate);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(speed.size()));
    for (std::size_t f = 0; f < speed.size(); ++f) {
        points.append(QPointF(f / motion.frameRate, speed[f]));
    }
    return points;
}

QString JointLabel(std::size_t joint) {
    return joint < kJointCount ? QString::fromLatin1(kJointLabels[joint]) : QString();
}

namespace {

// The samples' points, every one where they are few, else each stretch's lowest and highest.
template <typename Value>
QList<QPointF> ReducedPoints(std::size_t samples, double rate, const Value& value) {
    QList<QPointF> points;
    if (samples == 0 || !(rate > 0.0)) {
        return points;
    }
    const std::size_t stretch =
        samples <= kMostAnalogPoints ? 1 : 2 * samples / kMostAnalogPoints + 1;
    points.reserve(static_cast<qsizetype>(2 * samples / stretch + 2));
    for (std::size_t first = 0; first < samples; first += stretch) {
        const std::size_t end = std::min(samples, first + stretch);
        std::size_t low = first;
        std::size_t high = first;
        for (std::size_t s = first; s < end; ++s) {
            low = value(s) < value(low) ? s : low;
            high = value(s) > value(high) ? s : high;
        }
        const std::size_t a = std::min(low, high);
        const std::size_t b = std::max(low, high);
        points.append(QPointF(static_cast<double>(a) / rate, value(a)));
        if (b != a) {
            points.append(QPointF(static_cast<double>(b) / rate, value(b)));
        }
    }
    return points;
}

}  // namespace

QList<QPointF> AnalogCurvePoints(const AnalogData& analog, std::size_t channel) {
    if (channel >= analog.ChannelCount()) {
        return {};
    }
    return ReducedPoints(analog.SampleCount(), analog.rate,
                         [&](std::size_t s) { return analog.Value(s, channel); });
}

QList<QPointF> PlateForcePoints(const GroundReactions& reactions, std::size_t plate, int axis) {
    if (plate >= reactions.plates.size() || !reactions.plates[plate].computed || axis < 0 ||
        axis > 2) {
        return {};
    }
    const std::vector<float>& force = reactions.plates[plate].force;
    return ReducedPoints(reactions.sampleCount, reactions.rate, [&](std::size_t s) {
        return static_cast<double>(force[3 * s + static_cast<std::size_t>(axis)]);
    });
}

QList<QPointF> CyclePoints(const CycleCurve& curve) {
    QList<QPointF> points;
    for (std::size_t p = 0; p < curve.size(); ++p) {
        if (std::isfinite(curve[p])) {
            points.append(QPointF(static_cast<double>(p), curve[p]));
        }
    }
    return points;
}

}  // namespace kinovo
