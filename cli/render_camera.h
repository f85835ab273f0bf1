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

// What the pictures of the take show, as the options ask: as the viewer would show it (a capture
// file's floor at its feet where its own floor is not theirs, unless --floor-at-feet says
// otherwise), without the frame-rate figure.
DisplaySettings RenderDisplay(const RenderOptions& options, const LoadedTake& take);

// What frame f of the take shows with the display (the force plates' arrows from the reactions
// where given), the take's figure posed at f.
SceneFrame SceneFor(const DisplaySettings& display, LoadedTake& take, std::uint32_t f,
                    const GroundReactions* reactions = nullptr);

// The camera for a picture of the given projection aspect (width over height). The framing poses
// the take's figure frame by frame; it is left at the last frame drawn.
CCamera RenderCamera(const RenderOptions& options, LoadedTake& take, float aspect);

}  // namespace kinovo
