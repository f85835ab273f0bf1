// The one marker-data type: samples kept in the file's unit and read in centimetres, validity per
// sample, names looked up first-wins, and sizes refused before memory is asked for.
#include "core/marker_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/io/take_text_reader.h"
#include "core/marker_table.h"
#include "tests/support/take_text_builder.h"

namespace kinovo {
namespace {

TEST(MarkerData, KeepsSamplesInTheFilesUnitAndGivesCentimetres) {
    Result<MarkerData> data = MarkerData::Allocate({"LASI", "RASI", "LASI"}, 4, 120.0, 10.0);
    ASSERT_TRUE(data);
    MarkerData& markers = data.Value();
    EXPECT_EQ(markers.FrameCount(), 4u);
    EXPECT_EQ(markers.MarkerCount(), 3u);
    EXPECT_EQ(markers.FrameRate(), 120.0);
    EXPECT_EQ(markers.MissingSampleCount(), 12u);  // nothing recorded yet
    EXPECT_EQ(markers.FindMarker("LASI"), 0u);     // a repeated name: the first wins
    EXPECT_FALSE(markers.FindMarker("lasi"));

    markers.Set(2, 1, {1.25, -3.5, 100.0});
    const Point3d p = markers.Point(2, 1);
    EXPECT_DOUBLE_EQ(p.x, 1.25);
    EXPECT_DOUBLE_EQ(p.y, -3.5);
    EXPECT_DOUBLE_EQ(p.z, 100.0);
    EXPECT_FLOAT_EQ(markers.FrameSamples(2)[1].x, 12.5f);  // kept in millimetres
    EXPECT_TRUE(markers.IsValid(2, 1));
    markers.SetValid(2, 1, false);
    EXPECT_FALSE(markers.IsValid(2, 1));
    EXPECT_EQ(markers.MissingSampleCount(), 12u);
}

TEST(MarkerData, SizesBeyondMemoryAreRefusedWithAMessage) {
    const std::size_t frames = std::numeric_limits<std::size_t>::max() / 2;
    const Result<MarkerData> data = MarkerData::Allocate({"a", "b", "c"}, frames, 100.0);
    ASSERT_FALSE(data);
    EXPECT_EQ(data.Message(), "The marker data is too large to load.");
}

TEST(MarkerData, ATakeTextGivesItsRolesAtOneHundredFramesASecond) {
    testing::TakeTextBuilder take;
    for (int f = 0; f < 41; ++f) {
        take.AddFrame({{MarkerId::head, {1.5f, 170.25f, -3.0f + f}}});
    }
    const TakeTextReading reading = ReadTakeText(take.Text());
    ASSERT_TRUE(reading.result);
    const MarkerData& data = reading.data;
    EXPECT_EQ(data.FrameRate(), 100.0);
    EXPECT_EQ(data.FrameCount(), 41u);
    ASSERT_EQ(data.MarkerCount(), static_cast<std::size_t>(kMarkerCount));
    EXPECT_EQ(data.Name(3), "head");
    EXPECT_EQ(data.MissingSampleCount(), 0u);
    // The marker table built from it holds the same points, to the last bit.
    CMatrix table;
    ASSERT_TRUE(BuildMarkerTable(table, data));
    EXPECT_EQ(table.frameRate, 100.0);
    for (std::size_t f : {0u, 40u}) {
        const Point3d p = data.Point(f, 3);
        EXPECT_EQ(gsl_matrix_get(table.data, f, 9), p.x);
        EXPECT_EQ(gsl_matrix_get(table.data, f, 10), p.z);
        EXPECT_EQ(gsl_matrix_get(table.data, f, 11), p.y);
        EXPECT_NEAR(p.z, -3.0 + f, 1e-5);
    }
}

TEST(MarkerData, ATakeTextGivesEveryMarkerOnceWhenAllAreAskedFor) {
    // wrist_right_in three times in a row, as one shipped take lists it, and a marker of the
    // racket whose value cannot be read in one frame.
    std::vector<std::string> names;
    for (int k = 0; k < kMarkerCount; ++k) {
        names.emplace_back(MarkerName(static_cast<MarkerId>(k)));
    }
    names.insert(names.end(), {"wrist_right_in", "wrist_right_in", "stick_in", "waist_center"});
    testing::TakeTextBuilder take(names);
    for (int f = 0; f < 41; ++f) {
        std::vector<double> values(3 * names.size(), 100.0 + f);
        if (f == 7) {
            values[3 * (names.size() - 2)] = std::numeric_limits<double>::infinity();
        }
        take.AddRawFrame(values);
    }
    const TakeTextReading roles = ReadTakeText(take.Text());
    ASSERT_TRUE(roles.result);
    EXPECT_EQ(roles.data.MarkerCount(), static_cast<std::size_t>(kMarkerCount));

    const TakeTextReading all = ReadTakeText(take.Text(), TakeTextMarkers::all);
    ASSERT_TRUE(all.result) << all.result.Message();
    ASSERT_EQ(all.data.MarkerCount(), static_cast<std::size_t>(kMarkerCount) + 2);
    EXPECT_EQ(all.data.Name(kMarkerCount), "stick_in");
    EXPECT_EQ(all.data.Name(kMarkerCount + 1), "waist_center");
    EXPECT_FALSE(all.data.IsValid(7, kMarkerCount));  // only the unreadable sample is missing
    EXPECT_TRUE(all.data.IsValid(8, kMarkerCount));
    EXPECT_EQ(all.data.MissingSampleCount(), 1u);
    EXPECT_NEAR(all.data.Point(8, kMarkerCount + 1).y, 10.8, 1e-5);  // room Z 108 mm is y 10.8 cm
}

}  // namespace
}  // namespace kinovo
