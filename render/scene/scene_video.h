// The video of a take: the scene drawn frame by frame, as the view shows it (composed from the same
// display settings: markers, skeleton, body, floor and labels as switched on; the camera and light
// of the view; no frame-rate figure), into an H.264 MP4 file at the take's rate or another, at the
// view's size or another. It draws with a renderer of
// its own at the video's size, so the view on screen is left as it was; a cancelled or failed
// export leaves no file behind.
#pragma once

#include <QSize>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/kinetics/ground_reactions.h"
#include "core/result.h"
#include "core/take_loading.h"
#include "render/camera/camera.h"
#include "render/scene/display_settings.h"
#include "render/scene/scene_renderer.h"

namespace kinovo {

// What is filmed: the take (its skeleton is copied and posed, never touched) and the view.
struct SceneVideoSource {
    const LoadedTake* take = nullptr;
    const CCamera* camera = nullptr;
    std::optional<Vector4> light;  // the renderer's initial light without one
    // The take's ground reactions, for the force arrows where the display shows the plates.
    const GroundReactions* reactions = nullptr;
};

struct SceneVideoRequest {
    std::string path;
    // What the video shows, as the view or the command line says; the picture is display.size,
    // and the frame-rate figure, which measures the live view, is never filmed.
    DisplaySettings display;
    double frameRate = 0.0;   // frames per second of the file; 0 for the take's own
    std::uint32_t first = 0;  // the take's frames first <= f < end
    std::uint32_t end = std::numeric_limits<std::uint32_t>::max();
    SceneFiles files;
};

// Told after each frame written: done of total. Returning false cancels the export.
using VideoProgress = std::function<bool(std::uint32_t done, std::uint32_t total)>;

// How many frames a video of sourceFrames frames of a take at takeRate has at videoRate: as many
// as cover the same time, each showing the take's frame at or just before its own time.
std::uint32_t VideoFrameCount(std::uint32_t sourceFrames, double takeRate, double videoRate);
// The take's frame (counted from the range's start) that video frame i shows.
std::uint32_t VideoSourceFrame(std::uint32_t i, std::uint32_t sourceFrames, double takeRate,
                               double videoRate);

// Copies of a take's skeletons (the first body's, then every other's), to be posed apart from
// the take's own.
struct VideoFigures {
    CFigure first;
    std::vector<CFigure> others;
};
void CopyFigures(const LoadedTake& take, VideoFigures& figures);

// Sets renderer up as the video draws: square pixels at the request's size, the skin fitted to the
// take, the source's light and camera. Fails when the graphics cannot be set up.
Status SetUpVideoRenderer(CSceneRenderer& renderer, const SceneVideoSource& source,
                          const SceneVideoRequest& request);

// Draws video frame `frame` of the take (posing the copies of its skeletons at it) with a
// renderer set up for the video, and paints its labels: the picture the video holds before it is
// encoded.
QImage DrawVideoFrame(CSceneRenderer& renderer, const SceneVideoSource& source,
                      const DisplaySettings& display, VideoFigures& figures, std::uint32_t frame);

// Films the range of the take into request.path. Fails, leaving the target as it was, for an
// empty range or take, a size or rate the file cannot have, graphics that cannot be set up, a
// file that cannot be written, or a cancel ("The video export was cancelled.").
Status ExportSceneVideo(const SceneVideoSource& source, const SceneVideoRequest& request,
                        const VideoProgress& progress = {});

}  // namespace kinovo
