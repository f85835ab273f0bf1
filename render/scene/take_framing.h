// The space a take's subject covers over the whole take, for framing a recording in which the
// subject moves through the room (a walk): the box around the markers and the solved skeleton of
// frames spread evenly over the take, and their shadows. A stray point (an unlabelled reflection, a
// marker swapped for a frame or two) must not pull the camera back: each frame's box is taken, and
// each of its sides replaced by the median of that side over the frames around it, before the boxes
// are joined. A side that moves steadily (the subject walking) keeps its values; a side one or two
// frames push out returns to its neighbours'. The viewer frames a capture file so when it loads, so
// that the subject stays in the picture from the first frame to the last.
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
// How many of the frames read, in a row, each side's median is taken over: a point seen in fewer
// than half of them is a stray.
inline constexpr std::size_t kTakeFramingMedianFrames = 5;

// The box around the subject's markers (as the display shows them) and its solved joints (where
// the skeleton or the body is shown) over the take, and where their shadows fall from the light;
// nothing when no frame records a marker.
std::optional<Bounds3> TakeSubjectBounds(const LoadedTake& take, const DisplaySettings& display,
                                         const Vector4& light);

// Aims the camera at the middle of that box and backs it off until the box fits a picture drawn
// with the projection, from the direction the camera looks now. False, with the camera left as it
// was, when there is nothing to frame or the projection's aspect cannot be read.
bool FrameTakeSubject(const LoadedTake& take, const DisplaySettings& display, const Vector4& light,
                      const Matrix4& projection, CCamera& camera);

}  // namespace kinovo
