#include "core/skeleton.h"

#include <atomic>
#include <cmath>
#include <utility>

#include "core/geometry.h"

namespace kinovo {

CTreeNode::~CTreeNode() = default;

void CTreeNode::AddChild(std::unique_ptr<CTreeNode> child) {
    child->parent = this;
    children.push_back(std::move(child));
}

namespace {

std::atomic<std::size_t> g_liveJoints{0};

// Places the unit bone shape (centred on the origin, spanning -0.5..0.5 along z) as a bar 0.3 L
// wide from the parent's origin to the joint's: scale, push forward by half its length, then turn
// +z onto the offset.
Matrix4 ComputeBoneShape(const Vector3& offset) {
    const float length = Vec3Length(offset);
    if (!(length > 0.0f)) {
        return Matrix4::Identity();
    }
    Matrix4 shape = MatrixScaling(0.3f * length, 0.3f * length, length);
    shape(3, 2) += 0.5f * length;
    // The axis is +z x offset. It vanishes for offsets along z: along +z no turn is needed, and
    // along -z (the feet's end sites) a half turn about x lays the bar along -z.
    const Vector3 axis = {-offset.y, offset.x, 0.0f};
    Matrix4 turn;
    if (axis.x == 0.0f && axis.y == 0.0f) {
        turn = offset.z < 0.0f ? MatrixRotationX(kPi) : Matrix4::Identity();
    } else {
        turn = MatrixRotationAxis(axis, std::acos(offset.z / length));
    }
    return shape * turn;
}

}  // namespace

CJoint::CJoint(const char* jointName, const Vector3& jointOffset, CJoint* jointParent) {
    parent = jointParent;
    if (jointName != nullptr) {
        name = jointName;
    }
    SetOffset(jointOffset);
    ++g_liveJoints;
}

CJoint::~CJoint() {
    --g_liveJoints;
}

std::size_t CJoint::LiveCount() {
    return g_liveJoints;
}

void CJoint::SetOffset(const Vector3& jointOffset) {
    offset = jointOffset;
    boneShape = ComputeBoneShape(offset);
}

Matrix4 CJoint::GetLocalMatrix() const {
    // R * T(offset) * T(translation), built directly: multiplying by the two translations only
    // writes offset + translation into row 3.
    Matrix4 local = MatrixRotationQuaternion(rotation);
    local.SetRow(3, offset + translation, 1.0f);
    return local;
}

CFigure::~CFigure() {
    ReleaseTree();
}

void CFigure::CollectJoints(CJoint* joint) {
    joints.push_back(joint);
    for (std::size_t i = 0; i < joint->GetChildCount(); ++i) {
        CollectJoints(joint->ChildJoint(i));
    }
}

void CFigure::SetRoot(std::unique_ptr<CJoint> newRoot) {
    ReleaseTree();
    root = std::move(newRoot);
    if (root) {
        CollectJoints(root.get());
    }
}

void CFigure::ReleaseTree() {
    joints.clear();
    root.reset();
}

Matrix4 CFigure::GetJointMatrixInRoot(std::size_t j) const {
    const CJoint* joint = joints[j];
    Matrix4 m = MatrixTranslation(joint->offset.x, joint->offset.y, joint->offset.z);
    for (const CJoint* a = joint->ParentJoint(); a != nullptr && a != root.get();
         a = a->ParentJoint()) {
        m = m * a->GetLocalMatrix();
    }
    return m;
}

Vector3 CFigure::GetJointPositionInRoot(std::size_t j) const {
    const CJoint* joint = joints[j];
    Vector3 p = joint->offset;
    for (const CJoint* a = joint->ParentJoint(); a != nullptr && a != root.get();
         a = a->ParentJoint()) {
        p = Vec3TransformCoord(p, a->GetLocalMatrix());
    }
    return p;
}

Vector3 CFigure::GetJointPosition(std::size_t j) const {
    return Vec3TransformCoord(GetJointPositionInRoot(j), root->GetLocalMatrix());
}

namespace {

std::unique_ptr<CJoint> CopyJoint(const CJoint& joint, CJoint* parent) {
    auto copy = std::make_unique<CJoint>(joint.name.c_str(), joint.offset, parent);
    copy->translation = joint.translation;
    copy->rotation = joint.rotation;
    for (std::size_t i = 0; i < joint.GetChildCount(); ++i) {
        copy->AddChild(CopyJoint(*joint.ChildJoint(i), copy.get()));
    }
    return copy;
}

}  // namespace

void CopyFigure(const CFigure& from, CFigure& to) {
    to.SetRoot(from.root ? CopyJoint(*from.root, nullptr) : nullptr);
}

}  // namespace kinovo
