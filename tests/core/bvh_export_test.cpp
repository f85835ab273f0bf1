// The BVH export read back by a reader of our own: the file's layout, forward kinematics of the
// file giving the reconstructed joints (mirrored in z) for a turning, bending subject and for
// rotations at the Euler angles' lock, and the rest pose of joints a solution left unsolved.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/geometry.h"
#include "core/io/bvh_export.h"
#include "core/reconstruction.h"
#include "tests/support/bvh_reader.h"
#include "tests/support/marker_frames.h"
#include "tests/support/rest_pose_markers.h"
#include "tests/support/subject_metrics.h"

namespace kinovo {
namespace {

using testing::BvhFile;
using testing::BvhMatrix;
using testing::MarkerFrame;

// The subject in its rest pose at the measurement row; in the other frames it turns almost a
// full circle, leans and walks, bending the right elbow, the left knee and the head.
std::vector<MarkerFrame> TurningTake(std::size_t frames) {
    using enum MarkerId;
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    figure.root->translation = {0, 95, 0};
    const MarkerFrame rest = testing::RestPoseMarkers(figure);
    std::vector<MarkerFrame> take;
    for (std::size_t f = 0; f < frames; ++f) {
        MarkerFrame m = rest;
        if (f != kMeasurementRow) {
            const float t = static_cast<float>(f) / frames;
            m[wrist_right] = m[elbow_right] + Vector3{-10 * (1 - t), -5, -20 * t};
            m[hand_right] = m[wrist_right] + Vector3{-7, -1, -2};
            m[ankle_left] = m[knee_left] + Vector3{0, -35, 15 * t};
            m[foot_left] = m[ankle_left] + Vector3{0, -2, -15};
            m[head] = m[head] + Vector3{5 * t, 0, -8 * t};
            const Matrix4 motion = MatrixTranslation(0, -95, 0) * MatrixRotationX(0.4f * t) *
                                   MatrixRotationY(6 * t) * MatrixTranslation(50 * t, 95, 100 * t);
            for (auto& [marker, p] : m) {
                p = Vec3TransformCoord(p, motion);
            }
        }
        take.push_back(m);
    }
    return take;
}

struct Reconstructed {
    CFigure figure;
    CMotionData motion;
};

void Reconstruct(const std::vector<MarkerFrame>& frames, Reconstructed& out) {
    CMatrix table;
    testing::FillTable(table, frames);
    SolveTable(table, out.figure, out.motion);
}

BvhFile ExportAndRead(const CFigure& figure, const CMotionData& motion) {
    BvhFile file;
    const std::string text = ExportBvh(figure, motion);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_TRUE(testing::ParseBvh(text, file)) << text.substr(0, 400);
    return file;
}

// Joint j's frame in marker space, rotation only: R(j) * R(parent) * ... (row vectors).
Matrix4 WorldRotation(const CFigure& figure, std::size_t j) {
    Matrix4 w = MatrixRotationQuaternion(figure.joints[j]->rotation);
    for (const CJoint* p = figure.joints[j]->ParentJoint(); p; p = p->ParentJoint()) {
        w = w * MatrixRotationQuaternion(p->rotation);
    }
    return w;
}

// The largest distance, over every frame and joint, between the file's forward kinematics and the
// posed figure mirrored in z; also compares every joint's world rotation, mirrored
// (M * W^T * M for the column-vector form), to within rotationTolerance.
double RoundTripError(CFigure& figure, const CMotionData& motion, const BvhFile& file,
                      double rotationTolerance) {
    double worst = 0.0;
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        EXPECT_TRUE(ApplyMotionFrame(figure, motion, f));
        const std::vector<BvhMatrix> world = testing::BvhWorldFrames(file, f);
        for (std::size_t j = 0; j < figure.JointCount(); ++j) {
            const Vector3 p = figure.GetJointPosition(j);
            const double expected[3] = {p.x, p.y, -static_cast<double>(p.z)};
            double squared = 0.0;
            for (int k = 0; k < 3; ++k) {
                squared += std::pow(world[j][k][3] - expected[k], 2);
            }
            worst = std::max(worst, std::sqrt(squared));
            const Matrix4 w = WorldRotation(figure, j);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    const double sign = (r == 2) != (c == 2) ? -1.0 : 1.0;
                    EXPECT_NEAR(world[j][r][c], sign * w(c, r), rotationTolerance)
                        << "frame " << f << " joint " << j << " element " << r << c;
                }
            }
        }
    }
    return worst;
}

