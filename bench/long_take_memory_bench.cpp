// The memory an hour-long recording needs: a take of 360,000 frames (an hour at 100 Hz) of the 58
// markers of the shipped takes, as a take text (about 430 MB) and as a floating-point C3D file,
// each loaded and solved as the programs do it (LoadTake: read, map, fill gaps, reconstruct). The
// peak resident memory of each is measured in a process of its own, so no case inherits another's
// peak, and set beside what the take must hold in the end: its capture's points (the samples and
// their flags of every marker, read once) and its motion (root positions and rotations). The
// classic method reads the 32 roles from marker tables of a block of frames each, which it makes
// and lets go as it solves; no table of the whole take is held.
//
//   long_take_memory_bench [DIR] [--benchmark_repetitions=3]
//
// DIR holds the made files (a temporary folder by default). The peak and its ratio to what is held
// are counters of each case.
//
// Three more cases check that memory goes with what a file holds, not with its frames: a C3D file
// of one point over 8 million frames with a mapping that sends every role to it (a body of no
// size: nothing to solve), and a TRC of 2 million rows with no value; their peak is set beside the
// file's size. The last writes the markers table of 10 minutes of 100 markers at 1000 Hz (a
// 2.8 GB CSV) as kinovo-solve --markers does, streamed a part at a time: its peak is set beside the
// capture's points, and its time is the load and the table's.
//
// The files are made once (the hour-long ones from take 135 repeated) and kept for later runs.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/io/output_transaction.h"
#include "core/io/position_csv.h"
#include "core/io/take_texts.h"
#include "core/take_loading.h"
#include "resources/shipped_takes.h"
#include "tests/support/long_take_files.h"
#include "tests/support/memory_case_files.h"

extern char** environ;

namespace kinovo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFrames = testing::kLongTakeFrames;
constexpr int kSourceTake = testing::kLongTakeSource;

// The peak resident memory of this process so far, in bytes.
std::size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
        }
    }
    return 0;
}

std::size_t MarkerDataBytes(const MarkerData& data) {
    return data.FrameCount() * data.MarkerCount() * (sizeof(Sample3f) + sizeof(std::uint8_t));
}

