// The pose of one frame from the estimated centres: every segment turned so that its bone runs
// from where its parent put its upper end toward the next centre, and about that bone so that its
// axis across matches the joint's (the flexion axis of knee and elbow, the ankle's and wrist's
// marker lines, the pelvis's and thorax's own axes): for a bone of fixed length the rotation that
// brings the joint nearest its centre. Nothing but the frame's own centres and markers is read,
// so frames can be posed in any order and on any thread.
//
// Knees and elbows never bend the wrong way: they may overextend by a few degrees, as real ones
// do (and as the centres of an almost straight limb may say), but no further.
//
// A frame poses the joints its centres allow and no others: the pelvis (and with it everything)
// needs its segment and the root; the trunk its thorax; a collar its shoulder centre, an upper
// arm or thigh the centre and flexion axis of the joint below it, a forearm or shank the centre
// below it; a joint is posed only with its parent. Hands, feet and the head follow the segment
// above them where their own markers are missing. The joints left out keep the rest pose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/math3d.h"
#include "core/refined/joint_centres.h"
#include "core/refined/segment_lengths.h"
#include "core/refined/skin_markers.h"

namespace kinovo::refined {

// The skeleton's joints whose positions stand against estimated centres, in this order.
enum ReportedJoint : std::size_t {
    kHipJoint,
    kKneeJoint,
    kAnkleJoint,
    kShoulderJoint,
    kElbowJoint,
    kWristJoint,
    kReportedJointsPerSide
};

const char* ReportedJointName(ReportedJoint joint);

// A set of the skeleton's joints: bit j for joint j (figure_builder.h's JointIndex).
using JointSet = std::uint32_t;
inline constexpr JointSet kEveryJoint = (JointSet{1} << kJointCount) - 1;
constexpr JointSet JointBit(std::size_t joint) {
    return JointSet{1} << joint;
}

// The joint whose being posed places each reported joint (the hip with the pelvis, the knee with
// the thigh, ...), per side.
std::size_t ReportedJointPlacer(std::size_t side, ReportedJoint joint);

struct FramePose {
    Vector3 root;                          // the Hips joint's translation
    std::array<Quaternion, 24> rotations;  // each joint's rotation relative to its parent
    // Where the pose puts each reported joint, per side (cm in marker space); only for the joints
    // whose placer is posed.
    std::array<std::array<Vec3, kReportedJointsPerSide>, 2> joints{};
    JointSet posed = 0;  // the joints posed; the others hold the identity
};

// The joints the frame's centres and segments allow to pose: empty without the pelvis, and no
// joint without its parent.
JointSet PosableJoints(const CentreEstimates& centres, std::size_t frame);

// The pose at frame of the joints PosableJoints gives.
FramePose FitPose(const CentreEstimates& centres, const SkinMarkers& markers, const BodyModel& body,
                  std::size_t frame);

}  // namespace kinovo::refined
