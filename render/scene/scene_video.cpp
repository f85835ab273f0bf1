#include "render/scene/scene_video.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QPainter>

#include "render/scene/marker_labels.h"
#include "render/scene/scene_composition.h"
#include "render/video/video_writer.h"

namespace kinovo {

namespace {

// A frame time that lands on a take's frame within rounding belongs to that frame.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

std::uint32_t VideoFrameCount(std::uint32_t sourceFrames, double takeRate, double videoRate) {
    if (sourceFrames == 0 || !(takeRate > 0.0) || !(videoRate > 0.0)) {
        return 0;
    }
    const double frames = std::ceil(sourceFrames * videoRate / takeRate - kTimeEpsilon);
    return static_cast<std::uint32_t>(std::clamp(frames, 1.0, 4294967295.0));
}

std::uint32_t VideoSourceFrame(std::uint32_t i, std::uint32_t sourceFrames, double takeRate,
                               double videoRate) {
    if (sourceFrames == 0) {
        return 0;
    }
    const double frame = std::floor(i * takeRate / videoRate + kTimeEpsilon);
    return static_cast<std::uint32_t>(std::clamp(frame, 0.0, sourceFrames - 1.0));
}

void CopyFigures(const LoadedTake& take, VideoFigures& figures) {
    CopyFigure(*take.solution.figure, figures.first);
    figures.others = std::vector<CFigure>(take.otherBodies.size());
    for (std::size_t b = 0; b < take.otherBodies.size(); ++b) {
        CopyFigure(*take.otherBodies[b].solution.figure, figures.others[b]);
    }
}

Status SetUpVideoRenderer(CSceneRenderer& renderer, const SceneVideoSource& source,
                          const SceneVideoRequest& request) {
    // Square pixels in the file: the projection's aspect is the picture's.
    const HRESULT hr = renderer.Setup(1.0f, request.files, request.display.size);
    if (FAILED(hr)) {
        return Status::Failure(MessageId::videoGraphics, ResultName(hr));
    }
    renderer.FitSkin(source.take->solution.body);
    if (source.light) {
        renderer.SetLightPosition(*source.light);
    }
    renderer.RefreshViewInverse(*source.camera);
    return Status::Ok();
}

QImage DrawVideoFrame(CSceneRenderer& renderer, const SceneVideoSource& source,
                      const DisplaySettings& display, VideoFigures& figures, std::uint32_t frame) {
    const LoadedTake& take = *source.take;
    ApplyMotionFrame(figures.first, *take.solution.motion, frame);
    SceneFrame scene = ComposeScene(take, &figures.first, frame, frame, display, source.reactions);
    for (std::size_t b = 0; b < take.otherBodies.size() && b < scene.moreBodies.size(); ++b) {
        if (scene.moreBodies[b].figure != nullptr) {
            ApplyMotionFrame(figures.others[b], *take.otherBodies[b].solution.motion, frame);
            scene.moreBodies[b].figure = &figures.others[b];
        }
    }
    const FrameOutcome outcome = renderer.RenderScene(scene, *source.camera, false, 0);
    if (!outcome.drawn) {
        return {};
    }
    QImage image = renderer.PresentedImage();
    if (display.m_bShowMarkerLabels) {
        QPainter painter(&image);
        PaintMarkerLabels(painter, scene, *source.camera, renderer.Projection(),
                          QRectF(image.rect()));
    }
    return image;
}

Status ExportSceneVideo(const SceneVideoSource& source, const SceneVideoRequest& request,
                        const VideoProgress& progress) {
    if (source.take == nullptr || source.camera == nullptr || !source.take->HasMotion() ||
        !source.take->solution.figure->root ||
        source.take->solution.figure->JointCount() != source.take->solution.motion->jointCount) {
        return Status::Failure(MessageId::videoNoMotion);
    }
    const Solution& solution = source.take->solution;
    const CMotionData& motion = *solution.motion;
    const std::uint32_t end = std::min(request.end, motion.frameCount);
    if (request.first >= end) {
        return Status::Failure(MessageId::videoFramesOutside, motion.frameCount);
    }
    const double takeRate = motion.frameRate > 0.0 ? motion.frameRate : 100.0;
    const QSize size = request.display.size;
    const VideoFormat format = {size.width(), size.height(),
                                request.frameRate > 0.0 ? request.frameRate : takeRate};
    if (Message problem = VideoFormatProblem(format); !problem.IsEmpty()) {
        return Status::Failure(std::move(problem));
    }

    CSceneRenderer renderer;
    if (const Status set = SetUpVideoRenderer(renderer, source, request); !set) {
        return set;
    }

    Result<std::unique_ptr<CVideoWriter>> opened = CVideoWriter::Open(request.path, format);
    if (!opened) {
        return opened.GetStatus();
    }
    CVideoWriter& writer = *opened.Value();

    VideoFigures figures;
    CopyFigures(*source.take, figures);
    // The frame-rate figure measures the live view's drawing; a file has none.
    DisplaySettings display = request.display;
    display.m_bShowFrameRate = false;
    const std::uint32_t sourceFrames = end - request.first;
    const std::uint32_t total = VideoFrameCount(sourceFrames, takeRate, format.frameRate);
    for (std::uint32_t i = 0; i < total; ++i) {
        const std::uint32_t f =
            request.first + VideoSourceFrame(i, sourceFrames, takeRate, format.frameRate);
        const QImage image = DrawVideoFrame(renderer, source, display, figures, f);
        if (image.isNull()) {
            return Status::Failure(MessageId::videoFrameNotDrawn, f);
        }
        if (const Status written = writer.WriteFrame(image.constBits(), image.bytesPerLine());
            !written) {
            return written;
        }
        if (progress && !progress(i + 1, total)) {
            return Status::Failure(MessageId::videoCancelled);
        }
    }
    return writer.Finish();
}

}  // namespace kinovo
