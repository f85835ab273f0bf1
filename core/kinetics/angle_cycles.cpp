#include "core/kinetics/angle_cycles.h"

#include <limits>

namespace kinovo {

std::size_t AngleJoint(AngleChannel channel) {
    // The skeleton's joints: 0 hips (the pelvis), 2 chest, 7 and 8 the left upper arm and
    // forearm, 12 and 13 the right ones, 16 to 18 the left thigh, shank and foot, 20 to 22 the
    // right ones.
    switch (channel) {
        case kPelvisTilt:
        case kPelvisObliquity:
        case kPelvisRotation:
            return 0;
        case kTrunkFlexion:
        case kTrunkLateralBend:
        case kTrunkRotation:
            return 2;
        case kRightHipFlexion:
        case kRightHipAbduction:
        case kRightHipInternalRotation:
            return 20;
        case kLeftHipFlexion:
        case kLeftHipAbduction:
        case kLeftHipInternalRotation:
            return 16;
        case kRightKneeFlexion:
            return 21;
        case kLeftKneeFlexion:
            return 17;
        case kRightAnkleDorsiflexion:
        case kRightAnkleInversion:
        case kRightAnkleInternalRotation:
            return 22;
        case kLeftAnkleDorsiflexion:
        case kLeftAnkleInversion:
        case kLeftAnkleInternalRotation:
            return 18;
        case kRightShoulderFlexion:
        case kRightShoulderAbduction:
        case kRightShoulderInternalRotation:
            return 12;
        case kLeftShoulderFlexion:
        case kLeftShoulderAbduction:
        case kLeftShoulderInternalRotation:
            return 7;
        case kRightElbowFlexion:
            return 13;
        case kLeftElbowFlexion:
            return 8;
        case kAngleChannelCount:
            break;
    }
    return 0;
}

AngleCycles NormaliseAnglesToCycles(const JointAngleCurves& curves, const SolvedMask& solved,
                                    const std::vector<GaitEvent>& events) {
    AngleCycles out;
    out.cycles = FindGaitCycles(events);
    for (const GaitCycle& cycle : out.cycles) {
        CycleAngles angles;
        for (std::size_t c = 0; c < kAngleChannelCount; ++c) {
            const auto channel = static_cast<AngleChannel>(c);
            const std::size_t joint = AngleJoint(channel);
            angles[c] = NormaliseToCycle(
                cycle, curves.frameRate, curves.frameCount, [&](std::size_t frame) {
                    return solved.IsSolved(frame, joint)
                               ? curves.At(static_cast<std::uint32_t>(frame), channel)
                               : std::numeric_limits<double>::quiet_NaN();
                });
        }
        out.angles.push_back(angles);
    }
    return out;
}

}  // namespace kinovo
