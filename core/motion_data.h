// The reconstructed motion of a take: per frame, the root position and one rotation per joint,
// stored frame-major so that posing the skeleton at a frame is a plain copy.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/math3d.h"
#include "core/skeleton.h"

namespace kinovo {

class CMotionData {
public:
    CMotionData() = default;
    virtual ~CMotionData() = default;

    // Clears, then sizes both arrays: every root position (0, 0, 0), every rotation the identity.
    // Returns false, leaving the motion empty, when the memory cannot be had.
    bool Allocate(std::uint32_t frames, std::uint32_t jointsPerFrame);
    void Clear();

    bool IsEmpty() const { return rotations.empty(); }
    Quaternion& Rotation(std::uint32_t frame, std::uint32_t joint) {
        return rotations[std::size_t{frame} * jointCount + joint];
    }
    const Quaternion& Rotation(std::uint32_t frame, std::uint32_t joint) const {
        return rotations[std::size_t{frame} * jointCount + joint];
    }

    std::uint32_t jointCount = 0;
    std::uint32_t frameCount = 0;
    std::vector<Vector3> rootPositions;  // frameCount entries, cm in marker space
    std::vector<Quaternion> rotations;   // frameCount x jointCount, frame-major
    // Frames per second of the take the motion was solved from (playback, BVH's frame time).
    double frameRate = 0.0;
};

// Poses figure with stored frame k: the root translation and every joint's rotation. Returns false
// and changes nothing when the motion is empty, when the figure's joint count differs from the
// motion's, or when k is not a stored frame.
bool ApplyMotionFrame(CFigure& figure, const CMotionData& motion, std::uint32_t k);

// Every frame solvable marks 0 (unsolved) takes the last solved pose before it, or the first
// solved one when none precedes it. With no frame solved every frame keeps what it holds; an
// empty solvable means every frame was solved. Which frames were solved is the solution's to
// say (solved_mask.h).
void HoldUnsolvedFrames(std::span<const std::uint8_t> solvable, CMotionData& motion);

}  // namespace kinovo
