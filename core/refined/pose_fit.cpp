#include "core/refined/pose_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <Eigen/Geometry>

#include "core/figure_builder.h"

namespace kinovo::refined {

namespace {

// The shortest rotation carrying unit vector from onto unit vector to.
Mat3 Swing(const Vec3& from, const Vec3& to) {
    return Eigen::Quaterniond::FromTwoVectors(from, to).toRotationMatrix();
}

// A joint's rotation relative to its parent from both world rotations (columns: axes in marker
// space), in the math layer's row-vector form: row i of the matrix is the joint's axis i in the
// parent's frame.
Quaternion LocalRotation(const Mat3& parent, const Mat3& world) {
    const Mat3 local = parent.transpose() * world;
    Matrix4 m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m(r, c) = static_cast<float>(local(c, r));
        }
    }
    return QuaternionRotationMatrix(m);
}

// A segment's axes with its bone along boneColumn and its axis across as near to across as the
// bone allows. Should the two be parallel (a marker line along the bone, never seen in a body),
// the parent's axes are swung onto the bone instead, so the pose stays whole.
Mat3 BoneAxes(const Vec3& bone, int boneColumn, const Vec3& across, int acrossColumn,
              const Mat3& parent) {
    if (const std::optional<Mat3> axes = AxesFrom(bone, boneColumn, across, acrossColumn)) {
        return *axes;
    }
    if (!(bone.norm() > 0.0)) {
        return parent;
    }
    return Swing(parent.col(boneColumn), bone.normalized()) * parent;
}

// Knees and elbows overextend a little in many people, and the estimated centres of an almost
// straight limb may bend it a little past straight; beyond this (degrees) a bend is the wrong
// way and is held at this limit.
constexpr double kMostOverextension = 10.0;

// The lower bone's direction, held at the overextension limit where it would bend further the
// wrong way about the flexion axis (flexion turns the upper bone toward flexion x upper).
Vec3 NoWrongWayBend(const Vec3& upper, const Vec3& lower, const Vec3& flexion) {
    const Vec3 bendDirection = flexion.cross(upper);
    if (!(bendDirection.norm() > 0.0)) {
        return lower;
    }
    const Vec3 n = bendDirection.normalized();
    const double along = lower.dot(upper);
    const double bend = lower.dot(n);
    const double limit = kMostOverextension * std::numbers::pi / 180.0;
    if (std::atan2(bend, along) >= -limit) {
        return lower;
    }
    // Keep the part out of the bend plane; turn the part in it back to the limit.
    const double inPlane = std::hypot(along, bend);
    const Vec3 held = lower - along * upper - bend * n +
                      inPlane * (std::cos(limit) * upper - std::sin(limit) * n);
    return held.norm() > 0.0 ? Vec3(held.normalized()) : upper;
}

Vec3 Unit(const Vec3& v) {
    return v.norm() > 0.0 ? Vec3(v.normalized()) : Vec3::Zero();
}

// Where the joint between two bones of lengths upper and lower goes for the chain from start to
// reach end exactly (or, out of reach, as far toward it as they stretch), on the side of hint.
Vec3 MiddleJoint(const Vec3& start, const Vec3& end, const Vec3& hint, double upper, double lower) {
    const Vec3 toEnd = end - start;
    const double d = toEnd.norm();
    if (!(d > 0.0)) {
        return start + upper * Unit(hint - start);
    }
    const Vec3 n = toEnd / d;
    if (d >= upper + lower) {
        return start + upper * n;
    }
    // The law of cosines, folded as far as it goes for an end nearer than the bones' difference.
    const double along =
        std::clamp((d * d + upper * upper - lower * lower) / (2.0 * d), -upper, upper);
    const double out = std::sqrt(std::max(0.0, upper * upper - along * along));
    const Vec3 side = hint - start - (hint - start).dot(n) * n;
    return start + along * n + out * Unit(side);
}

Vector3 ToVector3(const Vec3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

Vec3 ToVec3(const Vector3& v) {
    return {v.x, v.y, v.z};
}

struct LimbJoints {
    std::size_t collar, upperArm, lowerArm, hand, upperLeg, lowerLeg, foot;
};

constexpr LimbJoints kLimbJoints[2] = {
    {kLeftCollar, kLeftUpArm, kLeftLowArm, kLeftHand, kLeftUpLeg, kLeftLowLeg, kLeftFoot},
    {kRightCollar, kRightUpArm, kRightLowArm, kRightHand, kRightUpLeg, kRightLowLeg, kRightFoot},
};

}  // namespace

const char* ReportedJointName(ReportedJoint joint) {
    switch (joint) {
        case kHipJoint:
            return "hip";
        case kKneeJoint:
            return "knee";
        case kAnkleJoint:
            return "ankle";
        case kShoulderJoint:
            return "shoulder";
        case kElbowJoint:
            return "elbow";
        case kWristJoint:
        case kReportedJointsPerSide:
            break;
    }
    return "wrist";
}

