// The names of the markers in Kinovo's own takes: the 32 marker roles the reconstruction reads and
// the physical markers recorded beside them (epicondyles, malleoli, markers on the trunk, the
// waist and the racket), and a few more that other marker sets have. A marker-set mapping gives
// its markers under these names, so a method that reads more than the 32 roles finds them
// whatever file they came from.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "core/marker_roles.h"

namespace kinovo {

inline constexpr std::size_t kKinovoMarkerNameCount = 58;

// In the alphabetical order takes list them. Every role name (marker_roles.h) is among them.
inline constexpr std::array<std::string_view, kKinovoMarkerNameCount> kKinovoMarkerNames = {
    "ankle_left",
    "ankle_left_in",
    "ankle_left_out",
    "ankle_right",
    "ankle_right_in",
    "ankle_right_out",
    "chest",
    "chest_back",
    "chest_front",
    "collar_left",
    "collar_right",
    "elbow_left",
    "elbow_left_in",
    "elbow_left_out",
    "elbow_right",
    "elbow_right_in",
    "elbow_right_out",
    "foot_left",
    "foot_right",
    "hand_left",
    "hand_right",
    "head",
    "head_left",
    "head_right",
    "hip_left",
    "hip_right",
    "knee_left",
    "knee_left_in",
    "knee_left_out",
    "knee_right",
    "knee_right_in",
    "knee_right_out",
    "neck",
    "neck_back",
    "neck_left",
    "neck_right",
    "root",
    "shoulder_left",
    "shoulder_left_in",
    "shoulder_left_out",
    "shoulder_right",
    "shoulder_right_in",
    "shoulder_right_out",
    "stick_in",
    "stick_out",
    "thigh_left",
    "thigh_right",
    "waist_back_left",
    "waist_back_right",
    "waist_center",
    "waist_side_left",
    "waist_side_right",
    "wrist_left",
    "wrist_left_in",
    "wrist_left_out",
    "wrist_right",
    "wrist_right_in",
    "wrist_right_out",
};

// Markers that full-body marker sets put on the skin where Kinovo's takes have none, named for
// the refined method, which reads them where a mapping gives them: the tibia (shin), the heel,
// the upper arm and forearm between the joints, the front and back of a head band, and the
// sacrum of the sets that mark it instead of both posterior iliac spines.
inline constexpr std::array<std::string_view, 11> kMappedMarkerNames = {
    "forearm_left", "forearm_right",  "head_back",       "head_front",
    "heel_left",    "heel_right",     "sacrum",          "shin_left",
    "shin_right",   "upper_arm_left", "upper_arm_right",
};

// Sorted, so a name is looked up by bisection.
static_assert(std::is_sorted(kKinovoMarkerNames.begin(), kKinovoMarkerNames.end()));
static_assert(std::is_sorted(kMappedMarkerNames.begin(), kMappedMarkerNames.end()));

// A take's marker name, or one of the names above: what a mapping's targets may be.
constexpr bool IsKinovoMarkerName(std::string_view name) {
    return std::binary_search(kKinovoMarkerNames.begin(), kKinovoMarkerNames.end(), name) ||
           std::binary_search(kMappedMarkerNames.begin(), kMappedMarkerNames.end(), name);
}

// Every role the reconstruction reads can be a mapping's target.
static_assert([] {
    for (int k = 0; k < kMarkerCount; ++k) {
        if (!IsKinovoMarkerName(MarkerName(static_cast<MarkerId>(k)))) {
            return false;
        }
    }
    return true;
}());

}  // namespace kinovo
