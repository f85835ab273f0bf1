// The refined method on recordings from other laboratories, read through the built-in mappings of
// their marker sets: Plug-in Gait solved from its physical markers alone and measured
// against the joint centres its own model wrote into the file; an ISB-style walk whose segments
// must keep their lengths; and every file solved whole through its mapping, no joint flipping.
// Skipped, with a message, where the recordings are not beside the project.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/figure_builder.h"
#include "core/io/c3d_reader.h"
#include "core/io/file_bytes.h"
#include "core/mapping/built_in_mappings.h"
#include "core/mapping/role_mapping.h"
#include "core/marker_table.h"
#include "core/refined/refined_method.h"
#include "tests/support/motion_turns.h"

namespace kinovo {
namespace {

struct Recording {
    const char* file;
    const char* mapping;
};

constexpr Recording kPlugInGait = {"vicon_plugingait_flatfoot.c3d", "plug-in-gait-markers"};
constexpr Recording kIsbWalk = {"rehazenter_2014001_c1_01.c3d", "isb-full-body"};
constexpr Recording kHdm05 = {"hdm05_dg_06-03_03_120.c3d", "full-body-41"};

class RealRecordingsRefined : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(KINOVO_REALDATA_DIR)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
    }
};

// The recording as read, kept where it is: views of its points point into it.
std::unique_ptr<const Capture> ReadRecording(const char* file) {
    const Result<FileBytes> bytes =
        FileBytes::Read((std::filesystem::path(KINOVO_REALDATA_DIR) / file).string());
    EXPECT_TRUE(bytes) << bytes.Message();
    Result<Capture> capture = ReadC3d(bytes.Value().Bytes());
    EXPECT_TRUE(capture) << capture.Message();
    return std::make_unique<const Capture>(std::move(capture).Value());
}

// The recording's markers under Kinovo's names, through the built-in mapping of its set.
RoleMapping Mapped(const Capture& capture, const char* mapping) {
    const Result<MarkerMapping> found = FindBuiltInMarkerMapping(mapping);
    EXPECT_TRUE(found) << found.Message();
    return ApplyMarkerMapping(found.Value(), capture.points);
}

struct Solution {
    RefinedOutcome outcome;
    CFigure figure;
    CMotionData motion;
};

// The recording solved from its mapped markers: the model outputs of a Plug-in Gait file are not
// in its markers' mapping, so the method never sees them.
std::unique_ptr<Solution> Solve(const Capture& capture, const char* mapping) {
    const RoleMapping mapped = Mapped(capture, mapping);
    auto solution = std::make_unique<Solution>();
    const RefinedInput input{mapped.markers, capture.subjectParameters};
    solution->outcome = ReconstructRefined(input, solution->figure, solution->motion);
    return solution;
}

TEST_F(RealRecordingsRefined, MappingsNameOnlyLabelsTheirFilesHave) {
    for (const Recording& r : {kPlugInGait, kIsbWalk, kHdm05}) {
        SCOPED_TRACE(r.mapping);
        const std::unique_ptr<const Capture> capture = ReadRecording(r.file);
        const RoleMapping mapped = Mapped(*capture, r.mapping);
        EXPECT_TRUE(mapped.missingLabels.empty()) << mapped.missingLabels.front();
        EXPECT_GT(mapped.markers.MarkerCount(), 30u);
    }
}

TEST_F(RealRecordingsRefined, EveryRecordingSolvesEveryFrameThroughItsMapping) {
    for (const Recording& r : {kPlugInGait, kIsbWalk, kHdm05}) {
        SCOPED_TRACE(r.file);
        const std::unique_ptr<const Capture> capture = ReadRecording(r.file);
        const MarkerData& raw = capture->points;
        const std::unique_ptr<Solution> s = Solve(*capture, r.mapping);
        ASSERT_TRUE(s->outcome.status.Succeeded()) << s->outcome.status.Message();
        EXPECT_EQ(s->motion.frameCount, raw.FrameCount());
        EXPECT_EQ(s->outcome.report.solvedFrames, raw.FrameCount());
        EXPECT_EQ(s->motion.frameRate, raw.FrameRate());
        // No joint flips (Plug-in Gait's head, whose markers go missing for 30 frames, sits
        // straight on the neck meanwhile: a turn of a couple of tens of degrees at the gap).
        EXPECT_LT(testing::LargestTurnBetweenFrames(s->motion), 45.0f);
    }
}

// RMS distance (cm) between a skeleton joint and a point the file holds, over the solved frames.
double Rms(Solution& s, const MarkerData& raw, std::size_t joint, const char* label) {
    const std::size_t k = *raw.FindMarker(label);
    double squares = 0.0;
    std::size_t n = 0;
    for (std::uint32_t f = 0; f < s.motion.frameCount; ++f) {
        if (!raw.IsValid(f, k)) {
            continue;
        }
        ApplyMotionFrame(s.figure, s.motion, f);
        const Vector3 p = s.figure.GetJointPosition(joint);
        const Point3d q = raw.Point(f, k);
        squares +=
            (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z);
        ++n;
    }
    return std::sqrt(squares / static_cast<double>(n));
}

TEST_F(RealRecordingsRefined, PlugInGaitFromItsPhysicalMarkersMeetsItsModelsCentres) {
    const std::unique_ptr<const Capture> capture = ReadRecording(kPlugInGait.file);
    const MarkerData& raw = capture->points;
    const std::unique_ptr<Solution> s = Solve(*capture, kPlugInGait.mapping);
    ASSERT_TRUE(s->outcome.status.Succeeded()) << s->outcome.status.Message();
    // Plug-in Gait's hip and shoulder centres are regressions of its own; knees, ankles, elbows
    // and wrists follow the markers and widths the file gives.
    const struct {
        std::size_t joint;
        const char* label;
        double bound;
    } cases[] = {
        {kLeftUpLeg, "LFEP", 2.0},   {kRightUpLeg, "RFEP", 2.0}, {kLeftUpArm, "LCLO", 2.0},
        {kRightUpArm, "RCLO", 2.0},  {kLeftLowLeg, "LFEO", 1.5}, {kRightLowLeg, "RFEO", 1.5},
        {kLeftFoot, "LTIO", 1.5},    {kRightFoot, "RTIO", 1.5},  {kLeftLowArm, "LHUO", 1.5},
        {kRightLowArm, "RHUO", 1.5}, {kLeftHand, "LRAO", 1.5},   {kRightHand, "RRAO", 1.5},
    };
    for (const auto& c : cases) {
        const double rms = Rms(*s, raw, c.joint, c.label);
        std::printf("Plug-in Gait %s: %.2f cm RMS\n", c.label, rms);
        EXPECT_LE(rms, c.bound) << c.label;
    }
}

TEST_F(RealRecordingsRefined, IsbStyleWalkKeepsItsSegmentLengths) {
    const std::unique_ptr<const Capture> capture = ReadRecording(kIsbWalk.file);
    const std::unique_ptr<Solution> s = Solve(*capture, kIsbWalk.mapping);
    ASSERT_TRUE(s->outcome.status.Succeeded()) << s->outcome.status.Message();
    ASSERT_GE(s->outcome.report.segments.size(), 14u);
    for (const SegmentConstancy& segment : s->outcome.report.segments) {
        std::printf("ISB walk %s: %.2f cm, SD %.2f cm\n", segment.segment.c_str(), segment.length,
                    segment.sd);
        EXPECT_LE(segment.sd, 1.0) << segment.segment;
    }
}

}  // namespace
}  // namespace kinovo
