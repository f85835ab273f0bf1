// A mapping text's parse on lines of very many labels: all 140,608 labels of three letters in one
// sum (refused: the weights add up to 140608), in one mid( (accepted), and a sum of 60,000 labels
// scaled 60,000 times. Each must take time in proportion to the line's length: ./build/bench/
// mapping_bench
#include <cstddef>
#include <string>

#include <benchmark/benchmark.h>

#include "core/mapping/marker_mapping.h"
#include "tests/support/mapping_lines.h"

namespace {

using kinovo::testing::kThreeLetterLabels;
using kinovo::testing::ManyLabelsLine;

void Parse(benchmark::State& state, const std::string& line, bool accepted) {
    for (auto _ : state) {
        const kinovo::Result<kinovo::MarkerMapping> mapping =
            kinovo::ParseMarkerMapping(line, "bench");
        if (static_cast<bool>(mapping) != accepted) {
            state.SkipWithError(accepted ? mapping.Message().c_str() : "accepted");
            return;
        }
        benchmark::DoNotOptimize(mapping);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

void BM_SumOfEveryThreeLetterLabel(benchmark::State& state) {
    static const std::string line = ManyLabelsLine(kThreeLetterLabels, " + ");
    Parse(state, line, false);
}
BENCHMARK(BM_SumOfEveryThreeLetterLabel)->Unit(benchmark::kMillisecond);

void BM_MidOfEveryThreeLetterLabel(benchmark::State& state) {
    static const std::string line = ManyLabelsLine(kThreeLetterLabels, ", ", "mid(", ")");
    Parse(state, line, true);
}
BENCHMARK(BM_MidOfEveryThreeLetterLabel)->Unit(benchmark::kMillisecond);

void BM_LongSumScaledAsOften(benchmark::State& state) {
    static const std::string line = [] {
        constexpr std::size_t kLabels = 60000;
        std::string text = ManyLabelsLine(kLabels, "+", "(", ")");
        for (std::size_t k = 0; k < kLabels; ++k) {
            text += "*1";
        }
        return text + "/" + std::to_string(kLabels);
    }();
    Parse(state, line, true);
}
BENCHMARK(BM_LongSumScaledAsOften)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
