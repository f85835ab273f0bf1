// The gait model method on real recordings, loaded as the programs load them. Skipped, with a
// message, where the recordings are not beside the project.
//
// vicon_plugingait_flatfoot.c3d (Nexus 1.4, full body, the subject's parameters and Nexus's
// outputs) is solved by the gait model by default. Measured here against the file's own outputs,
// both sides, every frame the markers allow (315, 285 for the head): every centre and segment
// origin within 0.00003 cm RMS (the largest, TRXO, 0.000022 cm), every angle component within
// 0.00004 degrees RMS (the largest, RHipAngles, 0.000031 degrees). Not reproduced: LFOO and HEDO,
// which Nexus places with lengths from the subject's static trial that the file does not hold
// (they are compared and reported, 1.3 / 1.9 cm and 12.4 cm). Kinovo's own angles of the skeleton
// posed on the model now read the model's: pelvis tilt -1.1 to 5.3 degrees (the model's range
// exactly), hip flexion within 0.001 degrees RMS, knee flexion within 0.4 degrees RMS, the knee
// reaching -3.4 degrees of extension.
//
// s07_16bitanalog.c3d lists a Plug-in Gait lower body and the model's outputs but holds no sample:
// every point of every frame is stored as (0, 0, 0) in the file's own bytes. It is chosen for the
// gait model, which says what it estimated and why it solves nothing.
//
// Held out of all tuning: btk_shd01.c3d (an upper-body trial of another lab, no parameters) and
// kst_tennis_serve_2players.c3d (two subjects in metres at 50 Hz, no parameters).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/cgm/gait_model_result.h"
#include "core/figure_builder.h"
#include "core/io/file_bytes.h"
#include "core/joint_angles.h"
#include "core/take_loading.h"

namespace kinovo {
namespace {

class GaitModelRecordings : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(KINOVO_REALDATA_DIR)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
    }

    static std::string PathOf(const std::string& name) {
        return std::string(KINOVO_REALDATA_DIR) + "/" + name;
    }

    static LoadedTake Load(const std::string& name) {
        Result<LoadedTake> take = LoadTake(TakeSource::File(PathOf(name)));
        EXPECT_TRUE(take) << take.Message();
        return take ? std::move(take).Value() : LoadedTake{};
    }

    static double Rms(const std::vector<double>& differences) {
        double sum = 0.0;
        for (const double d : differences) {
            sum += d * d;
        }
        return differences.empty() ? 0.0 : std::sqrt(sum / differences.size());
    }
};

TEST_F(GaitModelRecordings, FlatFootAgreesWithNexusInEveryCentreAndAngle) {
    const LoadedTake take = Load("vicon_plugingait_flatfoot.c3d");
    EXPECT_EQ(take.summary.method, "cgm");
    EXPECT_EQ(FormatMessage(take.summary.methodReason), "the marker set is Plug-in Gait");
    ASSERT_TRUE(take.solution.gaitModel);
    const cgm::ModelComparison& c = take.solution.gaitModel->comparison;
    ASSERT_EQ(c.centres.size(), cgm::kPointCount);
    ASSERT_EQ(c.angles.size(), cgm::kAngleCount);
    for (const cgm::OutputAgreement& a : c.centres) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.unsolved, 0u);
        EXPECT_GE(a.frames, 285u);
        if (a.name == "LFOO" || a.name == "RFOO" || a.name == "HEDO") {
            continue;  // placed by Nexus with static-trial lengths the file does not hold
        }
        EXPECT_LT(a.rms, 0.1);  // cm; the goal is 0.001
        EXPECT_LT(a.rms, 0.0001);
    }
    for (const cgm::OutputAgreement& a : c.angles) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.unsolved, 0u);
        EXPECT_GE(a.frames, 285u);
        for (const double rms : a.componentRms) {
            EXPECT_LT(rms, 0.5);  // degrees; the goal is 0.001
            EXPECT_LT(rms, 0.0001);
        }
    }
    // The file names no marker diameter; its own knee centres show the 16 mm it was solved with.
    const cgm::Parameter& diameter = take.solution.gaitModel->parameters.markerDiameter;
    EXPECT_NEAR(diameter.value, 16.0, 0.001);
    EXPECT_EQ(diameter.source, cgm::ParameterSource::estimate);
    const std::string info = DescribeTake(take.summary);
    EXPECT_NE(info.find("Estimated: MarkerDiameter 16.0 mm"), std::string::npos) << info;
    EXPECT_NE(info.find("Against the file's LKneeAngles: 0.0000 0.0000 0.0000 deg RMS (315 "
                        "frames)"),
              std::string::npos)
        << info;
}

