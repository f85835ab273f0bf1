// kinovo-solve's tables of the analog side, run as a user runs them: --forces (a row per analog
// sample and plate, the centre of pressure empty under --force-threshold), --analog (every
// channel in its units), --events (the file's own, or those its plates show, marked detected) and
// --cycles (every angle over each gait cycle). A small file made here holds one plate with a
// known load; the real flat-foot walk is checked against a computation of its own from the analog
// table, and gives its gait cycles.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/c3d_writer.h"

namespace kinovo {
namespace {

using testing::C3dWriter;

int RunSolve(const std::string& arguments) {
    const std::string command = std::string(KINOVO_SOLVE_PATH) + " " + arguments + " >" +
                                ::testing::TempDir() + "kinetics_out.txt 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        std::string field;
        while (std::getline(in, field, ',')) {
            fields.push_back(field);
        }
        if (!line.empty() && line.back() == ',') {
            fields.emplace_back();
        }
        rows.push_back(fields);
    }
    return rows;
}

std::string Temp(const std::string& name) {
    return ::testing::TempDir() + name;
}

// Twenty frames at 100 Hz, two analog samples a frame, one type-2 plate (corners laid as Vicon
// lays them: x along -X, y along Y, z down) bearing 500 N at (-100, 300) mm from frame 5 to 14,
// and nothing before and after; two extra channels of a known value. With events when asked.
std::string PlateFile(const std::string& name, bool events) {
    C3dWriter writer;
    writer.labels = {"A"};
    writer.frames = 20;
    writer.analogChannels = 8;
    writer.analogSamples = 2;
    writer.analog = [](std::size_t f, std::size_t v) {
        const std::size_t channel = v % 8;
        const bool loaded = f >= 5 && f < 15;
        // In the plate's axes: Fz = -500 (up) at (px, py) from its origin under the surface's
        // middle, which is (-250, 250) in the room with the plate's x along -X; no shear, so
        // the moments are Mx = py Fz and My = -px Fz whatever the depth.
        const double fz = loaded ? -500.0 : 0.0;
        const double px = -150.0;  // room X = -250 - px = -100
        const double py = 50.0;    // room Y = 250 + py = 300
        const double values[8] = {0.0, 0.0, fz, py * fz, -px * fz, 0.0, 1.5, -2.0};
        return values[channel];
    };
    writer.AddFloats("ANALOG", "RATE", {200.0});
    writer.AddStrings("ANALOG", "LABELS",
                      {"Fx1", "Fy1", "Fz1", "Mx1", "My1", "Mz1", "EMG1", "EMG2"});
    writer.AddStrings("ANALOG", "UNITS", {"N", "N", "N", "Nmm", "Nmm", "Nmm", "V", "V"});
    writer.AddIntegers("FORCE_PLATFORM", "USED", {1.0});
    writer.AddIntegers("FORCE_PLATFORM", "TYPE", {2.0});
    writer.AddIntegers("FORCE_PLATFORM", "CHANNEL", {1, 2, 3, 4, 5, 6}, {6, 1});
    writer.AddFloats("FORCE_PLATFORM", "CORNERS", {-500, 500, 0, 0, 500, 0, 0, 0, 0, -500, 0, 0},
                     {3, 4, 1});
    writer.AddFloats("FORCE_PLATFORM", "ORIGIN", {0, 0, -20}, {3, 1});
    if (events) {
        writer.AddIntegers("EVENT", "USED", {2.0});
        writer.AddStrings("EVENT", "CONTEXTS", {"Left", "Left"});
        writer.AddStrings("EVENT", "LABELS", {"Foot Strike", "Foot Off"});
        writer.AddFloats("EVENT", "TIMES", {0.0, 0.05, 0.0, 0.15}, {2, 2});
    }
    const std::string path = Temp(name);
    const std::vector<std::byte> bytes = writer.Bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(KineticsOutputs, ForcesGiveTheLoadInTheRoomAndTheCentreOfPressureOverTheThreshold) {
    const std::string file = PlateFile("kinetics_plate.c3d", true);
    const std::string out = Temp("kinetics_forces.csv");
    ASSERT_EQ(RunSolve(file + " --forces " + out), 0);
    const auto rows = ReadCsv(out);
    ASSERT_EQ(rows.size(), 1u + 40u);  // a row per analog sample of the one plate
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"frame", "sample", "time", "plate", "fx_N", "fy_N", "fz_N",
                                        "cop_x_mm", "cop_y_mm", "cop_z_mm", "tz_Nm"}));
    // Sample 11: frame 5, the first loaded one.
    const auto& loaded = rows[1 + 11];
    EXPECT_EQ(loaded[0], "5");
    EXPECT_EQ(loaded[1], "11");
    EXPECT_EQ(loaded[2], "0.055000");
    EXPECT_EQ(loaded[3], "1");
    EXPECT_NEAR(std::stod(loaded[6]), 500.0, 1e-3);  // up, on the subject
    EXPECT_NEAR(std::stod(loaded[7]), -100.0, 1e-3);
    EXPECT_NEAR(std::stod(loaded[8]), 300.0, 1e-3);
    EXPECT_NEAR(std::stod(loaded[9]), 0.0, 1e-3);
    EXPECT_NEAR(std::stod(loaded[10]), 0.0, 1e-4);
    // Unloaded: forces of zero, no centre of pressure and no free moment.
    const auto& idle = rows[1 + 2];
    EXPECT_EQ(idle[6], "0.0000");
    EXPECT_EQ(idle[7], "");
    EXPECT_EQ(idle[10], "");
    // Over a threshold above the load the centre of pressure is not given either.
    ASSERT_EQ(RunSolve(file + " --forces " + out + " --force-threshold 600"), 0);
    EXPECT_EQ(ReadCsv(out)[1 + 11][7], "");
    EXPECT_NE(RunSolve(file + " --forces " + out + " --force-threshold -1"), 0);
}

