#include "core/joint_angles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/figure_builder.h"
#include "core/frame_blocks.h"

namespace kinovo {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Below this the middle angle of a sequence is taken as +-90 degrees, where the first and last
// axes coincide. The rotations are single precision: a smaller cosine is lost in their rounding.
constexpr double kGimbalEpsilon = 1e-6;

constexpr std::string_view kChannelNames[kAngleChannelCount] = {
    "pelvis_tilt",
    "pelvis_obliquity",
    "pelvis_rotation",
    "trunk_flexion",
    "trunk_lateral_bend",
    "trunk_rotation",
    "right_hip_flexion",
    "right_hip_abduction",
    "right_hip_internal_rotation",
    "left_hip_flexion",
    "left_hip_abduction",
    "left_hip_internal_rotation",
    "right_knee_flexion",
    "left_knee_flexion",
    "right_ankle_dorsiflexion",
    "right_ankle_inversion",
    "right_ankle_internal_rotation",
    "left_ankle_dorsiflexion",
    "left_ankle_inversion",
    "left_ankle_internal_rotation",
    "right_shoulder_flexion",
    "right_shoulder_abduction",
    "right_shoulder_internal_rotation",
    "left_shoulder_flexion",
    "left_shoulder_abduction",
    "left_shoulder_internal_rotation",
    "right_elbow_flexion",
    "left_elbow_flexion",
};

// 3 x 3 rotations in double. As in the math layer, a segment's orientation is row-form: its rows
// are the segment's axes in marker space.
struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

Mat3 Multiply(const Mat3& a, const Mat3& b) {
    Mat3 out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
        }
    }
    return out;
}

Mat3 Transpose(const Mat3& a) {
    Mat3 out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.m[r][c] = a.m[c][r];
        }
    }
    return out;
}

// MatrixRotationQuaternion in double, of the quaternion made unit first (the stored ones are
// single precision, a little off unit length).
Mat3 RotationOf(const Quaternion& q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(length > 0.0)) {
        return {};
    }
    x /= length, y /= length, z /= length, w /= length;
    Mat3 out;
    out.m[0][0] = 1 - 2 * (y * y + z * z);
    out.m[0][1] = 2 * (x * y + w * z);
    out.m[0][2] = 2 * (x * z - w * y);
    out.m[1][0] = 2 * (x * y - w * z);
    out.m[1][1] = 1 - 2 * (x * x + z * z);
    out.m[1][2] = 2 * (y * z + w * x);
    out.m[2][0] = 2 * (x * z + w * y);
    out.m[2][1] = 2 * (y * z - w * x);
    out.m[2][2] = 1 - 2 * (x * x + y * y);
    return out;
}

// The anatomical axes (X anterior, Y proximal, Z lateral) as rows, in the joint frame of a
// segment. Trunk and legs stand upright in the rest pose, the arms lie along x.
enum class SegmentKind { upright, arm };
enum class BodySide { right, left };

Mat3 AnatomicalAxes(SegmentKind kind, BodySide side) {
    // Left is the mirror image of right: x negated.
    const double s = side == BodySide::right ? 1.0 : -1.0;
    Mat3 axes;
    if (kind == SegmentKind::upright) {
        axes.m[0][0] = 0, axes.m[0][1] = 0, axes.m[0][2] = -1;
        axes.m[1][0] = 0, axes.m[1][1] = 1, axes.m[1][2] = 0;
        axes.m[2][0] = -s, axes.m[2][1] = 0, axes.m[2][2] = 0;
    } else {
        // The right arm runs along -x from the shoulder: its proximal direction is +x. Raised
        // sideways, its lateral side faces up.
        axes.m[0][0] = 0, axes.m[0][1] = 0, axes.m[0][2] = -1;
        axes.m[1][0] = s, axes.m[1][1] = 0, axes.m[1][2] = 0;
        axes.m[2][0] = 0, axes.m[2][1] = 1, axes.m[2][2] = 0;
    }
    return axes;
}

