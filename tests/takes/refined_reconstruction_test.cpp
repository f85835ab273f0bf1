// The refined method end to end against the true joint centres the generator wrote beside each
// take:
//
// - the skin-marker takes (every marker on the skin): every joint group within 1.5 cm RMS of the
//   truth and no frame beyond 4 cm, no knee or elbow bent the wrong way; with the markers
//   low-pass filtered the same over the take; with the medial knee and elbow markers taken away
//   (the lateral rules, given the joints' widths as a Plug-in Gait file would), the knees and
//   elbows the same;
// - the shipped takes (computed centres under the plain names): no worse than the classic method.
//   Where the classic method stands on the computed markers themselves (hips, ankles, shoulders,
//   wrists) both are at the markers' own wander, a fraction of a millimetre, and "no worse" allows
//   half a millimetre RMS and a millimetre at the worst frame; knees and elbows, which the classic
//   method reaches through its limb solver, the refined method must meet at least as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <tuple>

#include "core/reconstruction_method.h"
#include "core/refined/refined_method.h"
#include "tests/support/solve_markers.h"
#include "tests/takes/take_file.h"

namespace kinovo {
namespace {

using namespace kinovo::testing;

constexpr float kSkinGroupRms = 1.5f;  // cm
constexpr float kSkinWorstFrame = 4.0f;
constexpr float kNoWorseRms = 0.05f;
constexpr float kNoWorseFrame = 0.1f;

enum class Variant { asRecorded, filtered, lateralOnly };

// Every marker of the take, or without the medial knee and elbow markers and with the joint widths
// the generator's landmarks have (knees 9.0 cm between the epicondyles, elbows 6.2 cm), as a
// file's subject measurements would give them; markers on the skin have no radius to add.
MarkerData Markers(const MarkerData& recorded, Variant variant) {
    if (variant != Variant::lateralOnly) {
        return recorded;
    }
    std::vector<std::string> names = recorded.Names();
    for (std::string& name : names) {
        for (const char* medial :
             {"knee_left_in", "knee_right_in", "elbow_left_in", "elbow_right_in"}) {
            if (name == medial) {
                name = "unused_" + name;
            }
        }
    }
    MarkerData out =
        MarkerData::Allocate(names, recorded.FrameCount(), recorded.FrameRate()).Value();
    for (std::size_t f = 0; f < recorded.FrameCount(); ++f) {
        for (std::size_t k = 0; k < recorded.MarkerCount(); ++k) {
            out.Set(f, k, recorded.Point(f, k), recorded.IsValid(f, k));
        }
    }
    return out;
}

// What a lateral-only set's file says of the subject: the widths the centres are inset by.
std::vector<SubjectParameter> SubjectOf(Variant variant) {
    std::vector<SubjectParameter> subject;
    if (variant == Variant::lateralOnly) {
        for (const char* side : {"L", "R"}) {
            subject.push_back({std::string(side) + "KneeWidth", 90.0, "mm", "PROCESSING"});
            subject.push_back({std::string(side) + "ElbowWidth", 62.0, "mm", "PROCESSING"});
        }
        subject.push_back({"MarkerDiameter", 1e-3, "mm", "PROCESSING"});
    }
    return subject;
}

struct Solved {
    bool loaded = false;
    Status status;
    std::size_t frames = 0;
    MotionAgainstTruth against;
    float largestTurn = 0.0f;  // degrees, any joint between consecutive frames
};

// Each take is reconstructed once per method and variant; the tests read the figures.
const Solved& Reconstruct(const char* dir, int id, const IReconstructionMethod& method,
                          Variant variant = Variant::asRecorded) {
    static std::map<std::tuple<std::string, int, std::string_view, Variant>, Solved> cache;
    const auto key = std::tuple{std::string(dir), id, method.Name(), variant};
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    Solved run;
    const std::unique_ptr<TakeFile> take = LoadTakeFile(TakePath(dir, id));
    if (take) {
        run.loaded = true;
        const MarkerData markers = Markers(take->markers, variant);
        ReconstructionSettings settings;
        settings.lowPass.enabled = variant == Variant::filtered;
        Solution solution = SolveKinovoMarkers(method, markers, settings, SubjectOf(variant));
        run.status = solution.status;
        const CMotionData& motion = *solution.motion;
        run.frames = motion.frameCount;
        if (!motion.IsEmpty()) {
            run.against = MeasureAgainstTruth(*solution.figure, motion, take->truth);
            run.largestTurn = LargestTurnBetweenFrames(motion);
        }
    }
    std::printf("take %d (%s, %s%s):", id, dir, std::string(method.Name()).c_str(),
                variant == Variant::filtered      ? ", filtered at 10 Hz"
                : variant == Variant::lateralOnly ? ", lateral knee and elbow markers only"
                                                  : "");
    for (std::size_t g = 0; g < kJointGroupCount; ++g) {
        std::printf(" %s %.2f/%.2f", kJointGroups[g].name, run.against.groups[g].rms,
                    run.against.groups[g].worst);
    }
    std::printf(
        " (cm RMS/worst); wrong-way bends %zu of %zu bent; largest turn between frames "
        "%.1f deg\n",
        run.against.bends.wrongWay, run.against.bends.clearlyBent, run.largestTurn);
    return cache.emplace(key, run).first->second;
}

class SkinTake : public ::testing::TestWithParam<int> {};

// No joint flips from one frame to the next: a flip is half a turn, a fast stroke turns a joint
// by a few tens of degrees in a frame.
constexpr float kLargestTurn = 60.0f;

TEST_P(SkinTake, EveryJointGroupFollowsTheTruthAndNoLimbBendsTheWrongWay) {
    const Solved& run = Reconstruct(KINOVO_SKIN_TAKES_DIR, GetParam(), RefinedMethod());
    ASSERT_TRUE(run.loaded) << TakePath(KINOVO_SKIN_TAKES_DIR, GetParam());
    ASSERT_TRUE(run.status.Succeeded()) << run.status.Message();
    for (std::size_t g = 0; g < kJointGroupCount; ++g) {
        SCOPED_TRACE(kJointGroups[g].name);
        EXPECT_LE(run.against.groups[g].rms, kSkinGroupRms);
        EXPECT_LE(run.against.groups[g].worst, kSkinWorstFrame);
    }
    EXPECT_GT(run.against.bends.clearlyBent, run.frames);
    EXPECT_EQ(run.against.bends.wrongWay, 0u);
    EXPECT_LT(run.largestTurn, kLargestTurn);
}

// Filtered at the default cut-off the joints still follow the truth as closely over the take; at
// the fastest moments (a serve's contact, a smash's landing) a 10 Hz filter rounds off the motion
// itself, which the worst frames show (printed above) and which is why filtering is the user's
// choice.
TEST_P(SkinTake, FilteredMarkersStillGiveTheJointsWithinTheBoundOverTheTake) {
    const Solved& run =
        Reconstruct(KINOVO_SKIN_TAKES_DIR, GetParam(), RefinedMethod(), Variant::filtered);
    ASSERT_TRUE(run.status.Succeeded()) << run.status.Message();
    for (std::size_t g = 0; g < kJointGroupCount; ++g) {
        SCOPED_TRACE(kJointGroups[g].name);
        EXPECT_LE(run.against.groups[g].rms, kSkinGroupRms);
    }
    EXPECT_EQ(run.against.bends.wrongWay, 0u);
}

INSTANTIATE_TEST_SUITE_P(SkinTakes, SkinTake, ::testing::Range(130, 140),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Take" + std::to_string(info.param);
                         });

// Without their medial markers, knees and elbows are found inward of the lateral ones along the
// functional flexion axis: a ground stroke and an overhead.
TEST(SkinTakeLateralMarkersOnly, KneesAndElbowsStillFollowTheTruth) {
    for (int id : {131, 137}) {
        const Solved& run =
            Reconstruct(KINOVO_SKIN_TAKES_DIR, id, RefinedMethod(), Variant::lateralOnly);
        ASSERT_TRUE(run.status.Succeeded()) << run.status.Message();
        for (std::size_t g : {1u, 4u}) {
            SCOPED_TRACE(kJointGroups[g].name);
            EXPECT_LE(run.against.groups[g].rms, kSkinGroupRms);
            EXPECT_LE(run.against.groups[g].worst, kSkinWorstFrame);
        }
        EXPECT_EQ(run.against.bends.wrongWay, 0u);
    }
}

class ShippedTake : public ::testing::TestWithParam<int> {};

TEST_P(ShippedTake, RefinedIsNoWorseThanClassicAgainstTheTruth) {
    const Solved& classic = Reconstruct(KINOVO_TAKES_DIR, GetParam(), ClassicMethod());
    const Solved& refined = Reconstruct(KINOVO_TAKES_DIR, GetParam(), RefinedMethod());
    ASSERT_TRUE(classic.loaded && refined.loaded);
    ASSERT_TRUE(refined.status.Succeeded()) << refined.status.Message();
    for (std::size_t g = 0; g < kJointGroupCount; ++g) {
        SCOPED_TRACE(kJointGroups[g].name);
        const GroupError& c = classic.against.groups[g];
        const GroupError& r = refined.against.groups[g];
        EXPECT_LE(r.rms, c.rms + kNoWorseRms);
        EXPECT_LE(r.worst, c.worst + kNoWorseFrame);
    }
    // Knees and elbows: the classic method's limb solver misses them by a centimetre or more.
    for (std::size_t g : {1u, 4u}) {
        EXPECT_LE(refined.against.groups[g].worst, classic.against.groups[g].worst);
    }
    EXPECT_EQ(refined.against.bends.wrongWay, 0u);
    EXPECT_LT(refined.largestTurn, kLargestTurn);
}

INSTANTIATE_TEST_SUITE_P(ShippedTakes, ShippedTake, ::testing::Range(130, 140),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Take" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace kinovo
