// The plates' forces against reading the analog block they come from, in the same run: a
// ten-minute trial at 100 frames a second with 16 analog channels at 1000 Hz (two six-channel
// plates of type 2 and four other channels), 600,000 samples of each channel, as floats. The
// reading is the whole C3D file read into a capture; the file holds one marker, so its analog
// block is nearly all of it (38 of 39 MB). The goal is a force computation that takes at most
// twice the reading: ./build/bench/kinetics_bench
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/io/c3d_reader.h"
#include "core/kinetics/ground_reactions.h"
#include "tests/support/c3d_writer.h"

namespace {

using kinovo::testing::C3dWriter;

constexpr std::size_t kFrames = 60000;  // ten minutes at 100 Hz
constexpr std::size_t kChannels = 16;
constexpr std::size_t kSamplesPerFrame = 10;

// A walk's worth of loads: each plate loaded for 0.6 s of every 2 s, its force and moments
// following a smooth curve.
double Signal(std::size_t frame, std::size_t value) {
    const std::size_t sample = frame * kSamplesPerFrame + value / kChannels;
    const std::size_t channel = value % kChannels;
    const std::size_t plate = channel / 6;
    const double t = static_cast<double>(sample % 2000) / 1000.0 - 0.5 * static_cast<double>(plate);
    if (channel >= 12 || t < 0.0 || t > 0.6) {
        return 0.001 * static_cast<double>(sample % 17);  // the other channels, and quiet plates
    }
    const double load = std::sin(3.14159265 * t / 0.6);
    const double components[6] = {30.0, -10.0, -700.0, -20000.0, 15000.0, 800.0};
    return components[channel % 6] * load;
}

const std::vector<std::byte>& TrialFile() {
    static const std::vector<std::byte> bytes = [] {
        C3dWriter writer;
        writer.labels = {"M"};
        writer.frames = kFrames;
        writer.analogChannels = kChannels;
        writer.analogSamples = kSamplesPerFrame;
        writer.analog = Signal;
        writer.AddFloats("ANALOG", "RATE", {1000.0});
        std::vector<std::string> labels;
        for (std::size_t c = 0; c < kChannels; ++c) {
            labels.push_back("A" + std::to_string(c + 1));
        }
        writer.AddStrings("ANALOG", "LABELS", labels);
        std::vector<std::string> units(kChannels, "V");
        for (std::size_t plate = 0; plate < 2; ++plate) {
            for (std::size_t i = 0; i < 6; ++i) {
                units[6 * plate + i] = i < 3 ? "N" : "Nmm";
            }
        }
        writer.AddStrings("ANALOG", "UNITS", units);
        writer.AddIntegers("FORCE_PLATFORM", "USED", {2.0});
        writer.AddIntegers("FORCE_PLATFORM", "TYPE", {2.0, 2.0});
        writer.AddIntegers("FORCE_PLATFORM", "CHANNEL", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                           {6, 2});
        writer.AddFloats("FORCE_PLATFORM", "CORNERS",
                         {0,   500, 0, 500,  500, 0, 500,  0, 0, 0,   0, 0,  //
                          500, 500, 0, 1000, 500, 0, 1000, 0, 0, 500, 0, 0},
                         {3, 4, 2});
        writer.AddFloats("FORCE_PLATFORM", "ORIGIN", {0, 0, -40, 0, 0, -40}, {3, 2});
        return writer.Bytes();
    }();
    return bytes;
}

const kinovo::Capture& Trial() {
    static const kinovo::Capture capture = kinovo::ReadC3d(TrialFile()).Value();
    return capture;
}

void BM_ReadTrialWithItsAnalogBlock(benchmark::State& state) {
    const std::vector<std::byte>& bytes = TrialFile();
    for (auto _ : state) {
        kinovo::Result<kinovo::Capture> result = kinovo::ReadC3d(bytes);
        if (!result || result.Value().analog.SampleCount() != kFrames * kSamplesPerFrame) {
            state.SkipWithError("the trial did not read whole");
            return;
        }
        benchmark::DoNotOptimize(result.Value().analog.raw.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadTrialWithItsAnalogBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComputeGroundReactions(benchmark::State& state) {
    const kinovo::Capture& capture = Trial();
    for (auto _ : state) {
        const kinovo::GroundReactions reactions = kinovo::ComputeGroundReactions(capture);
        if (!reactions.HasAny() || reactions.plates[1].force.empty()) {
            state.SkipWithError("no forces");
            return;
        }
        benchmark::DoNotOptimize(reactions.plates[1].force.data());
    }
    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * kFrames * kSamplesPerFrame));
}
BENCHMARK(BM_ComputeGroundReactions)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
