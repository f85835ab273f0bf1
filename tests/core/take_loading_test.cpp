// Loading a take from any file: a take text exactly as the marker table always read it, a capture
// file mapped onto Kinovo's names with its gaps filled or its frames held, a marker set that
// cannot be solved opened with its markers only, and the real recordings of other laboratories
// (those without joint centres solved by the refined method).
#include "core/take_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <tuple>

#include "core/figure_builder.h"
#include "core/io/position_csv.h"
#include "core/io/take_texts.h"
#include "core/reconstruction.h"
#include "tests/support/c3d_writer.h"
#include "tests/support/drifting_capture.h"
#include "tests/support/drifting_take.h"
#include "tests/support/rest_pose_markers.h"
#include "tests/support/subject_metrics.h"
#include "tests/support/take_text_builder.h"

namespace kinovo {
namespace {

namespace fs = std::filesystem;

TEST(LoadTake, ATakeTextGivesTheMotionTheMarkerTableAlwaysGave) {
    const std::string text = testing::DriftingTakeText(60);
    RegisterTakeText(9301, text);
    const Result<LoadedTake> loaded = LoadTake(TakeSource::BuiltIn(9301));
    ASSERT_TRUE(loaded) << loaded.Message();
    const LoadedTake& take = loaded.Value();
    CMatrix table;
    CFigure figure;
    CMotionData motion;
    ReconstructMotion(9301, figure, motion, table);
    ASSERT_TRUE(take.HasMotion());
    // The roles read through the take's view are the marker table's, to the last bit.
    CMatrix roles;
    ASSERT_TRUE(BuildMarkerTable(roles, take.mapping.markers));
    EXPECT_TRUE(gsl_matrix_equal(roles.data, table.data));
    const CMotionData& solved = *take.solution.motion;
    ASSERT_EQ(solved.rotations.size(), motion.rotations.size());
    EXPECT_EQ(std::memcmp(solved.rotations.data(), motion.rotations.data(),
                          motion.rotations.size() * sizeof(Quaternion)),
              0);
    EXPECT_EQ(take.summary.mapping, "kinovo");
    EXPECT_EQ(take.summary.method, "classic");
    EXPECT_EQ(take.roles.MarkerCount(), static_cast<std::size_t>(kMarkerCount));
    // One capture: the roles are points of it, not a copy.
    EXPECT_EQ(take.roles.Points(), &take.capture->points);
    UnregisterTakeText(9301);

    const Result<LoadedTake> missing = LoadTake(TakeSource::BuiltIn(9302));
    EXPECT_EQ(missing.Message(), "Take 9302 is not available.");
}

// A take text's markers are read once: the roles and the other markers are views of the one
// capture, and the markers table lists every marker as the file has them.
TEST(LoadTake, ATakeTextsRolesAndOtherMarkersAreViewsOfOneCapture) {
    std::vector<std::string> names;
    for (int k = 0; k < kMarkerCount; ++k) {
        names.emplace_back(MarkerName(static_cast<MarkerId>(k)));
    }
    names.insert(names.begin() + 5, "extra_a");
    names.emplace_back("extra_b");
    testing::TakeTextBuilder builder(names);
    CFigure figure;
    BuildFigure(testing::RoundSubjectMetrics(), figure);
    for (int f = 0; f < 60; ++f) {
        figure.root->translation = {static_cast<float>(f), 95, 0};
        builder.AddFrame(testing::RestPoseMarkers(figure));
    }
    const std::string text = builder.Text();  // registered by view: it must outlive the load
    RegisterTakeText(9303, text);
    const Result<LoadedTake> loaded = LoadTake(TakeSource::BuiltIn(9303));
    UnregisterTakeText(9303);
    ASSERT_TRUE(loaded) << loaded.Message();
    const LoadedTake& take = loaded.Value();
    EXPECT_EQ(take.capture->points.MarkerCount(), names.size());
    EXPECT_EQ(take.summary.markers, names.size());
    ASSERT_EQ(take.others.Names(), (std::vector<std::string>{"extra_a", "extra_b"}));
    EXPECT_EQ(take.others.SourcePoint(0), std::optional<std::size_t>(kMarkerCount));
    const std::string csv = FormatMarkersCsv(take.capture->points, 7, 9);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 2 * static_cast<long>(names.size()));
    EXPECT_NE(csv.find("8,extra_b,"), std::string::npos);
    EXPECT_TRUE(take.HasMotion());
}

TEST(LoadTake, ACaptureFileIsMappedFilledAndPlaysAtItsOwnRate) {
    // hand_left lost for 20 frames (a sixth of a second: filled), ankle_right for 60 (half a
    // second: those frames hold the last solved pose).
    const std::string path = testing::WriteTestFile(
        "load_take_drift.c3d",
        testing::DriftingC3d(240, {{"hand_left", {50, 70}}, {"ankle_right", {100, 160}}}));
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path));
    ASSERT_TRUE(loaded) << loaded.Message();
    const LoadedTake& take = loaded.Value();
    EXPECT_EQ(take.summary.capture.format, "C3D");
    EXPECT_EQ(take.summary.mapping, "kinovo");
    EXPECT_TRUE(take.summary.mappingChosen);
    EXPECT_TRUE(take.summary.missingRoles.empty());
    EXPECT_EQ(take.summary.filledSamples, 20u);
    EXPECT_EQ(take.summary.unsolvedFrames, 60u);
    ASSERT_TRUE(take.HasMotion());
    const CMotionData& motion = *take.solution.motion;
    EXPECT_EQ(motion.frameRate, 120.0);
    EXPECT_FALSE(take.solution.solved.IsFrameSolved(100));
    EXPECT_TRUE(take.solution.solved.IsFrameSolved(99));
    EXPECT_EQ(motion.rootPositions[130].x, motion.rootPositions[99].x);
    // The filled samples are marked so in the capture.
    const std::size_t hand = *take.capture->points.FindMarker("hand_left");
    EXPECT_TRUE(take.capture->points.IsFilled(60, hand));
    EXPECT_FALSE(take.capture->points.IsFilled(40, hand));
    // The markers table says so too: the samples as the file has them, the filled ones marked.
    const std::string csv = FormatMarkersCsv(take.capture->points, 60, 61, true);
    EXPECT_TRUE(csv.starts_with("frame,marker,x,y,z,filled\n"));
    EXPECT_NE(csv.find("\n60,hand_left,"), std::string::npos);
    const std::size_t row = csv.find("\n60,hand_left,");
    EXPECT_EQ(csv.substr(csv.find('\n', row + 1) - 2, 2), ",1");
    const std::size_t other = csv.find("\n60,hand_right,");
    EXPECT_EQ(csv.substr(csv.find('\n', other + 1) - 2, 2), ",0");
    EXPECT_EQ(FormatMarkersCsv(take.capture->points, 60, 61).find("filled"), std::string::npos);
    // The racket is a marker beside the roles; every role is drawn from the mapped markers.
    ASSERT_EQ(take.others.MarkerCount(), 1u);
    EXPECT_EQ(take.others.Name(0), "stick_out");
    EXPECT_EQ(take.roles.MarkerCount(), static_cast<std::size_t>(kMarkerCount));
    EXPECT_NE(DescribeTake(take.summary).find("Frames unsolved: 60"), std::string::npos);

    TakeLoadOptions shorter;
    shorter.fillSeconds = 0.1;  // 12 frames: the hand's gap stays too
    const Result<LoadedTake> unfilled = LoadTake(TakeSource::File(path), shorter);
    ASSERT_TRUE(unfilled);
    EXPECT_EQ(unfilled.Value().summary.filledSamples, 0u);
    EXPECT_EQ(unfilled.Value().summary.unsolvedFrames, 80u);
}

