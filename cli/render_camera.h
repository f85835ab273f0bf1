// The camera kinovo-render draws with: the preset's viewing direction, then either framed on the
// subject and its shadows over every frame it draws (the union of the frames' boxes, so the camera
// holds still while the subject moves inside the picture) or, with --distance or --height, backed
// off and raised as the viewer's camera would be.
#pragma once

#include "cli/render_options.h"
#include "core/kinetics/ground_reactions.h"
#include "core/take_loading.h"
#include "render/camera/camera.h"
#include "render/scene/display_settings.h"
#include "render/scene/scene_renderer.h"

namespace kinovo {

// What the pictures show, as the options ask: as the viewer would show it, without the frame-rate
// figure.
DisplaySettings RenderDisplay(const RenderOptions& options);

// What frame f of the take shows as the options ask, the take's figure posed at f.
SceneFrame SceneFor(const RenderOptions& options, LoadedTake& take, std::uint32_t f,
                    const GroundReactions* reactions = nullptr);

// The camera for a picture of the given projection aspect (width over height). The framing poses
// the take's figure frame by frame; it is left at the last frame drawn.
CCamera RenderCamera(const RenderOptions& options, LoadedTake& take, float aspect);

}  // namespace kinovo
