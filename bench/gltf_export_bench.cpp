// How long the glTF export of an hour-long take takes (360,000 frames at 100 frames a second,
// take 130's motion repeated), beside the BVH export of the same motion, and how large the files
// are: ./build/bench/gltf_export_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/io/bvh_export.h"
#include "core/io/gltf_export.h"
#include "core/take_loading.h"
#include "resources/shipped_takes.h"

namespace kinovo {
namespace {

constexpr std::uint32_t kHourFrames = 360000;

struct HourTake {
    LoadedTake take;
    CMotionData motion;
};

// Take 130's motion laid end to end until it lasts an hour.
const HourTake& Hour() {
    static const HourTake* hour = [] {
        RegisterShippedTakes();
        auto* h = new HourTake{LoadTake(TakeSource::BuiltIn(130)).Value(), {}};
        const CMotionData& source = *h->take.solution.motion;
        h->motion.Allocate(kHourFrames, source.jointCount);
        h->motion.frameRate = source.frameRate;
        for (std::uint32_t f = 0; f < kHourFrames; ++f) {
            const std::uint32_t k = f % source.frameCount;
            h->motion.rootPositions[f] = source.rootPositions[k];
            for (std::uint32_t j = 0; j < source.jointCount; ++j) {
                h->motion.Rotation(f, j) = source.Rotation(k, j);
            }
        }
        return h;
    }();
    return *hour;
}

void BM_ExportGltfHour(benchmark::State& state) {
    const HourTake& hour = Hour();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Result<std::string> glb = ExportGltf(*hour.take.solution.figure, hour.motion);
        bytes = glb ? glb.Value().size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = bytes / 1e6;
}
BENCHMARK(BM_ExportGltfHour)->Unit(benchmark::kMillisecond);

void BM_ExportBvhHour(benchmark::State& state) {
    const HourTake& hour = Hour();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string bvh = ExportBvh(*hour.take.solution.figure, hour.motion);
        bytes = bvh.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = bytes / 1e6;
}
BENCHMARK(BM_ExportBvhHour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kinovo

BENCHMARK_MAIN();
