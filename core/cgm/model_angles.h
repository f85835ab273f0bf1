// The Conventional Gait Model's angles: for each, the segment (or the progression frame) it is
// measured from, the segment it measures, the Cardan sequence, and the sign each component takes
// so that flexion, adduction, internal rotation and their kin read positive on both sides. Most
// angles split the distal segment's rotation in the proximal one's axes by YXZ. The ankle uses
// the foot turned a quarter turn about its Y axis (so that its X runs forward along the foot and
// its Z up, as the tibia's at rest) and YZX; the shoulder splits by XYZ; the spine and the neck
// split the proximal segment's rotation in the distal one's axes. Components are reported
// flexion first, then ab/adduction, then rotation.
#pragma once

#include <array>
#include <optional>

#include "core/cgm/model_outputs.h"

namespace kinovo::cgm {

enum class Sequence { yxz, yzx, xyz };

struct Reference {
    enum class Kind { segment, lowerProgression, upperProgression } kind = Kind::segment;
    Segment segment = Segment::pelvis;
};

struct AngleDefinition {
    Angle angle;
    Reference proximal;
    Segment distal;
    Sequence sequence;
    bool inverse;  // split the proximal segment's rotation in the distal one's axes instead
    // The distal segment as measured: as built, the foot turned to the tibia's orientation, or
    // the humerus turned as the shoulder angles see it.
    enum class Turn { none, foot, humerus } turn;
    std::array<int, 3> component;  // which turn (0 about Y, 1 about X, 2 about Z) each reports
    std::array<double, 3> sign;    // the sign each reported component takes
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

// The humerus as the shoulder angles see it: turned half a turn about its long axis.
Mat3 ShoulderHumerus(const Mat3& humerus);

}  // namespace kinovo::cgm