// The three elementary angles of a sequence, each named after the axis it turns about.
struct EulerXyz {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// C = Rz(z) Rx(x) Ry(y), C the column-vector matrix of the distal frame in the proximal one.
EulerXyz DecomposeZxy(const Mat3& C) {
    const auto& c = C.m;
    EulerXyz e;
    const double cosX = std::hypot(c[0][1], c[1][1]);
    e.x = std::atan2(c[2][1], cosX);
    if (cosX > kGimbalEpsilon) {
        e.z = std::atan2(-c[0][1], c[1][1]);
        e.y = std::atan2(-c[2][0], c[2][2]);
    } else {
        // Z and Y turn about one axis: Y takes the whole turn.
        e.y = std::atan2(c[0][2], c[0][0]);
    }
    return e;
}

// C = Rx(x) Rz(z) Ry(y).
EulerXyz DecomposeXzy(const Mat3& C) {
    const auto& c = C.m;
    EulerXyz e;
    const double cosZ = std::hypot(c[1][1], c[2][1]);
    e.z = std::atan2(-c[0][1], cosZ);
    if (cosZ > kGimbalEpsilon) {
        e.x = std::atan2(c[2][1], c[1][1]);
        e.y = std::atan2(c[0][2], c[0][0]);
    } else {
        e.y = std::atan2(-c[2][0], c[2][2]);
    }
    return e;
}

// C = Ry(y) Rx(x) Rz(z).
EulerXyz DecomposeYxz(const Mat3& C) {
    const auto& c = C.m;
    EulerXyz e;
    const double cosX = std::hypot(c[1][0], c[1][1]);
    e.x = std::atan2(-c[1][2], cosX);
    if (cosX > kGimbalEpsilon) {
        e.z = std::atan2(c[1][0], c[1][1]);
        e.y = std::atan2(c[0][2], c[2][2]);
    } else {
        e.y = std::atan2(-c[2][0], c[0][0]);
    }
    return e;
}

enum class Sequence { zxy, xzy, yxz };

// The distal segment's anatomical frame in the proximal one's, as a column-vector matrix:
// C[i][j] = (proximal axis i) . (distal axis j), both in marker space.
Mat3 RelativeFrame(const Mat3& proximalAxes, const Mat3& proximal, const Mat3& distalAxes,
                   const Mat3& distal) {
    return Multiply(Multiply(proximalAxes, proximal), Transpose(Multiply(distalAxes, distal)));
}

EulerXyz Decompose(Sequence sequence, const Mat3& C) {
    switch (sequence) {
        case Sequence::xzy:
            return DecomposeXzy(C);
        case Sequence::yxz:
            return DecomposeYxz(C);
        case Sequence::zxy:
            break;
    }
    return DecomposeZxy(C);
}

// A channel takes one elementary angle, with the sign that makes the anatomical sense positive.
struct ChannelSource {
    char axis;  // 'x', 'y' or 'z'
    double sign;
    AngleChannel channel;
};

// A joint measured: the segments on both sides (joint indices, kJointCount for marker space
// itself), their kinds, the side, the sequence, and where its angles go.
struct JointMeasure {
    std::size_t proximal;
    SegmentKind proximalKind;
    std::size_t distal;
    SegmentKind distalKind;
    BodySide side;
    Sequence sequence;
    std::array<ChannelSource, 3> channels;
    std::size_t channelCount;
};

constexpr std::size_t kMarkerSpace = kJointCount;

// Flexion +Z, abduction -X and internal rotation +Y for the limbs; the knee flexes the other way;
// the trunk's flexion is -Z (its distal segment lies above the joint).
const JointMeasure kMeasures[] = {
    {kMarkerSpace,
     SegmentKind::upright,
     kHips,
     SegmentKind::upright,
     BodySide::right,
     Sequence::yxz,
     {{{'z', -1, kPelvisTilt}, {'x', -1, kPelvisObliquity}, {'y', 1, kPelvisRotation}}},
     3},
    {kHips,
     SegmentKind::upright,
     kChest,
     SegmentKind::upright,
     BodySide::right,
     Sequence::zxy,
     {{{'z', -1, kTrunkFlexion}, {'x', 1, kTrunkLateralBend}, {'y', 1, kTrunkRotation}}},
     3},
    {kHips,
     SegmentKind::upright,
     kRightUpLeg,
     SegmentKind::upright,
     BodySide::right,
     Sequence::zxy,
     {{{'z', 1, kRightHipFlexion},
       {'x', -1, kRightHipAbduction},
       {'y', 1, kRightHipInternalRotation}}},
     3},
    {kHips,
     SegmentKind::upright,
     kLeftUpLeg,
     SegmentKind::upright,
     BodySide::left,
     Sequence::zxy,
     {{{'z', 1, kLeftHipFlexion},
       {'x', -1, kLeftHipAbduction},
       {'y', 1, kLeftHipInternalRotation}}},
     3},
    {kRightUpLeg,
     SegmentKind::upright,
     kRightLowLeg,
     SegmentKind::upright,
     BodySide::right,
     Sequence::zxy,
     {{{'z', -1, kRightKneeFlexion}}},
     1},
    {kLeftUpLeg,
     SegmentKind::upright,
     kLeftLowLeg,
     SegmentKind::upright,
     BodySide::left,
     Sequence::zxy,
     {{{'z', -1, kLeftKneeFlexion}}},
     1},
    {kRightLowLeg,
     SegmentKind::upright,
     kRightFoot,
     SegmentKind::upright,
     BodySide::right,
     Sequence::zxy,
     {{{'z', 1, kRightAnkleDorsiflexion},
       {'x', 1, kRightAnkleInversion},
       {'y', 1, kRightAnkleInternalRotation}}},
     3},
    {kLeftLowLeg,
     SegmentKind::upright,
     kLeftFoot,
     SegmentKind::upright,
     BodySide::left,
     Sequence::zxy,
     {{{'z', 1, kLeftAnkleDorsiflexion},
       {'x', 1, kLeftAnkleInversion},
       {'y', 1, kLeftAnkleInternalRotation}}},
     3},
    {kChest,
     SegmentKind::upright,
     kRightUpArm,
     SegmentKind::arm,
     BodySide::right,
     Sequence::xzy,
     {{{'z', 1, kRightShoulderFlexion},
       {'x', -1, kRightShoulderAbduction},
       {'y', 1, kRightShoulderInternalRotation}}},
     3},
    {kChest,
     SegmentKind::upright,
     kLeftUpArm,
     SegmentKind::arm,
     BodySide::left,
     Sequence::xzy,
     {{{'z', 1, kLeftShoulderFlexion},
       {'x', -1, kLeftShoulderAbduction},
       {'y', 1, kLeftShoulderInternalRotation}}},
     3},
    {kRightUpArm,
     SegmentKind::arm,
     kRightLowArm,
     SegmentKind::arm,
     BodySide::right,
     Sequence::zxy,
     {{{'z', 1, kRightElbowFlexion}}},
     1},
    {kLeftUpArm,
     SegmentKind::arm,
     kLeftLowArm,
     SegmentKind::arm,
     BodySide::left,
     Sequence::zxy,
     {{{'z', 1, kLeftElbowFlexion}}},
     1},
};

// An angle in degrees within (-180, 180]; a negative zero becomes 0.
double Degrees(double radians) {
    double degrees = radians * kDegreesPerRadian;
    if (degrees <= -180.0) {
        degrees += 360.0;
    }
    return degrees + 0.0;
}

}  // namespace

