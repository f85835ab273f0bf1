// Skeleton construction: the system's one 24-joint skeleton, sized to a subject's measurements
// and standing in its rest pose: trunk along +y, arms along +-x (the subject's left at +x), legs
// along -y and feet pointing along -z, every rotation the identity.
#pragma once

#include <cstddef>

#include "core/body_metrics.h"
#include "core/skeleton.h"

namespace kinovo {

// Joint indices: positions in CFigure::joints after BuildFigure.
enum JointIndex : std::size_t {
    kHips,
    kAbdomen,
    kChest,
    kNeck,
    kHead,
    kHeadSite,
    kLeftCollar,
    kLeftUpArm,
    kLeftLowArm,
    kLeftHand,
    kLeftHandSite,
    kRightCollar,
    kRightUpArm,
    kRightLowArm,
    kRightHand,
    kRightHandSite,
    kLeftUpLeg,
    kLeftLowLeg,
    kLeftFoot,
    kLeftFootSite,
    kRightUpLeg,
    kRightLowLeg,
    kRightFoot,
    kRightFootSite,
    kJointCount
};

// The parent of each joint in the skeleton's tree, by index; the root's is its own.
inline constexpr JointIndex kJointParents[kJointCount] = {
    kHips,        kHips,       kAbdomen,     kChest,      kNeck,        kHead,
    kChest,       kLeftCollar, kLeftUpArm,   kLeftLowArm, kLeftHand,    kChest,
    kRightCollar, kRightUpArm, kRightLowArm, kRightHand,  kHips,        kLeftUpLeg,
    kLeftLowLeg,  kLeftFoot,   kHips,        kRightUpLeg, kRightLowLeg, kRightFoot,
};

// Replaces figure's skeleton with a new one built from metrics. The new tree is complete before
// the old one is destroyed.
void BuildFigure(const BodyMetrics& metrics, CFigure& figure);

// The lengths and offsets of one side's arm and leg, measured on that side alone. The offsets are
// given on the skeleton's rest axes for that side as they are (no mirroring): the left shoulder
// and hip have a positive x.
struct LimbMetrics {
    Vector3 shoulderOffset;  // shoulder relative to its collar
    float upperArmLength = 0.0f;
    float forearmLength = 0.0f;
    float handLength = 0.0f;
    Vector3 hipOffset;  // hip relative to the root, in the pelvis frame
    float thighLength = 0.0f;
    float shinLength = 0.0f;
    float footLength = 0.0f;
};

// A body whose two sides may differ.
struct SidedBodyMetrics {
    float abdomenLength = 0.0f;
    float chestLength = 0.0f;
    float headLength = 0.0f;
    LimbMetrics left;
    LimbMetrics right;
};

// The same skeleton with each side built from its own measurements.
void BuildFigure(const SidedBodyMetrics& metrics, CFigure& figure);

// The one-sided record of a body measured side by side: its trunk and its right side, as the
// classic method measures them (for the summaries and files that hold one record).
BodyMetrics RightSideRecord(const SidedBodyMetrics& metrics);

}  // namespace kinovo