TEST(ExportBvh, WritesTheSkeletonInOrderAndOneLinePerFrame) {
    Reconstructed r;
    Reconstruct(TurningTake(50), r);
    ASSERT_EQ(r.motion.frameCount, 50u);
    const BvhFile file = ExportAndRead(r.figure, r.motion);

    ASSERT_EQ(file.joints.size(), 24u);
    for (std::size_t j = 0; j < file.joints.size(); ++j) {
        const CJoint& joint = *r.figure.joints[j];
        const bool site = j != kHips && joint.GetChildCount() == 0;
        EXPECT_EQ(file.joints[j].name, site ? "End Site" : joint.name) << j;
        const int parent =
            j == kHips ? -1
                       : static_cast<int>(std::find(r.figure.joints.begin(), r.figure.joints.end(),
                                                    joint.ParentJoint()) -
                                          r.figure.joints.begin());
        EXPECT_EQ(file.joints[j].parent, parent) << j;
        EXPECT_EQ(file.joints[j].channels.size(), j == kHips ? 6u : site ? 0u : 3u) << j;
        // Offsets in centimetres, mirrored in z.
        EXPECT_NEAR(file.joints[j].offset[0], joint.offset.x, 1e-5) << j;
        EXPECT_NEAR(file.joints[j].offset[1], joint.offset.y, 1e-5) << j;
        EXPECT_NEAR(file.joints[j].offset[2], -joint.offset.z, 1e-5) << j;
    }
    for (std::size_t j :
         {kHeadSite, kLeftHandSite, kRightHandSite, kLeftFootSite, kRightFootSite}) {
        EXPECT_EQ(file.joints[j].name, "End Site");
    }
    EXPECT_EQ(file.joints[kHips].name, "Hips");
    EXPECT_EQ(file.joints[kLeftCollar].name, "LeftCollar");
    EXPECT_EQ(file.joints[kRightFoot].name, "RightFoot");
    EXPECT_EQ(file.joints[kHips].channels,
              (std::vector<std::string>{"Xposition", "Yposition", "Zposition", "Zrotation",
                                        "Xrotation", "Yrotation"}));
    EXPECT_EQ(file.joints[kChest].channels,
              (std::vector<std::string>{"Zrotation", "Xrotation", "Yrotation"}));

    EXPECT_EQ(file.ChannelCount(), 60u);
    EXPECT_EQ(file.frameCount, 50u);
    EXPECT_DOUBLE_EQ(file.frameTime, 0.01);
    EXPECT_EQ(file.valuesPerLine, std::vector<std::size_t>(50, 60));
}

TEST(ExportBvh, ForwardKinematicsOfTheFileGivesTheJointsMirrored) {
    Reconstructed r;
    Reconstruct(TurningTake(120), r);
    const BvhFile file = ExportAndRead(r.figure, r.motion);
    ASSERT_EQ(file.frames.size(), 120u);
    const double worst = RoundTripError(r.figure, r.motion, file, 1e-5);
    EXPECT_LT(worst, 0.01);
    std::printf("largest round-trip distance: %.3g cm\n", worst);

    // Not mirrored anatomically: at rest the subject faces +Z with its left toward +X.
    const std::vector<BvhMatrix> rest = testing::BvhWorldFrames(file, kMeasurementRow);
    EXPECT_GT(rest[kLeftHandSite][0][3], rest[kHips][0][3] + 50);
    EXPECT_LT(rest[kRightHandSite][0][3], rest[kHips][0][3] - 50);
    EXPECT_GT(rest[kLeftFootSite][2][3], rest[kLeftFoot][2][3] + 10);
    EXPECT_GT(rest[kHeadSite][1][3], rest[kHips][1][3] + 50);
}

TEST(ExportBvh, RotationsAtTheLockOfTheEulerAnglesRoundTrip) {
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    // Turns whose BVH x angle is +-90 degrees exactly or nearly, with z and y of both signs,
    // and a few ordinary ones; frame k gives joint j the turn (k + j) of the table.
    const float q = kPi / 2;
    const Matrix4 turns[] = {
        EulerRotationYXZ(0.7f, q, -0.4f),
        EulerRotationYXZ(-2.5f, -q, 1.9f),
        EulerRotationYXZ(0.0f, q, 0.0f),
        EulerRotationYXZ(1.2f, q - 1e-4f, 0.3f),
        EulerRotationYXZ(-0.6f, -q + 3e-6f, -3.0f),
        EulerRotationYXZ(3.1f, 2.0f, 1.0f),
        MatrixRotationZ(kPi),
        EulerRotationXYZ(0.3f, -1.1f, 2.2f),
    };
    const std::size_t count = std::size(turns);
    CMotionData motion;
    ASSERT_TRUE(motion.Allocate(static_cast<std::uint32_t>(count), 24));
    motion.frameRate = 120.0;  // a capture file's own rate gives the frame time
    for (std::uint32_t k = 0; k < count; ++k) {
        motion.rootPositions[k] = {3.0f * k, 90, -5.0f * k};
        for (std::uint32_t j = 0; j < 24; ++j) {
            if (figure.joints[j]->GetChildCount() > 0) {
                motion.Rotation(k, j) = QuaternionRotationMatrix(turns[(k + j) % count]);
            }
        }
    }
    const BvhFile file = ExportAndRead(figure, motion);
    ASSERT_EQ(file.frames.size(), count);
    EXPECT_NEAR(file.frameTime, 1.0 / 120.0, 1e-8);
    EXPECT_LT(RoundTripError(figure, motion, file, 2e-5), 0.01);
}

