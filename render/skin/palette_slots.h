// The fifteen palette slots of the skin: each vertex names at most two of them, and each slot's
// matrix carries a vertex from the fitted rest pose to the current pose of the joint it follows.
// The palette the body shaders receive holds 50 matrices; slots past the fifteenth are never
// referenced by a vertex and carry no defined content.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kinovo {

enum PaletteSlot : std::uint8_t {
    kSlotAbdomen = 0,
    kSlotChest = 1,
    kSlotHead = 2,
    kSlotRightUpArm = 3,
    kSlotRightLowArm = 4,
    kSlotRightHand = 5,
    kSlotLeftUpArm = 6,
    kSlotLeftLowArm = 7,
    kSlotLeftHand = 8,
    kSlotRightUpLeg = 9,
    kSlotRightLowLeg = 10,
    kSlotRightFoot = 11,
    kSlotLeftUpLeg = 12,
    kSlotLeftLowLeg = 13,
    kSlotLeftFoot = 14,
};

inline constexpr std::size_t kPaletteSlotCount = 15;
// Entries of the palette array handed to the body shaders.
inline constexpr std::size_t kPaletteSize = 50;

}  // namespace kinovo
