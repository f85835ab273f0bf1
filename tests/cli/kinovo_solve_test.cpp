// kinovo-solve as a user runs it: on a take file, with each output, and with the failures that
// must give their exit status and message.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "cli/solve_options.h"
#include "core/figure_builder.h"
#include "core/geometry.h"
#include "core/reconstruction.h"
#include "core/refined/refined_method.h"
#include "tests/support/bvh_reader.h"
#include "tests/support/drifting_capture.h"
#include "tests/support/glb_reader.h"
#include "tests/support/gltf_validator.h"
#include "tests/support/rest_pose_markers.h"
#include "tests/support/run_solve.h"
#include "tests/support/subject_metrics.h"
#include "tests/support/take_text_builder.h"

namespace kinovo {
namespace {

using testing::RunResult;
using testing::RunSolve;

std::string ReadFile(const std::string& path) {
    return testing::ReadWholeFile(path);
}

// A take of a subject standing in its rest pose and drifting sideways, written to a file.
std::string WriteTake(const std::string& name, std::size_t frames, int shortRow = -1) {
    CFigure figure;
    BuildFigure(testing::RoundSubjectMetrics(), figure);
    testing::TakeTextBuilder take;
    for (std::size_t f = 0; f < frames; ++f) {
        figure.root->translation = {0.5f * f, 95, 0};
        take.AddFrame(testing::RestPoseMarkers(figure));
    }
    std::string text = take.Text();
    if (shortRow >= 0) {
        // Drop the last value of that frame record.
        std::size_t end = 0;
        for (int r = 0; r <= shortRow + 1; ++r) {
            end = text.find("\\n", end) + 2;
        }
        const std::size_t cut = text.rfind(' ', end - 4);
        text.erase(cut, end - 3 - cut);
    }
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(KinovoSolve, PrintsTheMeasurementsOnOneLine) {
    const RunResult r = RunSolve(WriteTake("solve_metrics.txt", 50) + " --metrics");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "24.0000 24.0000 20.0000 -17.0000 0.0000 0.0000 27.0000 24.0000 16.0000 -10.5000 "
              "-9.5000 0.0000 38.0000 39.0000 15.0000\n");
}

TEST(KinovoSolve, MeasuresTheShippedSubjectOfTake130) {
    const RunResult r = RunSolve("130 --metrics");
    ASSERT_EQ(r.status, 0) << r.err;
    const double expected[15] = {24.13, 24.13,  19.80, -17.17, 0,     0,     26.92, 24.24,
                                 15.84, -10.55, -9.42, 0.00,   38.18, 38.89, 15.16};
    std::istringstream values(r.out);
    for (double e : expected) {
        double value = 0;
        ASSERT_TRUE(values >> value);
        EXPECT_EQ(std::round(value * 100) / 100 + 0.0, e) << value;  // to two decimals
    }
}

TEST(KinovoSolve, WritesJointPositionsOfTheChosenFrames) {
    const std::string csvPath = ::testing::TempDir() + "solve_joints.csv";
    const RunResult r =
        RunSolve(WriteTake("solve_joints.txt", 50) + " --joints " + csvPath + " --frames 10:12");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream csv(ReadFile(csvPath));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "frame,time,joint,x,y,z");
    int rows = 0;
    while (std::getline(csv, line)) {
        unsigned frame, joint;
        double time;
        float x, y, z;
        ASSERT_EQ(
            std::sscanf(line.c_str(), "%u,%lf,%u,%f,%f,%f", &frame, &time, &joint, &x, &y, &z), 6)
            << line;
        EXPECT_EQ(frame, 10u + rows / 24);
        EXPECT_DOUBLE_EQ(time, frame / 100.0);  // the take's 100 frames per second
        EXPECT_EQ(joint, static_cast<unsigned>(rows % 24));
        if (joint == kHips) {
            // The root follows the drifting subject: 0.5 cm per frame along x, toward -x of the
            // room.
            EXPECT_NEAR(x, 0.5f * frame, 1e-3f);
            EXPECT_NEAR(y, 95.0f, 1e-3f);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 2 * 24);
}

// Joint positions by frame and joint from a --joints file.
std::vector<std::vector<Vector3>> ReadJointsCsv(const std::string& path) {
    std::vector<std::vector<Vector3>> frames;
    std::istringstream csv(ReadFile(path));
    std::string line;
    std::getline(csv, line);
    while (std::getline(csv, line)) {
        unsigned frame, joint;
        double time;
        Vector3 p;
        if (std::sscanf(line.c_str(), "%u,%lf,%u,%f,%f,%f", &frame, &time, &joint, &p.x, &p.y,
                        &p.z) != 6) {
            break;
        }
        frames.resize(frame + 1);
        frames[frame].resize(joint + 1);
        frames[frame][joint] = p;
    }
    return frames;
}

// The angles of the chosen frames, one row each, under the header that names every angle; the
// whole take without --frames.
TEST(KinovoSolve, WritesJointAnglesOfTheChosenFrames) {
    const std::string take = WriteTake("solve_angles.txt", 50);
    const std::string csvPath = ::testing::TempDir() + "solve_angles.csv";
    const struct {
        std::string range;
        std::size_t rows;
        unsigned first;
    } cases[] = {{" --frames 10:13", 3, 10}, {"", 50, 0}};
    for (const auto& c : cases) {
        const RunResult r = RunSolve(take + " --angles " + csvPath + c.range);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out.empty());
        std::istringstream csv(ReadFile(csvPath));
        std::string line;
        std::getline(csv, line);
        EXPECT_TRUE(line.starts_with("frame,time,pelvis_tilt_deg,pelvis_obliquity_deg,")) << line;
        EXPECT_NE(line.find(",right_knee_flexion_deg,"), std::string::npos);
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 29);
        std::size_t rows = 0;
        while (std::getline(csv, line)) {
            unsigned frame = 0;
            double time = 0, tilt = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "%u,%lf,%lf", &frame, &time, &tilt), 3) << line;
            EXPECT_EQ(frame, c.first + rows);
            EXPECT_DOUBLE_EQ(time, frame / 100.0);
            // The subject stands in its rest pose throughout.
            EXPECT_NEAR(tilt, 0.0, 0.01);
            EXPECT_EQ(std::count(line.begin(), line.end(), ','), 29);
            ++rows;
        }
        EXPECT_EQ(rows, c.rows) << c.range;
    }
    std::remove(csvPath.c_str());
}

