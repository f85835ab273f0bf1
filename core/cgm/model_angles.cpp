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

// Per side, the sign that makes a turn about X or Z read positive toward the subject's midline on
// the right and away from it on the left comes out opposite; flexion's sign is the same on both.
constexpr std::array<AngleDefinition, kAngleCount> kDefinitions = {{
    {Angle::LPelvisAngles,
     kLowerProgression,
     Segment::pelvis,
     Sequence::yxz,
     false,
     {1, 1, -1},
     {0, 0, 0}},
    {Angle::RPelvisAngles,
     kLowerProgression,
     Segment::pelvis,
     Sequence::yxz,
     false,
     {1, -1, 1},
     {0, 0, 0}},
    {Angle::LHipAngles,
     Of(Segment::pelvis),
     Segment::leftFemur,
     Sequence::yxz,
     false,
     {-1, -1, -1},
     {0, 0, 0}},
    {Angle::RHipAngles,
     Of(Segment::pelvis),
     Segment::rightFemur,
     Sequence::yxz,
     false,
     {-1, 1, 1},
     {0, 0, 0}},
    {Angle::LKneeAngles,
     Of(Segment::leftFemur),
     Segment::leftTibia,
     Sequence::yxz,
     false,
     {1, -1, -1},
     {0, 0, 0}},
    {Angle::RKneeAngles,
     Of(Segment::rightFemur),
     Segment::rightTibia,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::LAnkleAngles,
     Of(Segment::leftTorsionedTibia),
     Segment::leftFoot,
     Sequence::yzx,
     true,
     {-1, -1, -1},
     {0, 0, 0}},
    {Angle::RAnkleAngles,
     Of(Segment::rightTorsionedTibia),
     Segment::rightFoot,
     Sequence::yzx,
     true,
     {-1, 1, 1},
     {0, 0, 0}},
    {Angle::LFootProgressAngles,
     kLowerProgression,
     Segment::leftFoot,
     Sequence::yxz,
     true,
     {-1, -1, -1},
     {0, 0, 0}},
    {Angle::RFootProgressAngles,
     kLowerProgression,
     Segment::rightFoot,
     Sequence::yxz,
     true,
     {-1, 1, 1},
     {0, 0, 0}},
    {Angle::LThoraxAngles,
     kUpperProgression,
     Segment::thorax,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::RThoraxAngles,
     kUpperProgression,
     Segment::thorax,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::LSpineAngles,
     Of(Segment::pelvis),
     Segment::thorax,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::RSpineAngles,
     Of(Segment::pelvis),
     Segment::thorax,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::LNeckAngles,
     Of(Segment::thorax),
     Segment::head,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::RNeckAngles,
     Of(Segment::thorax),
     Segment::head,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::LHeadAngles,
     kUpperProgression,
     Segment::head,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::RHeadAngles,
     kUpperProgression,
     Segment::head,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::LShoulderAngles,
     Of(Segment::thorax),
     Segment::leftHumerus,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::RShoulderAngles,
     Of(Segment::thorax),
     Segment::rightHumerus,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::LElbowAngles,
     Of(Segment::leftHumerus),
     Segment::leftRadius,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::RElbowAngles,
     Of(Segment::rightHumerus),
     Segment::rightRadius,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::LWristAngles,
     Of(Segment::leftRadius),
     Segment::leftHand,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
    {Angle::RWristAngles,
     Of(Segment::rightRadius),
     Segment::rightHand,
     Sequence::yxz,
     false,
     {1, 1, 1},
     {0, 0, 0}},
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
    const CardanAngles a =
        sequence == Sequence::yxz ? DecomposeYXZ(relative) : DecomposeYZX(relative);
    return {a.aboutY, a.aboutX, a.aboutZ};
}

void ComputeAngles(const ProgressionFrames& progression, FrameOutputs& out) {
    for (const AngleDefinition& d : kDefinitions) {
        const std::optional<Mat3> proximal = ProximalAxes(d.proximal, progression, out);
        if (!proximal || !out.Has(d.distal)) {
            continue;
        }
        const Mat3& distal = out.Of(d.distal).axes;
        const std::array<double, 3> raw =
            RelativeAngles(*proximal, d.footTurned ? TurnedFoot(distal) : distal, d.sequence);
        Vec3 degrees;
        for (int k = 0; k < 3; ++k) {
            degrees[k] = d.sign[k] * raw[k] * kDegreesPerRadian + d.offsetDeg[k];
        }
        out.Set(d.angle, degrees);
    }
}

}  // namespace kinovo::cgm