TEST(LoadTake, AMarkerSetWithoutEveryRoleOpensWithItsMarkersOnly) {
    testing::C3dWriter writer;
    writer.labels = {"Derrick:LFHD", "Derrick:RFHD", "Derrick:LASI", "Derrick:RASI"};
    writer.frames = 50;
    const std::string path = testing::WriteTestFile("load_take_head.c3d", writer.Bytes());
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path));
    ASSERT_TRUE(loaded) << loaded.Message();
    const LoadedTake& take = loaded.Value();
    EXPECT_FALSE(take.HasMotion());
    EXPECT_FALSE(take.summary.missingRoles.empty());
    EXPECT_EQ(take.FrameCount(), 50u);
    EXPECT_EQ(take.others.MarkerCount(), 4u);  // every marker is drawn
    EXPECT_NE(DescribeTake(take.summary).find("Missing roles: root"), std::string::npos);
    EXPECT_NE(DescribeTake(take.summary).find("Method: none: markers only"), std::string::npos);

    EXPECT_NE(DescribeTake(take.summary).find("Frames unsolved: 50 (no frame solved)"),
              std::string::npos);

    // A mapping that puts every role on one label gives a body of no size: refused, no motion
    // kept, every frame unsolved.
    std::string onePoint;
    for (int k = 0; k < kMarkerCount; ++k) {
        onePoint += std::string(MarkerName(static_cast<MarkerId>(k))) + " = Derrick:LASI\n";
    }
    const std::string mappingPath = ::testing::TempDir() + "load_take_one_point.map";
    std::ofstream(mappingPath) << onePoint;
    TakeLoadOptions collapsed;
    collapsed.mapping = mappingPath;
    const Result<LoadedTake> sizeless = LoadTake(TakeSource::File(path), collapsed);
    ASSERT_TRUE(sizeless) << sizeless.Message();
    EXPECT_FALSE(sizeless.Value().HasMotion());
    const std::string described = DescribeTake(sizeless.Value().summary);
    EXPECT_NE(described.find("Method: none: The body cannot be measured: at frame 40 its markers "
                             "all lie at one point."),
              std::string::npos)
        << described;
    EXPECT_NE(described.find("Frames unsolved: 50 (no frame solved)"), std::string::npos);

    TakeLoadOptions unknown;
    unknown.mapping = "no-such-mapping";
    EXPECT_EQ(LoadTake(TakeSource::File(path), unknown).Message(),
              "\"no-such-mapping\" is neither a built-in mapping nor a mapping file.");
    EXPECT_FALSE(LoadTake(TakeSource::File(::testing::TempDir() + "nothing_here.c3d")));
}

