// End to end on every shipped take: the reconstruction of the recorded markers against the
// true motion the generator wrote beside the take.
//
// The bounds follow from the marker model. The computed joint-centre markers wander by up to
// 0.6 mm and carry 0.1 mm of noise; the medial epicondyle markers that set each bend plane slide
// by up to 1.2 mm at 3.6 to 4.8 cm from the hinge axis, which tilts the plane by up to about 2
// degrees, and the trunk's two spine segments bend a little, which the skeleton's straight
// trunk of fixed length cannot follow (a few millimetres at the shoulders). Within reach the
// elbows and knees must therefore stay within 2 cm of the truth. A limb bent less than about 16
// degrees is out of reach for the solver (it keeps 1 % of its length in reserve), which then
// bends it to that limit: the middle joint may stand off the straight line by up to
// sin(8 deg) of the upper segment, 5.4 cm for the thigh, plus the 2 cm above.
//
// The pelvis is turned by three computed markers some 20 cm apart that wander by less than a
// millimetre: its heading may differ by a fraction of a degree, 3 degrees allowed. The chest takes
// its twist from the shoulder line, which the shoulder girdles tilt as the arms rise: 5 degrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/figure_builder.h"
#include "core/pose_frames.h"
#include "core/reconstruction.h"
#include "core/two_bone_solver.h"
#include "resources/shipped_takes.h"
#include "tests/takes/truth_file.h"

namespace kinovo {
namespace {

using namespace kinovo::testing;

constexpr float kMiddleBoundInReach = 2.0f;     // cm
constexpr float kMiddleBoundOutOfReach = 7.5f;  // cm
constexpr float kEndOnMarker = 0.01f;           // cm: float rounding only
constexpr float kClearlyBent = 3.0f;            // cm of the true joint off the limb's line
constexpr float kPelvisFacing = 3.0f;           // degrees
constexpr float kThoraxFacing = 5.0f;           // degrees

struct LimbCase {
    const char* name;
    std::size_t upper, middle, end;
    MarkerId target;
    TruthPoint trueUpper, trueMiddle, trueEnd;
};

constexpr LimbCase kLimbs[] = {
    {"right arm", kRightUpArm, kRightLowArm, kRightHand, MarkerId::wrist_right, kTruthShoulderRight,
     kTruthElbowRight, kTruthWristRight},
    {"left arm", kLeftUpArm, kLeftLowArm, kLeftHand, MarkerId::wrist_left, kTruthShoulderLeft,
     kTruthElbowLeft, kTruthWristLeft},
    {"right leg", kRightUpLeg, kRightLowLeg, kRightFoot, MarkerId::ankle_right, kTruthHipRight,
     kTruthKneeRight, kTruthAnkleRight},
    {"left leg", kLeftUpLeg, kLeftLowLeg, kLeftFoot, MarkerId::ankle_left, kTruthHipLeft,
     kTruthKneeLeft, kTruthAnkleLeft},
};
constexpr std::size_t kLimbCount = std::size(kLimbs);

struct LimbFigures {
    std::size_t reachable = 0;
    float worstEndToMarker = 0.0f;  // within reach
    float worstMiddleInReach = 0.0f;
    float worstMiddleOutOfReach = 0.0f;
    std::size_t bentFrames = 0;
    std::size_t wrongWay = 0;
};

struct TakeFigures {
    bool loaded = false;
    std::size_t frames = 0;
    std::size_t truthFrames = 0;
    LimbFigures limbs[kLimbCount];
    float worstPelvisFacing = 0.0f;
    float worstThoraxFacing = 0.0f;
};

// The part of p off the line from a to b.
Vector3 OffLine(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 n = Vec3Normalize(b - a);
    const Vector3 ap = p - a;
    return ap - Vec3Dot(ap, n) * n;
}

// The angle (degrees) between the horizontal parts of two directions.
float HeadingDifference(const Vector3& a, const Vector3& b) {
    const float cross = a.z * b.x - a.x * b.z;
    const float dot = a.x * b.x + a.z * b.z;
    return std::fabs(std::atan2(cross, dot)) * 180.0f / kPi;
}

// The forward direction of a frame whose rest pose faces -z (rows are the local axes).
Vector3 Forward(const Matrix4& rotation) {
    return -rotation.Row(2);
}

TakeFigures Measure(int takeId) {
    TakeFigures out;
    RegisterShippedTakes();
    CMatrix table;
    if (!LoadMarkerTable(table, takeId)) {
        return out;
    }
    CFigure figure;
    CMotionData motion;
    SolveTable(table, figure, motion);
    const std::vector<TruthFrame> truth = ReadTruth(takeId);
    out.loaded = !motion.IsEmpty();
    out.frames = motion.frameCount;
    out.truthFrames = truth.size();
    if (!out.loaded || truth.size() != motion.frameCount) {
        return out;
    }
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        ApplyMotionFrame(figure, motion, f);
        const TruthFrame& t = truth[f];
        for (std::size_t k = 0; k < kLimbCount; ++k) {
            const LimbCase& limb = kLimbs[k];
            LimbFigures& fig = out.limbs[k];
            const Vector3 upper = figure.GetJointPosition(limb.upper);
            const Vector3 middle = figure.GetJointPosition(limb.middle);
            const Vector3 end = figure.GetJointPosition(limb.end);
            const Vector3 target = MarkerPoint(table, limb.target, f);
            const float reach = kReachLimit * (Vec3Length(figure.joints[limb.middle]->offset) +
                                               Vec3Length(figure.joints[limb.end]->offset));
            const float middleError = Vec3Length(middle - t[limb.trueMiddle]);
            if (Vec3Length(target - upper) < reach - kEndOnMarker) {
                ++fig.reachable;
                fig.worstEndToMarker = std::max(fig.worstEndToMarker, Vec3Length(end - target));
                fig.worstMiddleInReach = std::max(fig.worstMiddleInReach, middleError);
            } else {
                fig.worstMiddleOutOfReach = std::max(fig.worstMiddleOutOfReach, middleError);
            }
            const Vector3 trueBend =
                OffLine(t[limb.trueMiddle], t[limb.trueUpper], t[limb.trueEnd]);
            if (Vec3Length(trueBend) > kClearlyBent) {
                ++fig.bentFrames;
                if (Vec3Dot(OffLine(middle, upper, end), trueBend) <= 0.0f) {
                    ++fig.wrongWay;
                }
            }
        }
        const Matrix4 pelvis = MatrixRotationQuaternion(figure.root->rotation);
        out.worstPelvisFacing = std::max(
            out.worstPelvisFacing, HeadingDifference(Forward(pelvis), t[kTruthPelvisForward]));
        out.worstThoraxFacing = std::max(
            out.worstThoraxFacing,
            HeadingDifference(Forward(AttachmentRotation(figure, kNeck)), t[kTruthThoraxForward]));
    }
    return out;
}

// Each take is reconstructed once per test run; the tests read its figures.
const TakeFigures& FiguresOf(int takeId) {
    static std::map<int, TakeFigures> cache;
    auto found = cache.find(takeId);
    if (found == cache.end()) {
        found = cache.emplace(takeId, Measure(takeId)).first;
        const TakeFigures& f = found->second;
        std::printf("take %d:", takeId);
        for (std::size_t k = 0; k < kLimbCount; ++k) {
            const LimbFigures& l = f.limbs[k];
            std::printf(" | %s end %.3f mid %.2f (out of reach %.2f, %zu/%zu in reach)",
                        kLimbs[k].name, l.worstEndToMarker, l.worstMiddleInReach,
                        l.worstMiddleOutOfReach, l.reachable, f.frames);
        }
        std::printf(" | facing pelvis %.1f thorax %.1f deg\n", f.worstPelvisFacing,
                    f.worstThoraxFacing);
    }
    return found->second;
}

class TakeAgainstTruth : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const TakeFigures& f = FiguresOf(GetParam());
        ASSERT_TRUE(f.loaded);
        ASSERT_EQ(f.truthFrames, f.frames) << "truth file " << TruthPath(GetParam());
    }
};

