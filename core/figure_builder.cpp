#include "core/figure_builder.h"

#include <array>

namespace kinovo {

namespace {

struct JointSpec {
    const char* name;
    Vector3 offset;
};

// The joints' names and offsets in index order (their parents are kJointParents). Creating and
// attaching in this order fixes each parent's child order, so the pre-order walk gives back exactly
// these indices.
std::array<JointSpec, kJointCount> JointTable(const SidedBodyMetrics& b) {
    const LimbMetrics& l = b.left;
    const LimbMetrics& r = b.right;
    // The head segment: one third up to Head, two thirds on to its end site, each rounded alone.
    const float headLower = b.headLength / 3.0f;
    const float headUpper = b.headLength - headLower;
    return {{
        {"Hips", {0, 0, 0}},
        {"Abdomen", {0, 0, 0}},
        {"Chest", {0, b.abdomenLength, 0}},
        {"Neck", {0, b.chestLength, 0}},
        {"Head", {0, headLower, 0}},
        {"Site", {0, headUpper, 0}},
        {"LeftCollar", {0, b.chestLength, 0}},
        {"LeftUpArm", l.shoulderOffset},
        {"LeftLowArm", {l.upperArmLength, 0, 0}},
        {"LeftHand", {l.forearmLength, 0, 0}},
        {"Site", {l.handLength, 0, 0}},
        {"RightCollar", {0, b.chestLength, 0}},
        {"RightUpArm", r.shoulderOffset},
        {"RightLowArm", {-r.upperArmLength, 0, 0}},
        {"RightHand", {-r.forearmLength, 0, 0}},
        {"Site", {-r.handLength, 0, 0}},
        {"LeftUpLeg", l.hipOffset},
        {"LeftLowLeg", {0, -l.thighLength, 0}},
        {"LeftFoot", {0, -l.shinLength, 0}},
        {"Site", {0, 0, -l.footLength}},
        {"RightUpLeg", r.hipOffset},
        {"RightLowLeg", {0, -r.thighLength, 0}},
        {"RightFoot", {0, -r.shinLength, 0}},
        {"Site", {0, 0, -r.footLength}},
    }};
}

// The classic body: the right side measured, the left its mirror image.
SidedBodyMetrics Mirrored(const BodyMetrics& b) {
    const Vector3 s = b.shoulderOffset;
    const Vector3 h = b.hipOffset;
    SidedBodyMetrics sided;
    sided.abdomenLength = b.abdomenLength;
    sided.chestLength = b.chestLength;
    sided.headLength = b.headLength;
    sided.right = {s, b.upperArmLength, b.forearmLength, b.handLength,
                   h, b.thighLength,    b.shinLength,    b.footLength};
    sided.left = sided.right;
    sided.left.shoulderOffset = {-s.x, s.y, s.z};
    sided.left.hipOffset = {-h.x, h.y, h.z};
    return sided;
}

}  // namespace

BodyMetrics RightSideRecord(const SidedBodyMetrics& b) {
    BodyMetrics out;
    out.abdomenLength = b.abdomenLength;
    out.chestLength = b.chestLength;
    out.headLength = b.headLength;
    out.shoulderOffset = b.right.shoulderOffset;
    out.upperArmLength = b.right.upperArmLength;
    out.forearmLength = b.right.forearmLength;
    out.handLength = b.right.handLength;
    out.hipOffset = b.right.hipOffset;
    out.thighLength = b.right.thighLength;
    out.shinLength = b.right.shinLength;
    out.footLength = b.right.footLength;
    return out;
}

void BuildFigure(const BodyMetrics& metrics, CFigure& figure) {
    BuildFigure(Mirrored(metrics), figure);
}

void BuildFigure(const SidedBodyMetrics& metrics, CFigure& figure) {
    const auto table = JointTable(metrics);
    std::array<CJoint*, kJointCount> created{};
    auto root = std::make_unique<CJoint>(table[kHips].name, table[kHips].offset, nullptr);
    created[kHips] = root.get();
    for (std::size_t j = 1; j < kJointCount; ++j) {
        CJoint* parent = created[kJointParents[j]];
        auto joint = std::make_unique<CJoint>(table[j].name, table[j].offset, parent);
        created[j] = joint.get();
        parent->AddChild(std::move(joint));
    }
    figure.SetRoot(std::move(root));
}

}  // namespace kinovo
