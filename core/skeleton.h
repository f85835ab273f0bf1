// The skeleton: a tree of joints in the style of a motion-capture hierarchy. Each joint sits at a
// fixed offset from its parent and carries a rotation; the root also carries a translation. The
// figure owns the tree and keeps a flat, index-addressed list of its joints in depth-first
// pre-order; that index is the joint index used by the motion store and the solvers.
//
// Transforms follow the math layer: row vectors, so a joint's frame in marker space is
// L(joint) * L(parent) * ... * L(root).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/math3d.h"

namespace kinovo {

class CTreeNode {
public:
    virtual ~CTreeNode();

    // Makes this node the child's parent and appends it to children; the node takes ownership.
    void AddChild(std::unique_ptr<CTreeNode> child);
    std::size_t GetChildCount() const { return children.size(); }

    CTreeNode* parent = nullptr;  // not owning; null for the root
    std::vector<std::unique_ptr<CTreeNode>> children;
};

class CJoint : public CTreeNode {
public:
    // A joint at offset from its parent, with the identity rotation and a zero translation. The
    // parent given here is provisional: AddChild sets it again.
    CJoint(const char* jointName, const Vector3& jointOffset, CJoint* jointParent);

    // Stores the offset and recomputes boneShape.
    void SetOffset(const Vector3& jointOffset);

    // R(rotation) * T(offset) * T(translation): from the joint's frame to its parent's.
    Matrix4 GetLocalMatrix() const;

    CJoint* ParentJoint() const { return static_cast<CJoint*>(parent); }
    CJoint* ChildJoint(std::size_t i) const { return static_cast<CJoint*>(children[i].get()); }

    Vector3 offset;       // origin in the parent's frame, cm; for the root, in marker space
    Quaternion rotation;  // relative to the parent's frame
    Vector3 translation;  // added after the offset; only the root's is ever set
    Matrix4 boneShape;    // places the unit bone shape from the parent's origin to this joint
    std::string name;     // empty when created without one

    // Number of joints alive in the process; lets tests prove that a tree is destroyed whole.
    static std::size_t LiveCount();
    ~CJoint() override;
};

class CFigure {
public:
    CFigure() = default;
    virtual ~CFigure();
    CFigure(const CFigure&) = delete;
    CFigure& operator=(const CFigure&) = delete;

    // Appends joint and, recursively, its subtree to joints in pre-order.
    void CollectJoints(CJoint* joint);

    // Replaces the tree by newRoot (destroying the previous one) and recollects joints.
    void SetRoot(std::unique_ptr<CJoint> newRoot);

    // Destroys the whole tree and empties joints.
    void ReleaseTree();

    std::size_t JointCount() const { return joints.size(); }

    // The attachment frame of joint j relative to the root's frame: T(offset of j) * L(parent)
    // * L(grandparent) * ..., stopping before the root. Requires j < JointCount().
    Matrix4 GetJointMatrixInRoot(std::size_t j) const;
    // The origin of joint j relative to the root's frame.
    Vector3 GetJointPositionInRoot(std::size_t j) const;
    // The origin of joint j in marker space (cm).
    Vector3 GetJointPosition(std::size_t j) const;

    std::unique_ptr<CJoint> root;  // owns the tree; null before the first build
    std::vector<CJoint*> joints;   // every joint in pre-order; not owning
};

// Makes `to` a copy of from's tree: names, offsets, rotations and translations, in the same
// pre-order, so each of several threads can pose a figure of its own.
void CopyFigure(const CFigure& from, CFigure& to);

}  // namespace kinovo
