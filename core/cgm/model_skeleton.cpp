#include "core/cgm/model_skeleton.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Geometry>

#include "core/cgm/sides.h"

namespace kinovo::cgm {

namespace {

constexpr ModelBone kCollar[2] = {ModelBone::leftCollar, ModelBone::rightCollar};
constexpr ModelBone kUpperArm[2] = {ModelBone::leftUpperArm, ModelBone::rightUpperArm};
constexpr ModelBone kForearm[2] = {ModelBone::leftForearm, ModelBone::rightForearm};
constexpr ModelBone kHand[2] = {ModelBone::leftHand, ModelBone::rightHand};
constexpr ModelBone kThigh[2] = {ModelBone::leftThigh, ModelBone::rightThigh};
constexpr ModelBone kShin[2] = {ModelBone::leftShin, ModelBone::rightShin};
constexpr ModelBone kFoot[2] = {ModelBone::leftFoot, ModelBone::rightFoot};

struct LimbJoints {
    std::size_t collar, upperArm, lowerArm, hand, handSite, upperLeg, lowerLeg, foot, footSite;
};
constexpr LimbJoints kLimbJoints[2] = {
    {kLeftCollar, kLeftUpArm, kLeftLowArm, kLeftHand, kLeftHandSite, kLeftUpLeg, kLeftLowLeg,
     kLeftFoot, kLeftFootSite},
    {kRightCollar, kRightUpArm, kRightLowArm, kRightHand, kRightHandSite, kRightUpLeg, kRightLowLeg,
     kRightFoot, kRightFootSite},
};

std::size_t Index(ModelBone bone) {
    return static_cast<std::size_t>(bone);
}

// Skeleton axes (columns x, y, z in marker space, right-handed in its numbers) with one axis
// exactly along primary and another in the plane of primary and secondary, on secondary's side.
std::optional<Mat3> SkeletonAxes(const Vec3& primary, int primaryColumn, const Vec3& secondary,
                                 int secondaryColumn) {
    const double n = primary.norm();
    if (!(n > kShortestDirection)) {
        return std::nullopt;
    }
    const Vec3 a = primary / n;
    const Vec3 b = secondary - secondary.dot(a) * a;
    if (!(b.norm() > kShortestDirection * std::max(1.0, secondary.norm()))) {
        return std::nullopt;
    }
    const int third = 3 - primaryColumn - secondaryColumn;
    Mat3 axes;
    axes.col(primaryColumn) = a;
    axes.col(secondaryColumn) = b.normalized();
    // The third column completes a right-handed frame: x = y cross z, y = z cross x, z = x cross y.
    const Vec3 next = axes.col((third + 1) % 3);
    const Vec3 after = axes.col((third + 2) % 3);
    axes.col(third) = next.cross(after);
    return axes;
}

// A joint's turn from its parent from both frames' axes (columns in marker space), in the math
// layer's row-vector form: row i of the matrix is the joint's axis i in the parent's frame.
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

Vec3 ToVec3(const Vector3& v) {
    return {v.x, v.y, v.z};
}

Vector3 ToVector3(const Vec3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

std::optional<double> Distance(const std::optional<Vec3>& a, const std::optional<Vec3>& b) {
    if (!a || !b) {
        return std::nullopt;
    }
    return (*a - *b).norm();
}

std::optional<double> Median(std::vector<double>& values) {
    if (values.empty()) {
        return std::nullopt;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) {
        return *middle;
    }
    return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}

}  // namespace

FrameLengths MeasureModelFrame(const SkeletonInputs& model) {
    FrameLengths out;
    const std::optional<Vec3> root = model.Point(SkeletonPoint::root);
    const std::optional<Vec3> neckBase = model.Point(SkeletonPoint::neckBase);
    const std::optional<Vec3> lowerTrunk = model.Point(SkeletonPoint::lowerTrunk);
    out.bones[Index(ModelBone::abdomen)] = Distance(root, lowerTrunk);
    out.bones[Index(ModelBone::chest)] = Distance(lowerTrunk, neckBase);
    if (const auto head = Distance(neckBase, model.Point(SkeletonPoint::headCentre))) {
        out.bones[Index(ModelBone::head)] = *head * kHeadLengthPerMarkerHeight;
    }
    const std::optional<Mat3> pelvis = model.Segment(SkeletonSegment::pelvis);
    for (const Side side : kBothSides) {
        const int k = static_cast<int>(side);
        const auto at = [&](SkeletonPoint p) { return model.Point(side, p); };
        out.bones[Index(kCollar[k])] = Distance(neckBase, at(SkeletonPoint::shoulder));
        out.bones[Index(kUpperArm[k])] =
            Distance(at(SkeletonPoint::shoulder), at(SkeletonPoint::elbow));
        out.bones[Index(kForearm[k])] =
            Distance(at(SkeletonPoint::elbow), at(SkeletonPoint::wrist));
        out.bones[Index(kHand[k])] =
            Distance(at(SkeletonPoint::wrist), at(SkeletonPoint::handOrigin));
        out.bones[Index(kThigh[k])] = Distance(at(SkeletonPoint::hip), at(SkeletonPoint::knee));
        out.bones[Index(kShin[k])] = Distance(at(SkeletonPoint::knee), at(SkeletonPoint::ankle));
        out.bones[Index(kFoot[k])] =
            Distance(at(SkeletonPoint::ankle), at(SkeletonPoint::footOrigin));
        if (root && pelvis && at(SkeletonPoint::hip)) {
            out.hipOffsets[k] = pelvis->transpose() * (*at(SkeletonPoint::hip) - *root);
        }
    }
    return out;
}

std::optional<ModelBody> BodyFromLengths(const std::vector<FrameLengths>& frames) {
    std::array<std::optional<double>, kModelBoneCount> median;
    std::array<std::optional<Vec3>, 2> hips;
    std::vector<double> values;
    values.reserve(frames.size());
    for (std::size_t b = 0; b < kModelBoneCount; ++b) {
        values.clear();
        for (const FrameLengths& f : frames) {
            if (f.bones[b] && std::isfinite(*f.bones[b]) && *f.bones[b] > 0.0) {
                values.push_back(*f.bones[b]);
            }
        }
        median[b] = Median(values);
    }
    for (int k = 0; k < 2; ++k) {
        Vec3 offset;
        bool any = true;
        for (int c = 0; c < 3 && any; ++c) {
            values.clear();
            for (const FrameLengths& f : frames) {
                if (f.hipOffsets[k] && std::isfinite((*f.hipOffsets[k])[c])) {
                    values.push_back((*f.hipOffsets[k])[c]);
                }
            }
            const std::optional<double> m = Median(values);
            any = m.has_value();
            offset[c] = m.value_or(0.0);
        }
        if (any) {
            hips[k] = offset;
        }
    }
    // The height each measured bone gives; their median sizes the bones not measured.
    values.clear();
    ModelBody body;
    for (std::size_t b = 0; b < kModelBoneCount; ++b) {
        if (median[b]) {
            values.push_back(*median[b] / kBoneShareOfHeight[b]);
            body.measured.set(b);
        }
    }
    const std::optional<double> height = Median(values);
    if (!height) {
        return std::nullopt;
    }
    body.height = *height;
    const auto length = [&](ModelBone bone) {
        return static_cast<float>(
            median[Index(bone)].value_or(kBoneShareOfHeight[Index(bone)] * *height));
    };
    SidedBodyMetrics& m = body.metrics;
    m.abdomenLength = length(ModelBone::abdomen);
    m.chestLength = length(ModelBone::chest);
    m.headLength = length(ModelBone::head);
    for (int k = 0; k < 2; ++k) {
        LimbMetrics& limb = k == 0 ? m.left : m.right;
        // The left limbs run along +x at rest, the right ones along -x.
        const float sign = k == 0 ? 1.0f : -1.0f;
        limb.shoulderOffset = {sign * length(kCollar[k]), 0.0f, 0.0f};
        limb.upperArmLength = length(kUpperArm[k]);
        limb.forearmLength = length(kForearm[k]);
        limb.handLength = length(kHand[k]);
        limb.thighLength = length(kThigh[k]);
        limb.shinLength = length(kShin[k]);
        limb.footLength = length(kFoot[k]);
        limb.hipOffset = hips[k]
                             ? ToVector3(*hips[k])
                             : Vector3{static_cast<float>(sign * kHipWidthShareOfHeight * *height),
                                       static_cast<float>(-kHipDepthShareOfHeight * *height), 0.0f};
    }
    return body;
}

namespace {

// Poses one frame; the joints posed are marked in out.solved, the others keep the identity.
class CFramePoser {
public:
    CFramePoser(const SkeletonInputs& model, const ModelBody& body) : m_model(model), m_body(body) {
        m_out.rotations.fill(Quaternion{});
        m_world.fill(Mat3::Identity());
    }

