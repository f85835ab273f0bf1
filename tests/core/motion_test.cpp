// Body measurement, the motion store and the reconstruction driver: what a whole take turns into,
// and what a take that does not load leaves behind.
#include <cmath>
#include <cstring>
#include <span>

#include <gtest/gtest.h>

#include "core/geometry.h"
#include "core/io/take_texts.h"
#include "core/reconstruction.h"
#include "tests/support/marker_frames.h"
#include "tests/support/rest_pose_markers.h"
#include "tests/support/solve_markers.h"
#include "tests/support/subject_metrics.h"
#include "tests/support/take_text_builder.h"
#include "tests/support/vector_assertions.h"

namespace kinovo {
namespace {

using testing::MarkerFrame;

MarkerFrame Moved(const MarkerFrame& frame, const Matrix4& motion) {
    MarkerFrame out;
    for (const auto& [marker, p] : frame) {
        out[marker] = Vec3TransformCoord(p, motion);
    }
    return out;
}

// The subject standing in its rest pose at frame 40, turning and walking in the other frames,
// with the right elbow and left knee bending as the take goes on.
std::vector<MarkerFrame> WalkingTake(std::size_t frames) {
    using enum MarkerId;
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    figure.root->translation = {0, 95, 0};
    const MarkerFrame rest = testing::RestPoseMarkers(figure);
    std::vector<MarkerFrame> take;
    for (std::size_t f = 0; f < frames; ++f) {
        MarkerFrame m = rest;
        if (f == kMeasurementRow) {
            take.push_back(m);
            continue;
        }
        const float t = static_cast<float>(f) / frames;
        m[wrist_right] = m[elbow_right] + Vector3{-10 * (1 - t), -5, -20 * t};
        m[hand_right] = m[wrist_right] + Vector3{-7, -1, -2};
        m[ankle_left] = m[knee_left] + Vector3{0, -35, 15 * t};
        m[foot_left] = m[ankle_left] + Vector3{0, -2, -15};
        const Matrix4 motion = MatrixTranslation(0, -95, 0) * MatrixRotationY(3 * t) *
                               MatrixTranslation(50 * t, 95, 100 * t);
        take.push_back(Moved(m, motion));
    }
    return take;
}

TEST(MeasureBody, ReadsTheMeasurementRowOnly) {
    std::vector<MarkerFrame> frames = WalkingTake(45);
    CMatrix table;
    testing::FillTable(table, frames);
    const BodyMetrics measured = MeasureBody(table);
    const auto expected = testing::ShippedSubjectMetrics().ToArray();
    const auto actual = measured.ToArray();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "field " << i;
    }
    EXPECT_EQ(measured.abdomenLength, measured.chestLength);
    EXPECT_EQ(measured.shoulderOffset.y, 0.0f);
    EXPECT_EQ(measured.shoulderOffset.z, 0.0f);

    // Frames other than the measurement row change nothing; a turned subject measures the same.
    frames[39] = frames[41] = frames[0];
    frames[kMeasurementRow] =
        Moved(frames[kMeasurementRow], MatrixRotationY(2.0f) * MatrixTranslation(30, 0, 7));
    testing::FillTable(table, frames);
    const auto turned = MeasureBody(table).ToArray();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(turned[i], expected[i], 1e-4f) << "field " << i;
    }
    // Too short to hold the measurement row: nothing measured.
    frames.resize(kMeasurementRow);
    testing::FillTable(table, frames);
    EXPECT_TRUE(MeasureBody(table).IsZero());
}

class RegisteredTake {
public:
    explicit RegisteredTake(const std::vector<MarkerFrame>& frames) {
        testing::TakeTextBuilder builder;
        for (const MarkerFrame& frame : frames) {
            builder.AddFrame(frame);
        }
        m_text = builder.Text();
        RegisterTakeText(kId, m_text);
    }
    ~RegisteredTake() { UnregisterTakeText(kId); }
    static constexpr int kId = 9101;

private:
    std::string m_text;
};