// The BVH file, read back with its forward kinematics, gives the joint positions the same run
// writes with --joints, mirrored in z, at every frame: for a take file and for a shipped take.
TEST(KinovoSolve, WritesTheMotionAsBvh) {
    const std::string dir = ::testing::TempDir();
    const std::string takes[] = {WriteTake("solve_bvh.txt", 50), "130", "130 --method refined"};
    for (const std::string& take : takes) {
        const std::string bvhPath = dir + "solve_motion.bvh", csvPath = dir + "solve_motion.csv";
        const RunResult r = RunSolve(take + " --bvh " + bvhPath + " --joints " + csvPath);
        if (take.starts_with("130") && r.err.starts_with("Take 130 is not available")) {
            std::printf("kinovo-solve was built without the shipped takes; take 130 skipped\n");
            continue;
        }
        ASSERT_EQ(r.status, 0) << take << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << take;
        testing::BvhFile bvh;
        ASSERT_TRUE(testing::ParseBvh(ReadFile(bvhPath), bvh)) << take;
        const auto joints = ReadJointsCsv(csvPath);
        ASSERT_EQ(bvh.frameCount, joints.size()) << take;
        ASSERT_EQ(bvh.frames.size(), joints.size()) << take;
        ASSERT_EQ(bvh.joints.size(), 24u);
        double worst = 0.0;
        for (std::size_t f = 0; f < joints.size(); ++f) {
            ASSERT_EQ(joints[f].size(), 24u) << f;
            ASSERT_EQ(bvh.frames[f].size(), 60u) << f;
            const auto world = testing::BvhWorldFrames(bvh, f);
            for (std::size_t j = 0; j < 24; ++j) {
                const Vector3 p = joints[f][j];
                worst = std::max(worst, std::hypot(world[j][0][3] - p.x, world[j][1][3] - p.y,
                                                   world[j][2][3] + p.z));
            }
        }
        EXPECT_LT(worst, 0.01) << take;
        std::printf("take %s: %zu frames, largest round-trip distance %.3g cm\n", take.c_str(),
                    joints.size(), worst);
    }
}

