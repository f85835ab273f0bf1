#include "core/io/gltf_skeleton.h"

#include <map>
#include <unordered_map>

namespace kinovo {

namespace {

// Names as animation tools need them: an end site after its parent, then repeats made unique.
void NameJoints(const CFigure& figure, std::vector<GltfJoint>& joints) {
    for (std::size_t j = 0; j < joints.size(); ++j) {
        const CJoint& joint = *figure.joints[j];
        std::string name = joint.name.empty() ? "Joint" : joint.name;
        if (j != 0 && joint.GetChildCount() == 0 && joint.name == kEndSiteName) {
            name = joints[joints[j].parent].name;
            name += kEndSiteName;
        }
        joints[j].name = name;
    }
    std::map<std::string, int> uses;
    for (const GltfJoint& joint : joints) {
        ++uses[joint.name];
    }
    for (std::size_t j = 0; j < joints.size(); ++j) {
        if (uses[joints[j].name] > 1) {
            joints[j].name += '.';
            joints[j].name += std::to_string(j);
        }
    }
}

}  // namespace

std::vector<GltfJoint> DescribeJoints(const CFigure& figure) {
    std::vector<GltfJoint> joints(figure.JointCount());
    std::unordered_map<const CJoint*, std::size_t> index;
    for (std::size_t j = 0; j < figure.JointCount(); ++j) {
        index[figure.joints[j]] = j;
    }
    // Pre-order: every parent comes before its children, so its rest position is known.
    for (std::size_t j = 0; j < figure.JointCount(); ++j) {
        const CJoint& joint = *figure.joints[j];
        const CJoint* parent = joint.ParentJoint();
        GltfJoint& out = joints[j];
        out.rotates = joint.GetChildCount() > 0;
        if (j == 0 || parent == nullptr) {
            out.parent = j;
            continue;
        }
        // CollectJoints lists every parent before its children; a parent missing from the list
        // cannot happen, and the root stands in for it rather than reading outside the list.
        const auto found = index.find(parent);
        out.parent = found != index.end() && found->second < j ? found->second : 0;
        out.restPosition = joints[out.parent].restPosition + joint.offset;
        joints[out.parent].children.push_back(j);
    }
    NameJoints(figure, joints);
    return joints;
}

}  // namespace kinovo
