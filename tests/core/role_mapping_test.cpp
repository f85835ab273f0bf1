// A mapping applied to a capture's points: how labels find the file's markers (subject prefixes,
// duplicates, model outputs that are no markers), the entries' points from known samples read
// through the view, validity carried from every label an entry uses, what the file cannot give, the
// markers drawn beside the roles, and the identity on Kinovo's own takes.
#include "core/mapping/role_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/io/take_text_reader.h"
#include "core/mapping/built_in_mappings.h"
#include "core/mapping/label_matching.h"
#include "core/marker_table.h"
#include "tests/support/capture_markers.h"
#include "tests/support/take_text_builder.h"

namespace kinovo {
namespace {

using testing::CaptureMarkers;
using testing::SetMarker;

struct LabelCase {
    const char* label;
    std::optional<std::size_t> index;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.label;
}

const std::vector<std::string> kFileLabels = {
    "Other:LASI", "LASI",     "Derrick:RASI", "Derrick:LKNE", "Other:LKNE",
    "A:B:C",      "Derrick:", "LFEO",         "LFEO",
};

const LabelCase kLabelCases[] = {
    {"LASI", 1},            // a whole label before one that only ends in it
    {"RASI", 2},            // the part after the colon
    {"LKNE", 3},            // two subjects: the first
    {"Other:LKNE", 4},      // a prefixed label named whole
    {"C", 5},               // after the last colon
    {"B:C", std::nullopt},  // only the part after the last colon counts
    {"LFEO", 7},            // duplicated: the first
    {"lasi", std::nullopt},
    {"Derrick", std::nullopt},
};

class FileLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(FileLabel, IsFoundWholeOrAfterItsLastColon) {
    EXPECT_EQ(FindFileLabel(kFileLabels, GetParam().label), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Labels, FileLabel, ::testing::ValuesIn(kLabelCases));

// Marker k of the file at frame f, in centimetres.
Point3d Known(std::size_t k, std::size_t f) {
    return {10.0 * k + f, 100.0 + 2.0 * k - f, -5.0 * k + 0.5 * f};
}

Point3d Combine(std::initializer_list<std::pair<double, Point3d>> terms) {
    Point3d p;
    for (const auto& [w, q] : terms) {
        p.x += w * q.x;
        p.y += w * q.y;
        p.z += w * q.z;
    }
    return p;
}

MarkerMapping Parse(const char* text) {
    Result<MarkerMapping> mapping = ParseMarkerMapping(text, "lab");
    EXPECT_TRUE(mapping) << mapping.Message();
    return mapping ? std::move(mapping).Value() : MarkerMapping{};
}

TEST(MarkerMappingApplied, GivesEachTargetFromItsLabelsAndValidityFromAllOfThem) {
    const std::vector<std::string> labels = {"S:LASI", "S:RASI", "S:LFEO",
                                             "S:LKNE", "S:HEAD", "*0"};
    MarkerData file = CaptureMarkers(labels, 3, 120.0);
    for (std::size_t f = 0; f < 3; ++f) {
        for (std::size_t k = 0; k < labels.size(); ++k) {
            file.Set(f, k, Known(k, f));
        }
    }
    file.SetValid(1, 3, false);                          // LKNE lost at frame 1
    SetMarker(file, 2, "S:HEAD", {std::nan(""), 0, 0});  // recorded, but not a number

    const MarkerMapping mapping = Parse(
        "root = mid(LASI, RASI)\n"
        "knee_left = LFEO\n"
        "knee_left_in = 2*LFEO - LKNE\n"
        "hip_left = 0.25*LASI + 0.75*RASI\n"
        "hip_right = RFEP  # not in the file\n"
        "head = HEAD\n"
        "neck = \"*0\"\n");
    const RoleMapping mapped = ApplyMarkerMapping(mapping, file);
    const MarkerView& data = mapped.markers;
    EXPECT_EQ(mapped.name, "lab");

    EXPECT_EQ(data.Names(), (std::vector<std::string>{"root", "knee_left", "knee_left_in",
                                                      "hip_left", "head", "neck"}));
    EXPECT_EQ(data.FrameCount(), 3u);
    EXPECT_EQ(data.FrameRate(), 120.0);
    EXPECT_EQ(data.Points(), &file);
    EXPECT_EQ(mapped.missingLabels, std::vector<std::string>{"RFEP"});
    ASSERT_EQ(mapped.missingRoles.size(), 26u);  // the 32 less the six given
    EXPECT_NE(
        std::find(mapped.missingRoles.begin(), mapped.missingRoles.end(), MarkerId::hip_right),
        mapped.missingRoles.end());
    EXPECT_EQ(std::find(mapped.missingRoles.begin(), mapped.missingRoles.end(), MarkerId::root),
              mapped.missingRoles.end());

    for (std::size_t f = 0; f < 3; ++f) {
        const Point3d expected[] = {
            Combine({{0.5, Known(0, f)}, {0.5, Known(1, f)}}),
            Known(2, f),
            Combine({{2.0, Known(2, f)}, {-1.0, Known(3, f)}}),
            Combine({{0.25, Known(0, f)}, {0.75, Known(1, f)}}),
            Known(4, f),
            Known(5, f),
        };
        for (std::size_t k = 0; k < data.MarkerCount(); ++k) {
            const bool lost = (k == 2 && f == 1) || (k == 4 && f == 2);
            EXPECT_EQ(data.IsValid(f, k), !lost) << data.Name(k) << " frame " << f;
            const Point3d p = data.Point(f, k);
            const Point3d want = lost ? Point3d{} : expected[k];
            EXPECT_NEAR(p.x, want.x, 1e-4) << data.Name(k) << " frame " << f;
            EXPECT_NEAR(p.y, want.y, 1e-4) << data.Name(k) << " frame " << f;
            EXPECT_NEAR(p.z, want.z, 1e-4) << data.Name(k) << " frame " << f;
        }
    }
}

TEST(MarkerMappingApplied, APointBeyondSinglePrecisionIsMissingNotInfinite) {
    MarkerData file = CaptureMarkers({"LASI", "RASI"}, 1);
    SetMarker(file, 0, "LASI", {3e36, 0, 0});
    SetMarker(file, 0, "RASI", {0, 0, 0});
    const RoleMapping mapped = ApplyMarkerMapping(Parse("root = 1e6*LASI - 999999*RASI"), file);
    EXPECT_FALSE(mapped.markers.IsValid(0, 0));
    EXPECT_EQ(mapped.markers.Point(0, 0).x, 0.0);
}

// A combination reads as if computed once and stored in the file's unit: rounded to single
// precision there, not left in double precision (a compiler that dropped the rounding would
// change every solved pose of a mapped file).
TEST(MarkerMappingApplied, ACombinationIsRoundedAsAStoredSampleWouldBe) {
    MarkerData file = CaptureMarkers({"A", "B"}, 1);  // kept in millimetres
    SetMarker(file, 0, "A", {156.38466796874999, 91.5, -3.25});
    SetMarker(file, 0, "B", {171.10848388671874, 92.5, -3.5});
    const RoleMapping mapped = ApplyMarkerMapping(Parse("root = mid(A, B)"), file);
    const double sum = 0.5 * file.Point(0, 0).x + 0.5 * file.Point(0, 1).x;
    const double stored = static_cast<float>(sum * 10.0) / 10.0;
    ASSERT_NE(stored, sum);  // the case is one where rounding shows
    EXPECT_EQ(mapped.markers.Point(0, 0).x, stored);
}

// Model outputs (angles written as points) are no markers: a mapping never reads them, and they
// are not drawn beside the roles. A role taken whole from a point is not drawn twice.
TEST(MarkerMappingApplied, ModelOutputsAreNoMarkersAndRolesAreNotDrawnTwice) {
    MarkerData file = CaptureMarkers({"LKneeAngles", "LASI", "RASI", "LKneeAngles2"}, 2);
    file.SetKind(0, PointKind::modelOutput);
    file.SetKind(3, PointKind::modelOutput);
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t k = 0; k < 4; ++k) {
            file.Set(f, k, Known(k, f));
        }
    }
    const RoleMapping mapped =
        ApplyMarkerMapping(Parse("root = LASI\nhip_left = LKneeAngles\n"), file);
    EXPECT_EQ(mapped.markers.Names(), std::vector<std::string>{"root"});
    EXPECT_EQ(mapped.missingLabels, std::vector<std::string>{"LKneeAngles"});
    EXPECT_EQ(mapped.markers.SourcePoint(0), std::optional<std::size_t>(1));
    const MarkerView roles = RoleMarkers(mapped);
    EXPECT_EQ(roles.Names(), std::vector<std::string>{"root"});
    const MarkerView others = MarkersBesideTheRoles(file, mapped);
    EXPECT_EQ(others.Names(), std::vector<std::string>{"RASI"});
    EXPECT_EQ(PositionLabels(file), (std::vector<std::string>{"LASI", "RASI"}));
}

TEST(MarkerMappingApplied, KinovoMappingLeavesATakesTableUnchangedToTheBit) {
    testing::TakeTextBuilder take;
    for (int f = 0; f < 41; ++f) {
        std::map<MarkerId, Vector3> points;
        for (int k = 0; k < kMarkerCount; ++k) {
            points[static_cast<MarkerId>(k)] = {0.1f * k - 3.3f * f, 91.7f + 0.37f * k,
                                                -12.345f * k + 0.01f * f};
        }
        take.AddFrame(points);
    }
    const TakeTextReading reading = ReadTakeText(take.Text());
    ASSERT_TRUE(reading.result);

    const Result<MarkerMapping> kinovo = FindBuiltInMarkerMapping("kinovo");
    ASSERT_TRUE(kinovo);
    const RoleMapping mapped = ApplyMarkerMapping(kinovo.Value(), reading.data);
    EXPECT_TRUE(mapped.missingRoles.empty());
    // The take gives the roles only; the other markers of Kinovo's names are not there.
    EXPECT_EQ(mapped.missingLabels.size(), 58u - kMarkerCount);
    // A take text's own names need no mapping: every role is its point.
    const RoleMapping own = OwnNamesMapping(reading.data);
    EXPECT_TRUE(own.missingRoles.empty());
    EXPECT_EQ(own.name, "kinovo");

    CMatrix direct;
    CMatrix throughMapping;
    CMatrix throughOwn;
    ASSERT_TRUE(BuildMarkerTable(direct, reading.data));
    ASSERT_TRUE(BuildMarkerTable(throughMapping, mapped.markers));
    ASSERT_TRUE(BuildMarkerTable(throughOwn, own.markers));
    EXPECT_TRUE(gsl_matrix_equal(throughOwn.data, direct.data));
    ASSERT_EQ(throughMapping.FrameCount(), direct.FrameCount());
    for (std::size_t f = 0; f < direct.FrameCount(); ++f) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(kMarkerColumns); ++c) {
            ASSERT_EQ(gsl_matrix_get(throughMapping.data, f, c), gsl_matrix_get(direct.data, f, c))
                << "frame " << f << " column " << c;
        }
    }
}

}  // namespace
}  // namespace kinovo
