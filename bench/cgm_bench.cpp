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

kinovo::testing::CgmSubject FullBody() {
    auto s = kinovo::testing::StandingCgmSubject();
    MarkerFrame& m = s.markers;
    m.Set(Marker::CLAV, Vec3(0, 0, 1400));
    m.Set(Marker::C7, Vec3(-150, 0, 1420));
    m.Set(Marker::STRN, Vec3(10, 0, 1250));
    m.Set(Marker::T10, Vec3(-160, 0, 1240));
    m.Set(Marker::LFHD, Vec3(60, 70, 1600));
    m.Set(Marker::RFHD, Vec3(60, -70, 1600));
    m.Set(Marker::LBHD, Vec3(-60, 70, 1590));
    m.Set(Marker::RBHD, Vec3(-60, -70, 1590));
    for (const Side side : kBothSides) {
        const SideNames& n = NamesOf(side);
        const double y = n.lateral;
        m.Set(n.sho, Vec3(-20, 180 * y, 1420));
        m.Set(n.elb, Vec3(-60, 215 * y, 1120));
        m.Set(n.wra, Vec3(160, 230 * y, 1060));
        m.Set(n.wrb, Vec3(150, 180 * y, 1040));
        m.Set(n.fin, Vec3(230, 210 * y, 1010));
        SideParameters& p = s.parameters.Of(side);
        p.shoulderOffset.Set(50, ParameterSource::file);
        p.elbowWidth.Set(80, ParameterSource::file);
        p.wristWidth.Set(40, ParameterSource::file);
        p.handThickness.Set(30, ParameterSource::file);
    }
    return s;
}

const MarkerTrial& Walking() {
    static const MarkerTrial trial = [] {
        const auto subject = FullBody();
        MarkerTrial t;
        t.frames.reserve(kFrames);
        for (int f = 0; f < kFrames; ++f) {
            MarkerFrame m = subject.markers;
            const Mat3 sway =
                RotationZ(0.1 * std::sin(0.05 * f)) * RotationY(0.05 * std::cos(0.03 * f));
            for (std::size_t k = 0; k < kMarkerCount; ++k) {
                if (m.seen[k]) {
                    m.position[k] = Vec3(12.0 * f, 0, 0) + sway * m.position[k];
                }
            }
            t.frames.push_back(m);
        }
        return t;
    }();
    return trial;
}

void SolveWalk(benchmark::State& state, unsigned threads) {
    const MarkerTrial& trial = Walking();
    const SubjectParameters parameters = FullBody().parameters;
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
