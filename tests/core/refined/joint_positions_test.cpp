// Files that give joint positions rather than markers: the points a model computed are marked as
// such by their names (joint centres and segment origins, Plug-in Gait's bone points, ART's axis
// points), and a body written as joint positions alone (Motion Workshop's names, ART's) is posed
// on them: every joint solved, each where the file put it, each segment as long as the file's
// joints are apart, under any turn of the body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "core/landmarks/marker_set_recognition.h"
#include "core/landmarks/virtual_points.h"
#include "core/mapping/role_mapping.h"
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
        // Knees bend backward: a turn of the shank about x, between 20 and 80 degrees.
        figure.joints[upLeg + 1]->rotation = turn(MatrixRotationX(0.9f + 0.5f * std::sin(phase)));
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
        EXPECT_LT(worst, 0.5);
        const BodyMetrics truth = testing::ShippedSubjectMetrics();
        EXPECT_NEAR(solution.body.thighLength, truth.thighLength, 0.1);
        EXPECT_NEAR(solution.body.shinLength, truth.shinLength, 0.1);
        EXPECT_NEAR(solution.body.upperArmLength, truth.upperArmLength, 0.1);
        EXPECT_NEAR(solution.body.forearmLength, truth.forearmLength, 0.1);
    }
}

}  // namespace
}  // namespace kinovo
