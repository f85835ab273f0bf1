// The C3D reader's speed against a bare pass over the same bytes in the same run, as bytes per
// second: the sum of the bytes and a copy of them are what no reader can beat, so the ratio says
// how much the reading costs over touching the memory at all. The whole read includes allocating
// the marker data afresh (the kernel zeroing its pages), as opening a file does; the point block's
// conversion alone is measured into marker data allocated once. Times are wall-clock times (the
// reading runs on every core the machine has). Files are floats (what Vicon and
// most modern exporters write), made in memory by the test writer: a 60-marker trial of 20,000
// frames (19 MB), and a 1,300-marker, 17,000-frame recording (350 MB) read whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/io/c3d_point_block.h"
#include "core/io/c3d_reader.h"
#include "tests/support/c3d_writer.h"

namespace {

using kinovo::testing::C3dSample;
using kinovo::testing::C3dWriter;

std::vector<std::byte> FloatFile(std::size_t markers, std::size_t frames) {
    C3dWriter writer;
    for (std::size_t k = 0; k < markers; ++k) {
        writer.labels.push_back("M" + std::to_string(k));
    }
    writer.frames = frames;
    writer.analogChannels = 4;
    writer.analogSamples = 10;
    writer.sample = [](std::size_t f, std::size_t k) {
        // A gap now and then, as real trials have.
        const double residual = (k % 50 == 0 && f % 7 == 0) ? -1.0 : 1.5;
        return C3dSample{1000.0 + k + 0.5 * f, 2000.0 - k, 900.0 + 0.25 * f, residual};
    };
    return writer.Bytes();
}

const std::vector<std::byte>& TrialFile() {
    static const std::vector<std::byte> bytes = FloatFile(60, 20000);
    return bytes;
}

const std::vector<std::byte>& LargeFile() {
    static const std::vector<std::byte> bytes = FloatFile(1300, 17000);
    return bytes;
}

void ReadC3d(benchmark::State& state, const std::vector<std::byte>& bytes) {
    for (auto _ : state) {
        kinovo::Result<kinovo::Capture> result = kinovo::ReadC3d(bytes);
        if (!result) {
            state.SkipWithError(result.Message().c_str());
            return;
        }
        benchmark::DoNotOptimize(result.Value().points.FrameSamples(0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The point block of a file made by FloatFile converted into marker data allocated once: the
// reading's own work, without the allocation's.
void ConvertPointBlock(benchmark::State& state, const std::vector<std::byte>& bytes,
                       std::size_t markers) {
    kinovo::C3dLayout layout;
    layout.points = markers;
    layout.floats = true;
    layout.dataStartBlock =
        std::to_integer<std::size_t>(bytes[16]) | std::to_integer<std::size_t>(bytes[17]) << 8;
    layout.frameBytes = markers * kinovo::kC3dFloatPointBytes + 4 * 10 * 4;  // 4 channels x 10
    layout.frames = (bytes.size() - layout.DataStartByte()) / layout.frameBytes;
    kinovo::Result<kinovo::MarkerData> data =
        kinovo::MarkerData::Allocate(std::vector<std::string>(markers), layout.frames, 100.0);
    if (!data) {
        state.SkipWithError(data.Message().c_str());
        return;
    }
    const kinovo::RoomToMarker zUp{{{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
    for (auto _ : state) {
        kinovo::ReadC3dPointBlock(layout, bytes.data() + layout.DataStartByte(), zUp, 0,
                                  data.Value());
        benchmark::DoNotOptimize(data.Value().FrameSamples(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void SumBytes(benchmark::State& state, const std::vector<std::byte>& bytes) {
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            sum += word;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void CopyBytes(benchmark::State& state, const std::vector<std::byte>& bytes) {
    std::vector<std::byte> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_ReadTrialC3d(benchmark::State& state) {
    ReadC3d(state, TrialFile());
}
void BM_SumTrialBytes(benchmark::State& state) {
    SumBytes(state, TrialFile());
}
void BM_CopyTrialBytes(benchmark::State& state) {
    CopyBytes(state, TrialFile());
}
void BM_ConvertTrialPointBlock(benchmark::State& state) {
    ConvertPointBlock(state, TrialFile(), 60);
}
void BM_ConvertLargePointBlock(benchmark::State& state) {
    ConvertPointBlock(state, LargeFile(), 1300);
}
void BM_ReadLargeC3d(benchmark::State& state) {
    ReadC3d(state, LargeFile());
}
void BM_SumLargeBytes(benchmark::State& state) {
    SumBytes(state, LargeFile());
}

BENCHMARK(BM_ReadTrialC3d)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertTrialPointBlock)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SumTrialBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyTrialBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
// Each read allocates its 290 MB of marker data afresh, as opening a file does.
BENCHMARK(BM_ReadLargeC3d)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ConvertLargePointBlock)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SumLargeBytes)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
