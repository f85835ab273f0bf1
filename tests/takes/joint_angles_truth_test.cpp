// The knees' and elbows' flexion computed from the solved rotations of a shipped take against the
// angle between the true bones the generator wrote beside it: at the ready stance, and at the
// frames where each joint is bent most. The reconstruction puts elbows and knees within about a
// centimetre of their true centres, which on bones of 25 cm and more leaves well under a degree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/joint_angles.h"
#include "core/reconstruction.h"
#include "resources/shipped_takes.h"
#include "tests/takes/truth_file.h"

namespace kinovo {
namespace {

using namespace kinovo::testing;

constexpr double kWithinDegrees = 1.0;
constexpr int kTake = 130;
constexpr std::uint32_t kReadyStance = 40;

struct Hinge {
    AngleChannel channel;
    TruthPoint upper, middle, end;
};

constexpr Hinge kHinges[] = {
    {kRightElbowFlexion, kTruthShoulderRight, kTruthElbowRight, kTruthWristRight},
    {kLeftElbowFlexion, kTruthShoulderLeft, kTruthElbowLeft, kTruthWristLeft},
    {kRightKneeFlexion, kTruthHipRight, kTruthKneeRight, kTruthAnkleRight},
    {kLeftKneeFlexion, kTruthHipLeft, kTruthKneeLeft, kTruthAnkleLeft},
};

// The angle between the upper bone's direction and the lower one's: 0 for a straight limb.
double TrueFlexion(const TruthFrame& t, const Hinge& h) {
    const Vector3 upper = Vec3Normalize(t[h.middle] - t[h.upper]);
    const Vector3 lower = Vec3Normalize(t[h.end] - t[h.middle]);
    const double cosine = std::clamp(static_cast<double>(Vec3Dot(upper, lower)), -1.0, 1.0);
    return std::acos(cosine) * 180.0 / 3.14159265358979323846;
}

TEST(JointAnglesAgainstTruth, KneeAndElbowFlexionAreTheAnglesBetweenTheTrueBones) {
    RegisterShippedTakes();
    CMatrix table;
    ASSERT_TRUE(LoadMarkerTable(table, kTake));
    CFigure figure;
    CMotionData motion;
    SolveTable(table, figure, motion);
    const std::vector<TruthFrame> truth = ReadTruth(kTake);
    ASSERT_EQ(truth.size(), motion.frameCount) << TruthPath(kTake);
    const Result<JointAngleCurves> curves = ComputeJointAngleCurves(motion);
    ASSERT_TRUE(curves) << curves.Message();

    std::set<std::uint32_t> frames = {kReadyStance};
    for (const Hinge& h : kHinges) {
        std::uint32_t most = 0;
        for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
            if (TrueFlexion(truth[f], h) > TrueFlexion(truth[most], h)) {
                most = f;
            }
        }
        frames.insert(most);
    }
    for (std::uint32_t f : frames) {
        for (const Hinge& h : kHinges) {
            const double expected = TrueFlexion(truth[f], h);
            // Every one of these frames has the joints clearly bent, so the sign is tested too.
            ASSERT_GT(expected, 15.0) << AngleChannelName(h.channel) << " at frame " << f;
            EXPECT_NEAR(curves.Value().At(f, h.channel), expected, kWithinDegrees)
                << AngleChannelName(h.channel) << " at frame " << f;
        }
    }
}

}  // namespace
}  // namespace kinovo
