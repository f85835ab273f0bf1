// The gait model as a method: it is the automatic choice for Plug-in Gait sets; its solution holds
// a motion of every frame and the model's outputs in the file's own coordinates (a Y-up file's
// too); a frame that lacks a marker leaves that segment's joints unsolved and holding their last
// turn, a frame without the pelvis holds the whole last pose; the comparison with a file's own
// outputs measures what it should; parameters given by name win over the file's and a bad one is
// refused; a static trial gives the offsets the file lacks and leaves the ones it has; a cancelled
// solve keeps nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "core/cgm/cgm_method.h"
#include "core/cgm/cgm_model.h"
#include "core/cgm/output_comparison.h"
#include "core/cgm/static_calibration.h"
#include "core/figure_builder.h"
#include "core/mapping/built_in_mappings.h"
#include "tests/support/cgm_capture.h"
#include "tests/support/cgm_subject.h"
#include "tests/support/vector_assertions.h"

namespace kinovo {
namespace {

using namespace cgm;
using kinovo::testing::CaptureOfTrial;
using kinovo::testing::ExtraPoint;
using kinovo::testing::StandingFullBodyCgmSubject;
using kinovo::testing::TrialCapture;
using kinovo::testing::WalkingCgmTrial;

constexpr int kFrames = 300;

Capture WalkingCapture(const MarkerTrial& trial, TrialCapture how = {}) {
    how.parameters = kinovo::testing::FullBodyFileParameters();
    return CaptureOfTrial(trial, how);
}

RoleMapping Mapping(const Capture& capture, const char* name = "plug-in-gait-markers") {
    return ApplyMarkerMapping(FindBuiltInMarkerMapping(name).Value(), capture.points);
}

Solution Solve(const Capture& capture, const ReconstructionSettings& settings = {}) {
    Progress progress;
    return GaitModelMethod().Solve(capture, Mapping(capture), settings, progress);
}

TEST(CgmMethod, IsChosenForPlugInGaitSetsWithThePelvisOrTheThorax) {
    const MarkerTrial walk = WalkingCgmTrial(StandingFullBodyCgmSubject(), 3);
    const Capture capture = WalkingCapture(walk);
    for (const char* name : {"plug-in-gait", "plug-in-gait-markers"}) {
        const MethodChoice choice = ChooseReconstructionMethod(capture, Mapping(capture, name));
        EXPECT_EQ(choice.method, &GaitModelMethod()) << name;
        EXPECT_EQ(choice.reason, MakeMessage(MessageId::methodPlugInGait));
    }
    EXPECT_NE(ChooseReconstructionMethod(capture, Mapping(capture, "full-body-41")).method,
              &GaitModelMethod());
    // A Plug-in Gait set whose labels give neither the pelvis nor the thorax.
    MarkerTrial limbs = walk;
    for (MarkerFrame& f : limbs.frames) {
        for (const Marker m : {Marker::SACR, Marker::LPSI, Marker::RPSI, Marker::T10}) {
            f.seen.reset(static_cast<std::size_t>(m));
        }
    }
    const Capture without = WalkingCapture(limbs);
    EXPECT_NE(ChooseReconstructionMethod(without, Mapping(without)).method, &GaitModelMethod());
    EXPECT_NE(FindReconstructionMethod("cgm"), nullptr);
}

TEST(CgmMethod, SolvesEveryFrameAndKeepsTheModelsOutputsInTheFilesOwnCoordinates) {
    const auto subject = StandingFullBodyCgmSubject();
    const MarkerTrial walk = WalkingCgmTrial(subject, kFrames);
    const TrialOutputs expected = SolveTrial(walk, subject.parameters, 1);
    for (const UpAxis up : {UpAxis::z, UpAxis::y}) {
        SCOPED_TRACE(AxisLetter(up));
        const Solution solution = Solve(WalkingCapture(walk, {up, "", {}, {}}));
        ASSERT_TRUE(solution.status) << solution.status.Message();
        EXPECT_EQ(solution.method, "cgm");
        ASSERT_EQ(solution.motion->frameCount, static_cast<std::uint32_t>(kFrames));
        EXPECT_TRUE(solution.solved.IsComplete());
        ASSERT_TRUE(solution.gaitModel);
        const GaitModelResult& model = *solution.gaitModel;
        ASSERT_EQ(model.frames.size(), static_cast<std::size_t>(kFrames));
        // The file leaves out the ASIS-to-trochanter distances: the model's regression gives them,
        // and every value taken without a measurement is told.
        EXPECT_EQ(model.estimates.size(), 15u);
        std::vector<std::string> estimated;
        std::copy_if(
            model.estimates.begin(), model.estimates.end(), std::back_inserter(estimated),
            [](const std::string& line) { return line.find(", estimated:") != line.npos; });
        ASSERT_EQ(estimated.size(), 2u);
        EXPECT_TRUE(estimated[0].starts_with("LAsisTrocanterDistance 62.2 mm")) << estimated[0];
        for (const int f : {0, 150, kFrames - 1}) {
            for (const Point p : {Point::LFEO, Point::RTIO, Point::LHUO, Point::PELO}) {
                ASSERT_TRUE(model.frames[f].Has(p));
                EXPECT_LT((model.frames[f].Of(p) -
                           kinovo::testing::RoomOfUpAxis(expected.frames[f].Of(p), up))
                              .norm(),
                          1e-3)
                    << PointName(p);
            }
            for (const Angle a :
                 {Angle::LKneeAngles, Angle::RShoulderAngles, Angle::LPelvisAngles}) {
                ASSERT_TRUE(model.frames[f].Has(a));
                EXPECT_LT((model.frames[f].Of(a) - expected.frames[f].Of(a)).norm(), 1e-3)
                    << AngleName(a);
            }
        }
        EXPECT_NE(solution.report.find("LKneeWidth 100 mm (from the file)"), std::string::npos)
            << solution.report;
        EXPECT_EQ(solution.notes.front(),
                  "Subject parameters: 16 from the file, 2 estimated, 13 the model's default");
    }
}

TEST(CgmMethod, AFrameWithoutASegmentsMarkerHoldsThatSegmentsLastTurn) {
    const auto subject = StandingFullBodyCgmSubject();
    MarkerTrial walk = WalkingCgmTrial(subject, kFrames);
    walk.frames[200].seen.reset(static_cast<std::size_t>(Marker::RTOE));
    walk.frames[201].seen.reset(static_cast<std::size_t>(Marker::RTOE));
    walk.frames[250].seen.reset(static_cast<std::size_t>(Marker::LASI));
    const Solution solution = Solve(WalkingCapture(walk));
    ASSERT_TRUE(solution.status);
    const CMotionData& motion = *solution.motion;
    EXPECT_EQ(solution.solved.UnsolvedFrameCount(), 3u);
    for (const std::uint32_t f : {200u, 201u}) {
        EXPECT_FALSE(solution.solved.IsSolved(f, kRightFoot));
        EXPECT_FALSE(solution.solved.IsSolved(f, kRightFootSite));
        EXPECT_TRUE(solution.solved.IsSolved(f, kRightLowLeg));
        EXPECT_TRUE(solution.solved.IsSolved(f, kLeftFoot));
        EXPECT_TRUE(testing::SameRotation(motion.Rotation(f, kRightFoot),
                                          motion.Rotation(199, kRightFoot), 1e-6f));
        // The shank was solved: its turn is its own, not a copy of the frame before.
        const Quaternion& shank = motion.Rotation(f, kRightLowLeg);
        const Quaternion& before = motion.Rotation(199, kRightLowLeg);
        EXPECT_FALSE(shank.x == before.x && shank.y == before.y && shank.z == before.z &&
                     shank.w == before.w);
    }
    for (std::size_t j = 0; j < kJointCount; ++j) {
        EXPECT_FALSE(solution.solved.IsSolved(250, j));
        EXPECT_TRUE(testing::SameRotation(motion.Rotation(250, j), motion.Rotation(249, j), 1e-6f));
    }
    EXPECT_TRUE(testing::Vec3Near(motion.rootPositions[250], motion.rootPositions[249], 0.0f));
    EXPECT_FALSE(solution.gaitModel->frames[250].Has(Point::PELO));
}

TEST(CgmMethod, TheComparisonMeasuresTheFilesOwnOutputs) {
    const auto subject = StandingFullBodyCgmSubject();
    const MarkerTrial walk = WalkingCgmTrial(subject, 50);
    const TrialOutputs model = SolveTrial(walk, subject.parameters, 1);
    ExtraPoint hip{"LFEP", PointKind::virtualPoint, {}};
    ExtraPoint knee{"RKneeAngles", PointKind::modelOutput, {}};
    ExtraPoint progress{"LFootProgressAngles", PointKind::modelOutput, {}};
    for (std::size_t f = 0; f < walk.frames.size(); ++f) {
        // The file's hip 10 mm off along X; its knee angles as the model's; its foot progression
        // a whole turn away, as an angle near the end of its range may be written.
        hip.values.push_back(
            f == 7 ? std::nullopt
                   : std::optional<Vec3>(model.frames[f].Of(Point::LFEP) + Vec3(10, 0, 0)));
        knee.values.push_back(model.frames[f].Of(Angle::RKneeAngles));
        progress.values.push_back(model.frames[f].Of(Angle::LFootProgressAngles) + Vec3(0, 0, 360));
    }
    const Solution solution =
        Solve(WalkingCapture(walk, {UpAxis::z, "", {hip, knee, progress}, {}}));
    ASSERT_TRUE(solution.status);
    const ModelComparison& c = solution.gaitModel->comparison;
    ASSERT_NE(c.Find("LFEP"), nullptr);
    EXPECT_NEAR(c.Find("LFEP")->rms, 1.0, 1e-4);  // cm
    EXPECT_EQ(c.Find("LFEP")->frames, 49u);
    ASSERT_NE(c.Find("RKneeAngles"), nullptr);
    EXPECT_LT(c.Find("RKneeAngles")->rms, 1e-3);
    EXPECT_LT(c.Find("LFootProgressAngles")->rms, 1e-3);
    EXPECT_EQ(c.Find("RFEP"), nullptr);
    EXPECT_NE(solution.report.find("LFEP"), std::string::npos);
    EXPECT_EQ(AngleDifference(179.0, -179.0), -2.0);
    EXPECT_EQ(AngleDifference(-170.0, 170.0), 20.0);
}

TEST(CgmMethod, ParametersGivenByNameWinAndABadOneIsRefused) {
    const MarkerTrial walk = WalkingCgmTrial(StandingFullBodyCgmSubject(), 20);
    const Capture capture = WalkingCapture(walk);
    ReconstructionSettings settings;
    settings.gaitModel.subjectParameters = {"LKneeWidth=110", "LKneeWidth=120"};
    const Solution solution = Solve(capture, settings);
    ASSERT_TRUE(solution.status);
    const Parameter& width = solution.gaitModel->parameters.Of(Side::left).kneeWidth;
    EXPECT_EQ(width.value, 120.0);
    EXPECT_EQ(width.source, ParameterSource::override);
    settings.gaitModel.subjectParameters = {"LKneeWidht=110"};
    const Solution refused = Solve(capture, settings);
    EXPECT_FALSE(refused.status);
    EXPECT_NE(refused.status.Message().find("LKneeWidht"), std::string::npos);
    EXPECT_FALSE(refused.HasMotion());
}

TEST(CgmMethod, AStaticTrialGivesTheOffsetsTheFileLacks) {
    auto subject = StandingFullBodyCgmSubject();
    // The right heel off to the side, so that the right foot's rotation offset is not zero.
    subject.markers.Set(Marker::RHEE, subject.markers.At(Marker::RHEE) + Vec3(0, 25, 0));
    MarkerTrial standing;
    standing.frames.assign(40, subject.markers);
    const StaticOffsets expected = CalibrateStatic(standing, subject.parameters);
    ASSERT_TRUE(expected.plantarFlexion[1] && expected.rotation[1]);
    ReconstructionSettings settings;
    settings.gaitModel.staticTrial = std::make_shared<const Capture>(CaptureOfTrial(standing));
    settings.gaitModel.staticTrialName = "standing.c3d";
    const MarkerTrial walk = WalkingCgmTrial(subject, 20);
    // The file gives the left foot's plantar flexion offset, not the rest.
    TrialCapture how;
    Capture capture = WalkingCapture(walk, how);
    capture.subjectParameters.push_back({"LStaticPlantFlex", 0.25, "", "PROCESSING"});
    const Solution solution = Solve(capture, settings);
    ASSERT_TRUE(solution.status) << solution.status.Message();
    const SubjectParameters& p = solution.gaitModel->parameters;
    EXPECT_EQ(p.Of(Side::left).staticPlantarFlexion.value, 0.25);
    EXPECT_EQ(p.Of(Side::left).staticPlantarFlexion.source, ParameterSource::file);
    EXPECT_NEAR(p.Of(Side::right).staticPlantarFlexion.value, *expected.plantarFlexion[1], 1e-6);
    EXPECT_NEAR(p.Of(Side::right).staticRotationOffset.value, *expected.rotation[1], 1e-6);
    EXPECT_EQ(p.Of(Side::right).staticRotationOffset.source, ParameterSource::staticTrial);
    const std::vector<std::string>& told = solution.gaitModel->staticTrial;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "standing.c3d, 40 frames");
    EXPECT_NE(
        std::find_if(told.begin(), told.end(),
                     [](const std::string& l) { return l.starts_with("LStaticPlantFlex kept"); }),
        told.end());
}

// Every stored pose finite and every kept output a number, or a refusal that says why.
void ExpectFiniteOrRefused(const Solution& solution) {
    if (!solution.status) {
        EXPECT_FALSE(solution.status.Message().empty());
        return;
    }
    const CMotionData& motion = *solution.motion;
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        const Vector3& root = motion.rootPositions[f];
        ASSERT_TRUE(std::isfinite(root.x) && std::isfinite(root.y) && std::isfinite(root.z)) << f;
        for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
            const Quaternion& q = motion.Rotation(f, j);
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                        std::isfinite(q.w))
                << f << " " << j;
        }
    }
    for (const ModelFrame& frame : solution.gaitModel->frames) {
        for (std::size_t p = 0; p < kPointCount; ++p) {
            ASSERT_TRUE(!frame.pointSolved[p] || frame.points[p].allFinite());
        }
        for (std::size_t a = 0; a < kAngleCount; ++a) {
            ASSERT_TRUE(!frame.angleSolved[a] || frame.angles[a].allFinite());
        }
    }
}