// A BVH file that cannot be put in place leaves neither it nor a temporary file behind.
TEST(KinovoSolve, AFailedBvhWriteLeavesNoFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "solve_bvh_fail";
    fs::remove_all(dir);
    fs::create_directories(dir / "taken.bvh");  // a directory where the file should go
    const RunResult r =
        RunSolve(WriteTake("solve_bvh_fail.txt", 45) + " --bvh " + (dir / "taken.bvh").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("Cannot write \"" + (dir / "taken.bvh").string() + "\": "))
        << r.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_directory(dir / "taken.bvh"));
    fs::remove_all(dir);
}

TEST(KinovoSolve, FailuresGiveTheirStatusAndMessage) {
    struct Case {
        std::string arguments;
        int status;
        std::string errorStart;
    } cases[] = {
        {WriteTake("solve_short.txt", 50, 12), 1, "Data lackness is detected at 12-th row!\n"},
        {WriteTake("solve_few.txt", 30), 1, "The take holds only 30 frames"},
        {"/nonexistent/take.txt --metrics", 1,
         "The file \"/nonexistent/take.txt\" does not exist."},
        {"", 2, "kinovo-solve: INPUT is required"},
        {"a.txt --frames 5:2", 2, "kinovo-solve: --frames takes A:B"},
        {"a.txt --joints", 2, "kinovo-solve: --joints needs the file to write"},
        {"a.txt b.txt", 2, "kinovo-solve: several inputs need --out-dir"},
        {"a.txt --up w", 2, "kinovo-solve: --up takes x, y or z: w"},
        {"a.txt --out-dir d --bvh x.bvh", 2, "kinovo-solve: with --out-dir, --bvh takes no file"},
        {"a.txt --angles", 2, "kinovo-solve: --angles needs the file to write"},
        {"a.txt --method fast", 2, "kinovo-solve: --method: fast not in {classic,refined,cgm}"},
        {"a.txt --method classic --low-pass 10", 2,
         "kinovo-solve: --low-pass filters for the refined method"},
        {"a.txt --low-pass 0", 2, "kinovo-solve: --low-pass: Value 0 "},
        {"130 --method refined --low-pass 60 --report", 1,
         "The low-pass cut-off of 60 Hz is refused: at 100 frames per second"},
        {WriteTake("solve_angles_dir.txt", 45) + " --angles /nonexistent/angles.csv", 1,
         "Cannot write \"/nonexistent/angles.csv\": "},
        {WriteTake("solve_bvh_dir.txt", 45) + " --bvh /nonexistent/out.bvh", 1,
         "Cannot write \"/nonexistent/out.bvh\": "},
        {WriteTake("solve_dir.txt", 45) + " --joints /nonexistent/out.csv", 1,
         "Cannot write \"/nonexistent/out.csv\": "},
    };
    for (const Case& c : cases) {
        const RunResult r = RunSolve(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.err.substr(0, c.errorStart.size()), c.errorStart) << c.arguments;
        EXPECT_TRUE(r.out.empty()) << c.arguments;
    }
}