// One case, in this process: loads and solves the file as every program does (with a mapping file
// where one is given, and writing its markers table to csv where one is given), then prints one
// line of figures. A case named degenerate holds no motion by design.
int RunCase(const std::string& path, const std::string& mapping, const std::string& csv,
            bool degenerate) {
    const auto start = std::chrono::steady_clock::now();
    TakeLoadOptions options;
    options.mapping = mapping;
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path), options);
    if (!loaded || loaded.Value().HasMotion() == degenerate) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(),
                     !loaded      ? loaded.Message().c_str()
                     : degenerate ? "solved, where nothing was to be"
                                  : "not solved");
        return 1;
    }
    const LoadedTake& take = loaded.Value();
    if (!csv.empty()) {
        COutputTransaction outputs;
        const Status written = outputs.Write(csv, [&take](const TextSink& sink) {
            return StreamMarkersCsv(take.capture->points, 0, UINT32_MAX, true, sink);
        });
        if (!written || !outputs.Commit()) {
            std::fprintf(stderr, "%s: the markers table was not written\n", csv.c_str());
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t peak = PeakResidentBytes();
    const std::size_t markers = MarkerDataBytes(take.capture->points);
    std::size_t motionBytes = 0;
    if (take.HasMotion()) {
        const CMotionData& motion = *take.solution.motion;
        motionBytes = motion.rootPositions.size() * sizeof(Vector3) +
                      motion.rotations.size() * sizeof(Quaternion);
    }
    std::printf("%zu %zu %zu %zu %.2f\n", static_cast<std::size_t>(fs::file_size(path)), markers,
                motionBytes, peak, seconds);
    return 0;
}

// What one case's process printed.
struct CaseFigures {
    std::size_t fileBytes = 0, markers = 0, motion = 0, peak = 0;
    double seconds = 0.0;
};

// What a case loads: the file, a mapping file or none, where its markers table goes or nowhere,
// and whether the load is to hold no motion.
struct CaseFiles {
    fs::path file;
    fs::path mapping;
    fs::path csv;
    bool degenerate = false;
};

// Runs one case in a child process and reads its figures; false when it failed.
bool RunChild(const CaseFiles& files, CaseFigures& figures) {
    const char* self = "/proc/self/exe";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string file = files.file.string(), mapping = files.mapping.string(),
                      csv = files.csv.string();
    const std::string degenerate = files.degenerate ? "degenerate" : "solved";
    char* const argv[] = {const_cast<char*>(self),
                          const_cast<char*>("--case"),
                          const_cast<char*>(file.c_str()),
                          const_cast<char*>(mapping.c_str()),
                          const_cast<char*>(csv.c_str()),
                          const_cast<char*>(degenerate.c_str()),
                          nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (!files.csv.empty()) {
        std::error_code error;
        fs::remove(files.csv, error);
    }
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return false;
    }
    return std::sscanf(output.c_str(), "%zu %zu %zu %zu %lf", &figures.fileBytes, &figures.markers,
                       &figures.motion, &figures.peak, &figures.seconds) == 5;
}

// One file loaded and solved in a process of its own; the time is the load's, the counters in MB
// (10^6 bytes), held = the capture's points + motion, and peak_per_held the ratio of the peak to
// it.
void BM_LoadHourLongTake(benchmark::State& state, const CaseFiles& files) {
    for (auto _ : state) {
        CaseFigures figures;
        if (!RunChild(files, figures)) {
            state.SkipWithError("the case failed");
            return;
        }
        state.SetIterationTime(figures.seconds);
        const auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / 1e6; };
        const std::size_t held = figures.markers + figures.motion;
        state.counters["file_MB"] = mb(figures.fileBytes);
        state.counters["markers_MB"] = mb(figures.markers);
        state.counters["motion_MB"] = mb(figures.motion);
        state.counters["held_MB"] = mb(held);
        state.counters["peak_MB"] = mb(figures.peak);
        state.counters["peak_per_held"] =
            static_cast<double>(figures.peak) / static_cast<double>(held);
        state.counters["peak_per_file"] =
            static_cast<double>(figures.peak) / static_cast<double>(figures.fileBytes);
    }
}

// The made files' folder: the first argument left after the benchmark's own, or a temporary one.
fs::path FilesFolder(int argc, char** argv) {
    return argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kinovo_long_take";
}

int Main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--case") == 0) {
        return RunCase(argv[2], argv[3], argv[4], std::strcmp(argv[5], "degenerate") == 0);
    }
    benchmark::Initialize(&argc, argv);
    fs::path text;
    fs::path c3d;
    if (!testing::MakeLongTakeFiles(FilesFolder(argc, argv), text, c3d)) {
        return 1;
    }
    testing::MemoryCaseFiles more;
    if (!testing::MakeMemoryCaseFiles(FilesFolder(argc, argv), more)) {
        return 1;
    }
    struct Case {
        const char* name;
        CaseFiles files;
    };
    const fs::path csv = FilesFolder(argc, argv) / "markers_table.csv";
    const Case cases[] = {
        {"BM_LoadHourLongTake/TakeText", {text, {}, {}, false}},
        {"BM_LoadHourLongTake/C3D", {c3d, {}, {}, false}},
        {"BM_LoadNearlyEmptyFrames/OnePointEightMillionFrames",
         {more.onePoint, more.onePointMapping, {}, true}},
        {"BM_LoadNearlyEmptyFrames/TrcTwoMillionEmptyRows", {more.emptyTrc, {}, {}, true}},
        {"BM_MarkersTableStreamed/TenMinutes100Markers1000Hz", {more.wide, {}, csv, true}},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, BM_LoadHourLongTake, c.files)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace
}  // namespace kinovo

int main(int argc, char** argv) {
    return kinovo::Main(argc, argv);
}