TEST(CgmMethod, HostileMarkersAndParametersLeaveEveryPoseFinite) {
    const auto subject = StandingFullBodyCgmSubject();
    const MarkerTrial walk = WalkingCgmTrial(subject, 20);
    MarkerTrial onePoint = walk;
    MarkerTrial huge = walk;
    for (std::size_t f = 0; f < walk.frames.size(); ++f) {
        for (std::size_t k = 0; k < cgm::kMarkerCount; ++k) {
            if (walk.frames[f].seen[k]) {
                onePoint.frames[f].position[k] = Vec3(100, 200, 300);
                huge.frames[f].position[k] *= 1e30;
            }
        }
    }
    const struct Case {
        const char* name;
        const MarkerTrial* trial;
        std::vector<std::string> parameters;
    } cases[] = {
        {"every marker at one point", &onePoint, {}},
        {"markers beyond any room", &huge, {}},
        {"a leg longer than the numbers hold", &walk, {"LLegLength=1e300", "RLegLength=1e300"}},
        {"a negative knee width", &walk, {"LKneeWidth=-500"}},
        {"a turn of a trillion degrees", &walk, {"LTibialTorsion=1e12", "HeadOffset=1e20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReconstructionSettings settings;
        settings.gaitModel.subjectParameters = c.parameters;
        ExpectFiniteOrRefused(Solve(WalkingCapture(*c.trial), settings));
    }
}

TEST(CgmMethod, ACancelledSolveKeepsNoMotion) {
    const MarkerTrial walk = WalkingCgmTrial(StandingFullBodyCgmSubject(), 2000);
    const Capture capture = WalkingCapture(walk);
    // On one thread, which tells the progress after every block of frames.
    ReconstructionSettings settings;
    settings.threads = 1;
    Progress progress([](double fraction) { return fraction < 0.3; }, {});
    const Solution solution =
        GaitModelMethod().Solve(capture, Mapping(capture), settings, progress);
    EXPECT_TRUE(solution.status);
    EXPECT_FALSE(solution.HasMotion());
}

}  // namespace
}  // namespace kinovo