// A recording of two people: each subject is recognised and solved on its own, the first followed;
// one can be asked for by name, and a name the file does not have is refused with its subjects.
TEST(LoadTake, EverySubjectOfARecordingIsSolvedOnItsOwn) {
    const std::string path = testing::WriteTestFile("two_subjects.c3d", testing::TwoSubjectC3d(60));
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path));
    ASSERT_TRUE(loaded) << loaded.Message();
    const LoadedTake& take = loaded.Value();
    EXPECT_EQ(take.subject, "Ann");
    ASSERT_EQ(take.otherBodies.size(), 1u);
    const LoadedBody& bob = take.otherBodies[0];
    EXPECT_EQ(bob.subject, "Bob");
    ASSERT_TRUE(take.HasMotion());
    ASSERT_TRUE(bob.solution.HasMotion());
    // The same subject two metres along the room's X: marker space's x, 200 cm the other way.
    for (std::uint32_t f : {0u, 59u}) {
        const float ann = take.solution.motion->rootPositions[f].x;
        const float other = bob.solution.motion->rootPositions[f].x;
        EXPECT_NEAR(ann - other, 200.0f, 1e-3f) << f;
    }
    EXPECT_EQ(bob.roles.MarkerCount(), static_cast<std::size_t>(kMarkerCount));
    EXPECT_EQ(take.others.MarkerCount(), 0u);  // every marker is a role of one of them
    EXPECT_NE(DescribeTake(take.summary).find("Subjects: Ann, Bob"), std::string::npos);

    TakeLoadOptions onlyBob;
    onlyBob.subject = "Bob";
    const Result<LoadedTake> asked = LoadTake(TakeSource::File(path), onlyBob);
    ASSERT_TRUE(asked) << asked.Message();
    EXPECT_EQ(asked.Value().subject, "Bob");
    EXPECT_TRUE(asked.Value().otherBodies.empty());
    EXPECT_EQ(asked.Value().solution.motion->rootPositions[0].x,
              bob.solution.motion->rootPositions[0].x);

    TakeLoadOptions nobody;
    nobody.subject = "Carl";
    EXPECT_EQ(LoadTake(TakeSource::File(path), nobody).Message(),
              "The file has no subject \"Carl\"; its subjects are Ann, Bob.");
}

