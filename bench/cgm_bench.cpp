// The Conventional Gait Model's time per frame: a full-body subject (pelvis, legs, trunk, head and
// arms, every angle) walking for 60,000 frames (ten minutes at 100 Hz), solved on one thread and
// on every core. The counter "per_frame" is the wall-clock time per frame.
// Run from the build tree: ./build/bench/cgm_bench
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/cgm/cgm_model.h"
#include "tests/support/cgm_subject.h"

namespace kinovo::cgm {
namespace {

constexpr int kFrames = 60000;

const MarkerTrial& Walking() {
    static const MarkerTrial trial =
        kinovo::testing::WalkingCgmTrial(kinovo::testing::StandingFullBodyCgmSubject(), kFrames);
    return trial;
}

void SolveWalk(benchmark::State& state, unsigned threads) {
    const MarkerTrial& trial = Walking();
    const SubjectParameters parameters = kinovo::testing::StandingFullBodyCgmSubject().parameters;
    for (auto _ : state) {
        TrialOutputs out = SolveTrial(trial, parameters, threads);
        benchmark::DoNotOptimize(out.frames.data());
        if (!out.frames.back().Has(Angle::RWristAngles)) {
            state.SkipWithError("the walk did not solve whole");
        }
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(kFrames) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CgmOneThread(benchmark::State& state) {
    SolveWalk(state, 1);
}
void BM_CgmEveryCore(benchmark::State& state) {
    SolveWalk(state, 0);
}

BENCHMARK(BM_CgmOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CgmEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kinovo::cgm

BENCHMARK_MAIN();
