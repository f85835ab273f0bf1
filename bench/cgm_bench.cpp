// The Conventional Gait Model's time per frame: a full-body subject (pelvis, legs, trunk, head and
// arms, every angle) walking for 60,000 frames (ten minutes at 100 Hz), solved on one thread and
// on every core: the model alone (SolveTrial), and the cgm method as the programs run it on a
// capture (its markers read, the parameters gathered, every frame solved, the skeleton measured
// and posed on it, the outputs kept). The counter "per_frame" is the wall-clock time per frame.
// Run from the build tree: ./build/bench/cgm_bench
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/cgm/cgm_method.h"
#include "core/cgm/cgm_model.h"
#include "core/mapping/built_in_mappings.h"
#include "tests/support/cgm_capture.h"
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

void SolveCapture(benchmark::State& state, unsigned threads) {
    static const Capture capture = [] {
        kinovo::testing::TrialCapture how;
        how.parameters = kinovo::testing::FullBodyFileParameters();
        return kinovo::testing::CaptureOfTrial(Walking(), how);
    }();
    const RoleMapping mapping = ApplyMarkerMapping(
        FindBuiltInMarkerMapping("plug-in-gait-markers").Value(), capture.points);
    ReconstructionSettings settings;
    settings.threads = threads;
    for (auto _ : state) {
        Progress progress;
        Solution solution = GaitModelMethod().Solve(capture, mapping, settings, progress);
        benchmark::DoNotOptimize(solution.motion->rotations.data());
        if (!solution.HasMotion() || !solution.solved.IsComplete()) {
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

void BM_CgmMethodOneThread(benchmark::State& state) {
    SolveCapture(state, 1);
}
void BM_CgmMethodEveryCore(benchmark::State& state) {
    SolveCapture(state, 0);
}

BENCHMARK(BM_CgmOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CgmEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CgmMethodOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CgmMethodEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kinovo::cgm

BENCHMARK_MAIN();
