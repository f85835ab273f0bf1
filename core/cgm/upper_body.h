// The upper body of the Conventional Gait Model for one frame: the thorax from the sternum and
// spine markers, the head from its four markers turned by the head offset, and each arm: the
// shoulder centre below the acromion marker, the elbow centre by the chord with the wrist bar's
// midpoint, the wrist centre off the wrist bar, and the hand by the chord with the finger marker.
#pragma once

#include <optional>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/model_outputs.h"
#include "core/cgm/model_settings.h"

namespace kinovo::cgm {

// The thorax: Z from the midpoint of STRN and T10 up to the midpoint of CLAV and C7, X forward in
// the plane of Z and the line from the midpoint of C7 and T10 to that of CLAV and STRN, origin at
// CLAV moved back by the marker's radius onto the skin.
std::optional<SegmentFrame> ThoraxFrame(const MarkerFrame& markers, double markerRadius);

// The head: X from the back markers' midpoint to the front ones', Y from the right markers'
// midpoint toward the left ones', turned about Y by the head offset; origin between the front
// markers.
std::optional<SegmentFrame> HeadFrame(const MarkerFrame& markers, double headOffset);

void SolveUpperBody(const MarkerFrame& markers, const ModelSettings& settings, FrameOutputs& out);

}  // namespace kinovo::cgm
