// Files that give joint positions or segment poses rather than markers: the points a model
// computed are marked as such by their names (joint centres and segment origins, Plug-in Gait's
// bone points, ART's axis points); a body written as joint positions alone (Motion Workshop's
// names) is posed on them, every joint solved and where the file put it, each segment as long as
// the file's joints are apart, under any turn of the body; and a body given as segment poses alone
// (a ROTATION group, Theia3D's names) is posed by them, the segments it lacks left unsolved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "core/landmarks/marker_set_recognition.h"
#include "core/landmarks/virtual_points.h"
#include "core/mapping/role_mapping.h"
#include "core/pose_frames.h"
#include "core/refined/given_frames.h"
#include "core/refined/refined_method.h"
#include "tests/support/subject_metrics.h"

namespace kinovo {
namespace {

// A convention's names for the skeleton's joints, by joint index.
struct JointName {
    std::size_t joint;
    const char* name;
};

// Motion Workshop's Shadow: joints named after the segment they start.
const std::vector<JointName> kShadowNames = {
    {kHips, "Hips"},
    {kChest, "Chest"},
    {kNeck, "Neck"},
    {kHead, "Head"},
    {kLeftUpArm, "LeftArm"},
    {kLeftLowArm, "LeftForearm"},
    {kLeftHand, "LeftHand"},
    {kRightUpArm, "RightArm"},
    {kRightLowArm, "RightForearm"},
    {kRightHand, "RightHand"},
    {kLeftUpLeg, "LeftThigh"},
    {kLeftLowLeg, "LeftLeg"},
    {kLeftFoot, "LeftFoot"},
    {kLeftFootSite, "LeftToe"},
    {kRightUpLeg, "RightThigh"},
    {kRightLowLeg, "RightLeg"},
    {kRightFoot, "RightFoot"},
    {kRightFootSite, "RightToe"},
};

// The subject walking and turning: knees, elbows, hips and shoulders bending by frame, the pelvis
// turning about the vertical and leaning, the trunk bending forward.
void PoseAt(CFigure& figure, std::size_t f) {
    const float t = static_cast<float>(f) * 0.05f;
    for (CJoint* joint : figure.joints) {
        joint->rotation = Quaternion{};
    }
    figure.root->translation = {10.0f * t, 95.0f, 4.0f * t};
    const auto turn = [](const Matrix4& m) { return QuaternionRotationMatrix(m); };
    figure.joints[kHips]->rotation = turn(MatrixRotationX(0.1f * std::sin(t)) * MatrixRotationY(t));
    figure.joints[kAbdomen]->rotation = turn(MatrixRotationX(0.2f + 0.1f * std::sin(2 * t)));
    for (std::size_t side = 0; side < 2; ++side) {
        const float phase = side == 0 ? t : t + kPi;
        const float sign = side == 0 ? 1.0f : -1.0f;
        const std::size_t upLeg = side == 0 ? kLeftUpLeg : kRightUpLeg;
        const std::size_t upArm = side == 0 ? kLeftUpArm : kRightUpArm;
        figure.joints[upLeg]->rotation = turn(MatrixRotationX(-0.5f * std::sin(phase)));
        // Knees bend backward (the shank's end toward +z), between 20 and 80 degrees.
        figure.joints[upLeg + 1]->rotation =
            turn(MatrixRotationX(-(0.9f + 0.5f * std::sin(phase))));
        figure.joints[upLeg + 2]->rotation = turn(MatrixRotationX(-0.2f * std::sin(phase)));
        // The arms hang down and swing; elbows bend forward.
        figure.joints[upArm]->rotation =
            turn(MatrixRotationZ(-sign * 1.3f) * MatrixRotationY(0.4f * std::sin(phase)));
        figure.joints[upArm + 1]->rotation =
            turn(MatrixRotationY(sign * (0.8f + 0.4f * std::cos(phase))));
    }
}

struct Recording {
    Capture capture;
    std::vector<std::vector<Vector3>> truth;  // per frame, every joint's position
};

Recording JointPositionRecording(const std::vector<JointName>& names, const char* prefix,
                                 std::size_t frames) {
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    std::vector<std::string> labels;
    for (const JointName& n : names) {
        labels.push_back(prefix + std::string(n.name));
    }
    Recording r;
    r.capture.points = MarkerData::Allocate(labels, frames, 100.0).Value();
    for (std::size_t f = 0; f < frames; ++f) {
        PoseAt(figure, f);
        std::vector<Vector3> at;
        for (std::size_t j = 0; j < figure.JointCount(); ++j) {
            at.push_back(figure.GetJointPosition(j));
        }
        for (std::size_t k = 0; k < names.size(); ++k) {
            const Vector3& p = at[names[k].joint];
            r.capture.points.Set(f, k, {p.x, p.y, p.z});
        }
        r.truth.push_back(std::move(at));
    }
    return r;
}

double Distance(const Vector3& a, const Vector3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

TEST(VirtualPoints, PointsAModelComputedAreMarkedByTheirNames) {
    const struct {
        const char* label;
        bool computed;
    } cases[] = {
        // Plug-in Gait's bones: origins and the points along their axes.
        {"LFEO", true},
        {"LFEA", true},
        {"PELL", true},
        {"Derrick:RHUP", true},
        {"TRXO", true},
        // Its markers are not.
        {"LASI", false},
        {"LKNE", false},
        {"LFIN", false},
        // Joint positions of other systems, and ART's origins with their axis points.
        {"RightLeg", true},
        {"jRightKnee", true},
        {"Human4:LLLE", true},
        {"Human4:LLLEY", true},
        {"Human4:LLLEZ", true},
        // A label that only ends like an axis point.
        {"LKNEY", false},
    };
    std::vector<std::string> labels;
    for (const auto& c : cases) {
        labels.emplace_back(c.label);
    }
    labels.emplace_back("LHipAngles");
    Capture capture;
    capture.points = MarkerData::Allocate(labels, 2, 100.0).Value();
    capture.points.SetKind(labels.size() - 1, PointKind::modelOutput);
    std::size_t expected = 0;
    for (const auto& c : cases) {
        expected += c.computed ? 1 : 0;
    }
    EXPECT_EQ(landmarks::MarkVirtualPoints(capture), expected);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(capture.points.Kind(k),
                  cases[k].computed ? PointKind::virtualPoint : PointKind::marker)
            << cases[k].label;
    }
    // Model outputs stay what they are; take texts are Kinovo's own names and stay markers.
    EXPECT_EQ(capture.points.Kind(labels.size() - 1), PointKind::modelOutput);
    capture.points.SetKind(0, PointKind::marker);
    capture.kinovoNames = true;
    EXPECT_EQ(landmarks::MarkVirtualPoints(capture), 0u);
    EXPECT_EQ(capture.points.Kind(0), PointKind::marker);
}

// Posed on the file's joints: each solved joint within a few millimetres of the file's, the
// thighs, shanks, upper arms and forearms as long as the file's joints are apart.
TEST(JointPositions, ABodyOfJointPositionsAloneIsPosedOnThem) {
    for (const char* prefix : {"", "Shadow:"}) {
        SCOPED_TRACE(prefix);
        Recording r = JointPositionRecording(kShadowNames, prefix, 200);
        EXPECT_EQ(landmarks::MarkVirtualPoints(r.capture), kShadowNames.size());
        const std::vector<std::string> labels = PositionLabels(r.capture.points);
        const landmarks::MarkerSetRecognition recognition = landmarks::RecogniseMarkerSet(labels);
        ASSERT_NE(recognition.Main(), nullptr);
        const RoleMapping mapping =
            ApplyMarkerMapping(recognition.Main()->mapping, r.capture.points);
        EXPECT_EQ(ChooseReconstructionMethod(r.capture, mapping).method, &RefinedMethod());
        Progress progress;
        const Solution solution = RefinedMethod().Solve(r.capture, mapping, {}, progress);
        ASSERT_TRUE(solution.status) << solution.status.Message();
        ASSERT_TRUE(solution.HasMotion());
        EXPECT_TRUE(solution.solved.IsComplete());

        CFigure& figure = *solution.figure;
        double worst = 0.0;
        for (std::uint32_t f = 0; f < solution.motion->frameCount; f += 7) {
            ApplyMotionFrame(figure, *solution.motion, f);
            for (const std::size_t j :
                 {kLeftUpLeg, kLeftLowLeg, kLeftFoot, kRightUpLeg, kRightLowLeg, kRightFoot,
                  kLeftUpArm, kLeftLowArm, kLeftHand, kRightUpArm, kRightLowArm, kRightHand}) {
                worst = std::max(worst, Distance(figure.GetJointPosition(j), r.truth[f][j]));
            }
        }
        EXPECT_LT(worst, 0.05);
        const BodyMetrics truth = testing::ShippedSubjectMetrics();
        EXPECT_NEAR(solution.body.thighLength, truth.thighLength, 0.1);
        EXPECT_NEAR(solution.body.shinLength, truth.shinLength, 0.1);
        EXPECT_NEAR(solution.body.upperArmLength, truth.upperArmLength, 0.1);
        EXPECT_NEAR(solution.body.forearmLength, truth.forearmLength, 0.1);
    }
}

// Joint j's axes in marker space (x to the subject's left, y up the segment, z backward at rest).
std::array<Vector3, 3> WorldAxes(const CFigure& figure, std::size_t j) {
    // The root's attachment is marker space itself.
    const Matrix4 world = j == kHips ? MatrixRotationQuaternion(figure.joints[j]->rotation)
                                     : MatrixRotationQuaternion(figure.joints[j]->rotation) *
                                           AttachmentRotation(figure, j);
    return {world.Row(0), world.Row(1), world.Row(2)};
}

// Marker space back to a Z-up room in millimetres (the inverse of the capture's default map).
std::array<float, 3> Room(const Vector3& p) {
    return {-10.0f * p.x, -10.0f * p.z, 10.0f * p.y};
}

TEST(GivenSegmentPoses, ABodyGivenAsSegmentPosesAloneIsPosedByThem) {
    // The pelvis, torso and legs as Theia3D writes them: x to the subject's right, y forward, z
    // up the segment, the origin at its proximal joint (the torso's at the base of the neck, the
    // pelvis's between the hips).
    const struct {
        const char* label;
        std::size_t frame;   // the skeleton's joint whose axes the segment's are
        std::size_t origin;  // the joint at its origin
    } segments[] = {
        {"pelvis_4X4", kHips, kHips},
        {"torso_4X4", kChest, kNeck},
        {"l_thigh_4X4", kLeftUpLeg, kLeftUpLeg},
        {"l_shank_4X4", kLeftLowLeg, kLeftLowLeg},
        {"l_foot_4X4", kLeftFoot, kLeftFoot},
        {"l_toes_4X4", kLeftFoot, kLeftFootSite},
        {"r_thigh_4X4", kRightUpLeg, kRightUpLeg},
        {"r_shank_4X4", kRightLowLeg, kRightLowLeg},
        {"r_foot_4X4", kRightFoot, kRightFoot},
        {"r_toes_4X4", kRightFoot, kRightFootSite},
    };
    constexpr std::size_t kFrames = 150;
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    Capture capture;
    capture.points = MarkerData::Allocate({}, kFrames, 100.0).Value();
    SegmentRotations& rotations = capture.rotations;
    for (const auto& segment : segments) {
        rotations.labels.emplace_back(segment.label);
    }
    rotations.frames = kFrames;
    rotations.frameRate = 100.0;
    rotations.poses.resize(kFrames * std::size(segments));
    rotations.valid.assign(kFrames * std::size(segments), 1);
    std::vector<std::vector<Vector3>> truth;
    for (std::size_t f = 0; f < kFrames; ++f) {
        PoseAt(figure, f);
        std::vector<Vector3> at;
        for (std::size_t j = 0; j < figure.JointCount(); ++j) {
            at.push_back(figure.GetJointPosition(j));
        }
        for (std::size_t k = 0; k < std::size(segments); ++k) {
            const std::array<Vector3, 3> axes = WorldAxes(figure, segments[k].frame);
            SegmentPose& pose = rotations.poses[f * std::size(segments) + k];
            // Directions turn as points do, the origin staying put.
            const std::array<float, 3> zero = Room({0, 0, 0});
            const auto direction = [&zero](const Vector3& d) {
                const std::array<float, 3> p = Room(d);
                return std::array<float, 3>{p[0] - zero[0], p[1] - zero[1], p[2] - zero[2]};
            };
            pose.axes = {direction(-1.0f * axes[0]), direction(-1.0f * axes[2]),
                         direction(axes[1])};
            pose.origin = Room(at[segments[k].origin]);
        }
        truth.push_back(std::move(at));
    }
    // A frame the writer marks invalid has no pose.
    rotations.valid[40 * std::size(segments)] = 0;

    ASSERT_TRUE(refined::GivesSegmentPoses(capture));
    const RoleMapping mapping = ApplyMarkerMapping(MarkerMapping{}, capture.points);
    EXPECT_EQ(ChooseReconstructionMethod(capture, mapping).method, &RefinedMethod());
    Progress progress;
    const Solution solution = RefinedMethod().Solve(capture, mapping, {}, progress);
    ASSERT_TRUE(solution.status) << solution.status.Message();
    ASSERT_EQ(solution.motion->frameCount, kFrames);
    CFigure& posed = *solution.figure;
    double worst = 0.0;
    for (std::uint32_t f = 0; f < kFrames; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(solution.solved.IsSolved(f, kHips), f != 40);
        if (f == 40) {
            continue;
        }
        // The legs and the trunk are posed; the arms, which the file does not give, are not.
        for (const std::size_t j : {kLeftUpLeg, kLeftFoot, kRightLowLeg, kChest, kNeck}) {
            EXPECT_TRUE(solution.solved.IsSolved(f, j)) << j;
        }
        for (const std::size_t j : {kLeftCollar, kRightUpArm, kRightHandSite}) {
            EXPECT_FALSE(solution.solved.IsSolved(f, j)) << j;
        }
        ApplyMotionFrame(posed, *solution.motion, f);
        for (const std::size_t j :
             {kLeftUpLeg, kLeftLowLeg, kLeftFoot, kRightUpLeg, kRightLowLeg, kRightFoot, kNeck}) {
            worst = std::max(worst, Distance(posed.GetJointPosition(j), truth[f][j]));
        }
    }
    // The neck is reached from the hips' midpoint by the trunk's median length: within a few
    // millimetres where the spine bends.
    EXPECT_LT(worst, 0.5);
    const BodyMetrics metrics = testing::ShippedSubjectMetrics();
    EXPECT_NEAR(solution.body.thighLength, metrics.thighLength, 0.05);
    EXPECT_NEAR(solution.body.shinLength, metrics.shinLength, 0.05);
}

// Plug-in Gait's bones give their segments' frames: up from the origin to the proximal point, back
// from the anterior one (the lateral point is not needed), whatever the subject's prefix.
TEST(GivenSegmentPoses, PlugInGaitBonesGiveTheirSegmentsFrames) {
    // A pelvis turned half a right angle about the vertical and tilted, a femur hanging from it.
    const Matrix4 turn = MatrixRotationX(0.3f) * MatrixRotationY(0.8f);
    const auto axis = [&turn](int row) { return turn.Row(row); };
    const Vector3 pelvis = {10, 95, 5};
    const Vector3 knee = {15, 55, 2};
    for (const std::string prefix : {"", "Derrick:"}) {
        SCOPED_TRACE(prefix);
        const std::vector<std::pair<std::string, Vector3>> points = {
            {"PELO", pelvis},
            {"PELA", pelvis - 10.0f * axis(2)},  // anterior: against the backward axis
            {"PELP", pelvis + 10.0f * axis(1)},
            {"PELL", pelvis + 10.0f * axis(0)},
            {"LFEO", knee},
            {"LFEA", knee - 10.0f * axis(2)},
            {"LFEP", knee + 40.0f * axis(1)},
            {"LASI", {0, 0, 0}},
        };
        std::vector<std::string> labels;
        for (const auto& [name, at] : points) {
            labels.push_back(prefix + name);
        }
        Capture capture;
        capture.points = MarkerData::Allocate(labels, 3, 100.0).Value();
        for (std::size_t f = 0; f < 3; ++f) {
            for (std::size_t k = 0; k < points.size(); ++k) {
                const Vector3& p = points[k].second;
                capture.points.Set(f, k, {p.x, p.y, p.z}, f != 1 || k != 1);
            }
        }
        const refined::GivenFrames given = refined::ReadGivenFrames(capture, prefix);
        ASSERT_TRUE(given.pelvis.Present());
        ASSERT_TRUE(given.limbs[refined::kLeft].thigh.Present());
        EXPECT_FALSE(given.limbs[refined::kRight].thigh.Present());
        // Frame 1 lacks the anterior pelvis point: no pelvis there.
        EXPECT_FALSE(given.pelvis.Has(1));
        for (const std::size_t f : {0u, 2u}) {
            for (int c = 0; c < 3; ++c) {
                const Vector3 expected = axis(c);
                for (const refined::SegmentPoses* segment :
                     {&given.pelvis, &given.limbs[refined::kLeft].thigh}) {
                    const refined::Mat3& rotation = segment->poses[f].rotation;
                    EXPECT_NEAR(rotation(0, c), expected.x, 1e-5) << c;
                    EXPECT_NEAR(rotation(1, c), expected.y, 1e-5) << c;
                    EXPECT_NEAR(rotation(2, c), expected.z, 1e-5) << c;
                }
            }
        }
        // Read under another subject's prefix, the file gives nothing.
        EXPECT_FALSE(refined::ReadGivenFrames(capture, "Viktor:").Present());
    }
}

}  // namespace
}  // namespace kinovo