    PosedFrame Pose() {
        const std::optional<Vec3> root = m_model.Point(SkeletonPoint::root);
        const std::optional<Mat3> pelvis = m_model.Segment(SkeletonSegment::pelvis);
        if (!root || !pelvis) {
            return m_out;
        }
        m_out.root = ToVector3(*root);
        Set(kHips, *pelvis);
        PoseTrunk(*root);
        for (const Side side : kBothSides) {
            PoseLeg(side, *root);
            PoseArm(side);
        }
        return m_out;
    }

private:
    void Set(std::size_t joint, const Mat3& world) {
        m_world[joint] = world;
        m_out.rotations[joint] =
            LocalRotation(joint == kHips ? Mat3::Identity() : m_world[kJointParents[joint]], world);
        m_out.solved.set(joint);
    }
    bool Solved(std::size_t joint) const { return m_out.solved[joint]; }
    // Records how far the skeleton put a joint from the model's centre.
    void Miss(Side side, CentreJoint joint, const Vec3& posed, const Vec3& centre) {
        m_out.centreDistance[static_cast<int>(side)][static_cast<std::size_t>(joint)] =
            (posed - centre).norm();
    }

    void PoseTrunk(const Vec3& root) {
        const SidedBodyMetrics& b = m_body.metrics;
        const std::optional<Vec3> lowerTrunk = m_model.Point(SkeletonPoint::lowerTrunk);
        const std::optional<Mat3> thorax = m_model.Segment(SkeletonSegment::thorax);
        if (!lowerTrunk || !thorax || !m_model.Point(SkeletonPoint::neckBase)) {
            return;
        }
        const Vec3 across = m_world[kHips].col(0) + thorax->col(0);
        const auto abdomen = SkeletonAxes(*lowerTrunk - root, 1, across, 0);
        if (!abdomen) {
            return;
        }
        Set(kAbdomen, *abdomen);
        Set(kChest, *thorax);
        // The neck follows the chest; the collars and the head hang from its base.
        Set(kNeck, *thorax);
        m_neck = root + double{b.abdomenLength} * abdomen->col(1) +
                 double{b.chestLength} * thorax->col(1);
        const std::optional<Mat3> head = m_model.Segment(SkeletonSegment::head);
        if (head && m_model.Point(SkeletonPoint::headCentre)) {
            Set(kHead, *head);
            Set(kHeadSite, *head);
        }
    }

