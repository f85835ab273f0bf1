// The chord construction the Conventional Gait Model locates most joint centres with. Three
// points span a plane: a joint marker K on the skin over the joint (the lateral knee marker), the
// centre J of the joint above (the hip centre) and a wand marker I that fixes the plane (the
// thigh wand). The joint centre P lies in that plane at a given distance from K (half the joint's
// width plus the marker's radius), with a right angle at P between K and J: P lies on the circle
// whose diameter is JK, hence the name. Of the two such points, P is the one on the far side of
// the line JK from the wand, since the wands stand out from the limb on the same side as the
// joint marker. A rotation offset turns the wand's plane about the line from K to J first, for
// wands that are known to sit off the joint's plane by that angle.
#pragma once

#include <optional>

#include "core/cgm/cgm_markers.h"

namespace kinovo::cgm {

// The chord point, or nothing where none exists: K and J closer than the distance, a distance
// that is not positive, or a wand on the line JK.
std::optional<Vec3> ChordPoint(const Vec3& wand, const Vec3& proximal, const Vec3& marker,
                               double distance, double rotation = 0.0);

}  // namespace kinovo::cgm