// In a frame solved in part the unsolved joints stand in the rest pose: each turns with its
// parent. A frame solved at no joint keeps the motion's held pose, and so do the solved joints.
TEST(ExportBvh, UnsolvedJointsOfAFrameSolvedInPartStandInTheRestPose) {
    Reconstructed r;
    Reconstruct(TurningTake(60), r);
    SolvedMask mask;
    const std::vector<std::size_t> unsolved = {kLeftUpLeg,    kLeftLowLeg,  kLeftFoot,
                                               kLeftFootSite, kRightLowArm, kRightHand,
                                               kRightHandSite};
    for (std::size_t j : unsolved) {
        mask.SetJoint(50, j, false, 60, kJointCount);
    }
    for (std::size_t j = 0; j < kJointCount; ++j) {
        mask.SetJoint(55, j, false, 60, kJointCount);
    }
    BvhFile held;
    ASSERT_TRUE(testing::ParseBvh(
        ExportBvh(r.figure, r.motion, {BvhUnits::centimetres, nullptr, &mask}), held));
    const BvhFile plain = ExportAndRead(r.figure, r.motion);
    for (std::size_t f = 0; f < 60; ++f) {
        if (f != 50) {
            EXPECT_EQ(held.frames[f], plain.frames[f]) << f;
        }
    }
    const std::vector<BvhMatrix> world = testing::BvhWorldFrames(held, 50);
    const std::vector<BvhMatrix> before = testing::BvhWorldFrames(plain, 50);
    for (std::size_t j = 0; j < kJointCount; ++j) {
        const bool rest = std::find(unsolved.begin(), unsolved.end(), j) != unsolved.end();
        // A joint at rest keeps its parent's axes; a solved one its own, as before.
        const std::size_t axesOf = rest ? static_cast<std::size_t>(held.joints[j].parent) : j;
        const std::vector<BvhMatrix>& reference = rest ? world : before;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                EXPECT_NEAR(world[j][row][col], reference[axesOf][row][col], 1e-9) << "joint " << j;
            }
        }
    }
    // The unsolved left thigh's test is not vacuous: the take bends that leg.
    EXPECT_GT(std::abs(before[kLeftLowLeg][1][2] - before[kLeftUpLeg][1][2]) +
                  std::abs(before[kLeftUpLeg][1][1] - before[kHips][1][1]),
              1e-3);
}

BvhFile ReadBvh(const std::string& text) {
    BvhFile file;
    EXPECT_TRUE(testing::ParseBvh(text, file)) << text.substr(0, 400);
    return file;
}

TEST(ExportBvh, InMetresEveryLengthIsAHundredthAndEveryAngleTheSame) {
    Reconstructed r;
    Reconstruct(TurningTake(50), r);
    const BvhFile cm = ReadBvh(ExportBvh(r.figure, r.motion));
    const BvhFile m = ReadBvh(ExportBvh(r.figure, r.motion, {BvhUnits::metres}));
    ASSERT_EQ(m.joints.size(), cm.joints.size());
    for (std::size_t j = 0; j < cm.joints.size(); ++j) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.joints[j].offset[k], 0.01 * cm.joints[j].offset[k], 1e-6) << j;
        }
    }
    ASSERT_EQ(m.frames.size(), cm.frames.size());
    for (std::size_t f = 0; f < cm.frames.size(); ++f) {
        for (std::size_t v = 0; v < cm.frames[f].size(); ++v) {
            // The root's position first, then the angles.
            EXPECT_NEAR(m.frames[f][v], v < 3 ? 0.01 * cm.frames[f][v] : cm.frames[f][v], 1e-6);
        }
    }
    EXPECT_EQ(ParseBvhUnits("cm"), BvhUnits::centimetres);
    EXPECT_EQ(ParseBvhUnits("m"), BvhUnits::metres);
    for (const char* other : {"", "mm", "M", "metres"}) {
        EXPECT_FALSE(ParseBvhUnits(other).has_value()) << other;
    }
}

