#include "ui/plot_curves.h"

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

}  // namespace kinovo