    void PoseLeg(Side side, const Vec3& root) {
        const LimbJoints& j = kLimbJoints[static_cast<int>(side)];
        const LimbMetrics& lengths =
            side == Side::left ? m_body.metrics.left : m_body.metrics.right;
        const std::optional<Vec3> knee = m_model.Point(side, SkeletonPoint::knee);
        const std::optional<Vec3> femurLeft = m_model.Across(side, SkeletonAcross::femur);
        if (!knee || !femurLeft) {
            return;
        }
        const Vec3 hip = root + m_world[kHips] * ToVec3(lengths.hipOffset);
        const auto thigh = SkeletonAxes(hip - *knee, 1, *femurLeft, 0);
        if (!thigh) {
            return;
        }
        Set(j.upperLeg, *thigh);
        if (const std::optional<Vec3> centre = m_model.Point(side, SkeletonPoint::hip)) {
            Miss(side, CentreJoint::hip, hip, *centre);
        }
        const Vec3 kneeAt = hip - double{lengths.thighLength} * thigh->col(1);
        Miss(side, CentreJoint::knee, kneeAt, *knee);
        const std::optional<Vec3> ankle = m_model.Point(side, SkeletonPoint::ankle);
        const std::optional<Vec3> tibiaLeft = m_model.Across(side, SkeletonAcross::tibia);
        if (!ankle || !tibiaLeft) {
            return;
        }
        const auto shank = SkeletonAxes(kneeAt - *ankle, 1, *tibiaLeft, 0);
        if (!shank) {
            return;
        }
        Set(j.lowerLeg, *shank);
        Miss(side, CentreJoint::ankle, kneeAt - double{lengths.shinLength} * shank->col(1), *ankle);
        const std::optional<Mat3> foot = m_model.Segment(
            side == Side::left ? SkeletonSegment::leftFoot : SkeletonSegment::rightFoot);
        if (!foot) {
            return;
        }
        Set(j.foot, *foot);
        Set(j.footSite, *foot);
    }

