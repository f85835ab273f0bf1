// Where a take's feet meet the ground: for each frame the lowest of the feet's points (the ankle,
// foot and medial ankle roles of both sides, where recorded), and over the take the height the
// feet stand at, the 2nd percentile of those lowest points, so that a few frames of noise or a
// foot lifted the whole time do not decide it. The viewer's "Floor at the feet" draws the floor
// grid and the shadows there; it is on by itself for a capture file whose feet never come within
// kFeetNearFloor of the file's own floor (y = 0 of marker space), a file whose floor is not where
// its subject walks.
#pragma once

#include <optional>

#include "core/take_loading.h"

namespace kinovo {

// The share of the frames whose lowest foot point lies below the feet's level.
inline constexpr double kFeetLevelPercentile = 0.02;
// A file's floor this close to a foot, at some frame, is where the subject stands.
inline constexpr float kFeetNearFloor = 5.0f;  // centimetres

struct FeetLevel {
    float level = 0.0f;  // centimetres above the file's floor (y of marker space)
    // The least distance, over the frames, of the lowest foot point from the file's floor (cm).
    float nearestToFloor = 0.0f;

    // The feet never come within kFeetNearFloor of the file's floor.
    bool MissesTheFloor() const { return nearestToFloor >= kFeetNearFloor; }
};

// The take's feet level; nothing when no frame records a point of the feet (a take of the upper
// body, markers without a mapping).
std::optional<FeetLevel> FeetLevelOf(const LoadedTake& take);

// Whether the floor stands at the feet unless the user says otherwise: for a capture file whose
// feet never come near its floor (IsCaptureFile); never for a take text.
bool FloorAtFeetByDefault(const LoadedTake& take, const std::optional<FeetLevel>& feet);

}  // namespace kinovo
