#include "core/solved_mask.h"

#include <algorithm>

namespace kinovo {

SolvedMask SolvedMask::FromFrames(std::span<const std::uint8_t> solvedFrames) {
    SolvedMask mask;
    if (std::find(solvedFrames.begin(), solvedFrames.end(), 0) != solvedFrames.end()) {
        mask.m_frames.assign(solvedFrames.begin(), solvedFrames.end());
        for (std::uint8_t& flag : mask.m_frames) {
            flag = flag != 0 ? 1 : 0;
        }
    }
    return mask;
}

SolvedMask SolvedMask::NoneOf(std::size_t frames) {
    SolvedMask mask;
    mask.m_frames.assign(frames, 0);
    return mask;
}

bool SolvedMask::IsSolved(std::size_t frame, std::size_t joint) const {
    if (IsFrameSolved(frame)) {
        return true;
    }
    return !m_joints.empty() && joint < m_nJoints && m_joints[frame * m_nJoints + joint] != 0;
}

std::size_t SolvedMask::UnsolvedFrameCount() const {
    return static_cast<std::size_t>(std::count(m_frames.begin(), m_frames.end(), 0));
}

std::vector<std::uint8_t> SolvedMask::FrameFlags(std::size_t frames) const {
    if (IsComplete()) {
        return {};
    }
    std::vector<std::uint8_t> flags(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        flags[f] = IsFrameSolved(f) ? 1 : 0;
    }
    return flags;
}

void SolvedMask::SetJoint(std::size_t frame, std::size_t joint, bool solved, std::size_t frames,
                          std::size_t joints) {
    if (m_joints.empty()) {
        m_nJoints = joints;
        m_joints.assign(frames * joints, 1);
        if (!m_frames.empty()) {
            for (std::size_t f = 0; f < frames && f < m_frames.size(); ++f) {
                std::fill_n(m_joints.begin() + f * joints, joints, m_frames[f]);
            }
        }
        if (m_frames.empty()) {
            m_frames.assign(frames, 1);
        }
    }
    m_joints[frame * m_nJoints + joint] = solved ? 1 : 0;
    const auto first = m_joints.begin() + frame * m_nJoints;
    m_frames[frame] = std::all_of(first, first + m_nJoints, [](std::uint8_t s) { return s != 0; });
}

}  // namespace kinovo