std::size_t ReportedJointPlacer(std::size_t side, ReportedJoint joint) {
    const LimbJoints& j = kLimbJoints[side];
    switch (joint) {
        case kHipJoint:
            return kHips;
        case kKneeJoint:
            return j.upperLeg;
        case kAnkleJoint:
            return j.lowerLeg;
        case kShoulderJoint:
            return j.collar;
        case kElbowJoint:
            return j.upperArm;
        case kWristJoint:
        case kReportedJointsPerSide:
            break;
    }
    return j.lowerArm;
}

JointSet PosableJoints(const CentreEstimates& c, std::size_t f) {
    if (!c.pelvis.Has(f) || !c.root.Has(f)) {
        return 0;
    }
    JointSet posed = JointBit(kHips);
    const bool trunk = c.thorax.Has(f) && c.neckBase.Has(f);
    if (trunk) {
        posed |= JointBit(kAbdomen) | JointBit(kChest) | JointBit(kNeck) | JointBit(kHead) |
                 JointBit(kHeadSite);
    }
    for (std::size_t side : kSides) {
        const SideCentres& s = c.sides[side];
        const LimbJoints& joints = kLimbJoints[side];
        const bool collar = trunk && s.shoulder.centre.Has(f);
        const bool upperArm = collar && s.elbow.centre.Has(f) && s.elbow.lateral.Has(f);
        const bool forearm = upperArm && s.wrist.centre.Has(f);
        const bool thigh = s.hip.centre.Has(f) && s.knee.centre.Has(f) && s.knee.lateral.Has(f);
        const bool shank = thigh && s.ankle.centre.Has(f);
        const std::pair<bool, JointSet> parts[] = {
            {collar, JointBit(joints.collar)},
            {upperArm, JointBit(joints.upperArm)},
            // The hand follows the forearm where its marker is missing.
            {forearm,
             JointBit(joints.lowerArm) | JointBit(joints.hand) | JointBit(joints.hand + 1)},
            {thigh, JointBit(joints.upperLeg)},
            // So does the foot the shank.
            {shank, JointBit(joints.lowerLeg) | JointBit(joints.foot) | JointBit(joints.foot + 1)},
        };
        for (const auto& [can, bits] : parts) {
            if (can) {
                posed |= bits;
            }
        }
    }
    return posed;
}

