#include "core/cgm/model_angles.h"

#include <numbers>

#include "core/cgm/cardan_angles.h"

namespace kinovo::cgm {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

using K = Reference::Kind;
constexpr Reference Of(Segment s) {
    return {K::segment, s};
}
constexpr Reference kLowerProgression{K::lowerProgression, Segment::pelvis};
constexpr Reference kUpperProgression{K::upperProgression, Segment::pelvis};

// The signs make flexion, adduction and internal rotation read positive on both sides: with every
// segment's Y pointing to the subject's left, a turn about X or Z means the opposite on the right
// of what it means on the left, while flexion about Y means the same.
using T = AngleDefinition::Turn;
constexpr std::array<int, 3> kInOrder = {0, 1, 2};
constexpr std::array<AngleDefinition, kAngleCount> kDefinitions = {{
    {Angle::LPelvisAngles,
     kLowerProgression,
     Segment::pelvis,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, 1, -1}},
    {Angle::RPelvisAngles,
     kLowerProgression,
     Segment::pelvis,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, -1, 1}},
    {Angle::LHipAngles,
     Of(Segment::pelvis),
     Segment::leftFemur,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {-1, -1, -1}},
    {Angle::RHipAngles,
     Of(Segment::pelvis),
     Segment::rightFemur,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {-1, 1, 1}},
    {Angle::LKneeAngles,
     Of(Segment::leftFemur),
     Segment::leftTibia,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, -1, -1}},
    {Angle::RKneeAngles,
     Of(Segment::rightFemur),
     Segment::rightTibia,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, 1, 1}},
    {Angle::LAnkleAngles,
     Of(Segment::leftTorsionedTibia),
     Segment::leftFoot,
     Sequence::yzx,
     false,
     T::foot,
     kInOrder,
     {-1, 1, -1}},
    {Angle::RAnkleAngles,
     Of(Segment::rightTorsionedTibia),
     Segment::rightFoot,
     Sequence::yzx,
     false,
     T::foot,
     kInOrder,
     {-1, -1, 1}},
    // The foot as built, its X up: the turn about Z runs along the foot, the one about X is the
    // foot's rotation, reported last.
    {Angle::LFootProgressAngles,
     kLowerProgression,
     Segment::leftFoot,
     Sequence::yxz,
     false,
     T::none,
     {0, 2, 1},
     {1, 1, -1}},
    {Angle::RFootProgressAngles,
     kLowerProgression,
     Segment::rightFoot,
     Sequence::yxz,
     false,
     T::none,
     {0, 2, 1},
     {1, -1, 1}},
    {Angle::LThoraxAngles,
     kUpperProgression,
     Segment::thorax,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, 1, -1}},
    {Angle::RThoraxAngles,
     kUpperProgression,
     Segment::thorax,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, -1, 1}},
    {Angle::LSpineAngles,
     Of(Segment::pelvis),
     Segment::thorax,
     Sequence::yxz,
     true,
     T::none,
     kInOrder,
     {-1, 1, -1}},
    {Angle::RSpineAngles,
     Of(Segment::pelvis),
     Segment::thorax,
     Sequence::yxz,
     true,
     T::none,
     kInOrder,
     {-1, -1, 1}},
    {Angle::LNeckAngles,
     Of(Segment::thorax),
     Segment::head,
     Sequence::yxz,
     true,
     T::none,
     kInOrder,
     {-1, 1, -1}},
    {Angle::RNeckAngles,
     Of(Segment::thorax),
     Segment::head,
     Sequence::yxz,
     true,
     T::none,
     kInOrder,
     {-1, -1, 1}},
    {Angle::LHeadAngles,
     kUpperProgression,
     Segment::head,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {-1, 1, -1}},
    {Angle::RHeadAngles,
     kUpperProgression,
     Segment::head,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {-1, -1, 1}},
    {Angle::LShoulderAngles,
     Of(Segment::thorax),
     Segment::leftHumerus,
     Sequence::xyz,
     false,
     T::humerus,
     kInOrder,
     {-1, 1, -1}},
    {Angle::RShoulderAngles,
     Of(Segment::thorax),
     Segment::rightHumerus,
     Sequence::xyz,
     false,
     T::humerus,
     kInOrder,
     {-1, -1, 1}},
    {Angle::LElbowAngles,
     Of(Segment::leftHumerus),
     Segment::leftRadius,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, 1, 1}},
    {Angle::RElbowAngles,
     Of(Segment::rightHumerus),
     Segment::rightRadius,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, 1, 1}},
    {Angle::LWristAngles,
     Of(Segment::leftRadius),
     Segment::leftHand,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, -1, -1}},
    {Angle::RWristAngles,
     Of(Segment::rightRadius),
     Segment::rightHand,
     Sequence::yxz,
     false,
     T::none,
     kInOrder,
     {1, 1, 1}},
}};

// The foot's axes turned so that X runs forward along the foot and Z up: a quarter turn about Y.
Mat3 TurnedFoot(const Mat3& foot) {
    Mat3 turned;
    turned.col(0) = -foot.col(2);
    turned.col(1) = foot.col(1);
    turned.col(2) = foot.col(0);
    return turned;
}

std::optional<Mat3> ProximalAxes(const Reference& r, const ProgressionFrames& progression,
                                 const FrameOutputs& out) {
    switch (r.kind) {
        case K::lowerProgression:
            return progression.lower;
        case K::upperProgression:
            return progression.upper;
        case K::segment:
            break;
    }
    if (!out.Has(r.segment)) {
        return std::nullopt;
    }
    return out.Of(r.segment).axes;
}

}  // namespace

const std::array<AngleDefinition, kAngleCount>& AngleDefinitions() {
    return kDefinitions;
}

std::array<double, 3> RelativeAngles(const Mat3& proximal, const Mat3& distal, Sequence sequence) {
    const Mat3 relative = proximal.transpose() * distal;
    CardanAngles a;
    switch (sequence) {
        case Sequence::yxz:
            a = DecomposeYXZ(relative);
            break;
        case Sequence::yzx:
            a = DecomposeYZX(relative);
            break;
        case Sequence::xyz:
            a = DecomposeXYZ(relative);
            break;
    }
    return {a.aboutY, a.aboutX, a.aboutZ};
}

Mat3 ShoulderHumerus(const Mat3& humerus) {
    Mat3 turned = humerus;
    turned.col(0) = -humerus.col(0);
    turned.col(1) = -humerus.col(1);
    return turned;
}

void ComputeAngles(const ProgressionFrames& progression, FrameOutputs& out) {
    for (const AngleDefinition& d : kDefinitions) {
        const std::optional<Mat3> proximal = ProximalAxes(d.proximal, progression, out);
        if (!proximal || !out.Has(d.distal)) {
            continue;
        }
        const Mat3& built = out.Of(d.distal).axes;
        const Mat3 distal = d.turn == T::foot      ? TurnedFoot(built)
                            : d.turn == T::humerus ? ShoulderHumerus(built)
                                                   : built;
        const std::array<double, 3> raw = d.inverse ? RelativeAngles(distal, *proximal, d.sequence)
                                                    : RelativeAngles(*proximal, distal, d.sequence);
        Vec3 degrees;
        for (int k = 0; k < 3; ++k) {
            degrees[k] = d.sign[k] * raw[d.component[k]] * kDegreesPerRadian;
        }
        out.Set(d.angle, degrees);
    }
}

}  // namespace kinovo::cgm