TEST_F(GaitModelRecordings, FlatFootSkeletonReadsTheModelsPelvisHipAndKnee) {
    const LoadedTake take = Load("vicon_plugingait_flatfoot.c3d");
    ASSERT_TRUE(take.HasMotion());
    const Result<JointAngleCurves> curves = ComputeJointAngleCurves(*take.solution.motion);
    ASSERT_TRUE(curves);
    const cgm::GaitModelResult& model = *take.solution.gaitModel;
    struct Pair {
        AngleChannel kinovo;
        cgm::Angle angle;
        double within;  // degrees RMS
    };
    const Pair pairs[] = {
        {kPelvisTilt, cgm::Angle::LPelvisAngles, 0.5},
        {kLeftHipFlexion, cgm::Angle::LHipAngles, 0.05},
        {kRightHipFlexion, cgm::Angle::RHipAngles, 0.05},
        {kLeftKneeFlexion, cgm::Angle::LKneeAngles, 1.0},
        {kRightKneeFlexion, cgm::Angle::RKneeAngles, 1.0},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(AngleChannelName(p.kinovo));
        std::vector<double> differences;
        double lowest = 180.0;
        for (std::uint32_t f = 0; f < curves.Value().frameCount; ++f) {
            const double kinovo = curves.Value().At(f, p.kinovo);
            lowest = std::min(lowest, kinovo);
            differences.push_back(kinovo - model.frames[f].Of(p.angle).x());
        }
        EXPECT_LT(Rms(differences), p.within);
        if (p.kinovo == kLeftKneeFlexion || p.kinovo == kRightKneeFlexion) {
            EXPECT_LT(lowest, -3.0);  // the knee extends past straight, as the model says
        }
    }
}

TEST_F(GaitModelRecordings, TheLowerBodyTrialWithoutSamplesSaysWhyNothingIsSolved) {
    // The file's own bytes: a float file (negative POINT:SCALE in the header) whose every point
    // of every frame is stored as (0, 0, 0).
    const Result<FileBytes> file = FileBytes::Read(PathOf("labs/s07_16bitanalog.c3d"));
    ASSERT_TRUE(file);
    const std::span<const std::byte> bytes = file.Value().Bytes();
    const auto word = [&bytes](std::size_t i) {
        return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[2 * i]) |
                                          std::to_integer<unsigned>(bytes[2 * i + 1]) << 8);
    };
    const std::size_t points = word(1), analog = word(2), frames = word(4) - word(3) + 1;
    float scale = 0.0f;
    std::memcpy(&scale, bytes.data() + 12, sizeof scale);
    ASSERT_LT(scale, 0.0f);
    const std::size_t start = (word(8) - 1) * 512, frameBytes = 4 * (4 * points + analog);
    ASSERT_EQ(start + frames * frameBytes, bytes.size());
    std::size_t nonZero = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t k = 0; k < points; ++k) {
            float xyz[3];
            std::memcpy(xyz, bytes.data() + start + f * frameBytes + 16 * k, sizeof xyz);
            nonZero += xyz[0] != 0.0f || xyz[1] != 0.0f || xyz[2] != 0.0f ? 1 : 0;
        }
    }
    EXPECT_EQ(nonZero, 0u);

    const LoadedTake take = Load("labs/s07_16bitanalog.c3d");
    EXPECT_FALSE(take.HasMotion());
    const std::string info = DescribeTake(take.summary);
    EXPECT_NE(info.find("Method: none: The gait model finds no frame with the pelvis"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("Estimated: MarkerDiameter 14.0 mm"), std::string::npos) << info;
}

TEST_F(GaitModelRecordings, HeldOutTrialsOfOtherLabsSolveWhatTheirMarkersAllow) {
    // Two subjects in metres: each solved on its own by the model, with every leg's length a
    // grown-up's and the legs solved at every frame.
    const LoadedTake tennis = Load("labs/kst_tennis_serve_2players.c3d");
    ASSERT_EQ(tennis.otherBodies.size(), 1u);
    for (const Solution* s : {&tennis.solution, &tennis.otherBodies[0].solution}) {
        ASSERT_TRUE(s->gaitModel);
        EXPECT_EQ(s->method, "cgm");
        const auto& legs = s->gaitModel->parameters;
        for (const cgm::Side side : {cgm::Side::left, cgm::Side::right}) {
            EXPECT_GT(legs.Of(side).legLength.value, 700.0);
            EXPECT_LT(legs.Of(side).legLength.value, 1100.0);
            EXPECT_EQ(legs.Of(side).legLength.source, cgm::ParameterSource::estimate);
        }
        for (std::size_t f = 0; f < s->motion->frameCount; ++f) {
            ASSERT_TRUE(s->solved.IsSolved(f, kLeftLowLeg) && s->solved.IsSolved(f, kRightFoot));
        }
        EXPECT_GT(s->body.thighLength, 30.0f);
        EXPECT_LT(s->body.thighLength, 55.0f);
    }
    EXPECT_GT(std::fabs(tennis.solution.motion->rootPositions[0].x -
                        tennis.otherBodies[0].solution.motion->rootPositions[0].x) +
                  std::fabs(tennis.solution.motion->rootPositions[0].z -
                            tennis.otherBodies[0].solution.motion->rootPositions[0].z),
              50.0f);  // cm: two people, not one read twice

    // An upper body with the pelvis but no legs: the arms are solved, the legs never.
    const LoadedTake upper = Load("labs/btk_shd01.c3d");
    EXPECT_EQ(upper.summary.method, "cgm");
    ASSERT_TRUE(upper.HasMotion());
    const SolvedMask& solved = upper.solution.solved;
    std::size_t arms = 0;
    for (std::size_t f = 0; f < upper.solution.motion->frameCount; ++f) {
        arms += solved.IsSolved(f, kLeftLowArm) && solved.IsSolved(f, kRightHand) ? 1 : 0;
        EXPECT_FALSE(solved.IsSolved(f, kLeftUpLeg));
    }
    EXPECT_GT(arms, upper.solution.motion->frameCount * 9 / 10);
}

}  // namespace
}  // namespace kinovo
