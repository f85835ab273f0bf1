// The gait model's table: its columns under the model's names in the order the laboratories read
// them, one row per frame (or per frame of a range), every value at its place, an unsolved value
// an empty field, and the decimals a coarser length unit needs to keep the same precision.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/io/gait_model_csv.h"

namespace kinovo {
namespace {

using cgm::Angle;
using cgm::Point;

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        cells.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) {
            return cells;
        }
        start = comma + 1;
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Three frames at 50 Hz: every angle and point of frame f is (f + k/10, -k, 1000 + k) for its index
// k; frame 1 lacks the right knee's angles and the head's origin.
cgm::GaitModelResult ThreeFrames(double unitsPerMillimetre = 1.0) {
    cgm::GaitModelResult result;
    result.frameRate = 50.0;
    result.unitsPerMillimetre = unitsPerMillimetre;
    result.frames.resize(3);
    for (std::size_t f = 0; f < 3; ++f) {
        cgm::ModelFrame& frame = result.frames[f];
        for (std::size_t k = 0; k < cgm::kAngleCount; ++k) {
            frame.angles[k] = cgm::Vec3(f + k / 10.0, -double(k), 1000.0 + k);
        }
        for (std::size_t k = 0; k < cgm::kPointCount; ++k) {
            frame.points[k] = cgm::Vec3(f + k / 10.0, -double(k), 1000.0 + k);
        }
        frame.angleSolved.set();
        frame.pointSolved.set();
    }
    result.frames[1].angleSolved.reset(static_cast<std::size_t>(Angle::RKneeAngles));
    result.frames[1].pointSolved.reset(static_cast<std::size_t>(Point::HEDO));
    return result;
}

// The column of a name's first component.
std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name + ".x") -
                                    header.begin());
}

TEST(GaitModelCsv, ColumnsFollowTheModelsNamesLeftBeforeRight) {
    const std::vector<std::string> header = Cells(Lines(GaitModelCsvHeader()).front());
    ASSERT_EQ(header.size(), 2u + 3u * (cgm::kAngleCount + cgm::kPointCount));
    EXPECT_EQ(header[0], "frame");
    EXPECT_EQ(header[1], "time");
    const char* order[] = {
        "LPelvisAngles", "LHipAngles",   "LKneeAngles",   "LAnkleAngles", "LFootProgressAngles",
        "LThoraxAngles", "LSpineAngles", "LNeckAngles",   "LHeadAngles",  "LShoulderAngles",
        "LElbowAngles",  "LWristAngles", "RPelvisAngles", "RWristAngles", "LFEP",
        "LFEO",          "LTIO",         "LFOO",          "LCLO",         "LHUO",
        "LRAO",          "LHNO",         "RFEP",          "RHNO",         "PELO",
        "TRXO",          "HEDO"};
    std::size_t last = 1;
    for (const char* name : order) {
        const std::size_t column = Column(header, name);
        ASSERT_LT(column, header.size()) << name;
        EXPECT_GT(column, last) << name;
        EXPECT_EQ(header[column + 1], std::string(name) + ".y");
        EXPECT_EQ(header[column + 2], std::string(name) + ".z");
        last = column;
    }
}

TEST(GaitModelCsv, EveryValueAtItsPlaceAndAnUnsolvedOneEmpty) {
    const std::vector<std::string> lines = Lines(FormatGaitModelCsv(ThreeFrames()));
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> header = Cells(lines[0]);
    const std::vector<std::string> row = Cells(lines[2]);
    ASSERT_EQ(row.size(), header.size());
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "0.02");
    const std::size_t knee = Column(header, "LKneeAngles");
    const auto k = static_cast<std::size_t>(Angle::LKneeAngles);
    EXPECT_EQ(row[knee], "1.4000");
    EXPECT_EQ(row[knee + 1], "-" + std::to_string(k) + ".0000");
    EXPECT_EQ(row[knee + 2], std::to_string(1000 + k) + ".0000");
    const std::size_t hip = Column(header, "RFEP");
    EXPECT_EQ(row[hip], "1.1000");  // RFEP is point 1
    for (const char* unsolved : {"RKneeAngles", "HEDO"}) {
        const std::size_t c = Column(header, unsolved);
        EXPECT_EQ(row[c] + row[c + 1] + row[c + 2], "") << unsolved;
        EXPECT_FALSE(Cells(lines[1])[c].empty()) << unsolved;
    }
}

TEST(GaitModelCsv, ARangeOfFramesAndTheDecimalsOfTheUnit) {
    const std::vector<std::string> lines = Lines(FormatGaitModelCsv(ThreeFrames(), 2, 10));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with("2,0.04,"));
    // A file in metres keeps a tenth of a micrometre with seven decimals; angles keep four.
    const std::vector<std::string> metres = Lines(FormatGaitModelCsv(ThreeFrames(0.001), 0, 1));
    const std::vector<std::string> header = Cells(metres[0]);
    const std::vector<std::string> row = Cells(metres[1]);
    EXPECT_EQ(row[Column(header, "LFEO")], "0.2000000");
    EXPECT_EQ(row[Column(header, "LHipAngles")], "0.2000");  // angle 2
}

}  // namespace
}  // namespace kinovo
