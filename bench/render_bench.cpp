// How long the viewer takes to draw one frame of a shipped take under Mesa's software renderer,
// read-back included: at 640 x 480 markers and skeleton, and with the skinned body too; and the
// sharp picture of a 1920 x 1080 window with the body. Run it on
// a display, e.g. xvfb-run -a ./build/bench/render_bench, from the folder holding the viewer's
// effect and body files (build/ui).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "core/reconstruction.h"
#include "render/camera/camera.h"
#include "render/graphics/surface_format.h"
#include "render/scene/scene_renderer.h"
#include "resources/shipped_takes.h"

namespace kinovo {
namespace {

struct LoadedScene {
    CFigure figure;
    CMotionData motion;
    CMatrix table;
    CSceneRenderer renderer;
    CCamera camera{1.0f};
    bool ready = false;

    LoadedScene() {
        RegisterShippedTakes();
        const BodyMetrics body = ReconstructMotion(130, figure, motion, table);
        ready = SUCCEEDED(renderer.Setup(1.0f));
        if (ready) {
            renderer.FitSkin(body);
        }
        // From the front, 3.5 m away, aimed at the subject's middle.
        camera.ApplyPreset(2);
        camera.Zoom(2.5f);
        camera.Pan({0.0f, 0.9f, 0.0f});
        renderer.RefreshViewInverse(camera);
    }
};

// Made on first use and released before the application, whose display its device lives on.
std::unique_ptr<LoadedScene>& SceneHolder() {
    static std::unique_ptr<LoadedScene> scene;
    return scene;
}

LoadedScene& Scene() {
    if (!SceneHolder()) {
        SceneHolder() = std::make_unique<LoadedScene>();
    }
    return *SceneHolder();
}

void RenderFrames(benchmark::State& state, bool skin) {
    LoadedScene& scene = Scene();
    if (!scene.ready) {
        state.SkipWithError("no graphics device or effect (run on a display, from build/ui)");
        return;
    }
    SceneFrame frame;
    frame.figure = &scene.figure;
    frame.markers = &scene.table;
    frame.display.m_bShowSkin = skin;
    std::uint32_t f = 0;
    for (auto _ : state) {
        ApplyMotionFrame(scene.figure, scene.motion, f);
        frame.frame = f;
        benchmark::DoNotOptimize(scene.renderer.RenderScene(frame, scene.camera, false, 0));
        f = (f + 1) % scene.motion.frameCount;
    }
}

// The sharp picture of a full-HD window with the body: the frame a playback tick draws there.
void BM_RenderSharpWithSkin(benchmark::State& state) {
    LoadedScene& scene = Scene();
    if (scene.ready && FAILED(scene.renderer.Resize(QSize(1920, 1080)))) {
        state.SkipWithError("no back buffer of 1920 x 1080");
        return;
    }
    RenderFrames(state, true);
    scene.renderer.Resize(QSize(640, 480));
}
BENCHMARK(BM_RenderSharpWithSkin)->Unit(benchmark::kMillisecond);

void BM_RenderMarkersAndSkeleton(benchmark::State& state) {
    RenderFrames(state, false);
}
BENCHMARK(BM_RenderMarkersAndSkeleton)->Unit(benchmark::kMillisecond);

void BM_RenderWithSkin(benchmark::State& state) {
    RenderFrames(state, true);
}
BENCHMARK(BM_RenderWithSkin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kinovo

int main(int argc, char** argv) {
    kinovo::UseSceneSurfaceFormat();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kinovo::SceneHolder().reset();
    return 0;
}
