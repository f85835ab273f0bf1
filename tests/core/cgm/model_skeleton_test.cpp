// Kinovo's skeleton posed on the gait model: on one frame (bones as long as the frame's own) every
// posed joint lands on the model's centre, whatever the subject's place and turn in the room and
// whichever axis the file calls up; the limbs turn about their bones as the model's axes do (the
// knee and elbow markers lie on the skeleton's lateral side), so Kinovo's own hip and knee angles
// read the model's; a frame without a segment's marker leaves only that segment's joints
// unsolved; bones never measured take their share of the height the others give.
#include <gtest/gtest.h>

#include <memory>

#include "core/cgm/cgm_model.h"
#include "core/cgm/model_skeleton.h"
#include "core/cgm/progression.h"
#include "core/joint_angles.h"
#include "core/motion_data.h"
#include "core/pose_frames.h"
#include "tests/support/cgm_capture.h"
#include "tests/support/cgm_subject.h"

namespace kinovo::cgm {
namespace {

using kinovo::testing::CaptureOfTrial;
using kinovo::testing::CgmSubject;
using kinovo::testing::StandingFullBodyCgmSubject;

// One frame of markers solved by the model, the skeleton built from that frame's lengths alone
// and posed on it.
struct PosedSubject {
    MarkerFrame markers;
    ModelRoom room;
    FrameOutputs model;
    ModelBody body;
    PosedFrame pose;
    std::unique_ptr<CFigure> figure = std::make_unique<CFigure>();