// The real recordings of other laboratories, where they are at hand.
class RealTakes : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(KINOVO_REALDATA_DIR)) {
            GTEST_SKIP() << "the real recordings are not here (" << KINOVO_REALDATA_DIR << ")";
        }
    }
    static std::string Path(const char* name) {
        return (fs::path(KINOVO_REALDATA_DIR) / name).string();
    }
};

// Sum of squares and count, over the solved frames, of the distance from a joint to a marker of
// the file.
struct SquaredDistances {
    double sum = 0.0;
    std::size_t count = 0;
};

SquaredDistances Distances(const LoadedTake& take, std::size_t joint, const char* label) {
    CFigure figure;
    BuildFigure(take.solution.body, figure);
    const MarkerData& points = take.capture->points;
    const std::size_t marker = *points.FindMarker(label);
    const CMotionData& motion = *take.solution.motion;
    SquaredDistances d;
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        if (!take.solution.solved.IsFrameSolved(f) || !points.IsValid(f, marker)) {
            continue;
        }
        ApplyMotionFrame(figure, motion, f);
        const Vector3 j = figure.GetJointPosition(joint);
        const Point3d m = points.Point(f, marker);
        const double dx = j.x - m.x, dy = j.y - m.y, dz = j.z - m.z;
        d.sum += dx * dx + dy * dy + dz * dz;
        ++d.count;
    }
    return d;
}

// RMS distance of a joint group (left and right) from the model's centres, over solved frames.
double GroupRms(const LoadedTake& take, std::size_t left, const char* leftLabel, std::size_t right,
                const char* rightLabel) {
    const SquaredDistances l = Distances(take, left, leftLabel);
    const SquaredDistances r = Distances(take, right, rightLabel);
    return std::sqrt((l.sum + r.sum) / static_cast<double>(l.count + r.count));
}

TEST_F(RealTakes, ThePlugInGaitFileSolvesOntoItsModelsJointCentres) {
    // The classic method, asked for: by default the gait model solves a Plug-in Gait set.
    TakeLoadOptions classic;
    classic.method = &ClassicMethod();
    const Result<LoadedTake> loaded =
        LoadTake(TakeSource::File(Path("vicon_plugingait_flatfoot.c3d")), classic);
    ASSERT_TRUE(loaded) << loaded.Message();
    const LoadedTake& take = loaded.Value();
    EXPECT_EQ(take.summary.mapping, "plug-in-gait");
    ASSERT_TRUE(take.HasMotion());
    EXPECT_EQ(take.solution.motion->frameRate, 100.0);
    EXPECT_EQ(take.summary.unsolvedFrames, 30u);  // the head marker is lost for the first 30
    // The joints the method puts on a marker: the hands on the wrist centres, the feet on the
    // ankle centres, and the hips where the pelvis carries them. The left ankle falls short where
    // the left leg is longer than the right one the skeleton is measured from.
    struct Group {
        const char* name;
        std::size_t left;
        const char* leftLabel;
        std::size_t right;
        const char* rightLabel;
        double limit;  // cm RMS; 0: only stated
    } groups[] = {
        {"wrists", kLeftHand, "LRAO", kRightHand, "RRAO", 1.0},
        {"ankles", kLeftFoot, "LTIO", kRightFoot, "RTIO", 1.0},
        {"hips", kLeftUpLeg, "LFEP", kRightUpLeg, "RFEP", 2.0},
        {"knees", kLeftLowLeg, "LFEO", kRightLowLeg, "RFEO", 0.0},
        {"elbows", kLeftLowArm, "LHUO", kRightLowArm, "RHUO", 0.0},
        {"shoulders", kLeftUpArm, "LCLO", kRightUpArm, "RCLO", 0.0},
    };
    for (const Group& g : groups) {
        const double rms = GroupRms(take, g.left, g.leftLabel, g.right, g.rightLabel);
        std::printf("classic on the Plug-in Gait file: %-9s %.2f cm RMS\n", g.name, rms);
        if (g.limit > 0.0) {
            EXPECT_LT(rms, g.limit) << g.name;
        }
    }
}

