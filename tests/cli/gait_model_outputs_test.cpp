// kinovo-solve on Plug-in Gait files, run as a user runs it: the gait model is chosen, --gait-model
// writes its table (the model's centres in the file's own coordinates, an unsolved value empty),
// and is refused with the reason for a take another method solved; --subject-parameter overrides
// one parameter and is refused as a usage error for a name the model does not read; --static
// calibrates the offsets the file lacks from a static trial and says so in --info; a batch names
// its table after the input. The files are written here: a subject walking and standing, whose
// centres are known by construction.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/c3d_writer.h"
#include "tests/support/cgm_subject.h"

namespace kinovo {
namespace {

using testing::C3dWriter;

struct SolveRun {
    int status = -1;
    std::string out;
};

std::string Temp(const std::string& name) {
    return ::testing::TempDir() + name;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

SolveRun Solve(const std::string& arguments) {
    // Each test's own file: ctest runs the tests side by side.
    const std::string output =
        Temp(std::string("gait_model_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    const std::string command =
        std::string(KINOVO_SOLVE_PATH) + " " + arguments + " >" + output + " 2>&1";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(output)};
}

std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::stringstream text(ReadText(path));
    for (std::string line; std::getline(text, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma - start));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        rows.push_back(fields);
    }
    return rows;
}

// The subject's trial as Nexus would write it (millimetres, Z up) with its parameters in
// PROCESSING; without parameters when asked.
std::string WriteTrial(const std::string& name, const cgm::MarkerTrial& trial,
                       bool withParameters = true) {
    std::vector<cgm::Marker> markers;
    for (std::size_t m = 0; m < cgm::kMarkerCount; ++m) {
        if (trial.frames.front().seen[m]) {
            markers.push_back(static_cast<cgm::Marker>(m));
        }
    }
    C3dWriter writer;
    for (const cgm::Marker m : markers) {
        writer.labels.emplace_back(cgm::MarkerName(m));
    }
    writer.frames = trial.frames.size();
    writer.sample = [&](std::size_t f, std::size_t k) {
        const cgm::MarkerFrame& frame = trial.frames[f];
        if (!frame.Has(markers[k])) {
            return testing::C3dSample{0, 0, 0, -1};
        }
        const cgm::Vec3& p = frame.At(markers[k]);
        return testing::C3dSample{p.x(), p.y(), p.z(), 1.0};
    };
    if (withParameters) {
        for (const auto& [parameter, value] :
             std::vector<std::pair<const char*, double>>{{"InterAsisDistance", 220},
                                                         {"MarkerDiameter", 14},
                                                         {"LLegLength", 860},
                                                         {"RLegLength", 860},
                                                         {"LKneeWidth", 100},
                                                         {"RKneeWidth", 100},
                                                         {"LAnkleWidth", 70},
                                                         {"RAnkleWidth", 70}}) {
            writer.AddFloats("PROCESSING", parameter, {value});
        }
    }
    const std::string path = Temp(name);
    const std::vector<std::byte> bytes = writer.Bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

const testing::CgmSubject& Subject() {
    static const testing::CgmSubject subject = testing::StandingCgmSubject();
    return subject;
}

std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

TEST(GaitModelOutputs, TheTableHoldsTheModelsCentresInTheFilesCoordinates) {
    cgm::MarkerTrial walk = testing::WalkingCgmTrial(Subject(), 30);
    // Lost for the last ten frames: a gap at the end stays open.
    for (std::size_t f = 20; f < 30; ++f) {
        walk.frames[f].seen.reset(static_cast<std::size_t>(cgm::Marker::LTOE));
    }
    const std::string file = WriteTrial("gait_model_walk.c3d", walk);
    const std::string table = Temp("gait_model_walk.csv");
    const SolveRun run = Solve(file + " --info --gait-model " + table);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Method: cgm (chosen: the marker set is Plug-in Gait)"),
              std::string::npos)
        << run.out;
    const auto rows = ReadCsv(table);
    ASSERT_EQ(rows.size(), 31u);
    const std::vector<std::string>& header = rows[0];
    ASSERT_EQ(header.size(), 131u);
    // Frame 0: the walk stands at the start, turned only by its sway about Y.
    const cgm::Vec3 knee = cgm::RotationY(0.05) * Subject().knee[1];
    const std::size_t c = Column(header, "RFEO.x");
    ASSERT_LT(c, header.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(std::stod(rows[1][c + i]), knee[i], 1e-3) << i;
    }
    EXPECT_EQ(rows[26][0], "25");
    EXPECT_EQ(rows[26][Column(header, "LAnkleAngles.x")], "");
    EXPECT_EQ(rows[26][Column(header, "LFOO.z")], "");
    EXPECT_NE(rows[26][Column(header, "RAnkleAngles.x")], "");
    EXPECT_NE(rows[20][Column(header, "LFOO.z")], "");
    EXPECT_EQ(rows[1][Column(header, "LShoulderAngles.x")], "");  // no upper body in the file
}

TEST(GaitModelOutputs, TheTableIsRefusedWithTheReasonForAnotherMethod) {
    // The real Plug-in Gait walk, which the classic method solves on the model centres it holds.
    const std::string file = std::string(KINOVO_REALDATA_DIR) + "/vicon_plugingait_flatfoot.c3d";
    if (!std::filesystem::exists(file)) {
        GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR << ").";
    }
    const std::string table = Temp("gait_model_classic.csv");
    std::filesystem::remove(table);
    const SolveRun run = Solve(file + " --method classic --gait-model " + table);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.out.find("--gait-model writes the Conventional Gait Model's outputs: the take was "
                     "solved by the classic method"),
        std::string::npos)
        << run.out;
    EXPECT_FALSE(std::filesystem::exists(table));
}

TEST(GaitModelOutputs, SubjectParametersAreOverriddenOrRefusedByName) {
    const std::string file =
        WriteTrial("gait_model_override.c3d", testing::WalkingCgmTrial(Subject(), 10));
    const SolveRun given = Solve(file +
                                 " --info --subject-parameter LKneeWidth=120 "
                                 "--subject-parameter RAnkleWidth=60.5");
    ASSERT_EQ(given.status, 0) << given.out;
    EXPECT_NE(given.out.find("Subject parameters: 6 from the file, 2 given on the command line"),
              std::string::npos)
        << given.out;
    const struct Case {
        const char* argument;
        const char* says;
    } cases[] = {
        {"--subject-parameter KneeWidht=1", "The model has no subject parameter named KneeWidht."},
        {"--subject-parameter LKneeWidth=wide",
         "The value of LKneeWidth, \"wide\", is not a number."},
        {"--subject-parameter LKneeWidth", "is not of the form NAME=VALUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const SolveRun refused = Solve(file + " " + c.argument);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.out.find(c.says), std::string::npos) << refused.out;
    }
}

TEST(GaitModelOutputs, AStaticTrialGivesTheOffsetsAndSaysSo) {
    testing::CgmSubject standing = Subject();
    standing.markers.Set(cgm::Marker::RHEE,
                         standing.markers.At(cgm::Marker::RHEE) + cgm::Vec3(0, 25, 0));
    cgm::MarkerTrial still;
    still.frames.assign(40, standing.markers);
    const std::string staticFile = WriteTrial("gait_model_static.c3d", still, false);
    const std::string file =
        WriteTrial("gait_model_dynamic.c3d", testing::WalkingCgmTrial(Subject(), 10));
    const SolveRun run = Solve(file + " --info --static " + staticFile);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Static trial: " + staticFile + ", 40 frames"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Static trial: RStaticRotOff -"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("rad, from the static trial (40 frames)"), std::string::npos);
    const SolveRun missing = Solve(file + " --static " + Temp("no_such_static.c3d"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(
        missing.out.find("The static trial \"" + Temp("no_such_static.c3d") + "\" cannot be used"),
        std::string::npos)
        << missing.out;
}

TEST(GaitModelOutputs, ABatchNamesTheTableAfterItsInput) {
    const std::string file =
        WriteTrial("gait_model_batch.c3d", testing::WalkingCgmTrial(Subject(), 10), false);
    const std::string folder = Temp("gait_model_batch");
    std::filesystem::remove_all(folder);
    const SolveRun run = Solve(file + " --out-dir " + folder + " --gait-model");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(ReadCsv(folder + "/gait_model_batch_gait_model.csv").size(), 11u);
}

}  // namespace
}  // namespace kinovo
