// The joint-angle table: its header, one row per frame (or per frame of a range), the time at the
// motion's own rate, the same characters printf gives for a long motion written on every core,
// empty fields for the angles of joints a solution left unsolved, and a file that is written
// whole or not at all.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/figure_builder.h"
#include "core/io/angles_csv.h"
#include "tests/support/seeded_random.h"

namespace kinovo {
namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ',')) {
        cells.push_back(cell);
    }
    return cells;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

// Four frames at 50 frames a second; the right knee bends 30 degrees at frame 2.
CMotionData KneeMotion() {
    CMotionData motion;
    motion.Allocate(4, kJointCount);
    motion.frameRate = 50.0;
    motion.Rotation(2, kRightLowLeg) = QuaternionRotationMatrix(MatrixRotationX(-kPi / 6));
    return motion;
}

TEST(AnglesCsvTest, HeaderNamesEveryAngleWithItsUnit) {
    const std::vector<std::string> header = Split(Lines(AnglesCsvHeader())[0]);
    ASSERT_EQ(header.size(), 2 + kAngleChannelCount);
    EXPECT_EQ(header[0], "frame");
    EXPECT_EQ(header[1], "time");
    EXPECT_EQ(header[2], "pelvis_tilt_deg");
    EXPECT_EQ(header[2 + kRightKneeFlexion], "right_knee_flexion_deg");
    EXPECT_EQ(header.back(), "left_elbow_flexion_deg");
}

