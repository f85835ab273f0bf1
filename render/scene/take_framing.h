// The space a take's subject covers over the whole take, for framing a recording in which the
// subject moves through the room (a walk): the box around the markers of frames spread evenly
// over the take, and their shadows, with the few points farthest out along each axis left out so
// that a stray point (an unlabelled reflection, a marker swapped for a frame) does not pull the
// camera back. The viewer frames a capture file so when it loads, so that the subject stays in
// the picture from the first frame to the last.
#pragma once

#include <cstddef>
#include <optional>

#include "core/math3d.h"
#include "core/take_loading.h"
#include "render/camera/camera.h"
#include "render/camera/framing.h"
#include "render/scene/display_settings.h"

namespace kinovo {

// How many frames of the take are read, spread evenly from the first to the last.
inline constexpr std::size_t kTakeFramingFrames = 240;
// The share of the points left out at each end of each axis.
inline constexpr double kTakeFramingTrim = 0.005;

// The box around the subject's markers (as the display shows them) over the take and where their
// shadows fall from the light; nothing when no frame records a marker.
std::optional<Bounds3> TakeSubjectBounds(const LoadedTake& take, const DisplaySettings& display,
                                         const Vector4& light);

// Aims the camera at the middle of that box and backs it off until the box fits a picture drawn
// with the projection, from the direction the camera looks now. False, with the camera left as it
// was, when there is nothing to frame or the projection's aspect cannot be read.
bool FrameTakeSubject(const LoadedTake& take, const DisplaySettings& display, const Vector4& light,
                      const Matrix4& projection, CCamera& camera);

}  // namespace kinovo