    void PoseArm(Side side) {
        const LimbJoints& j = kLimbJoints[static_cast<int>(side)];
        const LimbMetrics& lengths =
            side == Side::left ? m_body.metrics.left : m_body.metrics.right;
        const std::optional<Vec3> shoulderCentre = m_model.Point(side, SkeletonPoint::shoulder);
        if (!Solved(kChest) || !m_model.clavicle[static_cast<std::size_t>(side)] ||
            !shoulderCentre) {
            return;
        }
        // The left arm's bones run along +x at rest, the right one's along -x.
        const double sign = side == Side::left ? 1.0 : -1.0;
        const Mat3& chest = m_world[kChest];
        const Vec3 toShoulder = *shoulderCentre - m_neck;
        if (!(toShoulder.norm() > kShortestDirection)) {
            return;
        }
        // The collar swings from the chest's axis onto the shoulder centre, without twist.
        const Mat3 collar =
            Eigen::Quaterniond::FromTwoVectors(sign * chest.col(0), toShoulder).toRotationMatrix() *
            chest;
        Set(j.collar, collar);
        const Vec3 shoulder =
            m_neck + std::abs(double{lengths.shoulderOffset.x}) * toShoulder.normalized();
        Miss(side, CentreJoint::shoulder, shoulder, *shoulderCentre);
        // Each arm bone along its centres, its axis across (up at rest) the limb's lateral side.
        const std::optional<Vec3> elbow = m_model.Point(side, SkeletonPoint::elbow);
        const std::optional<Vec3> upperLateral = m_model.Across(side, SkeletonAcross::humerus);
        if (!elbow || !upperLateral) {
            return;
        }
        const auto upperArm = SkeletonAxes(sign * (*elbow - shoulder), 0, *upperLateral, 1);
        if (!upperArm) {
            return;
        }
        Set(j.upperArm, *upperArm);
        const Vec3 elbowAt = shoulder + double{lengths.upperArmLength} * sign * upperArm->col(0);
        Miss(side, CentreJoint::elbow, elbowAt, *elbow);
        const std::optional<Vec3> wrist = m_model.Point(side, SkeletonPoint::wrist);
        const std::optional<Vec3> foreLateral = m_model.Across(side, SkeletonAcross::radius);
        if (!wrist || !foreLateral) {
            return;
        }
        const auto forearm = SkeletonAxes(sign * (*wrist - elbowAt), 0, *foreLateral, 1);
        if (!forearm) {
            return;
        }
        Set(j.lowerArm, *forearm);
        const Vec3 wristAt = elbowAt + double{lengths.forearmLength} * sign * forearm->col(0);
        Miss(side, CentreJoint::wrist, wristAt, *wrist);
        const std::optional<Vec3> handEnd = m_model.Point(side, SkeletonPoint::handOrigin);
        const std::optional<Vec3> handLateral = m_model.Across(side, SkeletonAcross::hand);
        if (!handEnd || !handLateral) {
            return;
        }
        const auto hand = SkeletonAxes(sign * (*handEnd - wristAt), 0, *handLateral, 1);
        if (!hand) {
            return;
        }
        Set(j.hand, *hand);
        Set(j.handSite, *hand);
    }

    const SkeletonInputs& m_model;
    const ModelBody& m_body;
    PosedFrame m_out;
    std::array<Mat3, kJointCount> m_world;
    Vec3 m_neck = Vec3::Zero();
};

}  // namespace

PosedFrame PoseOnModel(const SkeletonInputs& model, const ModelBody& body) {
    return CFramePoser(model, body).Pose();
}

}  // namespace kinovo::cgm
