// How fast a take goes from its text to a stored motion: parsing, measuring, solving every frame,
// and the whole reconstruction, on a take as long as the longest shipped one (2482 frames of 58
// markers with five significant digits, about 2.8 MB); parsing beside a bare pass over the same
// bytes, its floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/geometry.h"
#include "core/io/take_text_reader.h"
#include "core/io/take_texts.h"
#include "core/marker_table.h"
#include "core/reconstruction.h"
#include "tests/support/rest_pose_markers.h"
#include "tests/support/subject_metrics.h"

namespace kinovo {
namespace {

constexpr std::size_t kFrames = 2482;
constexpr int kTakeId = 7001;

// A take of the subject turning and swaying, its arms and legs bending, written in the take
// format with 58 markers: the 32 the reconstruction reads, 26 others parsed and dropped.
std::string MakeTakeText() {
    CFigure figure;
    BuildFigure(testing::ShippedSubjectMetrics(), figure);
    std::string text = "Field Time";
    const testing::MarkerFrame names = testing::RestPoseMarkers(figure);
    for (const auto& [marker, p] : names) {
        for (const char* axis : {"X", "Y", "Z"}) {
            text += " 20070727:" + std::string(MarkerName(marker)) + ":" + axis;
        }
    }
    for (int extra = 0; extra < 26; ++extra) {
        for (const char* axis : {"X", "Y", "Z"}) {
            text += " 20070727:extra_" + std::to_string(extra) + ":" + axis;
        }
    }
    text += " \\n";
    char value[32];
    for (std::size_t f = 0; f < kFrames; ++f) {
        const float t = f / 100.0f;
        figure.root->translation = {30 * std::sin(t), 95 + 3 * std::sin(3 * t), 20 * std::cos(t)};
        figure.root->rotation = QuaternionRotationMatrix(MatrixRotationY(0.8f * std::sin(t)));
        figure.joints[kRightLowArm]->rotation =
            QuaternionRotationMatrix(MatrixRotationZ(0.5f + 0.4f * std::sin(2 * t)));
        figure.joints[kLeftLowLeg]->rotation =
            QuaternionRotationMatrix(MatrixRotationX(-0.3f - 0.3f * std::sin(t)));
        std::snprintf(value, sizeof value, " %zu %.4f", f + 1, t);
        text += value;
        const testing::MarkerFrame markers = testing::RestPoseMarkers(figure);
        for (const auto& [marker, p] : markers) {
            // Marker space (cm, y up) back to the room (mm, Z up), five significant digits.
            for (float room : {-10 * p.x, -10 * p.z, 10 * p.y}) {
                std::snprintf(value, sizeof value, " %.5g", room);
                text += value;
            }
        }
        for (int extra = 0; extra < 3 * 26; ++extra) {
            std::snprintf(value, sizeof value, " %.5g", 300.0 * std::sin(t + extra));
            text += value;
        }
        text += " \\n";
    }
    return text;
}

const std::string& TakeText() {
    static const std::string text = MakeTakeText();
    RegisterTakeText(kTakeId, text);
    return text;
}

void BM_ParseTake(benchmark::State& state) {
    const std::string& text = TakeText();
    for (auto _ : state) {
        CMatrix table;
        benchmark::DoNotOptimize(ParseMarkerTable(table, text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTake)->Unit(benchmark::kMillisecond);

// Parsing on one thread, as the figures before the text was cut into parts for the cores were
// measured, and as each take of a batch of as many takes as cores is read.
void BM_ParseTakeOneThread(benchmark::State& state) {
    const std::string& text = TakeText();
    for (auto _ : state) {
        CMatrix table;
        benchmark::DoNotOptimize(
            BuildMarkerTable(table, ReadTakeText(text, TakeTextMarkers::roles, {}, 1).data));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTakeOneThread)->Unit(benchmark::kMillisecond);

// The floor parsing is measured against: one pass that only visits every byte of the same text,
// as a scanner does, noting where each token starts (a blank followed by anything else), and
// converts nothing.
void BM_BareBytePass(benchmark::State& state) {
    const std::string& text = TakeText();
    for (auto _ : state) {
        std::size_t tokens = 0;
        bool inToken = false;
        for (const char c : text) {
            const bool blank = c == ' ' || c == '\t' || c == '\n';
            if (!blank && !inToken) {
                ++tokens;
            }
            inToken = !blank;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareBytePass)->Unit(benchmark::kMillisecond);

// Parsing with every marker kept, as the viewer reads a take to show all its markers.
void BM_ParseTakeAllMarkers(benchmark::State& state) {
    const std::string& text = TakeText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadTakeText(text, TakeTextMarkers::all));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTakeAllMarkers)->Unit(benchmark::kMillisecond);

void BM_MeasureBody(benchmark::State& state) {
    CMatrix table;
    ParseMarkerTable(table, TakeText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeasureBody(table));
    }
}
BENCHMARK(BM_MeasureBody);

void BM_SolveAllFrames(benchmark::State& state) {
    CMatrix table;
    ParseMarkerTable(table, TakeText());
    const BodyMetrics metrics = MeasureBody(table);
    CFigure figure;
    BuildFigure(metrics, figure);
    for (auto _ : state) {
        for (std::size_t f = 0; f < table.FrameCount(); ++f) {
            SolveFrame(table, f, metrics, figure);
        }
        benchmark::DoNotOptimize(figure.root->rotation);
    }
}
BENCHMARK(BM_SolveAllFrames)->Unit(benchmark::kMillisecond);

void BM_ReconstructMotion(benchmark::State& state) {
    TakeText();
    for (auto _ : state) {
        CFigure figure;
        CMotionData motion;
        CMatrix table;
        benchmark::DoNotOptimize(ReconstructMotion(kTakeId, figure, motion, table));
    }
}
BENCHMARK(BM_ReconstructMotion)->Unit(benchmark::kMillisecond);

void BM_ApplyMotionFrame(benchmark::State& state) {
    TakeText();
    CFigure figure;
    CMotionData motion;
    CMatrix table;
    ReconstructMotion(kTakeId, figure, motion, table);
    std::uint32_t f = 0;
    for (auto _ : state) {
        ApplyMotionFrame(figure, motion, f);
        f = (f + 1) % motion.frameCount;
    }
}
BENCHMARK(BM_ApplyMotionFrame);

}  // namespace
}  // namespace kinovo

BENCHMARK_MAIN();