TEST(ExportBvh, AShortUnsolvedRunIsInterpolatedAndALongOneHeld) {
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    // The truth: the root walks along x and every joint turns about y at a steady pace.
    const std::uint32_t frames = 12;
    CMotionData truth;
    ASSERT_TRUE(truth.Allocate(frames, 24));
    truth.frameRate = 100.0;
    for (std::uint32_t f = 0; f < frames; ++f) {
        truth.rootPositions[f] = {10.0f * f, 90.0f, 0.0f};
        for (std::uint32_t j = 0; j < 24; ++j) {
            truth.Rotation(f, j) = QuaternionRotationMatrix(MatrixRotationY(0.05f * f));
        }
    }
    // Frames 3 to 5 and 9 to 11 unsolved: the motion holds the last solved pose over them.
    const std::uint8_t flags[frames] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};
    CMotionData held = truth;
    HoldUnsolvedFrames(flags, held);
    const UnsolvedGaps gaps = FindUnsolvedGaps(SolvedMask::FromFrames(flags), frames, 24, 3);
    ASSERT_EQ(gaps.interpolatedFrames, 3u);
    ASSERT_EQ(gaps.heldFrames, 3u);

    const BvhFile expected = ReadBvh(ExportBvh(figure, truth));
    const BvhFile asHeld = ReadBvh(ExportBvh(figure, held));
    const BvhFile written = ReadBvh(ExportBvh(figure, held, {BvhUnits::centimetres, &gaps}));
    for (std::uint32_t f = 0; f < frames; ++f) {
        // Bridged frames follow the truth; the others are written as the motion holds them.
        const BvhFile& like = f >= 3 && f < 6 ? expected : asHeld;
        for (std::size_t v = 0; v < written.frames[f].size(); ++v) {
            EXPECT_NEAR(written.frames[f][v], like.frames[f][v], 1e-3) << f << ", " << v;
        }
    }
    EXPECT_NEAR(written.frames[4][0], 40.0, 1e-4);   // halfway from frame 2 to frame 6
    EXPECT_NEAR(written.frames[10][0], 80.0, 1e-4);  // frame 8's, held
}

TEST(ExportBvh, RefusesAMotionThatDoesNotFitTheFigure) {
    CFigure figure;
    CMotionData motion;
    ASSERT_TRUE(motion.Allocate(2, 24));
    motion.frameRate = 100.0;
    EXPECT_EQ(ExportBvh(figure, motion), "");
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    EXPECT_NE(ExportBvh(figure, motion), "");
    motion.frameRate = 0.0;  // no rate, no frame time to write
    EXPECT_EQ(ExportBvh(figure, motion), "");
    ASSERT_TRUE(motion.Allocate(2, 23));
    motion.frameRate = 100.0;
    EXPECT_EQ(ExportBvh(figure, motion), "");
}

// A long motion's lines are written side by side in parts: every frame's line must stand at its
// place and read as the same frame exported alone.
TEST(ExportBvh, ALongMotionsLinesStandInFrameOrder) {
    Reconstructed take;
    Reconstruct(TurningTake(10000), take);
    ASSERT_EQ(take.motion.frameCount, 10000u);
    const std::string text = ExportBvh(take.figure, take.motion);
    std::vector<std::string> lines;
    for (std::size_t at = text.find("Frame Time:"); at != std::string::npos;) {
        const std::size_t start = text.find('\n', at) + 1;
        at = text.find('\n', start);
        if (at != std::string::npos) {
            lines.push_back(text.substr(start, at - start));
        }
    }
    ASSERT_EQ(lines.size(), 10000u);
    CMotionData one;
    ASSERT_TRUE(one.Allocate(1, take.motion.jointCount));
    one.frameRate = take.motion.frameRate;
    for (std::uint32_t f = 0; f < 10000; f += 97) {
        one.rootPositions[0] = take.motion.rootPositions[f];
        for (std::uint32_t j = 0; j < one.jointCount; ++j) {
            one.Rotation(0, j) = take.motion.Rotation(f, j);
        }
        const std::string alone = ExportBvh(take.figure, one);
        const std::size_t start = alone.find('\n', alone.find("Frame Time:")) + 1;
        ASSERT_EQ(lines[f] + "\n", alone.substr(start)) << "frame " << f;
    }
}

}  // namespace
}  // namespace kinovo
