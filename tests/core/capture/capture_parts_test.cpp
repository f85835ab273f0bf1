// The parts of a capture that readers share: subjects found by label prefix, the parameter table
// looked up in any case, views that read points as they are stored, and the solved mask a
// solution carries per frame and joint.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/capture/capture_subjects.h"
#include "core/capture/marker_view.h"
#include "core/capture/parameter_table.h"
#include "core/solved_mask.h"

namespace kinovo {
namespace {

TEST(CaptureSubjects, AreTheLabelPrefixesInTheOrderTheirFirstPointComes) {
    const std::vector<std::string> labels = {"LASI",     "Ann:LASI", "Bob:RASI",
                                             "Ann:RASI", "A:B:LKNE", "RKNE"};
    const std::vector<CaptureSubject> subjects = FindSubjects(labels);
    ASSERT_EQ(subjects.size(), 4u);
    EXPECT_EQ(subjects[0].name, "");
    EXPECT_EQ(subjects[0].points, (std::vector<std::size_t>{0, 5}));
    EXPECT_EQ(subjects[1].name, "Ann");
    EXPECT_EQ(subjects[1].points, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(subjects[3].name, "A:B");  // everything before the last colon
    EXPECT_EQ(WithoutSubject("A:B:LKNE"), "LKNE");
    EXPECT_EQ(WithoutSubject("RKNE"), "RKNE");
    EXPECT_TRUE(FindSubjects({}).empty());
}

TEST(ParameterTable, FindsEntriesInAnyCaseAndGivesNumbersAndStrings) {
    ParameterTable table;
    table.entries.push_back({"POINT", "RATE", "the rate", false, {}, {100.0}, {}});
    table.entries.push_back({"Subjects", "Names", "", true, {4, 2}, {}, {"Ann", "Bob"}});
    table.entries.push_back({"POINT", "rate", "", false, {}, {50.0}, {}});
    EXPECT_EQ(table.Number("point", "Rate"), 100.0);  // the first of that name
    EXPECT_EQ(table.Number("POINT", "RATE", 1), std::nullopt);
    EXPECT_EQ(table.Number("SUBJECTS", "NAMES"), std::nullopt);  // characters, not a number
    EXPECT_EQ(table.Strings("SUBJECTS", "NAMES"), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(table.Strings("POINT", "RATE").empty());
    EXPECT_EQ(table.Find("ANALOG", "USED"), nullptr);
}

// Three points over two frames; the second was not recorded at frame 1; the third is a model's
// output, which no view of the markers reads.
MarkerData ThreePoints() {
    MarkerData data = MarkerData::Allocate({"a", "b", "angles"}, 2, 100.0, 10.0).Value();
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t k = 0; k < 3; ++k) {
            data.Set(f, k, {1.5 * k - 0.25, 90.0 + f, -3.0 * k}, !(f == 1 && k == 1));
        }
    }
    data.SetKind(2, PointKind::modelOutput);
    return data;
}

TEST(MarkerView, ReadsThePositionsAsTheyAreStoredAndNamesThem) {
    const MarkerData data = ThreePoints();
    const MarkerView every(data);
    ASSERT_EQ(every.Names(), (std::vector<std::string>{"a", "b"}));
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t k = 0; k < 2; ++k) {
            Point3d p;
            EXPECT_EQ(every.Read(f, k, p), data.IsValid(f, k));
            const Point3d q = data.Point(f, k);
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.y, q.y);
            EXPECT_EQ(p.z, q.z);
            EXPECT_EQ(every.SourcePoint(k), k);
        }
    }
    const std::vector<std::size_t> second = {1};
    const MarkerView subset = MarkerView::Subset(data, second);
    EXPECT_EQ(subset.Names(), std::vector<std::string>{"b"});
    EXPECT_FALSE(subset.IsValid(1, 0));
    EXPECT_EQ(subset.FindMarker("b"), 0u);
    EXPECT_EQ(subset.FindMarker("a"), std::nullopt);
}

TEST(MarkerView, AMarkerIsFilledWhereAPointItSumsWasFilled) {
    MarkerData data = ThreePoints();
    data.SetValid(1, 1, true);
    data.MarkFilled(1, 1);
    const MarkerView sum(data, {ViewMarker{"mid", {{0, 0.5}, {1, 0.5}}}});
    EXPECT_TRUE(sum.IsValid(1, 0));
    EXPECT_TRUE(sum.IsFilled(1, 0));
    EXPECT_FALSE(sum.IsFilled(0, 0));
    EXPECT_TRUE(data.IsValid(1, 1));
    EXPECT_EQ(data.MissingSampleCount(), 0u);  // a model output's flags are not counted
}

TEST(SolvedMask, KeepsWholeFramesAndJointsOfFramesSolvedInPart) {
    EXPECT_TRUE(SolvedMask().IsComplete());
    EXPECT_TRUE(SolvedMask::FromFrames(std::vector<std::uint8_t>{1, 1, 1}).IsComplete());
    SolvedMask mask = SolvedMask::FromFrames(std::vector<std::uint8_t>{1, 0, 1, 0});
    EXPECT_EQ(mask.UnsolvedFrameCount(), 2u);
    EXPECT_FALSE(mask.IsSolved(1, 5));
    EXPECT_TRUE(mask.IsSolved(2, 5));
    // The right leg solved at frame 1, the left knee lost at frame 2.
    mask.SetJoint(1, 5, true, 4, 24);
    mask.SetJoint(2, 9, false, 4, 24);
    EXPECT_TRUE(mask.IsSolved(1, 5));
    EXPECT_FALSE(mask.IsSolved(1, 4));
    EXPECT_FALSE(mask.IsSolved(2, 9));
    EXPECT_TRUE(mask.IsSolved(2, 8));
    EXPECT_FALSE(mask.IsFrameSolved(2));
    EXPECT_TRUE(mask.IsFrameSolved(0));
    EXPECT_EQ(mask.UnsolvedFrameCount(), 3u);
    EXPECT_EQ(SolvedMask::NoneOf(3).UnsolvedFrameCount(), 3u);
}

}  // namespace
}  // namespace kinovo