TEST(KinovoSolve, HelpAndVersionSayWhatTheProgramDoes) {
    const RunResult help = RunSolve("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--metrics",
                               "--info",
                               "--joints [OUT]",
                               "--bvh [OUT]",
                               "--gltf [OUT]",
                               "--markers",
                               "--angles",
                               "--frames A:B",
                               "--up x|y|z",
                               "--mapping NAME|FILE",
                               "--subject NAME",
                               "--fill SECONDS",
                               "--method classic|refined",
                               "--report",
                               "--low-pass HZ",
                               "--bvh-units cm|m",
                               "--out-dir DIR",
                               "--jobs N",
                               "-h, --help",
                               "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    // As written by hand: one usage block, the defaults and ranges in words, lines that fit.
    EXPECT_EQ(help.out.rfind("usage: kinovo-solve ", 0), 0u) << help.out;
    EXPECT_EQ(help.out.find("usage:", 1), std::string::npos);
    EXPECT_EQ(help.out.find("Usage:"), std::string::npos);
    for (const char* leftover : {"{", "FLOAT", " in [", "TEXT", "UINT", "REQUIRED", ":POSITIVE"}) {
        EXPECT_EQ(help.out.find(leftover), std::string::npos) << leftover;
    }
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 100u) << line;
    }
    EXPECT_NE(help.out.find("(default 0.25; 0 fills none)"), std::string::npos);
    EXPECT_NE(help.out.find("1 to 1024 (default: one per core)"), std::string::npos);
    const RunResult version = RunSolve("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kinovo-solve " KINOVO_VERSION "\n");
}

// The joint table's rows: (frame, joint) to the position (cm, marker space).
std::map<std::pair<int, int>, std::array<double, 3>> JointRows(const std::string& csv) {
    std::map<std::pair<int, int>, std::array<double, 3>> rows;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        int frame = 0, joint = 0;
        double time = 0, x = 0, y = 0, z = 0;
        if (std::sscanf(line.c_str(), "%d,%lf,%d,%lf,%lf,%lf", &frame, &time, &joint, &x, &y, &z) ==
            6) {
            rows[{frame, joint}] = {x, y, z};
        }
    }
    return rows;
}

TEST(KinovoSolve, WritesBvhInMetresOnRequest) {
    const std::string dir = ::testing::TempDir();
    ASSERT_EQ(RunSolve("130 --bvh " + dir + "solve_cm.bvh").status, 0);
    ASSERT_EQ(RunSolve("130 --bvh " + dir + "solve_m.bvh --bvh-units m").status, 0);
    testing::BvhFile cm, m;
    ASSERT_TRUE(testing::ParseBvh(ReadFile(dir + "solve_cm.bvh"), cm));
    ASSERT_TRUE(testing::ParseBvh(ReadFile(dir + "solve_m.bvh"), m));
    ASSERT_EQ(m.joints.size(), cm.joints.size());
    for (std::size_t j = 0; j < cm.joints.size(); ++j) {
        EXPECT_NEAR(m.joints[j].offset[1], 0.01 * cm.joints[j].offset[1], 1e-6) << j;
    }
    EXPECT_NEAR(m.frames[100][1], 0.01 * cm.frames[100][1], 1e-6);  // the hips' height
    EXPECT_NEAR(m.frames[100][4], cm.frames[100][4], 1e-6);         // an angle stays
    const RunResult wrong = RunSolve("130 --bvh " + dir + "solve_mm.bvh --bvh-units mm");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--bvh-units takes cm or m"), std::string::npos) << wrong.err;
}