    Vec3 Joint(std::size_t j) const {
        const Vector3 p = figure->GetJointPosition(j);
        return {p.x, p.y, p.z};
    }
    Vec3 Centre(Point p) const { return room.ToMarkerSpace(model.Of(p)); }
    Vec3 Marker(cgm::Marker m) const { return room.ToMarkerSpace(markers.At(m)); }
    // A joint's axis (0: x, 1: y, 2: z) in marker space as the pose turned it: row-vector
    // frames, so the joint's own turn comes first, then its ancestors'.
    Vec3 Axis(std::size_t j, int axis) const {
        const Matrix4 m =
            MatrixRotationQuaternion(figure->joints[j]->rotation) * AttachmentRotation(*figure, j);
        return Vec3(m(axis, 0), m(axis, 1), m(axis, 2));
    }
};

PosedSubject Pose(const MarkerFrame& markers, const SubjectParameters& parameters,
                  UpAxis up = UpAxis::z) {
    PosedSubject s;
    s.markers = markers;
    MarkerTrial trial;
    trial.frames.assign(1, markers);
    s.room = ModelRoomOf(CaptureOfTrial(trial, {up, "", {}, {}}));
    const ProgressionFrames progression{ProgressionAxes(trial, Body::lower),
                                        ProgressionAxes(trial, Body::upper)};
    s.model = SolveFrame(markers, MakeModelSettings(parameters, 1.0), progression);
    const SkeletonInputs inputs = ReadSkeletonInputs(s.model, markers, s.room);
    const std::optional<ModelBody> body = BodyFromLengths({MeasureModelFrame(inputs)});
    EXPECT_TRUE(body);
    s.body = body.value_or(ModelBody{});
    s.pose = PoseOnModel(inputs, s.body);
    BuildFigure(s.body.metrics, *s.figure);
    CMotionData motion;
    motion.Allocate(1, kJointCount);
    motion.rootPositions[0] = s.pose.root;
    for (std::uint32_t j = 0; j < kJointCount; ++j) {
        motion.Rotation(0, j) = s.pose.rotations[j];
    }
    ApplyMotionFrame(*s.figure, motion, 0);
    return s;
}

// The subject moved rigidly in the room.
MarkerFrame Moved(const MarkerFrame& m, const Mat3& turn, const Vec3& shift) {
    MarkerFrame out = m;
    for (std::size_t k = 0; k < kMarkerCount; ++k) {
        if (out.seen[k]) {
            out.position[k] = turn * m.position[k] + shift;
        }
    }
    return out;
}

// The subject with its left knee bent forward by the angle (the thigh and shank wands, the knee
// and ankle markers and the foot turned with the shank about the knee's flexion axis).
CgmSubject WithKneeBent(double angle) {
    CgmSubject s = StandingFullBodyCgmSubject();
    const Vec3 knee = s.knee[0];
    const Mat3 bend = RotationY(-angle);  // the shank swings backward: flexion
    for (const Marker m : {Marker::LTIB, Marker::LANK, Marker::LHEE, Marker::LTOE}) {
        s.markers.Set(m, knee + bend * (s.markers.At(m) - knee));
    }
    return s;
}

struct Placement {
    const char* name;
    Mat3 turn;
    Vec3 shift;
    UpAxis up;
};

const Placement kPlacements[] = {
    {"as built", Mat3::Identity(), Vec3::Zero(), UpAxis::z},
    {"moved across the room", Mat3::Identity(), Vec3(2500, -1800, 40), UpAxis::z},
    {"turned to face the room's -Y", RotationZ(-1.9), Vec3(300, 0, 0), UpAxis::z},
    {"leaning forward", RotationY(0.35), Vec3::Zero(), UpAxis::z},
    {"in a Y-up file", RotationZ(0.6), Vec3(-400, 200, 0), UpAxis::y},
};

TEST(CgmModelSkeleton, EveryPosedJointLandsOnTheModelsCentre) {
    const CgmSubject subject = WithKneeBent(0.6);
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        const PosedSubject s = Pose(Moved(subject.markers, placement.turn, placement.shift),
                                    subject.parameters, placement.up);
        EXPECT_TRUE(s.pose.solved.all());
        for (const Side side : kBothSides) {
            const SideNames& n = NamesOf(side);
            const bool left = side == Side::left;
            const std::pair<std::size_t, Point> joints[] = {
                {left ? kLeftUpLeg : kRightUpLeg, n.hip},
                {left ? kLeftLowLeg : kRightLowLeg, n.knee},
                {left ? kLeftFoot : kRightFoot, n.ankle},
                {left ? kLeftUpArm : kRightUpArm, n.shoulder},
                {left ? kLeftLowArm : kRightLowArm, n.elbow},
                {left ? kLeftHand : kRightHand, n.wrist},
                {left ? kLeftHandSite : kRightHandSite, n.handOrigin},
            };
            for (const auto& [joint, centre] : joints) {
                EXPECT_LT((s.Joint(joint) - s.Centre(centre)).norm(), 1e-3)
                    << PointName(centre) << " at " << s.Joint(joint).transpose() << " not "
                    << s.Centre(centre).transpose();
            }
            for (const std::optional<double>& d : s.pose.centreDistance[static_cast<int>(side)]) {
                ASSERT_TRUE(d);
                EXPECT_LT(*d, 1e-3);
            }
        }
        EXPECT_LT((s.Joint(kHips) - s.Centre(Point::PELO)).norm(), 1e-3);
    }
}

TEST(CgmModelSkeleton, LimbsTurnAboutTheirBonesAsTheModelsAxesDo) {
    const CgmSubject subject = WithKneeBent(0.6);
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        const PosedSubject s = Pose(Moved(subject.markers, placement.turn, placement.shift),
                                    subject.parameters, placement.up);
        for (const Side side : kBothSides) {
            const SideNames& n = NamesOf(side);
            const bool left = side == Side::left;
            // The thigh's x is the subject's left: the lateral knee marker lies that way on the
            // left leg and the other way on the right.
            const Vec3 knee = s.Marker(n.kne) - s.Centre(n.knee);
            const Vec3 thighLeft = s.Axis(left ? kLeftUpLeg : kRightUpLeg, 0);
            EXPECT_GT(n.lateral * knee.normalized().dot(thighLeft), 0.99);
            // The arm's y is its lateral side (up in the rest pose, arms out sideways).
            const Vec3 elbow = s.Marker(n.elb) - s.Centre(n.elbow);
            EXPECT_GT(elbow.normalized().dot(s.Axis(left ? kLeftUpArm : kRightUpArm, 1)), 0.9);
            // The foot's backward axis is the model foot's Z, toward the heel.
            EXPECT_GT(s.Axis(left ? kLeftFoot : kRightFoot, 2)
                          .dot(s.room.DirectionToMarkerSpace(s.model.Of(n.foot).Z())),
                      1.0 - 1e-6);
        }
    }
}

