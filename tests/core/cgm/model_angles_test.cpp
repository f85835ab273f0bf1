// The angles' sign conventions on segments turned by known amounts: flexion, adduction and
// internal rotation read positive on both sides, the ankle reads zero with the foot square to the
// tibia, and the progression angles follow the direction the subject walked.
#include <gtest/gtest.h>

#include <numbers>

#include "core/cgm/model_angles.h"

namespace kinovo::cgm {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

SegmentFrame Turned(const Mat3& axes) {
    return SegmentFrame{Vec3::Zero(), axes};
}

// The foot whose turned axes (X forward along the foot, Z up) are turned.
SegmentFrame FootTurnedBy(const Mat3& turned) {
    Mat3 foot;
    foot.col(0) = turned.col(2);
    foot.col(1) = turned.col(1);
    foot.col(2) = -turned.col(0);
    return Turned(foot);
}

void ExpectAngles(const FrameOutputs& out, Angle angle, const Vec3& degrees) {
    SCOPED_TRACE(std::string(AngleName(angle)));
    ASSERT_TRUE(out.Has(angle));
    EXPECT_LT((out.Of(angle) - degrees).norm(), 1e-9) << out.Of(angle).transpose();
}

struct JointCase {
    const char* what;
    Mat3 left, right;  // the distal segment in the proximal one's axes
    Vec3 degrees;      // what both sides read
};

TEST(CgmAngles, HipAndKneeReadTheSameOnBothSides) {
    const double a = 30.0 * kDeg, b = 10.0 * kDeg, c = 15.0 * kDeg;
    // Hip flexion brings the knee forward: the femur's Z (knee to hip) tilts back, -a about Y.
    // Adduction brings the knee toward the midline, internal rotation turns the front inward.
    const JointCase hips[] = {
        {"flexion", RotationY(-a), RotationY(-a), {30, 0, 0}},
        {"adduction", RotationX(-b), RotationX(b), {0, 10, 0}},
        {"internal rotation", RotationZ(-c), RotationZ(c), {0, 0, 15}},
    };
    for (const JointCase& h : hips) {
        SCOPED_TRACE(h.what);
        FrameOutputs out;
        out.Set(Segment::pelvis, Turned(Mat3::Identity()));
        out.Set(Segment::leftFemur, Turned(h.left));
        out.Set(Segment::rightFemur, Turned(h.right));
        ComputeAngles({}, out);
        ExpectAngles(out, Angle::LHipAngles, h.degrees);
        ExpectAngles(out, Angle::RHipAngles, h.degrees);
    }
    // Knee flexion takes the ankle back: the tibia's Z (ankle to knee) tilts forward.
    FrameOutputs out;
    out.Set(Segment::leftFemur, Turned(Mat3::Identity()));
    out.Set(Segment::rightFemur, Turned(Mat3::Identity()));
    out.Set(Segment::leftTibia, Turned(RotationY(a)));
    out.Set(Segment::rightTibia, Turned(RotationY(a)));
    ComputeAngles({}, out);
    ExpectAngles(out, Angle::LKneeAngles, {30, 0, 0});
    ExpectAngles(out, Angle::RKneeAngles, {30, 0, 0});
}

TEST(CgmAngles, AnkleIsZeroWithTheFootSquareToTheTibiaAndDorsiflexionPositive) {
    const double d = 12.0 * kDeg;
    for (const auto& [turn, degrees] :
         {std::pair{Mat3(Mat3::Identity()), Vec3(0, 0, 0)},
          std::pair{Mat3(RotationY(-d)), Vec3(12, 0, 0)},  // the toes up
          std::pair{Mat3(RotationY(d)), Vec3(-12, 0, 0)}}) {
        FrameOutputs out;
        out.Set(Segment::leftTorsionedTibia, Turned(Mat3::Identity()));
        out.Set(Segment::rightTorsionedTibia, Turned(Mat3::Identity()));
        out.Set(Segment::leftFoot, FootTurnedBy(turn));
        out.Set(Segment::rightFoot, FootTurnedBy(turn));
        ComputeAngles({}, out);
        ExpectAngles(out, Angle::LAnkleAngles, degrees);
        ExpectAngles(out, Angle::RAnkleAngles, degrees);
    }
}

// A pelvis tilted forward reads the same tilt whichever way along the room the subject walked.
TEST(CgmAngles, PelvisTiltAgainstTheProgressionFrame) {
    for (const double heading : {0.0, 0.5 * std::numbers::pi, std::numbers::pi}) {
        SCOPED_TRACE(heading);
        const Mat3 progression = RotationZ(heading);
        FrameOutputs out;
        out.Set(Segment::pelvis, Turned(progression * RotationY(8.0 * kDeg)));
        ComputeAngles({progression, std::nullopt}, out);
        ExpectAngles(out, Angle::LPelvisAngles, {8, 0, 0});
        ExpectAngles(out, Angle::RPelvisAngles, {8, 0, 0});
    }
}

TEST(CgmAngles, AnglesWithoutTheirSegmentsOrProgressionAreNotComputed) {
    FrameOutputs out;
    out.Set(Segment::pelvis, Turned(Mat3::Identity()));
    out.Set(Segment::leftFemur, Turned(Mat3::Identity()));
    ComputeAngles({}, out);
    EXPECT_TRUE(out.Has(Angle::LHipAngles));
    EXPECT_FALSE(out.Has(Angle::RHipAngles));
    EXPECT_FALSE(out.Has(Angle::LPelvisAngles));  // no progression frame
    EXPECT_FALSE(out.Has(Angle::LKneeAngles));
}

}  // namespace
}  // namespace kinovo::cgm
