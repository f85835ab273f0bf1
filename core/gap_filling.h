// Short gaps in the markers' trajectories filled in, and the frames that still cannot be solved
// found. An optical system loses a marker for a few frames whenever its cameras' view of it is
// blocked; a gap of a fraction of a second is bridged from the motion around it, so the frame can
// be solved, while a longer one is left missing, since a guess over it would show motion that was
// never recorded. No missing sample ever reaches a solver: a frame that still misses a marker the
// solve reads is left unsolved.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/capture/marker_view.h"
#include "core/marker_data.h"

namespace kinovo {

// Gaps up to this long are filled by default: a quarter of a second, 25 frames at 100 Hz.
inline constexpr double kDefaultMaxGapSeconds = 0.25;

// Fills every gap of every position of data (model outputs are left as they are) that has
// recorded samples on both sides and lasts at most maxGapSeconds (its missing samples divided by
// the frame rate), and marks the filled samples recorded and filled. A gap at the start or the end
// of the take, or a longer one, stays missing. A sample with a coordinate that is not finite counts
// as missing and is set to the origin first, so nothing non-finite remains. Returns the number of
// samples filled.
std::size_t FillGaps(MarkerData& data, double maxGapSeconds = kDefaultMaxGapSeconds);

// The longest gap filled, in frames, of a take of `frames` frames at frameRate: a gap of n missing
// samples lasts n / frameRate seconds. 0 when nothing is filled.
std::size_t MaxGapFrames(double maxGapSeconds, double frameRate, std::size_t frames);

struct SolvableFrames {
    std::vector<bool> solvable;  // one flag a frame
    std::size_t count = 0;       // how many frames are solvable
};

// The frames at which every marker named is recorded with finite coordinates. A name that data
// does not hold is missing at every frame.
SolvableFrames FindSolvableFrames(const MarkerView& data, std::span<const std::string_view> names);

// The same for the 32 roles the reconstruction reads.
SolvableFrames FindSolvableFrames(const MarkerView& data);

}  // namespace kinovo
