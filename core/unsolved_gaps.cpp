#include "core/unsolved_gaps.h"

#include <algorithm>

namespace kinovo {

const UnsolvedRun* UnsolvedGaps::BridgedRunAt(std::uint32_t joint, std::uint32_t frame) const {
    if (joint >= joints.size()) {
        return nullptr;
    }
    const std::vector<UnsolvedRun>& runs = joints[joint];
    // The first run ending after the frame.
    const auto run =
        std::upper_bound(runs.begin(), runs.end(), frame,
                         [](std::uint32_t f, const UnsolvedRun& r) { return f < r.end; });
    return run != runs.end() && run->first <= frame && run->bridged ? &*run : nullptr;
}

UnsolvedGaps FindUnsolvedGaps(const SolvedMask& solved, std::uint32_t frames, std::uint32_t joints,
                              std::size_t maxGapFrames) {
    UnsolvedGaps gaps;
    gaps.joints.resize(joints);
    if (solved.IsComplete()) {
        return gaps;
    }
    for (std::uint32_t j = 0; j < joints; ++j) {
        std::vector<UnsolvedRun>& runs = gaps.joints[j];
        for (std::uint32_t f = 0; f < frames;) {
            if (solved.IsSolved(f, j)) {
                ++f;
                continue;
            }
            UnsolvedRun run{f, f, false};
            while (run.end < frames && !solved.IsSolved(run.end, j)) {
                ++run.end;
            }
            run.bridged = run.first > 0 && run.end < frames && run.end - run.first <= maxGapFrames;
            runs.push_back(run);
            f = run.end;
        }
    }
    // A joint posed at no frame (a part the markers do not cover) stands in the rest pose all
    // through, which the method's notes say: it is neither interpolated nor held.
    std::vector<bool> posedSomewhere(joints);
    for (std::uint32_t j = 0; j < joints; ++j) {
        const std::vector<UnsolvedRun>& runs = gaps.joints[j];
        posedSomewhere[j] = !(runs.size() == 1 && runs[0].first == 0 && runs[0].end == frames);
    }
    for (std::uint32_t f = 0; f < frames; ++f) {
        if (solved.IsFrameSolved(f)) {
            continue;
        }
        bool counted = false;
        bool held = false;
        for (std::uint32_t j = 0; j < joints && !held; ++j) {
            if (posedSomewhere[j] && !solved.IsSolved(f, j)) {
                counted = true;
                held = gaps.BridgedRunAt(j, f) == nullptr;
            }
        }
        if (counted) {
            ++(held ? gaps.heldFrames : gaps.interpolatedFrames);
        }
    }
    return gaps;
}

}  // namespace kinovo