TEST_P(TakeAgainstTruth, HandsAndFeetSitOnTheirMarkersWhereverWithinReach) {
    const TakeFigures& f = FiguresOf(GetParam());
    for (std::size_t k = 0; k < kLimbCount; ++k) {
        SCOPED_TRACE(kLimbs[k].name);
        // Most frames must be within reach, or the check would say little.
        EXPECT_GT(f.limbs[k].reachable, f.frames / 2);
        EXPECT_LE(f.limbs[k].worstEndToMarker, kEndOnMarker);
    }
}

TEST_P(TakeAgainstTruth, ElbowsAndKneesFollowTheTrueJointCentres) {
    const TakeFigures& f = FiguresOf(GetParam());
    for (std::size_t k = 0; k < kLimbCount; ++k) {
        SCOPED_TRACE(kLimbs[k].name);
        EXPECT_LE(f.limbs[k].worstMiddleInReach, kMiddleBoundInReach);
        EXPECT_LE(f.limbs[k].worstMiddleOutOfReach, kMiddleBoundOutOfReach);
    }
}

TEST_P(TakeAgainstTruth, ElbowsAndKneesNeverBendTheWrongWay) {
    const TakeFigures& f = FiguresOf(GetParam());
    for (std::size_t k = 0; k < kLimbCount; ++k) {
        SCOPED_TRACE(kLimbs[k].name);
        EXPECT_GT(f.limbs[k].bentFrames, 0u);
        EXPECT_EQ(f.limbs[k].wrongWay, 0u);
    }
}

TEST_P(TakeAgainstTruth, SkeletonFacesWhereTheSubjectFaces) {
    const TakeFigures& f = FiguresOf(GetParam());
    EXPECT_LE(f.worstPelvisFacing, kPelvisFacing);
    EXPECT_LE(f.worstThoraxFacing, kThoraxFacing);
}

INSTANTIATE_TEST_SUITE_P(ShippedTakes, TakeAgainstTruth, ::testing::Range(130, 140),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Take" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace kinovo