TEST(AnglesCsvTest, OneRowPerFrameOfTheRange) {
    const JointAngleCurves curves = ComputeJointAngleCurves(KneeMotion()).Value();
    struct Case {
        std::uint32_t first, end;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {0, 4, {"0", "1", "2", "3"}},
        {2, 3, {"2"}},
        {1, 100, {"1", "2", "3"}},  // clamped to the motion
        {3, 3, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Lines(FormatAnglesCsv(curves, c.first, c.end));
        ASSERT_EQ(lines.size(), 1 + c.frames.size()) << c.first << ":" << c.end;
        for (std::size_t r = 0; r < c.frames.size(); ++r) {
            const std::vector<std::string> row = Split(lines[1 + r]);
            ASSERT_EQ(row.size(), 2 + kAngleChannelCount);
            EXPECT_EQ(row[0], c.frames[r]);
            EXPECT_DOUBLE_EQ(std::stod(row[1]), std::stod(row[0]) / 50.0);
            EXPECT_EQ(row[2 + kRightKneeFlexion], row[0] == "2" ? "30.000" : "0.000");
        }
    }
}

// In a frame solved in part, an angle is empty where its joint or the joint's parent is unsolved
// (the left leg from the thigh down, the right forearm); a frame solved at no joint holds a
// whole earlier pose and keeps its angles, as does a frame solved whole.
TEST(AnglesCsvTest, AnglesOfUnsolvedJointsAreEmptyInFramesSolvedInPart) {
    const JointAngleCurves curves = ComputeJointAngleCurves(KneeMotion()).Value();
    SolvedMask mask;
    for (std::size_t j : {kLeftUpLeg, kLeftLowLeg, kLeftFoot, kLeftFootSite, kRightLowArm,
                          kRightHand, kRightHandSite}) {
        mask.SetJoint(2, j, false, 4, kJointCount);
    }
    for (std::size_t j = 0; j < kJointCount; ++j) {
        mask.SetJoint(3, j, false, 4, kJointCount);
    }
    const std::vector<std::string> lines = Lines(FormatAnglesCsv(curves, 0, 4, &mask));
    ASSERT_EQ(lines.size(), 5u);
    // A trailing empty field is not a cell to getline: the row is read with its commas.
    const auto cell = [&lines](std::size_t frame, AngleChannel channel) {
        std::vector<std::string> row = Split(lines[1 + frame] + ",end");
        EXPECT_EQ(row.size(), 3 + kAngleChannelCount);
        return row[2 + channel];
    };
    for (const AngleChannel empty :
         {kLeftHipFlexion, kLeftHipInternalRotation, kLeftKneeFlexion, kLeftAnkleDorsiflexion,
          kLeftAnkleInternalRotation, kRightElbowFlexion}) {
        EXPECT_EQ(cell(2, empty), "") << AngleChannelName(empty);
        EXPECT_EQ(cell(1, empty), "0.000") << AngleChannelName(empty);
        EXPECT_EQ(cell(3, empty), "0.000") << AngleChannelName(empty);
    }
    for (const AngleChannel kept : {kPelvisTilt, kTrunkFlexion, kRightHipFlexion, kRightKneeFlexion,
                                    kRightShoulderAbduction, kLeftElbowFlexion}) {
        EXPECT_NE(cell(2, kept), "") << AngleChannelName(kept);
    }
    EXPECT_EQ(cell(2, kRightKneeFlexion), "30.000");
    // Without a mask, or with one that solves every joint, every angle is written.
    EXPECT_EQ(FormatAnglesCsv(curves, 0, 4, nullptr), FormatAnglesCsv(curves, 0, 4));
    const SolvedMask whole;
    EXPECT_EQ(FormatAnglesCsv(curves, 0, 4, &whole), FormatAnglesCsv(curves, 0, 4));
}

// A motion of `frames` frames whose joints all turn at random, about every axis.
CMotionData RandomMotion(std::uint32_t frames, double frameRate) {
    CMotionData motion;
    motion.Allocate(frames, kJointCount);
    motion.frameRate = frameRate;
    testing::SeededRandom random(frames);
    const auto angle = [&random] { return (random.Below(20001) / 10000.0f - 1.0f) * kPi; };
    for (std::uint32_t f = 0; f < frames; ++f) {
        for (std::uint32_t j = 0; j < kJointCount; ++j) {
            motion.Rotation(f, j) = QuaternionRotationMatrix(
                MatrixRotationX(angle()) * MatrixRotationY(angle()) * MatrixRotationZ(angle()));
        }
    }
    return motion;
}

// The rows as printf writes them, from each frame's own angles.
std::string PrintedRows(const CMotionData& motion, std::uint32_t first, std::uint32_t end) {
    std::string text = AnglesCsvHeader();
    char number[64];
    for (std::uint32_t f = first; f < end; ++f) {
        std::snprintf(number, sizeof number, "%u,%.9g", f, f / motion.frameRate);
        text += number;
        for (const double angle : ComputeJointAngles(
                 std::span<const Quaternion>(&motion.Rotation(f, 0), motion.jointCount))) {
            std::snprintf(number, sizeof number, ",%.3f", angle);
            text += std::string_view(number) == ",-0.000" ? ",0.000" : number;
        }
        text += '\n';
    }
    return text;
}

// Ten thousand frames are written in several parts side by side; the table is what one printf
// after another writes, frame rates whose times have many digits included.
TEST(AnglesCsvTest, ALongMotionReadsAsPrintfWritesIt) {
    struct Case {
        double frameRate;
        std::uint32_t first, end;
    };
    for (const Case c : {Case{120.0, 0, 10000}, Case{29.97, 0, 10000}, Case{100.0, 2047, 8193}}) {
        const CMotionData motion = RandomMotion(10000, c.frameRate);
        const JointAngleCurves curves = ComputeJointAngleCurves(motion).Value();
        EXPECT_EQ(FormatAnglesCsv(curves, c.first, c.end), PrintedRows(motion, c.first, c.end))
            << c.frameRate << " " << c.first << ":" << c.end;
    }
}

class AnglesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            std::filesystem::temp_directory_path() /
            ("kinovo_angles_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    std::size_t FilesInDir() const {
        return std::distance(std::filesystem::directory_iterator(m_dir),
                             std::filesystem::directory_iterator());
    }

    std::filesystem::path m_dir;
};

TEST_F(AnglesFileTest, TheWholeTableIsWritten) {
    ASSERT_TRUE(WriteAnglesCsv(Path("angles.csv"), KneeMotion()));
    std::ifstream file(Path("angles.csv"));
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(Lines(text.str()).size(), 5u);
    EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(AnglesFileTest, AFailureLeavesTheTargetAsItWas) {
    { std::ofstream(Path("angles.csv")) << "precious"; }
    const Status empty = WriteAnglesCsv(Path("angles.csv"), CMotionData());
    EXPECT_FALSE(empty);
    EXPECT_NE(empty.Message().find("no motion"), std::string::npos);
    const Status unwritable = WriteAnglesCsv(Path("missing/angles.csv"), KneeMotion());
    EXPECT_FALSE(unwritable);
    EXPECT_NE(unwritable.Message().find("missing/angles.csv"), std::string::npos);
    std::ifstream file(Path("angles.csv"));
    std::string content;
    std::getline(file, content);
    EXPECT_EQ(content, "precious");
    EXPECT_EQ(FilesInDir(), 1u);
}

}  // namespace
}  // namespace kinovo