TEST(ReconstructMotion, StoresEveryFrameAsSolvingItAloneWould) {
    const RegisteredTake take(WalkingTake(60));
    CFigure figure;
    CMotionData motion;
    CMatrix table;
    const BodyMetrics metrics = ReconstructMotion(RegisteredTake::kId, figure, motion, table);

    ASSERT_EQ(motion.frameCount, 60u);
    ASSERT_EQ(motion.jointCount, 24u);
    EXPECT_EQ(metrics.ToArray(), MeasureBody(table).ToArray());
    EXPECT_NEAR(metrics.upperArmLength, 26.92f, 1e-3f);

    CFigure alone;
    BuildFigure(metrics, alone);
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        ASSERT_TRUE(ApplyMotionFrame(figure, motion, f));
        // Neck and the end sites are never posed.
        for (std::size_t j :
             {kNeck, kHeadSite, kLeftHandSite, kRightHandSite, kLeftFootSite, kRightFootSite}) {
            EXPECT_ROTATION_EQ(motion.Rotation(f, j), Quaternion{}, 0.0f);
        }
        // The hands and feet land on their wrist and ankle markers. In the stretched rest pose
        // of the measurement frame they fall short by the reach limit's 1 % of the limb.
        const float miss = f == kMeasurementRow ? 0.01f : 0.0f;
        EXPECT_NEAR(Vec3Length(figure.GetJointPosition(kRightHand) -
                               MarkerPoint(table, MarkerId::wrist_right, f)),
                    miss * (metrics.upperArmLength + metrics.forearmLength), 2e-3f)
            << f;
        EXPECT_NEAR(Vec3Length(figure.GetJointPosition(kLeftFoot) -
                               MarkerPoint(table, MarkerId::ankle_left, f)),
                    miss * (metrics.thighLength + metrics.shinLength), 2e-3f)
            << f;
        // Frame f solved alone, after another frame, gives exactly what was stored.
        SolveFrame(table, (f * 7 + 3) % motion.frameCount, metrics, alone);
        SolveFrame(table, f, metrics, alone);
        EXPECT_EQ(alone.root->translation.x, motion.rootPositions[f].x);
        for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
            const Quaternion a = alone.joints[j]->rotation, b = motion.Rotation(f, j);
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << f << "/" << j;
        }
    }
}

TEST(ReconstructMotion, ATakeThatDoesNotLoadLeavesNothingToPlay) {
    CFigure figure;
    CMotionData motion;
    CMatrix table;
    const BodyMetrics metrics = ReconstructMotion(4343, figure, motion, table);
    EXPECT_TRUE(metrics.IsZero());
    EXPECT_EQ(figure.JointCount(), 0u);
    EXPECT_TRUE(motion.IsEmpty());
    EXPECT_FALSE(ApplyMotionFrame(figure, motion, 0));
}

// The classic method's solution of the frames' markers, solved on `threads` threads.
Solution Solve(const std::vector<MarkerFrame>& frames, unsigned threads, Progress progress = {}) {
    ReconstructionSettings settings;
    settings.threads = threads;
    return testing::SolveKinovoMarkers(ClassicMethod(), testing::RoleMarkerData(frames), settings,
                                       {}, std::move(progress));
}

bool SameBits(const CMotionData& a, const CMotionData& b) {
    return a.frameCount == b.frameCount && a.jointCount == b.jointCount &&
           std::memcmp(a.rootPositions.data(), b.rootPositions.data(),
                       a.rootPositions.size() * sizeof(Vector3)) == 0 &&
           std::memcmp(a.rotations.data(), b.rotations.data(),
                       a.rotations.size() * sizeof(Quaternion)) == 0;
}

TEST(ClassicMethod, ThreadsStoreTheSameBitsAsOneThread) {
    const std::vector<MarkerFrame> frames = WalkingTake(1000);
    const Solution serial = Solve(frames, 1);
    ASSERT_EQ(serial.motion->frameCount, 1000u);
    for (unsigned threads : {2u, 3u, 8u}) {
        EXPECT_TRUE(SameBits(*Solve(frames, threads).motion, *serial.motion))
            << threads << " threads";
    }
    EXPECT_TRUE(serial.solved.IsComplete());
    EXPECT_EQ(serial.motion->frameRate, 100.0);
}

