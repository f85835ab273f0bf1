// The joint angles of a take over its gait cycles: every angle of every cycle resampled to 0-100
// percent (gait_cycles.h), an angle left out of the frames where the joint it measures was not
// solved, so that a lower-body take gives its hips, knees and ankles and leaves its arms empty.
#pragma once

#include <array>
#include <vector>

#include "core/joint_angles.h"
#include "core/kinetics/gait_cycles.h"
#include "core/solved_mask.h"

namespace kinovo {

using CycleAngles = std::array<CycleCurve, kAngleChannelCount>;

struct AngleCycles {
    std::vector<GaitCycle> cycles;    // left ones first (FindGaitCycles)
    std::vector<CycleAngles> angles;  // one per cycle
};

// The skeleton joint whose rotation an angle measures (the distal segment's): an angle has a
// value at a frame where that joint was solved.
std::size_t AngleJoint(AngleChannel channel);

AngleCycles NormaliseAnglesToCycles(const JointAngleCurves& curves, const SolvedMask& solved,
                                    const std::vector<GaitEvent>& events);

}  // namespace kinovo
