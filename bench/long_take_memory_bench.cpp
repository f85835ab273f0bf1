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
// The files are made once, from take 135 repeated, and kept for later runs.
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

#include "core/io/take_texts.h"
#include "core/take_loading.h"
#include "resources/shipped_takes.h"
#include "tests/support/long_take_files.h"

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

// One case, in this process: loads and solves the file as every program does, then prints one
// line of figures.
int RunCase(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t peak = PeakResidentBytes();
    if (!loaded || !loaded.Value().HasMotion()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(),
                     loaded ? "not solved" : loaded.Message().c_str());
        return 1;
    }
    const LoadedTake& take = loaded.Value();
    const std::size_t markers = MarkerDataBytes(take.capture->points);
    const CMotionData& motion = *take.solution.motion;
    const std::size_t motionBytes = motion.rootPositions.size() * sizeof(Vector3) +
                                    motion.rotations.size() * sizeof(Quaternion);
    std::printf("%zu %zu %zu %zu %.2f\n", static_cast<std::size_t>(fs::file_size(path)), markers,
                motionBytes, peak, seconds);
    return 0;
}

// What one case's process printed.
struct CaseFigures {
    std::size_t fileBytes = 0, markers = 0, motion = 0, peak = 0;
    double seconds = 0.0;
};

// Runs one case in a child process and reads its figures; false when it failed.
bool RunChild(const fs::path& path, CaseFigures& figures) {
    const char* self = "/proc/self/exe";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string file = path.string();
    char* const argv[] = {const_cast<char*>(self), const_cast<char*>("--case"),
                          const_cast<char*>(file.c_str()), nullptr};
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
void BM_LoadHourLongTake(benchmark::State& state, const fs::path& path) {
    for (auto _ : state) {
        CaseFigures figures;
        if (!RunChild(path, figures)) {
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
    }
}

// The made files' folder: the first argument left after the benchmark's own, or a temporary one.
fs::path FilesFolder(int argc, char** argv) {
    return argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kinovo_long_take";
}

int Main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        return RunCase(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    fs::path text;
    fs::path c3d;
    if (!testing::MakeLongTakeFiles(FilesFolder(argc, argv), text, c3d)) {
        return 1;
    }
    struct Case {
        const char* name;
        fs::path path;
    };
    for (const auto& [name, path] : {Case{"TakeText", text}, Case{"C3D", c3d}}) {
        benchmark::RegisterBenchmark((std::string("BM_LoadHourLongTake/") + name).c_str(),
                                     BM_LoadHourLongTake, path)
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
