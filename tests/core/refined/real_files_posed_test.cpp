// Every real recording beside the project (../shared/realdata and its labs/ folder) loaded as the
// programs load it, each body posed as far as its labels allow: the parts written down for each
// file posed at most of the frames its pelvis is, the parts its markers cannot give left unsolved
// at every frame, and every posed segment as long as a person's (between the lengths Drillis and
// Contini's proportions give for statures of 1 m and 2.2 m). Skipped, with a message, where the
// folder is not beside the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "core/refined/segment_lengths.h"
#include "core/take_loading.h"

namespace kinovo {
namespace {

// The parts of the skeleton a file's labels may give, by the joints that make them.
struct Part {
    const char* name;
    std::vector<std::size_t> joints;
};

const Part kPelvis = {"pelvis", {kHips}};
const Part kTrunk = {"trunk", {kAbdomen, kChest, kNeck, kHead}};
const Part kLeftArm = {"left arm", {kLeftCollar, kLeftUpArm, kLeftLowArm, kLeftHand}};
const Part kRightArm = {"right arm", {kRightCollar, kRightUpArm, kRightLowArm, kRightHand}};
const Part kLeftLeg = {"left leg", {kLeftUpLeg, kLeftLowLeg, kLeftFoot}};
const Part kRightLeg = {"right leg", {kRightUpLeg, kRightLowLeg, kRightFoot}};
using Parts = std::vector<const Part*>;
const Parts kEveryPart = {&kPelvis, &kTrunk, &kLeftArm, &kRightArm, &kLeftLeg, &kRightLeg};
const Parts kWholeBody = {&kPelvis, &kTrunk, &kLeftArm, &kRightArm, &kLeftLeg, &kRightLeg};
const Parts kLowerBody = {&kPelvis, &kLeftLeg, &kRightLeg};
const Parts kUpperBody = {&kPelvis, &kTrunk, &kLeftArm, &kRightArm};
const Parts kPelvisAndTrunk = {&kPelvis, &kTrunk, &kLeftArm, &kRightArm};

struct Expected {
    const char* file;
    Parts posed;  // every other part is unsolved at every frame
    const char* why;
};

// What each file's labels give. Sets that mark the legs by clusters alone (no epicondyle or
// malleolus) or a knee wand give no knee centre to these rules; sets without a pelvis marker or
// whose markers are never recorded give nothing.
std::vector<Expected> ExpectedBodies() {
    return {
        {"vicon_plugingait_flatfoot.c3d", kWholeBody, "Plug-in Gait with its model's centres"},
        {"hdm05_dg_06-03_03_120.c3d", kWholeBody, "the common full-body set"},
        {"rehazenter_2014001_c1_01.c3d", kWholeBody, "ISB landmarks, both epicondyles"},
        {"labs/kst_tennis_serve_2players.c3d", kWholeBody, "two Plug-in Gait bodies"},
        {"labs/s34_xsens_basketball.c3d", kWholeBody, "Xsens anatomical points"},
        {"labs/s37_art_hands_real.c3d", kWholeBody, "ART segment origins"},
        {"labs/kst_many_analogs.c3d", kWholeBody, "Motion Workshop joint positions"},
        {"labs/kst_rotation_example.c3d", kWholeBody, "Theia3D segment poses"},
        {"labs/btk_shd01.c3d", kUpperBody, "Plug-in Gait upper body with its pelvis"},
        {"labs/coda_gaitwands_2015.c3d", kLowerBody, "Codamotion gait wands"},
        {"labs/s06_newwalk.c3d", kLowerBody, "Helen Hayes: no thorax marker for the arms"},
        {"labs/osim_nans_spaces.trc", kPelvisAndTrunk, "OpenSim: thigh and shank clusters only"},
        {"labs/kst_ezc3d_BTS.c3d", {&kPelvis}, "Davis protocol: wands, no knee marker"},
        {"labs/osim_leg39_swing.trc", {&kPelvis}, "OpenSim Leg39: clusters only"},
        {"labs/s26_walking_hybrid_1_1.c3d", {&kPelvis}, "Qualisys clusters only"},
        {"labs/btk_mocap36.c3d", {}, "numbered skeleton markers: no landmark"},
        {"labs/s30_marche281.c3d", {}, "no pelvis marker"},
        {"labs/s07_16bitanalog.c3d", {}, "every sample missing"},
    };
}

// Segment lengths of people from 1 m to 2.2 m tall.
constexpr double kShortest = 100.0;
constexpr double kTallest = 220.0;

void ExpectPlausible(const char* segment, double length, double share) {
    EXPECT_GE(length, share * kShortest) << segment;
    EXPECT_LE(length, share * kTallest) << segment;
}

class RealFilesPosed : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(KINOVO_REALDATA_DIR)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
    }
};

TEST_F(RealFilesPosed, EachBodyIsPosedAsFarAsItsLabelsAllow) {
    for (const Expected& expected : ExpectedBodies()) {
        SCOPED_TRACE(std::string(expected.file) + ": " + expected.why);
        const std::string path = (std::filesystem::path(KINOVO_REALDATA_DIR) / expected.file);
        const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path));
        ASSERT_TRUE(loaded) << loaded.Message();
        const LoadedTake& take = loaded.Value();
        const Solution& solution = take.solution;
        if (expected.posed.empty()) {
            EXPECT_FALSE(take.HasMotion());
            continue;
        }
        ASSERT_TRUE(take.HasMotion()) << DescribeTake(take.summary);
        const std::size_t frames = solution.motion->frameCount;
        std::size_t pelvisFrames = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            pelvisFrames += solution.solved.IsSolved(f, kHips) ? 1 : 0;
        }
        ASSERT_GT(pelvisFrames, frames / 3);
        for (const Part* part : kEveryPart) {
            std::size_t posed = 0;
            for (std::size_t f = 0; f < frames; ++f) {
                posed += std::all_of(part->joints.begin(), part->joints.end(),
                                     [&](std::size_t j) { return solution.solved.IsSolved(f, j); })
                             ? 1
                             : 0;
            }
            const bool wanted = std::find(expected.posed.begin(), expected.posed.end(), part) !=
                                expected.posed.end();
            if (wanted) {
                EXPECT_GE(posed, pelvisFrames * 9 / 10) << part->name;
            } else {
                EXPECT_EQ(posed, 0u) << part->name;
            }
        }
        const BodyMetrics& body = solution.body;
        using namespace refined;
        ExpectPlausible("trunk", body.abdomenLength + body.chestLength, kTrunkPerStature);
        ExpectPlausible("thigh", body.thighLength, kThighPerStature);
        ExpectPlausible("shin", body.shinLength, kShinPerStature);
        ExpectPlausible("upper arm", body.upperArmLength, kUpperArmPerStature);
        ExpectPlausible("forearm", body.forearmLength, kForearmPerStature);
        ExpectPlausible("shoulder", -body.shoulderOffset.x, kCollarBonePerStature);
    }
}

}  // namespace
}  // namespace kinovo
