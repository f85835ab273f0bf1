#include "core/motion_data.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace kinovo {

bool CMotionData::Allocate(std::uint32_t frames, std::uint32_t jointsPerFrame) {
    Clear();
    try {
        rootPositions.assign(frames, Vector3{});
        rotations.assign(std::size_t{frames} * jointsPerFrame, Quaternion{});
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    } catch (const std::length_error&) {
        Clear();
        return false;
    }
    frameCount = frames;
    jointCount = jointsPerFrame;
    return true;
}

void CMotionData::Clear() {
    // Swapping with empty vectors gives the memory back, unlike clear().
    std::vector<Vector3>().swap(rootPositions);
    std::vector<Quaternion>().swap(rotations);
    frameCount = 0;
    jointCount = 0;
}

bool ApplyMotionFrame(CFigure& figure, const CMotionData& motion, std::uint32_t k) {
    if (motion.IsEmpty() || figure.JointCount() != motion.jointCount || k >= motion.frameCount) {
        return false;
    }
    figure.root->translation = motion.rootPositions[k];
    for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
        figure.joints[j]->rotation = motion.Rotation(k, j);
    }
    return true;
}

void HoldUnsolvedFrames(std::span<const std::uint8_t> solvable, CMotionData& motion) {
    if (solvable.empty()) {
        return;
    }
    const auto frames = solvable.first(std::min<std::size_t>(solvable.size(), motion.frameCount));
    const auto firstSolved = std::find(frames.begin(), frames.end(), 1);
    if (firstSolved == frames.end()) {
        return;  // nothing solved: every frame keeps the rest pose
    }
    auto from = static_cast<std::uint32_t>(firstSolved - frames.begin());
    for (std::uint32_t f = 0; f < frames.size(); ++f) {
        if (frames[f]) {
            from = f;
            continue;
        }
        motion.rootPositions[f] = motion.rootPositions[from];
        for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
            motion.Rotation(f, j) = motion.Rotation(from, j);
        }
    }
}

}  // namespace kinovo