// kinovo-solve --gltf on a shipped take and on a capture file with unsolved frames: the file
// passes the Khronos validator, every solved frame's joints stand where --joints puts them
// (within 0.01 cm), and in a build with the viewer the fitted body is bound to the skeleton.
TEST(KinovoSolve, WritesAGltfSceneWhoseJointsAreTheJointTables) {
    const std::string dir = ::testing::TempDir();
    const std::string capture = testing::WriteTestFile(
        "solve_gltf.c3d", testing::DriftingC3d(240, {{"ankle_right", {100, 160}}}));
    for (const std::string& input : {std::string("130"), capture}) {
        SCOPED_TRACE(input);
        const std::string glb = dir + "solve_scene.glb", csv = dir + "solve_scene_joints.csv";
        const RunResult r = RunSolve(input + " --gltf " + glb + " --joints " + csv);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_GLTF_VALID(glb);
        const std::optional<testing::GlbFile> file = testing::ReadGlbFile(glb);
        ASSERT_TRUE(file.has_value());
        const testing::GlbAnimation animation(*file);
        const double rate = input == "130" ? 100.0 : 120.0;
        const auto rows = JointRows(ReadFile(csv));
        std::size_t compared = 0;
        for (const auto& [key, p] : rows) {
            if (key.first % 7 != 0) {
                continue;
            }
            const auto global = testing::GlobalMatrices(*file, animation.PosesAt(key.first / rate));
            const Eigen::Vector3d expected(0.01 * p[0], 0.01 * p[1], -0.01 * p[2]);
            EXPECT_LE((testing::NodePosition(global, key.second) - expected).norm(), 1e-4)
                << "frame " << key.first << " joint " << key.second;
            ++compared;
        }
        EXPECT_GT(compared, 24u * 20u);
#ifdef KINOVO_SOLVE_WRITES_BODY
        ASSERT_TRUE(file->json.contains("meshes"));
        EXPECT_TRUE(file->json["meshes"][0]["primitives"][0]["attributes"].contains("JOINTS_0"));
#else
        EXPECT_FALSE(file->json.contains("meshes"));
#endif
    }
}

TEST(SolveOptions, TellsTakeIdsFromFilesAndSingleInputsFromBatches) {
    const auto id = ParseSolveOptions({"130", "--metrics", "--up", "Y", "--fill", "0.1"});
    ASSERT_TRUE(id) << id.Message();
    ASSERT_EQ(id.Value().takes.size(), 1u);
    EXPECT_EQ(id.Value().takes[0].takeId, 130);
    EXPECT_TRUE(id.Value().printMetrics);
    EXPECT_EQ(id.Value().load.capture.upAxis, UpAxis::y);
    EXPECT_EQ(id.Value().load.fillSeconds, 0.1);
    EXPECT_FALSE(id.Value().IsBatch());

    const auto file = ParseSolveOptions({"takes/130.txt", "--frames", "0:10", "--bvh", "out.bvh"});
    ASSERT_TRUE(file) << file.Message();
    EXPECT_FALSE(file.Value().takes[0].takeId);
    EXPECT_EQ(file.Value().takes[0].path, "takes/130.txt");
    EXPECT_EQ(file.Value().frames->end, 10u);
    EXPECT_EQ(file.Value().Output("--bvh").path, "out.bvh");
    EXPECT_FALSE(file.Value().Output("--joints").wanted);

    const auto batch = ParseSolveOptions(
        {"a.c3d", "b.trc", "131", "--out-dir", "out", "--bvh", "--joints", "--jobs", "3"});
    ASSERT_TRUE(batch) << batch.Message();
    EXPECT_TRUE(batch.Value().IsBatch());
    EXPECT_EQ(batch.Value().inputs.size(), 3u);
    EXPECT_TRUE(batch.Value().Output("--bvh").wanted);
    EXPECT_TRUE(batch.Value().Output("--bvh").path.empty());
    EXPECT_EQ(batch.Value().jobs, 3u);

    const auto refined = ParseSolveOptions({"130", "--method", "refined", "--low-pass", "8"});
    ASSERT_TRUE(refined) << refined.Message();
    EXPECT_EQ(refined.Value().load.method, &RefinedMethod());
    EXPECT_TRUE(refined.Value().load.settings.lowPass.enabled);
    EXPECT_EQ(refined.Value().load.settings.lowPass.cutoffHz, 8.0);
    EXPECT_FALSE(refined.Value().printReport);
    // Without --method the marker set decides; without --low-pass nothing is filtered.
    EXPECT_EQ(id.Value().load.method, nullptr);
    EXPECT_FALSE(id.Value().load.settings.lowPass.enabled);
    const auto classic = ParseSolveOptions({"130", "--method", "classic", "--report"});
    ASSERT_TRUE(classic) << classic.Message();
    EXPECT_EQ(classic.Value().load.method, &ClassicMethod());
    EXPECT_TRUE(classic.Value().printReport);

    EXPECT_FALSE(ParseSolveOptions({"99999999999999"}));
    EXPECT_FALSE(ParseSolveOptions({"130", "--frames", "-1:3"}));
    EXPECT_FALSE(ParseSolveOptions({"130", "--jobs", "0", "--out-dir", "x"}));
}