namespace {

// The axes of the trunk's segments at one frame, and where the base of the neck stands.
struct TrunkPose {
    Mat3 abdomen, chest, head;
    Vec3 neck;
};

TrunkPose PoseTrunk(const CentreEstimates& c, const BodyModel& body, std::size_t f,
                    FramePose& pose) {
    // The trunk: the pelvis as its markers have it; the abdomen and chest reach from the root to
    // the base of the neck (bending where the thorax's own point between them says), and the
    // chest turns about its bone as the thorax does.
    const SidedBodyMetrics& metrics = body.metrics;
    const Vec3 root = c.root.points[f];
    const Mat3 pelvis = c.pelvis.poses[f].rotation;
    const Mat3 thorax = c.thorax.poses[f].rotation;
    const Vec3 neckBase = c.neckBase.points[f];
    const Vec3 chestStart = MiddleJoint(root, neckBase, c.thorax.poses[f].ToWorld(body.chestJoint),
                                        metrics.abdomenLength, metrics.chestLength);
    const Vec3 across = pelvis.col(0) + thorax.col(0);
    TrunkPose t;
    t.abdomen = BoneAxes(chestStart - root, 1, across, 0, pelvis);
    t.chest = BoneAxes(neckBase - chestStart, 1, thorax.col(0), 0, t.abdomen);
    t.neck = chestStart + double{metrics.chestLength} * t.chest.col(1);
    t.head = c.head.Has(f) ? c.head.poses[f].rotation : t.chest;
    pose.rotations[kAbdomen] = LocalRotation(pelvis, t.abdomen);
    pose.rotations[kChest] = LocalRotation(t.abdomen, t.chest);
    pose.rotations[kHead] = LocalRotation(t.chest, t.head);
    return t;
}

void PoseArm(const CentreEstimates& c, const SkinMarkers& m, const BodyModel& body, std::size_t f,
             std::size_t side, const TrunkPose& trunk, FramePose& pose) {
    const SideCentres& s = c.sides[side];
    const LimbMarkers& l = m.limbs[side];
    const LimbJoints& joints = kLimbJoints[side];
    const LimbMetrics& lengths = side == kLeft ? body.metrics.left : body.metrics.right;
    // The left limbs' bones run along +x at rest, the right ones' along -x.
    const double sign = side == kLeft ? 1.0 : -1.0;
    auto& at = pose.joints[side];
    const Mat3& chest = trunk.chest;

    // The collar bone swings from the chest's axis onto the shoulder centre, without twist.
    const Vec3 toShoulder = Unit(s.shoulder.centre.points[f] - trunk.neck);
    const Mat3 collar = Swing(sign * chest.col(0), toShoulder) * chest;
    at[kShoulderJoint] = trunk.neck + std::abs(double{lengths.shoulderOffset.x}) * toShoulder;
    pose.rotations[joints.collar] = LocalRotation(chest, collar);
    if ((pose.posed & JointBit(joints.upperArm)) == 0) {
        return;
    }

    // The arm: the elbow's lateral direction is both arm bones' y axis at rest.
    const Vec3 elbowLateral = s.elbow.lateral.points[f];
    const Vec3 upperArmBone = Unit(s.elbow.centre.points[f] - at[kShoulderJoint]);
    const Mat3 upperArm = BoneAxes(sign * upperArmBone, 0, elbowLateral, 1, collar);
    at[kElbowJoint] = at[kShoulderJoint] + double{lengths.upperArmLength} * upperArmBone;
    pose.rotations[joints.upperArm] = LocalRotation(collar, upperArm);
    if ((pose.posed & JointBit(joints.lowerArm)) == 0) {
        return;
    }
    // Elbow flexion turns the forearm about the axis toward the subject's left at rest.
    const Vec3 forearmBone = NoWrongWayBend(
        upperArmBone, Unit(s.wrist.centre.points[f] - at[kElbowJoint]), sign * elbowLateral);
    const Mat3 forearm = BoneAxes(sign * forearmBone, 0, elbowLateral, 1, upperArm);
    at[kWristJoint] = at[kElbowJoint] + double{lengths.forearmLength} * forearmBone;
    Mat3 hand = forearm;
    if (l.hand.Has(f)) {
        const Vec3 radial = l.wristOut.Has(f) && l.wristIn.Has(f)
                                ? Vec3(l.wristOut.points[f] - l.wristIn.points[f])
                                : Vec3(forearm.col(1));
        hand = BoneAxes(sign * Unit(l.hand.points[f] - at[kWristJoint]), 0, radial, 1, forearm);
    }
    pose.rotations[joints.lowerArm] = LocalRotation(upperArm, forearm);
    pose.rotations[joints.hand] = LocalRotation(forearm, hand);
}

void PoseLeg(const CentreEstimates& c, const SkinMarkers& m, const BodyModel& body, std::size_t f,
             std::size_t side, FramePose& pose) {
    const SideCentres& s = c.sides[side];
    const LimbMarkers& l = m.limbs[side];
    const LimbJoints& joints = kLimbJoints[side];
    const LimbMetrics& lengths = side == kLeft ? body.metrics.left : body.metrics.right;
    const double sign = side == kLeft ? 1.0 : -1.0;
    auto& at = pose.joints[side];
    const Vec3 root = c.root.points[f];
    const Mat3 pelvis = c.pelvis.poses[f].rotation;

    // The leg: x toward the subject's left at rest, the knee flexing about its opposite.
    at[kHipJoint] = root + pelvis * ToVec3(lengths.hipOffset);
    if ((pose.posed & JointBit(joints.upperLeg)) == 0) {
        return;
    }
    const Vec3 kneeAcross = sign * s.knee.lateral.points[f];
    const Vec3 thighBone = Unit(s.knee.centre.points[f] - at[kHipJoint]);
    const Mat3 thigh = BoneAxes(-thighBone, 1, kneeAcross, 0, pelvis);
    at[kKneeJoint] = at[kHipJoint] + double{lengths.thighLength} * thighBone;
    pose.rotations[joints.upperLeg] = LocalRotation(pelvis, thigh);
    if ((pose.posed & JointBit(joints.lowerLeg)) == 0) {
        return;
    }
    const Vec3 shinBone =
        NoWrongWayBend(thighBone, Unit(s.ankle.centre.points[f] - at[kKneeJoint]), -kneeAcross);
    const Mat3 shank = BoneAxes(-shinBone, 1, kneeAcross, 0, thigh);
    at[kAnkleJoint] = at[kKneeJoint] + double{lengths.shinLength} * shinBone;
    Mat3 foot = shank;
    if (l.foot.Has(f) && s.ankle.lateral.Has(f)) {
        foot = BoneAxes(-Unit(l.foot.points[f] - at[kAnkleJoint]), 2,
                        sign * s.ankle.lateral.points[f], 0, shank);
    }
    pose.rotations[joints.lowerLeg] = LocalRotation(thigh, shank);
    pose.rotations[joints.foot] = LocalRotation(shank, foot);
}

}  // namespace

FramePose FitPose(const CentreEstimates& c, const SkinMarkers& m, const BodyModel& body,
                  std::size_t f) {
    FramePose pose;
    pose.rotations.fill(Quaternion{});
    pose.posed = PosableJoints(c, f);
    if ((pose.posed & JointBit(kHips)) == 0) {
        return pose;
    }
    pose.root = ToVector3(c.root.points[f]);
    pose.rotations[kHips] = LocalRotation(Mat3::Identity(), c.pelvis.poses[f].rotation);
    if ((pose.posed & JointBit(kAbdomen)) != 0) {
        const TrunkPose trunk = PoseTrunk(c, body, f, pose);
        for (std::size_t side : kSides) {
            if ((pose.posed & JointBit(kLimbJoints[side].collar)) != 0) {
                PoseArm(c, m, body, f, side, trunk, pose);
            }
        }
    }
    for (std::size_t side : kSides) {
        PoseLeg(c, m, body, f, side, pose);
    }
    return pose;
}

}  // namespace kinovo::refined
