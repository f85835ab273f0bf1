// The two reconstruction methods on the longest take, 2482 frames: the classic method on the
// shipped take's 32 marker roles, and the refined method on the skin-marker variant of the same
// take (58 markers), with and without its low-pass filter, each on one thread and on two (this
// machine's cores). Wall-clock time, as the user waits for it; parsing the text is not included.
// Run from the build tree: ./build/bench/method_bench
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/io/take_text_reader.h"
#include "core/reconstruction_method.h"
#include "core/refined/refined_method.h"

namespace kinovo {
namespace {

// A take text's capture and its own-names mapping, as the programs read it.
struct LoadedTake {
    Capture capture;
    RoleMapping mapping;
};

std::unique_ptr<LoadedTake> Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    TakeTextReading reading = ReadTakeText(text, TakeTextMarkers::all);
    auto take = std::make_unique<LoadedTake>();
    take->capture = TakeTextCapture(std::move(reading.data));
    take->mapping = OwnNamesMapping(take->capture.points);
    return take;
}

const LoadedTake& Shipped() {
    static const std::unique_ptr<LoadedTake> take = Load(KINOVO_TAKES_DIR "/take_135.txt");
    return *take;
}

const LoadedTake& Skin() {
    static const std::unique_ptr<LoadedTake> take = Load(KINOVO_SKIN_TAKES_DIR "/take_135.txt");
    return *take;
}

void Reconstruct(benchmark::State& state, const IReconstructionMethod& method,
                 const LoadedTake& take, bool filtered) {
    ReconstructionSettings settings;
    settings.threads = static_cast<unsigned>(state.range(0));
    settings.lowPass.enabled = filtered;
    const std::size_t frames = take.capture.points.FrameCount();
    for (auto _ : state) {
        Progress progress;
        const Solution solution = method.Solve(take.capture, take.mapping, settings, progress);
        if (solution.motion->frameCount != frames) {
            state.SkipWithError("the take was not solved");
            return;
        }
        benchmark::DoNotOptimize(solution.motion->rotations.data());
    }
    state.counters["frames"] = static_cast<double>(frames);
}

void BM_Classic(benchmark::State& state) {
    Reconstruct(state, ClassicMethod(), Shipped(), false);
}
BENCHMARK(BM_Classic)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Refined(benchmark::State& state) {
    Reconstruct(state, RefinedMethod(), Skin(), false);
}
BENCHMARK(BM_Refined)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefinedFiltered(benchmark::State& state) {
    Reconstruct(state, RefinedMethod(), Skin(), true);
}
BENCHMARK(BM_RefinedFiltered)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kinovo

BENCHMARK_MAIN();
