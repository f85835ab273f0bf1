// A large file's bytes got two ways, as FileBytes offers them: mapped (the pages read from the
// file where the reader touches them, and given back behind it) or read into memory with read()
// in large blocks. Each is measured bare (the bytes got and every one of them summed) and with the
// reading the programs do (ReadCapture on the bytes, giving back what it has passed), on the
// hour-long take text (430 MB) and C3D file (330 MB) of long_take_memory_bench, warm in the page
// cache:
//
//   file_reading_bench [DIR] [--benchmark_repetitions=5]
//
// DIR holds the made files, shared with long_take_memory_bench (a temporary folder by default).
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "core/io/capture_readers.h"
#include "core/io/file_bytes.h"
#include "core/take_source.h"
#include "tests/support/long_take_files.h"

namespace kinovo {
namespace {

namespace fs = std::filesystem;

// FileBytes::Read's threshold for each way: map every file, or none.
constexpr std::size_t kMapEverything = 0;
constexpr std::size_t kMapNothing = std::numeric_limits<std::size_t>::max();

// The cores this process may run on (taskset narrows them), which the reading uses: the library's
// count of the machine's cores ignores such a narrowing.
unsigned CoresToRunOn() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return 0;
    }
    return static_cast<unsigned>(CPU_COUNT(&cores));
}

Result<FileBytes> Get(benchmark::State& state, const fs::path& path, std::size_t mapFrom) {
    Result<FileBytes> file = FileBytes::Read(path.string(), mapFrom);
    if (!file) {
        state.SkipWithError(file.Message().c_str());
    } else if (file.Value().IsMapped() != (mapFrom == kMapEverything)) {
        state.SkipWithError("the file was not got the way asked for");
    }
    return file;
}

// The bytes got and summed, eight at a time: what no reader of them can beat.
void BM_GetAndSum(benchmark::State& state, const fs::path& path, std::size_t mapFrom) {
    std::size_t size = 0;
    for (auto _ : state) {
        const Result<FileBytes> file = Get(state, path, mapFrom);
        if (!file) {
            return;
        }
        const std::span<const std::byte> bytes = file.Value().Bytes();
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            sum += word;
        }
        benchmark::DoNotOptimize(sum);
        size = bytes.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The bytes got and read as the loaders read them.
void BM_GetAndRead(benchmark::State& state, const fs::path& path, std::size_t mapFrom) {
    std::size_t size = 0;
    for (auto _ : state) {
        const Result<FileBytes> file = Get(state, path, mapFrom);
        if (!file) {
            return;
        }
        const FileBytes& bytes = file.Value();
        CaptureReadOptions options;
        options.threads = CoresToRunOn();
        const Result<Capture> reading =
            ReadCapture(bytes.Bytes(), path.string(), options, GivingBackPassedBytes(bytes));
        if (!reading) {
            state.SkipWithError(reading.Message().c_str());
            return;
        }
        benchmark::DoNotOptimize(reading.Value().points.FrameCount());
        size = bytes.Size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

fs::path FilesFolder(int argc, char** argv) {
    return argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "kinovo_long_take";
}

int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    fs::path text;
    fs::path c3d;
    if (!testing::MakeLongTakeFiles(FilesFolder(argc, argv), text, c3d)) {
        return 1;
    }
    struct Way {
        const char* name;
        std::size_t mapFrom;
    };
    struct File {
        const char* name;
        fs::path path;
    };
    for (const File& file : {File{"TakeText", text}, File{"C3D", c3d}}) {
        for (const Way& way : {Way{"Mapped", kMapEverything}, Way{"ReadIntoMemory", kMapNothing}}) {
            const std::string suffix = std::string(file.name) + "/" + way.name;
            benchmark::RegisterBenchmark(("BM_GetAndSum/" + suffix).c_str(), BM_GetAndSum,
                                         file.path, way.mapFrom)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("BM_GetAndRead/" + suffix).c_str(), BM_GetAndRead,
                                         file.path, way.mapFrom)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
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
