// What the scene draws of a recording's force platforms at a frame: each plate's outline on the
// floor, and the ground reaction force as an arrow from the centre of pressure, the mean of the
// frame's analog samples, so many millimetres long per newton. Lines in scene space (metres, the
// room mapped onto marker space as the markers are), for CLineList. A plate bearing less than the
// threshold of its centre of pressure has no arrow.
#pragma once

#include <cstdint>
#include <vector>

#include "core/capture/capture.h"
#include "core/kinetics/ground_reactions.h"
#include "render/graphics/line_list.h"

namespace kinovo {

inline constexpr float kDefaultForceScale = 1.0f;  // millimetres of arrow per newton
inline constexpr std::uint32_t kPlateOutlineColor = 0xFF50B8F0;
inline constexpr std::uint32_t kForceArrowColor = 0xFFFFD030;
// The arrow's shaft is drawn as a bundle of lines this far apart (metres), so that it reads as a
// bar at any distance, and its head is this share of its length, at most kArrowHeadLongest.
inline constexpr float kArrowShaftRadius = 0.004f;
inline constexpr float kArrowHeadShare = 0.15f;
inline constexpr float kArrowHeadLongest = 0.08f;

// The four edges of every plate.
std::vector<LineVertex> PlateOutlineLines(const Capture& capture);

// The arrow of every plate that bears load at the frame, forceScale millimetres per newton.
std::vector<LineVertex> ForceArrowLines(const Capture& capture, const GroundReactions& reactions,
                                        std::uint32_t frame, float forceScale);

}  // namespace kinovo
