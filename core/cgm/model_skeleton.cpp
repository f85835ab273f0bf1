#include "core/cgm/model_skeleton.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Geometry>

#include "core/cgm/lower_body.h"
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

Vec3 Mid(const MarkerFrame& m, Marker a, Marker b) {
    return (m.At(a) + m.At(b)) / 2.0;
}

bool HasAll(const MarkerFrame& m, std::initializer_list<Marker> markers) {
    return std::all_of(markers.begin(), markers.end(), [&m](Marker k) { return m.Has(k); });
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

// A model segment's axes as the skeleton's: left = Y, up = Z, backward = -X. Marker space is the
// room reflected, so the model's right-handed frame comes out right-handed in marker space's
// numbers with the backward axis negated.
Mat3 SkeletonAxesOf(const Mat3& model, const ModelRoom& room) {
    Mat3 axes;
    axes.col(0) = room.DirectionToMarkerSpace(model.col(1));
    axes.col(1) = room.DirectionToMarkerSpace(model.col(2));
    axes.col(2) = -room.DirectionToMarkerSpace(model.col(0));
    return axes;
}

// The foot's: left = Y, up = X, backward = Z (its Z runs along the foot toward the heel).
Mat3 SkeletonFootAxesOf(const Mat3& model, const ModelRoom& room) {
    Mat3 axes;
    axes.col(0) = room.DirectionToMarkerSpace(model.col(1));
    axes.col(1) = room.DirectionToMarkerSpace(model.col(0));
    axes.col(2) = room.DirectionToMarkerSpace(model.col(2));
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

// A model point in marker space, or nothing where the model did not solve it.
std::optional<Vec3> PointIn(const FrameOutputs& model, Point p, const ModelRoom& room) {
    if (!model.Has(p)) {
        return std::nullopt;
    }
    return room.ToMarkerSpace(model.Of(p));
}

}  // namespace

ModelPoints ReadModelPoints(const FrameOutputs& model, const MarkerFrame& m,
                            const ModelRoom& room) {
    ModelPoints points;
    if (model.Has(Point::PELO)) {
        points.root = room.ToMarkerSpace(model.Of(Point::PELO));
    } else if (model.Has(Segment::pelvis)) {
        // Without hip centres, the centre of the pelvis's markers.
        if (const std::optional<Vec3> sacrum = SacrumOf(m)) {
            points.root = room.ToMarkerSpace((model.Of(Segment::pelvis).origin + *sacrum) / 2.0);
        }
    }
    if (model.Has(Segment::thorax)) {
        points.lowerTrunk = room.ToMarkerSpace(Mid(m, Marker::STRN, Marker::T10));
        points.neckBase = room.ToMarkerSpace(Mid(m, Marker::CLAV, Marker::C7));
    }
    if (model.Has(Segment::head) &&
        HasAll(m, {Marker::LFHD, Marker::RFHD, Marker::LBHD, Marker::RBHD})) {
        points.headCentre = room.ToMarkerSpace(
            (Mid(m, Marker::LFHD, Marker::RFHD) + Mid(m, Marker::LBHD, Marker::RBHD)) / 2.0);
    }
    return points;
}

FrameLengths MeasureModelFrame(const FrameOutputs& model, const MarkerFrame& markers,
                               const ModelRoom& room) {
    FrameLengths out;
    const ModelPoints p = ReadModelPoints(model, markers, room);
    out.bones[Index(ModelBone::abdomen)] = Distance(p.root, p.lowerTrunk);
    out.bones[Index(ModelBone::chest)] = Distance(p.lowerTrunk, p.neckBase);
    if (const auto head = Distance(p.neckBase, p.headCentre)) {
        out.bones[Index(ModelBone::head)] = *head * kHeadLengthPerMarkerHeight;
    }
    for (const Side side : kBothSides) {
        const SideNames& n = NamesOf(side);
        const int k = static_cast<int>(side);
        const auto at = [&](Point point) { return PointIn(model, point, room); };
        out.bones[Index(kCollar[k])] = Distance(p.neckBase, at(n.shoulder));
        out.bones[Index(kUpperArm[k])] = Distance(at(n.shoulder), at(n.elbow));
        out.bones[Index(kForearm[k])] = Distance(at(n.elbow), at(n.wrist));
        out.bones[Index(kHand[k])] = Distance(at(n.wrist), at(n.handOrigin));
        out.bones[Index(kThigh[k])] = Distance(at(n.hip), at(n.knee));
        out.bones[Index(kShin[k])] = Distance(at(n.knee), at(n.ankle));
        out.bones[Index(kFoot[k])] = Distance(at(n.ankle), at(n.footOrigin));
        if (p.root && model.Has(n.hip) && model.Has(Segment::pelvis)) {
            const Mat3 pelvis = SkeletonAxesOf(model.Of(Segment::pelvis).axes, room);
            out.hipOffsets[k] = pelvis.transpose() * (*at(n.hip) - *p.root);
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
    CFramePoser(const FrameOutputs& model, const MarkerFrame& markers, const ModelRoom& room,
                const ModelBody& body)
        : m_model(model),
          m_room(room),
          m_body(body),
          m_points(ReadModelPoints(model, markers, room)) {
        m_out.rotations.fill(Quaternion{});
        m_world.fill(Mat3::Identity());
    }

    PosedFrame Pose() {
        if (!m_points.root || !m_model.Has(Segment::pelvis)) {
            return m_out;
        }
        const Vec3 root = *m_points.root;
        m_out.root = ToVector3(root);
        Set(kHips, SkeletonAxesOf(m_model.Of(Segment::pelvis).axes, m_room));
        PoseTrunk(root);
        for (const Side side : kBothSides) {
            PoseLeg(side, root);
            PoseArm(side);
        }
        return m_out;
    }

private:
    void Set(std::size_t joint, const Mat3& world) {
        m_world[joint] = world;
        m_out.rotations[joint] = LocalRotation(m_world[kJointParents[joint]], world);
        if (joint == kHips) {
            m_out.rotations[joint] = LocalRotation(Mat3::Identity(), world);
        }
        m_out.solved.set(joint);
    }
    bool Solved(std::size_t joint) const { return m_out.solved[joint]; }
    // Records how far the skeleton put a joint (marker space) from the model's centre (the room).
    void Miss(Side side, CentreJoint joint, const Vec3& posed, const Vec3& centre) {
        m_out.centreDistance[static_cast<int>(side)][static_cast<std::size_t>(joint)] =
            (posed - m_room.ToMarkerSpace(centre)).norm();
    }

    void PoseTrunk(const Vec3& root) {
        const SidedBodyMetrics& b = m_body.metrics;
        if (!m_points.lowerTrunk || !m_points.neckBase || !m_model.Has(Segment::thorax)) {
            return;
        }
        const Mat3 thorax = SkeletonAxesOf(m_model.Of(Segment::thorax).axes, m_room);
        const Vec3 across = m_world[kHips].col(0) + thorax.col(0);
        const auto abdomen = SkeletonAxes(*m_points.lowerTrunk - root, 1, across, 0);
        if (!abdomen) {
            return;
        }
        Set(kAbdomen, *abdomen);
        Set(kChest, thorax);
        // The neck follows the chest; the collars and the head hang from its base.
        Set(kNeck, thorax);
        m_neck = root + double{b.abdomenLength} * abdomen->col(1) +
                 double{b.chestLength} * thorax.col(1);
        if (m_model.Has(Segment::head) && m_points.headCentre) {
            Set(kHead, SkeletonAxesOf(m_model.Of(Segment::head).axes, m_room));
            Set(kHeadSite, m_world[kHead]);
        }
    }

    void PoseLeg(Side side, const Vec3& root) {
        const SideNames& n = NamesOf(side);
        const LimbJoints& j = kLimbJoints[static_cast<int>(side)];
        const LimbMetrics& lengths =
            side == Side::left ? m_body.metrics.left : m_body.metrics.right;
        if (!m_model.Has(n.femur) || !m_model.Has(n.knee)) {
            return;
        }
        const Vec3 hip = root + m_world[kHips] * ToVec3(lengths.hipOffset);
        const Vec3 knee = m_room.ToMarkerSpace(m_model.Of(n.knee));
        const Vec3 femurLeft = m_room.DirectionToMarkerSpace(m_model.Of(n.femur).Y());
        const auto thigh = SkeletonAxes(hip - knee, 1, femurLeft, 0);
        if (!thigh) {
            return;
        }
        Set(j.upperLeg, *thigh);
        if (m_model.Has(n.hip)) {
            Miss(side, CentreJoint::hip, hip, m_model.Of(n.hip));
        }
        const Vec3 kneeAt = hip - double{lengths.thighLength} * thigh->col(1);
        Miss(side, CentreJoint::knee, kneeAt, m_model.Of(n.knee));
        if (!m_model.Has(n.tibia) || !m_model.Has(n.ankle)) {
            return;
        }
        const Vec3 ankle = m_room.ToMarkerSpace(m_model.Of(n.ankle));
        const Vec3 tibiaLeft = m_room.DirectionToMarkerSpace(m_model.Of(n.tibia).Y());
        const auto shank = SkeletonAxes(kneeAt - ankle, 1, tibiaLeft, 0);
        if (!shank) {
            return;
        }
        Set(j.lowerLeg, *shank);
        Miss(side, CentreJoint::ankle, kneeAt - double{lengths.shinLength} * shank->col(1),
             m_model.Of(n.ankle));
        if (!m_model.Has(n.foot)) {
            return;
        }
        Set(j.foot, SkeletonFootAxesOf(m_model.Of(n.foot).axes, m_room));
        Set(j.footSite, m_world[j.foot]);
    }

    void PoseArm(Side side) {
        const SideNames& n = NamesOf(side);
        const LimbJoints& j = kLimbJoints[static_cast<int>(side)];
        const LimbMetrics& lengths =
            side == Side::left ? m_body.metrics.left : m_body.metrics.right;
        if (!Solved(kChest) || !m_model.Has(n.clavicle) || !m_model.Has(n.shoulder)) {
            return;
        }
        // The left arm's bones run along +x at rest, the right one's along -x.
        const double sign = n.lateral;
        const Mat3& chest = m_world[kChest];
        const Vec3 toShoulder = m_room.ToMarkerSpace(m_model.Of(n.shoulder)) - m_neck;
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
        Miss(side, CentreJoint::shoulder, shoulder, m_model.Of(n.shoulder));
        // The humerus's, radius's and hand's Y point medially on the left and laterally on the
        // right: the skeleton's arm axis across (up at rest) is the limb's lateral side.
        const auto lateral = [&](Segment s) {
            return m_room.DirectionToMarkerSpace(-n.lateral * m_model.Of(s).Y());
        };
        if (!m_model.Has(n.humerus) || !m_model.Has(n.elbow)) {
            return;
        }
        const Vec3 elbow = m_room.ToMarkerSpace(m_model.Of(n.elbow));
        const auto upperArm = SkeletonAxes(sign * (elbow - shoulder), 0, lateral(n.humerus), 1);
        if (!upperArm) {
            return;
        }
        Set(j.upperArm, *upperArm);
        const Vec3 elbowAt = shoulder + double{lengths.upperArmLength} * sign * upperArm->col(0);
        Miss(side, CentreJoint::elbow, elbowAt, m_model.Of(n.elbow));
        if (!m_model.Has(n.radius) || !m_model.Has(n.wrist)) {
            return;
        }
        const Vec3 wrist = m_room.ToMarkerSpace(m_model.Of(n.wrist));
        const auto forearm = SkeletonAxes(sign * (wrist - elbowAt), 0, lateral(n.radius), 1);
        if (!forearm) {
            return;
        }
        Set(j.lowerArm, *forearm);
        const Vec3 wristAt = elbowAt + double{lengths.forearmLength} * sign * forearm->col(0);
        Miss(side, CentreJoint::wrist, wristAt, m_model.Of(n.wrist));
        if (!m_model.Has(n.hand) || !m_model.Has(n.handOrigin)) {
            return;
        }
        const Vec3 handEnd = m_room.ToMarkerSpace(m_model.Of(n.handOrigin));
        const auto hand = SkeletonAxes(sign * (handEnd - wristAt), 0, lateral(n.hand), 1);
        if (!hand) {
            return;
        }
        Set(j.hand, *hand);
        Set(j.handSite, *hand);
    }

    const FrameOutputs& m_model;
    const ModelRoom& m_room;
    const ModelBody& m_body;
    ModelPoints m_points;
    PosedFrame m_out;
    std::array<Mat3, kJointCount> m_world;
    Vec3 m_neck = Vec3::Zero();
};

}  // namespace

PosedFrame PoseOnModel(const FrameOutputs& model, const MarkerFrame& markers, const ModelRoom& room,
                       const ModelBody& body) {
    return CFramePoser(model, markers, room, body).Pose();
}

}  // namespace kinovo::cgm
