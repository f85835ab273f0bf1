// One frame of a loaded take as the display settings show it: the posed skeleton and which of its
// joints the method solved there, the roles, the markers beside them where they show (always for
// a capture file, for a take text only when asked for; the points a modelling program computed
// only when asked for), whether the pose is held from an earlier frame, and the switches. A frame
// where the method solved no joint shows its markers only. The viewer's window, kinovo-render and
// the video export all compose their frames here, so they cannot drift apart.
#pragma once

#include <cstdint>

#include "core/kinetics/ground_reactions.h"
#include "core/skeleton.h"
#include "core/take_loading.h"
#include "render/scene/display_settings.h"
#include "render/scene/scene_renderer.h"

namespace kinovo {

// frame is the row whose markers are drawn; posedFrame the frame the figure is posed at (the two
// differ by a step during playback). The other bodies of a file of several subjects are drawn
// with their own figures, which the caller poses at posedFrame as it poses the first
// (PoseBodies in core/take_loading.h). Where the display shows the force platforms, their
// outlines are drawn, and with the take's ground reactions (computed once by the caller) their
// force arrows at frame.
SceneFrame ComposeScene(const LoadedTake& take, const CFigure* figure, std::uint32_t frame,
                        std::uint32_t posedFrame, const DisplaySettings& display,
                        const GroundReactions* reactions = nullptr);

// A recording of a capture system (C3D, TRC) rather than a take text, built in or not: its picture
// starts with the capture files' defaults (the sharp picture, the presets around the subject, the
// whole take framed, the floor at the feet where the file's floor is not the feet's).
bool IsCaptureFile(const LoadedTake& take);

// Whether the take has a motion and its method solved no joint at frame: the frame then shows no
// skeleton and no body, only its markers.
bool IsNothingSolvedAt(const LoadedTake& take, std::uint32_t frame);

}  // namespace kinovo