TEST(CgmModelSkeleton, KinovosOwnHipAndKneeAnglesReadTheModels) {
    for (const double bend : {0.0, 0.3, 0.9}) {
        SCOPED_TRACE(bend);
        const CgmSubject subject = WithKneeBent(bend);
        const PosedSubject s = Pose(subject.markers, subject.parameters);
        CMotionData motion;
        motion.Allocate(1, kJointCount);
        motion.frameRate = 100.0;
        motion.rootPositions[0] = s.pose.root;
        for (std::uint32_t j = 0; j < kJointCount; ++j) {
            motion.Rotation(0, j) = s.pose.rotations[j];
        }
        const Result<JointAngleCurves> angles = ComputeJointAngleCurves(motion);
        ASSERT_TRUE(angles);
        ASSERT_TRUE(s.model.Has(Angle::LKneeAngles));
        EXPECT_NEAR(angles.Value().At(0, kLeftKneeFlexion), s.model.Of(Angle::LKneeAngles).x(),
                    0.01);
        EXPECT_NEAR(angles.Value().At(0, kRightKneeFlexion), s.model.Of(Angle::RKneeAngles).x(),
                    0.01);
        EXPECT_NEAR(angles.Value().At(0, kLeftHipFlexion), s.model.Of(Angle::LHipAngles).x(), 0.01);
        EXPECT_NEAR(angles.Value().At(0, kPelvisTilt), s.model.Of(Angle::LPelvisAngles).x(), 0.01);
    }
}

TEST(CgmModelSkeleton, AMissingMarkerLeavesOnlyItsSegmentsJointsUnsolved) {
    const CgmSubject subject = StandingFullBodyCgmSubject();
    struct Case {
        Marker missing;
        std::vector<std::size_t> unsolved;
    };
    const Case cases[] = {
        {Marker::LTOE, {kLeftFoot, kLeftFootSite}},
        {Marker::RTIB, {kRightLowLeg, kRightFoot, kRightFootSite}},
        {Marker::RFIN, {kRightHand, kRightHandSite}},
        {Marker::LBHD, {kHead, kHeadSite}},
        {Marker::C7,
         {kAbdomen, kChest, kNeck, kHead, kHeadSite, kLeftCollar, kLeftUpArm, kLeftLowArm,
          kLeftHand, kLeftHandSite, kRightCollar, kRightUpArm, kRightLowArm, kRightHand,
          kRightHandSite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MarkerName(c.missing));
        MarkerFrame markers = subject.markers;
        markers.seen.reset(static_cast<std::size_t>(c.missing));
        const PosedFrame pose = Pose(markers, subject.parameters).pose;
        for (std::size_t j = 0; j < kJointCount; ++j) {
            const bool expected =
                std::find(c.unsolved.begin(), c.unsolved.end(), j) == c.unsolved.end();
            EXPECT_EQ(pose.solved[j], expected) << "joint " << j;
        }
    }
    // Without the pelvis nothing is posed.
    MarkerFrame markers = subject.markers;
    markers.seen.reset(static_cast<std::size_t>(Marker::RASI));
    EXPECT_TRUE(Pose(markers, subject.parameters).pose.solved.none());
}

TEST(CgmModelSkeleton, BonesNeverMeasuredTakeTheirShareOfTheHeightTheOthersGive) {
    // Legs only, each frame a little different: the medians, and the arms from the height.
    std::vector<FrameLengths> frames(5);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const ModelBone bone : {ModelBone::leftThigh, ModelBone::rightThigh}) {
            frames[f].bones[static_cast<std::size_t>(bone)] = 40.0 + f;  // median 42
        }
        frames[f].bones[static_cast<std::size_t>(ModelBone::leftShin)] = 41.0;
    }
    frames[2].bones[static_cast<std::size_t>(ModelBone::leftShin)].reset();
    const std::optional<ModelBody> body = BodyFromLengths(frames);
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->metrics.left.thighLength, 42.0f);
    EXPECT_FLOAT_EQ(body->metrics.left.shinLength, 41.0f);
    EXPECT_TRUE(body->measured[static_cast<std::size_t>(ModelBone::leftShin)]);
    EXPECT_FALSE(body->measured[static_cast<std::size_t>(ModelBone::leftUpperArm)]);
    // The height is the median of 42 / 0.245 (twice) and 41 / 0.246.
    EXPECT_NEAR(body->height,
                42.0 / kBoneShareOfHeight[static_cast<std::size_t>(ModelBone::leftThigh)], 1e-9);
    const std::size_t upperArm = static_cast<std::size_t>(ModelBone::leftUpperArm);
    EXPECT_FLOAT_EQ(body->metrics.left.upperArmLength,
                    static_cast<float>(kBoneShareOfHeight[upperArm] * body->height));
    EXPECT_LT(body->metrics.right.shoulderOffset.x, 0.0f);
    EXPECT_GT(body->metrics.left.hipOffset.x, 0.0f);
    EXPECT_FALSE(BodyFromLengths(std::vector<FrameLengths>(3)));
}

}  // namespace
}  // namespace kinovo::cgm