TEST(KineticsOutputs, AnalogAndEventsAreWrittenAsTheFileHasThem) {
    const std::string file = PlateFile("kinetics_events.c3d", true);
    const std::string analog = Temp("kinetics_analog.csv");
    const std::string events = Temp("kinetics_events.csv");
    ASSERT_EQ(RunSolve(file + " --analog " + analog + " --events " + events), 0);
    const auto a = ReadCsv(analog);
    ASSERT_EQ(a.size(), 41u);
    EXPECT_EQ(a[0][3], "Fx1_N");
    EXPECT_EQ(a[0][10], "EMG2_V");
    EXPECT_EQ(a[5][9], "1.500000");
    const auto e = ReadCsv(events);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], (std::vector<std::string>{"context", "label", "time", "frame", "source"}));
    EXPECT_EQ(e[1], (std::vector<std::string>{"Left", "Foot Strike", "0.050000", "5", "recorded"}));
    EXPECT_EQ(e[2][4], "recorded");

    // Without events of its own, the plate's strike and foot off are detected.
    const std::string bare = PlateFile("kinetics_bare.c3d", false);
    ASSERT_EQ(RunSolve(bare + " --events " + events), 0);
    const auto d = ReadCsv(events);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[1][1], "Foot Strike");
    EXPECT_EQ(d[1][2], "0.050000");
    EXPECT_EQ(d[1][4], "detected");
    EXPECT_EQ(d[2][1], "Foot Off");
    EXPECT_EQ(d[2][2], "0.150000");

    // A take without plates has no forces to write, and says so.
    EXPECT_EQ(RunSolve("130 --forces " + Temp("kinetics_none.csv")), 1);
    EXPECT_FALSE(std::filesystem::exists(Temp("kinetics_none.csv")));
}

const std::string kWalk = std::string(KINOVO_REALDATA_DIR) + "/vicon_plugingait_flatfoot.c3d";

TEST(KineticsOutputs, TheWalksForcesAgreeWithTheirAnalogChannelsAndItsCyclesAreWritten) {
    if (!std::filesystem::exists(kWalk)) {
        GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR << ").";
    }
    const std::string forces = Temp("walk_forces.csv");
    const std::string analog = Temp("walk_analog.csv");
    const std::string cycles = Temp("walk_cycles.csv");
    ASSERT_EQ(
        RunSolve(kWalk + " --forces " + forces + " --analog " + analog + " --cycles " + cycles), 0);
    const auto f = ReadCsv(forces);
    const auto a = ReadCsv(analog);
    ASSERT_EQ(f.size() - 1, 2 * (a.size() - 1));
    // Plate 1 of the walk: corners from (-500, 498) to (-2, 0) on the floor, x along -X, y along
    // Y, z down; its ORIGIN's depth written as +16.3389 in the old sense, the surface 16.3389
    // above the origin. Channels 1-6 of the analog table are its Fx ... Mz (N, N mm).
    const double cx = -251.0, cy = 249.0, oz = -16.3389;
    std::size_t compared = 0;
    for (std::size_t s = 1; s < a.size(); ++s) {
        const auto& row = f[2 * s - 1];
        ASSERT_EQ(row[3], "1");
        const double fx = std::stod(a[s][3]), fy = std::stod(a[s][4]), fz = std::stod(a[s][5]);
        const double mx = std::stod(a[s][6]), my = std::stod(a[s][7]);
        EXPECT_NEAR(std::stod(row[4]), -fx, 1e-3);
        EXPECT_NEAR(std::stod(row[5]), fy, 1e-3);
        EXPECT_NEAR(std::stod(row[6]), -fz, 1e-3);
        if (std::fabs(fz) <= 20.0) {
            EXPECT_EQ(row[7], "");
            continue;
        }
        const double px = (oz * fx - my) / fz;
        const double py = (mx + oz * fy) / fz;
        EXPECT_NEAR(std::stod(row[7]), cx - px, 0.05) << s;
        EXPECT_NEAR(std::stod(row[8]), cy + py, 0.05) << s;
        ++compared;
    }
    EXPECT_GT(compared, 500u);
    // Two left and three right cycles of 101 percents, every angle a column.
    const auto c = ReadCsv(cycles);
    ASSERT_EQ(c.size(), 1u + 5u * 101u);
    EXPECT_EQ(c[0][0], "side");
    EXPECT_EQ(c[0].size(), 3u + 28u);
    EXPECT_EQ(c[1][0], "left");
    EXPECT_EQ(c[1 + 2 * 101][0], "right");
    EXPECT_EQ(c[1 + 2 * 101][1], "1");
    EXPECT_EQ(c[101][2], "100");
}

}  // namespace
}  // namespace kinovo