std::string_view AngleChannelName(AngleChannel channel) {
    return channel < kAngleChannelCount ? kChannelNames[channel] : std::string_view();
}

std::string AngleChannelLabel(AngleChannel channel) {
    std::string label(AngleChannelName(channel));
    std::replace(label.begin(), label.end(), '_', ' ');
    if (!label.empty()) {
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    }
    return label;
}

AngleChannel FindAngleChannel(std::string_view name) {
    for (std::size_t c = 0; c < kAngleChannelCount; ++c) {
        if (kChannelNames[c] == name) {
            return static_cast<AngleChannel>(c);
        }
    }
    return kAngleChannelCount;
}

JointAngleFrame ComputeJointAngles(std::span<const Quaternion> rotations) {
    JointAngleFrame angles{};
    if (rotations.size() != kJointCount) {
        return angles;
    }
    // Each segment's orientation in marker space; parents come before their children.
    std::array<Mat3, kJointCount + 1> world;
    for (std::size_t j = 0; j < kJointCount; ++j) {
        const Mat3 local = RotationOf(rotations[j]);
        world[j] = j == kHips ? local : Multiply(local, world[kJointParents[j]]);
    }
    world[kMarkerSpace] = Mat3{};
    for (const JointMeasure& measure : kMeasures) {
        const Mat3 C = RelativeFrame(
            AnatomicalAxes(measure.proximalKind, measure.side), world[measure.proximal],
            AnatomicalAxes(measure.distalKind, measure.side), world[measure.distal]);
        const EulerXyz e = Decompose(measure.sequence, C);
        for (std::size_t i = 0; i < measure.channelCount; ++i) {
            const ChannelSource& source = measure.channels[i];
            const double angle = source.axis == 'x' ? e.x : source.axis == 'y' ? e.y : e.z;
            angles[source.channel] = Degrees(source.sign * angle);
        }
    }
    return angles;
}

Result<JointAngleCurves> ComputeJointAngleCurves(const CMotionData& motion) {
    if (motion.IsEmpty() || motion.frameCount == 0) {
        return Status::Failure(MessageId::anglesNoMotion);
    }
    if (motion.jointCount != kJointCount ||
        motion.rotations.size() != std::size_t{motion.frameCount} * motion.jointCount) {
        return Status::Failure(MessageId::anglesNotSkeleton);
    }
    JointAngleCurves curves;
    curves.frameCount = motion.frameCount;
    curves.frameRate = motion.frameRate;
    curves.values.resize(std::size_t{motion.frameCount} * kAngleChannelCount);
    // Every frame's angles are its own: an equal share of the frames for each core.
    const std::uint32_t frames = motion.frameCount;
    const unsigned threads = FrameThreads(0, frames);
    RunSideBySide(threads, [&](unsigned t) {
        const auto first = static_cast<std::uint32_t>(std::uint64_t{frames} * t / threads);
        const auto end = static_cast<std::uint32_t>(std::uint64_t{frames} * (t + 1) / threads);
        for (std::uint32_t f = first; f < end; ++f) {
            const JointAngleFrame angles = ComputeJointAngles(
                std::span<const Quaternion>(&motion.Rotation(f, 0), motion.jointCount));
            std::copy(angles.begin(), angles.end(),
                      curves.values.begin() + std::size_t{f} * kAngleChannelCount);
        }
    });
    return curves;
}

}  // namespace kinovo
