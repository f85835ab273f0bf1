// The runs of frames a joint was left unsolved at: bridged when a solved frame stands on both sides
// and the run is no longer than the longest gap filled, held otherwise (at the start, at the end,
// too long, or with nothing to fill); joints solved in part have runs of their own; and the frames
// counted by what becomes of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/unsolved_gaps.h"

namespace kinovo {
namespace {

// A mask of whole frames from a row of characters: '#' solved, '.' not.
SolvedMask Frames(const std::string& row) {
    std::vector<std::uint8_t> flags;
    for (const char c : row) {
        flags.push_back(c == '#' ? 1 : 0);
    }
    return SolvedMask::FromFrames(flags);
}

struct ExpectedRun {
    std::uint32_t first, end;
    bool bridged;
};

TEST(UnsolvedGaps, BridgesShortRunsBetweenSolvedFramesAndHoldsTheRest) {
    const struct {
        const char* what;
        const char* row;
        std::size_t maxGap;
        std::vector<ExpectedRun> runs;
        std::size_t interpolated, held;
    } cases[] = {
        {"a short run inside", "##...####", 3, {{2, 5, true}}, 3, 0},
        {"one frame longer than the gap", "##....###", 3, {{2, 6, false}}, 0, 4},
        {"at the start and the end", "..####..", 5, {{0, 2, false}, {6, 8, false}}, 0, 4},
        {"nothing filled", "#.#", 0, {{1, 2, false}}, 0, 1},
        {"two runs, one of each", "#.#......#", 2, {{1, 2, true}, {3, 9, false}}, 1, 6},
        {"every frame solved", "#####", 3, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto frames = static_cast<std::uint32_t>(std::string(c.row).size());
        const UnsolvedGaps gaps = FindUnsolvedGaps(Frames(c.row), frames, 2, c.maxGap);
        ASSERT_EQ(gaps.joints.size(), 2u);
        for (const std::vector<UnsolvedRun>& joint : gaps.joints) {
            ASSERT_EQ(joint.size(), c.runs.size());
            for (std::size_t i = 0; i < c.runs.size(); ++i) {
                EXPECT_EQ(joint[i].first, c.runs[i].first);
                EXPECT_EQ(joint[i].end, c.runs[i].end);
                EXPECT_EQ(joint[i].bridged, c.runs[i].bridged);
            }
        }
        EXPECT_EQ(gaps.interpolatedFrames, c.interpolated);
        EXPECT_EQ(gaps.heldFrames, c.held);
        // A frame of a bridged run is found in it; any other is not.
        for (std::uint32_t f = 0; f < frames; ++f) {
            const UnsolvedRun* run = gaps.BridgedRunAt(1, f);
            bool inBridged = false;
            for (const ExpectedRun& r : c.runs) {
                inBridged = inBridged || (r.bridged && f >= r.first && f < r.end);
            }
            EXPECT_EQ(run != nullptr, inBridged) << f;
        }
    }
}

TEST(UnsolvedGaps, AJointSolvedInPartHasRunsOfItsOwn) {
    // Frames 2 to 4 lose joint 1 only; frame 6 loses both, at the end of the take.
    SolvedMask mask = Frames("######.");
    for (std::uint32_t f = 2; f < 5; ++f) {
        mask.SetJoint(f, 1, false, 7, 3);
    }
    const UnsolvedGaps gaps = FindUnsolvedGaps(mask, 7, 3, 5);
    ASSERT_EQ(gaps.joints[0].size(), 1u);
    EXPECT_EQ(gaps.joints[0][0].first, 6u);
    EXPECT_FALSE(gaps.joints[0][0].bridged);
    ASSERT_EQ(gaps.joints[1].size(), 2u);
    EXPECT_EQ(gaps.joints[1][0].first, 2u);
    EXPECT_EQ(gaps.joints[1][0].end, 5u);
    EXPECT_TRUE(gaps.joints[1][0].bridged);
    EXPECT_EQ(gaps.BridgedRunAt(0, 3), nullptr);  // joint 0 was solved there
    EXPECT_EQ(gaps.interpolatedFrames, 3u);
    EXPECT_EQ(gaps.heldFrames, 1u);
    EXPECT_EQ(gaps.BridgedRunAt(9, 3), nullptr);  // no such joint

    // Joint 2 posed at no frame (a part without markers) stands in the rest pose: it adds no
    // frame of its own to either count.
    for (std::uint32_t f = 0; f < 6; ++f) {
        mask.SetJoint(f, 2, false, 7, 3);
    }
    const UnsolvedGaps withUnposed = FindUnsolvedGaps(mask, 7, 3, 5);
    ASSERT_EQ(withUnposed.joints[2].size(), 1u);
    EXPECT_EQ(withUnposed.joints[2][0].end, 7u);
    EXPECT_EQ(withUnposed.interpolatedFrames, 3u);
    EXPECT_EQ(withUnposed.heldFrames, 1u);
}

}  // namespace
}  // namespace kinovo
