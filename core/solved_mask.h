// Which joints a method solved at which frames. A frame's joint is solved where the frame's
// markers gave its pose; elsewhere the motion holds a pose the method did not see (the last solved
// one, or the rest pose), which the programs mark, grey or leave out. Most methods solve a frame
// whole or not at all, and most frames whole: the mask keeps one flag a frame, and a flag a joint
// only where some frame is solved in part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kinovo {

class SolvedMask {
public:
    // Every joint of every frame solved.
    SolvedMask() = default;
    // Per frame of solvedFrames, every joint solved (1) or none (0); an empty span: every frame.
    static SolvedMask FromFrames(std::span<const std::uint8_t> solvedFrames);
    // Nothing solved at any of the frames.
    static SolvedMask NoneOf(std::size_t frames);

    // Whether every joint of the frame was solved.
    bool IsFrameSolved(std::size_t frame) const {
        return m_frames.empty() || frame >= m_frames.size() || m_frames[frame] != 0;
    }
    bool IsSolved(std::size_t frame, std::size_t joint) const;
    // Whether no frame misses a joint.
    bool IsComplete() const { return UnsolvedFrameCount() == 0; }
    // How many frames miss some joint.
    std::size_t UnsolvedFrameCount() const;
    // One flag per frame of `frames`, 1 where every joint is solved; empty when every frame is.
    std::vector<std::uint8_t> FrameFlags(std::size_t frames) const;

    // Marks one joint of one frame (a mask that knew only whole frames learns its joints then);
    // frames and joints are counted as the motion counts them.
    void SetJoint(std::size_t frame, std::size_t joint, bool solved, std::size_t frames,
                  std::size_t joints);

private:
    std::vector<std::uint8_t> m_frames;  // per frame 1 where every joint is solved; empty: all
    std::vector<std::uint8_t> m_joints;  // frame-major, only once a frame is solved in part
    std::size_t m_nJoints = 0;
};

}  // namespace kinovo
