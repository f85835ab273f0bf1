// The direction of progression: the room axis the subject walked along, which the model measures
// the pelvis, foot, thorax and head angles against. A subject who moved farther than a threshold
// between the first and last frames a marker was seen in (LASI for the lower body, C7 for the
// upper) walked along the room's X or Y axis, whichever the displacement is longer on, in its
// sense. A subject who stayed put is taken to face the way the pelvis (or thorax) faces on
// average over a tenth of the trial's frames around its middle, rounded to the nearest of the
// same four directions. The frame's X is that direction, Z the room's up, Y to the left.
#pragma once

#include <optional>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/segment_frame.h"

namespace kinovo::cgm {

// The displacement beyond which the subject is taken to have walked, in millimetres.
inline constexpr double kProgressionThresholdMm = 800.0;
// The share of the trial's frames, around its middle, whose facing direction is averaged.
inline constexpr double kFacingShare = 0.1;

enum class Body { lower, upper };

// The progression frame (origin at the room's origin), or nothing when the markers it needs were
// never seen.
std::optional<Mat3> ProgressionAxes(const MarkerTrial& trial, Body body);

// The room axis (+-X or +-Y) nearest a horizontal direction, or nothing for a vertical one.
std::optional<Vec3> NearestRoomAxis(const Vec3& direction);

}  // namespace kinovo::cgm
