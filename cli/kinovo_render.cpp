// kinovo-render: draws chosen frames of a take with the viewer's own renderer, effect and camera
// presets, without a window, and writes them as numbered PNG files (640 x 480 unless --size says
// otherwise), or films the take into one H.264 MP4 file.
//
//   kinovo-render (TAKE_ID | FILE) --frames A:B[:STEP] --out DIR [--size WxH] [--skin]
//                 [--no-markers] [--no-skeleton] [--floor] [--preset N] [--distance M]
//                 [--height M]
//   kinovo-render (TAKE_ID | FILE) --video OUT.mp4 [--fps N] [--size WxH] [--frames A:B] [...]
//   kinovo-render --help | --version
//
// The camera looks from the preset's direction (2, the front, by default) and frames the subject:
// aimed at the middle of the box around everything drawn over all the frames drawn, backed off
// until that box fits the picture with a margin. --distance or --height places it instead as the
// viewer's camera: backed off to the distance (1 m unless given) and the target raised above the
// floor by the height. --floor adds the floor grid and the room's axes.
//
// A video holds the whole take (or the frames of --frames) at the take's own rate unless --fps
// gives another, with a progress line on standard error; a cancelled or failed one leaves no file.
// It needs an X display for OpenGL (xvfb-run gives one); --help and --version need none. It reads
// "MyShader.fx", and for --skin "low.x" and "low_land.txt", from the working directory, beside the
// program or from the installed data directory, the first that holds them. The frame-rate figure of
// the viewer is left out of the pictures. Exit status: 0 on success; 1 when the take cannot be
// loaded, there is no display or graphics, or a file cannot be written; 2 on a usage error.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <optional>

#include "cli/render_camera.h"
#include "cli/render_options.h"
#include "core/io/output_cleanup.h"
#include "core/kinetics/ground_reactions.h"
#include "core/take_loading.h"
#include "render/camera/camera.h"
#include "render/camera/framing.h"
#include "render/graphics/surface_format.h"
#include "render/scene/scene_files.h"
#include "render/scene/scene_renderer.h"
#include "render/scene/scene_video.h"
#include "resources/shipped_takes.h"

namespace kinovo {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

bool HaveDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

SceneFiles FindSceneFiles() {
    return LocateSceneFiles(SceneFileFolders(QCoreApplication::applicationDirPath().toStdString()));
}

// The shape of the screen's pixels, as a viewer showing the picture at its own size would take it.
float ScreenPixelAspect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? PixelAspect(screen->size().width(), screen->size().height(),
                                screen->physicalSize().width(), screen->physicalSize().height())
                  : 1.0f;
}

// Says how far a long run got, rewriting one line on standard error.
void ReportProgress(std::uint32_t done, std::uint32_t total) {
    if (done % 10 == 0 || done == total) {
        std::fprintf(stderr, "\rframe %u of %u", done, total);
        if (done == total) {
            std::fputc('\n', stderr);
        }
    }
}

// Films the take into options.videoPath, saying how far it got on standard error.
int RenderVideo(const RenderOptions& options, LoadedTake& take, const GroundReactions* reactions) {
    // A video file has square pixels: the projection's aspect is the picture's.
    const CCamera camera = RenderCamera(
        options, take, ProjectionAspect(1.0f, options.pictureWidth, options.pictureHeight));
    SceneVideoSource source;
    source.take = &take;
    source.camera = &camera;
    source.reactions = reactions;
    SceneVideoRequest request;
    request.path = options.videoPath;
    request.display = RenderDisplay(options, take);
    request.frameRate = options.fps;
    request.first = options.first;
    request.end = options.end;
    request.files = FindSceneFiles();
    const Status filmed =
        ExportSceneVideo(source, request, [](std::uint32_t done, std::uint32_t total) {
            ReportProgress(done, total);
            return true;
        });
    if (!filmed) {
        std::fprintf(stderr, "kinovo-render: %s\n", filmed.Message().c_str());
        return kExitFailure;
    }
    return 0;
}

