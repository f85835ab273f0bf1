// kinovo-solve under faults: outputs that cannot or must not be written are refused before any
// work, an input that fails changes none of its outputs, a batch never writes two inputs' outputs
// to one name, standard output is checked like any output, and a run ended by SIGTERM leaves no
// temporary behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli/batch_names.h"
#include "tests/support/c3d_writer.h"
#include "tests/support/drifting_capture.h"
#include "tests/support/run_solve.h"

namespace kinovo {
namespace {

namespace fs = std::filesystem;
using testing::RunSolve;

// A fresh folder of this test's own.
fs::path Folder(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("solve_faults_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(BatchNames, InputsSharingANameAreToldApartByTheirFoldersThenExtensionsThenANumber) {
    struct Case {
        const char* what;
        std::vector<TakeSource> inputs;
        std::vector<std::string> names;
    };
    const auto file = [](const char* path) { return TakeSource::File(path); };
    const Case cases[] = {
        {"a folder apart, beside a name that looks like a made-up one",
         {file("d1/a.c3d"), file("a_2.trc"), file("d2/a.c3d")},
         {"d1_a", "a_2", "d2_a"}},
        {"as many folders as tell them apart",
         {file("/data/s1/walk/a.c3d"), file("/data/s2/walk/a.c3d"), file("/data/b.c3d")},
         {"s1_walk_a", "s2_walk_a", "b"}},
        {"one folder, two formats", {file("x/a.c3d"), file("x/a.trc")}, {"a_c3d", "a_trc"}},
        {"the same file twice, and a built-in take",
         {file("a.c3d"), TakeSource::BuiltIn(130), file("./a.c3d"), file("a_2.c3d")},
         {"a", "take_130", "a_3", "a_2"}},
        {"a name that would leave the folder", {file("we\x01ird\\name.c3d")}, {"we_ird_name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BatchNames(c.inputs), c.names);
    }
}

// What must be refused before any work: the exit status, the message, and no file made.
TEST(KinovoSolveOutputs, ThoseThatCannotOrMustNotBeWrittenAreRefusedBeforeAnyWork) {
    const fs::path folder = Folder("refused");
    const std::string input =
        testing::WriteTestFile("solve_faults_input.c3d", testing::DriftingC3d(60));
    const std::string x = (folder / "x.csv").string();
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"two outputs to one file",
         "130 --joints " + x + " --markers " + folder.string() + "/./x.csv", 2,
         "it is written twice, as \"" + x + "\" too"},
        {"an output over its input", input + " --markers " + input, 2,
         "it is an input of this run"},
        {"a folder", "130 --joints " + folder.string(), 1, "it is a folder, not a file"},
        {"a folder that is not there", "130 --joints " + folder.string() + "/none/x.csv", 1,
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::RunResult r = RunSolve(c.arguments);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");  // no work done: nothing solved, nothing said
        EXPECT_TRUE(fs::is_empty(folder));
    }
    EXPECT_EQ(testing::ReadWholeFile(input).size(), testing::DriftingC3d(60).size());
}

TEST(KinovoSolveOutputs, AnInputThatFailsChangesNoneOfItsOutputs) {
    const fs::path folder = Folder("failing");
    // Markers that cover the head only: --markers could be written, --bvh cannot.
    testing::C3dWriter writer;
    writer.labels = {"LFHD", "RFHD"};
    writer.frames = 50;
    const std::string input = testing::WriteTestFile("solve_faults_head.c3d", writer.Bytes());
    const fs::path markers = folder / "m.csv";
    std::ofstream(markers) << "what was there\n";
    const testing::RunResult r = RunSolve(input + " --markers " + markers.string() + " --bvh " +
                                          (folder / "b.bvh").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(testing::ReadWholeFile(markers.string()), "what was there\n");
    EXPECT_FALSE(fs::exists(folder / "b.bvh"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    // Asked for alone, the markers are written.
    EXPECT_EQ(RunSolve(input + " --markers " + markers.string()).status, 0);
    EXPECT_TRUE(testing::ReadWholeFile(markers.string()).starts_with("frame,marker,x,y,z"));
}

TEST(KinovoSolveOutputs, ABatchNeverWritesTwoInputsToOneName) {
    const fs::path folder = Folder("batch");
    fs::create_directories(folder / "d1");
    fs::create_directories(folder / "d2");
    const std::vector<std::byte> take = testing::DriftingC3d(60);
    for (const char* name : {"d1/a.c3d", "d2/a.c3d", "a_2.c3d"}) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(take.data()),
                   static_cast<std::streamsize>(take.size()));
    }
    const fs::path out = folder / "out";
    const std::string f = folder.string() + "/";
    const testing::RunResult r = RunSolve(f + "d1/a.c3d " + f + "a_2.c3d " + f +
                                          "d2/a.c3d --out-dir " + out.string() + " --joints");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* file : {"d1_a_joints.csv", "a_2_joints.csv", "d2_a_joints.csv"}) {
        EXPECT_TRUE(fs::is_regular_file(out / file)) << file;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 3);
    // The summary says which name came from which input.
    EXPECT_NE(r.out.find("input"), std::string::npos);
    EXPECT_NE(r.out.find(f + "d2/a.c3d  d2_a"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("3 of 3 inputs done, 0 failed"), std::string::npos) << r.err;
}

TEST(KinovoSolveOutputs, AFailedWriteToStandardOutputIsAFailure) {
    const std::string err = ::testing::TempDir() + "solve_faults_full_" + std::to_string(getpid());
    const int raw =
        std::system((std::string(KINOVO_SOLVE_PATH) + " 130 --info >/dev/full 2>" + err).c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
    EXPECT_NE(
        testing::ReadWholeFile(err).find("Cannot write \"/dev/stdout\": No space left on device"),
        std::string::npos)
        << testing::ReadWholeFile(err);
    std::remove(err.c_str());
    const testing::RunResult joints = RunSolve("130 --frames 0:2 --joints /dev/full");
    EXPECT_EQ(joints.status, 1);
    EXPECT_NE(joints.err.find("No space left on device"), std::string::npos) << joints.err;
}

// SIGTERM while the joints wait in their temporary for a FIFO that nobody reads: the temporary is
// removed, and neither output appears.
TEST(KinovoSolveOutputs, SigtermLeavesNoTemporaryAndNoHalfOutput) {
    const fs::path folder = Folder("sigterm");
    const fs::path fifo = folder / "markers.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string joints = (folder / "joints.csv").string();
        execl(KINOVO_SOLVE_PATH, KINOVO_SOLVE_PATH, "130", "--joints", joints.c_str(), "--markers",
              fifo.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The joints' temporary appears once the take is solved and the table written.
    const auto temporaries = [&] {
        int count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            count += entry.path().filename().string().starts_with("joints.csv.") ? 1 : 0;
        }
        return count;
    };
    for (int wait = 0; wait < 600 && temporaries() == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(temporaries(), 1) << "kinovo-solve never reached its outputs";
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(temporaries(), 0);
    EXPECT_FALSE(fs::exists(folder / "joints.csv"));
}

}  // namespace
}  // namespace kinovo
