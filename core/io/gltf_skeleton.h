// The skeleton as glTF nodes: one node per joint of the figure, in the figure's joint order, so
// node j is joint j and skin joint j. A joint's node carries the joint's offset as its
// translation; its children are the joints below it. Joints without children (the end sites,
// all named "Site") take their parent's name followed by "Site", and any name still repeated gets
// its index, so that every bone an animation tool makes has a name of its own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/math3d.h"
#include "core/skeleton.h"

namespace kinovo {

inline constexpr const char* kEndSiteName = "Site";

struct GltfJoint {
    std::string name;        // unique among the figure's joints
    std::size_t parent = 0;  // index of the parent joint; the root's is its own
    std::vector<std::size_t> children;
    Vector3 restPosition;  // cm, marker space, relative to the root, every rotation
                           // the identity
    bool rotates = false;  // has joints below it, so its rotation moves something
};

// The joints of figure in its joint order. The figure must have a root; its rotations are not
// read, so a posed figure gives the same nodes.
std::vector<GltfJoint> DescribeJoints(const CFigure& figure);

}  // namespace kinovo