TEST(KinovoSolve, TheRefinedMethodReportsHowWellItsSkeletonMetTheCentres) {
    const RunResult refined = RunSolve("130 --method refined --report --info");
    if (refined.err.starts_with("Take 130 is not available")) {
        GTEST_SKIP() << "kinovo-solve was built without the shipped takes";
    }
    ASSERT_EQ(refined.status, 0) << refined.err;
    EXPECT_NE(refined.out.find("Method: refined\n"), std::string::npos) << refined.out;
    for (const char* joint :
         {"left hip", "right hip", "left knee", "right knee", "left ankle", "right ankle",
          "left shoulder", "right shoulder", "left elbow", "right elbow", "left wrist",
          "right wrist", "left thigh", "right forearm"}) {
        EXPECT_NE(refined.out.find(joint), std::string::npos) << joint;
    }
    // The classic method estimates no centres: it says so, and still succeeds.
    const RunResult classic = RunSolve("130 --report");
    ASSERT_EQ(classic.status, 0) << classic.err;
    EXPECT_EQ(classic.out, "No residual report: the classic method estimates no joint centres.\n");
}

// A capture file with a marker lost for half a second and a marker of the racket.
std::string WriteCapture(const std::string& name) {
    return testing::WriteTestFile(name, testing::DriftingC3d(240, {{"ankle_right", {100, 160}}}));
}