TEST_F(RealTakes, SetsWithoutJointCentresAreSolvedByTheRefinedMethod) {
    struct Case {
        const char* file;
        const char* mapping;
        double rate;
        std::size_t frames;
    } cases[] = {{"hdm05_dg_06-03_03_120.c3d", "vicon-full-body", 120.0, 202},
                 {"rehazenter_2014001_c1_01.c3d", "isb", 100.0, 387}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Result<LoadedTake> loaded = LoadTake(TakeSource::File(Path(c.file)));
        ASSERT_TRUE(loaded) << loaded.Message();
        const LoadedTake& take = loaded.Value();
        EXPECT_EQ(take.summary.frameRate, c.rate);
        EXPECT_EQ(take.summary.frames, c.frames);
        EXPECT_EQ(take.summary.mapping, c.mapping);
        EXPECT_EQ(take.summary.method, "refined");
        EXPECT_FALSE(take.summary.methodReason.IsEmpty());
        EXPECT_NE(DescribeTake(take.summary)
                      .find("Method: refined (chosen: the marker set has no joint centres)"),
                  std::string::npos);
        // Roles the mapping leaves empty (both sets lack the head's) kept nothing from being
        // solved: the description does not list them as if they had.
        EXPECT_FALSE(take.summary.missingRoles.empty());
        EXPECT_EQ(DescribeTake(take.summary).find("Missing roles"), std::string::npos);
        ASSERT_TRUE(take.HasMotion());
        EXPECT_EQ(take.solution.motion->frameRate, c.rate);
        EXPECT_NE(take.solution.report.find("of " + std::to_string(c.frames) + " frames solved"),
                  std::string::npos);
        EXPECT_GT(take.others.MarkerCount(), 0u);
    }
}

TEST_F(RealTakes, ARefinedSolveCancelledMidwayIsACancelledLoad) {
    TakeLoadOptions cancelled;
    bool solving = false;
    // Reading ends at half; the refined method's own steps come after.
    cancelled.progress = [&solving](double fraction) {
        solving = solving || fraction > 0.5;
        return fraction <= 0.6;
    };
    const Result<LoadedTake> loaded =
        LoadTake(TakeSource::File(Path("rehazenter_2014001_c1_01.c3d")), cancelled);
    EXPECT_TRUE(solving);
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(IsCancelledLoad(loaded.GetStatus())) << loaded.Message();
}

TEST_F(RealTakes, TheClassicMethodAskedForIsTheOneThatRuns) {
    TakeLoadOptions classic;
    classic.method = &ClassicMethod();
    const Result<LoadedTake> loaded =
        LoadTake(TakeSource::File(Path("hdm05_dg_06-03_03_120.c3d")), classic);
    ASSERT_TRUE(loaded) << loaded.Message();
    // The set gives no hip centres, which the classic method cannot do without.
    EXPECT_TRUE(loaded.Value().summary.methodReason.IsEmpty());
    EXPECT_FALSE(loaded.Value().summary.missingRoles.empty());
    EXPECT_FALSE(loaded.Value().HasMotion());
    EXPECT_TRUE(loaded.Value().solution.report.empty());
}

}  // namespace
}  // namespace kinovo
