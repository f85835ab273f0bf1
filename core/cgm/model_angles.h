// The Conventional Gait Model's angles: for each, the segment (or the progression frame) it is
// measured from, the segment it measures, the Cardan sequence, and the sign each component takes
// so that flexion, adduction, internal rotation and their kin read positive on both sides. The
// ankle uses the foot turned a quarter turn about its Y axis (so that its X runs forward along
// the foot and its Z up, as the tibia's at rest) and the sequence YZX; every other angle YXZ.
// Components are reported in the order Y, X, Z: flexion first, then ab/adduction, then rotation.
#pragma once

#include <array>
#include <optional>

#include "core/cgm/model_outputs.h"

namespace kinovo::cgm {

enum class Sequence { yxz, yzx };

struct Reference {
    enum class Kind { segment, lowerProgression, upperProgression } kind = Kind::segment;
    Segment segment = Segment::pelvis;
};

struct AngleDefinition {
    Angle angle;
    Reference proximal;
    Segment distal;
    Sequence sequence;
    bool footTurned;                  // measure the foot turned to the tibia's orientation
    std::array<double, 3> sign;       // per component, in the order Y, X, Z
    std::array<double, 3> offsetDeg;  // added after the sign
};

const std::array<AngleDefinition, kAngleCount>& AngleDefinitions();

// The progression frames of a trial (either may be missing).
struct ProgressionFrames {
    std::optional<Mat3> lower;
    std::optional<Mat3> upper;
};

// Every angle whose segments were solved in the frame, in degrees.
void ComputeAngles(const ProgressionFrames& progression, FrameOutputs& out);

// The relative rotation of distal in proximal's axes, split by the sequence: radians about Y, X
// and Z, before the sign conventions.
std::array<double, 3> RelativeAngles(const Mat3& proximal, const Mat3& distal, Sequence sequence);

}  // namespace kinovo::cgm
