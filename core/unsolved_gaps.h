// The runs of frames a method left a joint unsolved at, and whether each can be bridged: a run
// with a solved frame on both sides, no longer than the longest gap the load fills in the markers
// (TakeLoadOptions::fillSeconds at the take's rate), is short enough to interpolate the joint
// across, as the markers' own short gaps were; a longer run, or one at the start or the end of the
// take, is held at the nearest solved pose (what the motion stores there already). Writers of
// whole-take motion files (BVH) interpolate the bridged runs; --info says how many frames were
// interpolated and how many held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/solved_mask.h"

namespace kinovo {

// Frames first <= f < end unsolved for one joint.
struct UnsolvedRun {
    std::uint32_t first = 0;
    std::uint32_t end = 0;
    bool bridged = false;  // solved frames at first - 1 and end, and end - first <= the longest gap
};

struct UnsolvedGaps {
    // One list per joint, each in frame order; empty lists where every frame is solved.
    std::vector<std::vector<UnsolvedRun>> joints;
    // Frames some joint posed elsewhere in the take is unsolved at, by what becomes of them:
    // every such joint of the frame bridged, or some joint held. Joints posed at no frame stand
    // in the rest pose and are not counted.
    std::size_t interpolatedFrames = 0;
    std::size_t heldFrames = 0;

    // The bridged run of joint j that holds frame f, or null.
    const UnsolvedRun* BridgedRunAt(std::uint32_t joint, std::uint32_t frame) const;
};

// The runs of a mask over frames x joints; runs up to maxGapFrames long between solved frames are
// bridged (none when maxGapFrames is 0).
UnsolvedGaps FindUnsolvedGaps(const SolvedMask& solved, std::uint32_t frames, std::uint32_t joints,
                              std::size_t maxGapFrames);

}  // namespace kinovo