TEST(KinovoSolve, ACaptureFileGivesItsMarkersItsInfoAndItsUnsolvedFramesEmpty) {
    const std::string input = WriteCapture("solve_capture.c3d");
    const std::string dir = ::testing::TempDir();
    const RunResult r = RunSolve(input + " --info --markers " + dir + "solve_markers.csv" +
                                 " --joints " + dir + "solve_capture_joints.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line :
         {"Format: C3D\n", "Rate: 120 frames per second\n", "Frames: 240\n", "Markers: 33\n",
          "Up axis: z\n", "Mapping: kinovo (chosen by the labels)\n", "Frames unsolved: 60\n",
          // The ankle's half second is longer than the gaps bridged: BVH holds its frames.
          "Unsolved frames in BVH: 0 interpolated, 60 held\n"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
    }
    std::istringstream markers(ReadFile(dir + "solve_markers.csv"));
    std::string line;
    std::getline(markers, line);
    // Gap filling is on: a last column says which samples were filled (none: the ankle's gap is
    // too long to fill).
    EXPECT_EQ(line, "frame,marker,x,y,z,filled");
    std::size_t rows = 0, empty = 0;
    while (std::getline(markers, line)) {
        ++rows;
        empty += line.ends_with(",,,,0") ? 1 : 0;
    }
    EXPECT_EQ(rows, 240u * 33u);
    EXPECT_EQ(empty, 60u);  // the ankle's gap
    std::istringstream joints(ReadFile(dir + "solve_capture_joints.csv"));
    std::size_t unsolved = 0;
    while (std::getline(joints, line)) {
        unsolved += line.ends_with(",,,") ? 1 : 0;
    }
    EXPECT_EQ(unsolved, 60u * 24u);
}

TEST(KinovoSolve, AMarkerSetThatCannotBeSolvedSaysWhyButGivesItsMarkers) {
    testing::C3dWriter writer;
    writer.labels = {"LFHD", "RFHD"};
    writer.frames = 20;
    const std::string input = testing::WriteTestFile("solve_head.c3d", writer.Bytes());
    const RunResult bvh = RunSolve(input + " --bvh " + ::testing::TempDir() + "solve_head.bvh");
    EXPECT_EQ(bvh.status, 1);
    // Said in the file's own labels.
    EXPECT_TRUE(bvh.err.starts_with(
        "The take cannot be solved: its marker set does not cover the pelvis (needs LASI"))
        << bvh.err;
    const RunResult markers =
        RunSolve(input + " --markers " + ::testing::TempDir() + "solve_head.csv");
    EXPECT_EQ(markers.status, 0) << markers.err;
}

// A recording of two people: a batch writes each subject's motion under its name, one input
// writes the first, and --subject chooses one.
TEST(KinovoSolve, EverySubjectOfARecordingGetsItsOwnFilesInABatch) {
    const std::string input = testing::WriteTestFile("solve_two.c3d", testing::TwoSubjectC3d(60));
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "solve_two_out";
    fs::remove_all(dir);
    const RunResult batch = RunSolve(input + " --out-dir " + dir.string() + " --joints --markers");
    ASSERT_EQ(batch.status, 0) << batch.err;
    for (const char* file :
         {"solve_two_Ann_joints.csv", "solve_two_Bob_joints.csv", "solve_two_markers.csv"}) {
        EXPECT_TRUE(fs::exists(dir / file)) << file;
    }
    EXPECT_FALSE(fs::exists(dir / "solve_two_joints.csv"));
    const RunResult bob = RunSolve(input + " --subject Bob --info");
    ASSERT_EQ(bob.status, 0) << bob.err;
    EXPECT_EQ(bob.out.find("Subjects:"), std::string::npos) << bob.out;
    const RunResult nobody = RunSolve(input + " --subject Carl --info");
    EXPECT_EQ(nobody.status, 1);
    EXPECT_NE(nobody.err.find("its subjects are Ann, Bob"), std::string::npos) << nobody.err;

    // A subject's name is the file's text: one that would climb out of the batch's folder is
    // written inside it.
    const std::string hostile = testing::WriteTestFile(
        "solve_two_hostile.c3d", testing::TwoSubjectC3d(60, "Ann", "../../Eve"));
    const RunResult climbed = RunSolve(hostile + " --out-dir " + dir.string() + " --joints");
    ASSERT_EQ(climbed.status, 0) << climbed.err;
    EXPECT_TRUE(fs::exists(dir / "solve_two_hostile_.._.._Eve_joints.csv"));
    EXPECT_FALSE(fs::exists(dir.parent_path().parent_path() / "Eve_joints.csv"));
}

TEST(KinovoSolve, ABatchWritesEveryGoodInputAndSaysWhichFailed) {
    namespace fs = std::filesystem;
    const fs::path out =
        fs::path(::testing::TempDir()) / ("solve_batch_" + std::to_string(getpid()));
    fs::remove_all(out);
    const std::string capture = WriteCapture("solve_batch.c3d");
    const std::string take = WriteTake("solve_batch.txt", 45);
    const RunResult r = RunSolve(capture + " " + take + " 131 /nonexistent/gone.trc --out-dir " +
                                 out.string() + " --bvh --joints --angles --jobs 2");
    EXPECT_EQ(r.status, 1);  // one input failed
    // The capture and the take share a name: their extensions tell them apart.
    for (const char* file :
         {"solve_batch_c3d.bvh", "solve_batch_c3d_joints.csv", "solve_batch_c3d_angles.csv",
          "solve_batch_txt.bvh", "take_131.bvh", "take_131_joints.csv"}) {
        EXPECT_TRUE(fs::is_regular_file(out / file)) << file;
    }
    EXPECT_FALSE(fs::exists(out / "gone.bvh"));
    EXPECT_NE(r.err.find("4 of 4 inputs done, 1 failed"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("input"), std::string::npos);
    EXPECT_NE(r.out.find("/nonexistent/gone.trc"), std::string::npos);
    EXPECT_NE(r.out.find("failed  The file \"/nonexistent/gone.trc\" does not exist."),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2064  classic   ok"), std::string::npos) << r.out;
    fs::remove_all(out);
}

}  // namespace
}  // namespace kinovo