QString PicturePath(const RenderOptions& options, std::uint32_t frame) {
    return QDir(QString::fromStdString(options.outDir))
        .filePath(QStringLiteral("frame_%1.png").arg(frame, 6, 10, QLatin1Char('0')));
}

// Draws the frames into numbered PNG files in options.outDir.
int RenderPictures(const RenderOptions& options, LoadedTake& take,
                   const GroundReactions* reactions) {
    const float pixelAspect = ScreenPixelAspect();
    CSceneRenderer renderer;
    const HRESULT hr = renderer.Setup(pixelAspect, FindSceneFiles(),
                                      QSize(options.pictureWidth, options.pictureHeight));
    if (FAILED(hr)) {
        std::fprintf(stderr, "kinovo-render: graphics set-up failed: %s\n", ResultName(hr));
        return kExitFailure;
    }
    if (options.skin && !renderer.SkinStatus()) {
        std::fprintf(stderr, "kinovo-render: %s\n", renderer.SkinStatus().Message().c_str());
    }
    renderer.FitSkin(take.solution.body);
    const CCamera camera = RenderCamera(options, take, AspectOf(renderer.Projection()));
    renderer.RefreshViewInverse(camera);

    if (!QDir().mkpath(QString::fromStdString(options.outDir))) {
        std::fprintf(stderr, "kinovo-render: cannot make %s\n", options.outDir.c_str());
        return kExitFailure;
    }
    const DisplaySettings display = RenderDisplay(options, take);
    const std::uint32_t end = std::min(options.end, static_cast<std::uint32_t>(take.FrameCount()));
    const std::uint32_t total =
        end > options.first ? (end - options.first - 1) / options.step + 1 : 0;
    std::uint32_t written = 0;
    for (std::uint32_t f = options.first; f < end; f += options.step) {
        renderer.RenderScene(SceneFor(display, take, f, reactions), camera, false, 0);
        const QString path = PicturePath(options, f);
        if (!renderer.PresentedImage().save(path, "PNG")) {
            std::fprintf(stderr, "\nkinovo-render: cannot write %s\n",
                         path.toLocal8Bit().constData());
            return kExitFailure;
        }
        ++written;
        // Only long ranges are worth a progress line.
        if (total > 50) {
            ReportProgress(written, total);
        }
    }
    return 0;
}

int RenderTake(const RenderOptions& options) {
    Result<LoadedTake> loaded = LoadTake(options.take);
    if (!loaded) {
        if (!loaded.Message().empty()) {
            std::fprintf(stderr, "%s\n", loaded.Message().c_str());
        }
        return kExitFailure;
    }
    // The plates' forces once for the whole range, where they are drawn.
    std::optional<GroundReactions> reactions;
    if (options.forces) {
        reactions = ComputeGroundReactions(*loaded.Value().capture);
    }
    const GroundReactions* forces = reactions ? &*reactions : nullptr;
    return options.videoPath.empty() ? RenderPictures(options, loaded.Value(), forces)
                                     : RenderVideo(options, loaded.Value(), forces);
}

}  // namespace
}  // namespace kinovo

int main(int argc, char** argv) {
    kinovo::InstallOutputCleanup();
    const kinovo::Result<kinovo::RenderOptions> options =
        kinovo::ParseRenderOptions({argv + 1, argv + argc});
    if (!options) {
        std::fprintf(stderr, "kinovo-render: %s\n%s\nRun kinovo-render --help for the options.\n",
                     options.Message().c_str(), kinovo::kRenderUsage);
        return kinovo::kExitUsage;
    }
    if (!options.Value().text.empty()) {
        std::fputs(options.Value().text.c_str(), stdout);
        return 0;
    }
    if (!kinovo::HaveDisplay()) {
        std::fprintf(stderr,
                     "kinovo-render: no display: OpenGL needs one (run it under xvfb-run -a)\n");
        return kinovo::kExitFailure;
    }
    kinovo::UseSceneSurfaceFormat();
    QGuiApplication application(argc, argv);
    kinovo::RegisterShippedTakes();
    return kinovo::RenderTake(options.Value());
}