// The specified driver on the take's table and the method on its markers store the same bits.
TEST(ClassicMethod, SolvesWhatTheDriverSolvesFromTheTable) {
    const std::vector<MarkerFrame> frames = WalkingTake(700);
    CMatrix table;
    testing::FillTable(table, frames);
    CFigure figure;
    CMotionData motion;
    const BodyMetrics body = SolveTable(table, figure, motion, 2);
    const Solution solution = Solve(frames, 3);
    EXPECT_EQ(solution.body.ToArray(), body.ToArray());
    EXPECT_TRUE(SameBits(*solution.motion, motion));
}

TEST(ClassicMethod, UnsolvableFramesHoldTheLastSolvedPose) {
    std::vector<MarkerFrame> frames = WalkingTake(300);
    const Solution all = Solve(frames, 2);
    // A role missing at a frame leaves it unsolvable.
    for (std::size_t f : {0u, 1u, 150u, 151u, 152u, 299u}) {
        frames[f].erase(MarkerId::elbow_left_in);
    }
    const Solution held = Solve(frames, 2);
    EXPECT_EQ(held.solved.UnsolvedFrameCount(), 6u);
    struct Case {
        std::uint32_t frame, from;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {150, 149}, {152, 149}, {299, 298}, {200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(held.solved.IsFrameSolved(c.frame), c.frame == c.from);
        EXPECT_NEAR_VEC3(held.motion->rootPositions[c.frame], all.motion->rootPositions[c.from],
                         0.0f);
        EXPECT_ROTATION_EQ(held.motion->Rotation(c.frame, kRightLowArm),
                           all.motion->Rotation(c.from, kRightLowArm), 0.0f);
    }
}

TEST(ClassicMethod, AMissingMeasurementRowIsMeasuredAtTheNearestSolvableFrame) {
    // The subject stands still around the measurement row; the row itself was not recorded.
    std::vector<MarkerFrame> frames = WalkingTake(80);
    for (std::size_t f = 35; f < 50; ++f) {
        frames[f] = frames[kMeasurementRow];
    }
    frames[kMeasurementRow] = {};
    frames[kMeasurementRow + 1].erase(MarkerId::head);
    const Solution solution = Solve(frames, 1);
    EXPECT_NEAR(solution.body.upperArmLength, testing::ShippedSubjectMetrics().upperArmLength,
                1e-4f);
    EXPECT_NEAR(solution.body.thighLength, testing::ShippedSubjectMetrics().thighLength, 1e-4f);
}

TEST(ClassicMethod, AnsweringFalseToProgressCancelsAndLeavesNoMotion) {
    std::vector<double> told;
    // progress is told after each block the one thread solves
    const Solution solution = Solve(WalkingTake(1000), 1,
                                    Progress(
                                        [&told](double fraction) {
                                            told.push_back(fraction);
                                            return told.size() < 2;
                                        },
                                        {}));
    EXPECT_TRUE(solution.status.Succeeded());
    EXPECT_TRUE(solution.motion->IsEmpty());
    ASSERT_GE(told.size(), 2u);
    EXPECT_GT(told[1], told[0]);
    EXPECT_LT(told.back(), 1.0);
}

TEST(ApplyMotionFrame, RefusesFramesAndFiguresThatDoNotFit) {
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    CMotionData motion;
    ASSERT_TRUE(motion.Allocate(3, 24));
    motion.rootPositions[2] = {1, 2, 3};
    motion.Rotation(2, kChest) = QuaternionRotationMatrix(MatrixRotationX(0.5f));

    EXPECT_FALSE(ApplyMotionFrame(figure, motion, 3));
    EXPECT_NEAR_VEC3(figure.root->translation, (Vector3{}), 0.0f);
    ASSERT_TRUE(ApplyMotionFrame(figure, motion, 2));
    EXPECT_NEAR_VEC3(figure.root->translation, (Vector3{1, 2, 3}), 0.0f);
    EXPECT_ROTATION_EQ(figure.joints[kChest]->rotation, motion.Rotation(2, kChest), 0.0f);

    CMotionData wider;
    ASSERT_TRUE(wider.Allocate(3, 25));
    EXPECT_FALSE(ApplyMotionFrame(figure, wider, 0));

    CMotionData empty;
    ASSERT_TRUE(empty.Allocate(0, 24));
    EXPECT_EQ(empty.frameCount, 0u);
    EXPECT_EQ(empty.jointCount, 24u);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(ApplyMotionFrame(figure, empty, 0));
}

}  // namespace
}  // namespace kinovo
