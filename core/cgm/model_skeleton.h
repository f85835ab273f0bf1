// Kinovo's 24-joint skeleton posed on the Conventional Gait Model. Each bone's length is the
// median over the take of the distance between the model's centres it spans; each frame is posed
// on the model's segments: the pelvis, the thorax and the head turned as the model's own, every
// limb bone aimed from where its parent put its upper end at the model's next centre and turned
// about itself to the model's axis across it (the knee's flexion axis for the thigh and shank, the
// elbow's for the upper arm and forearm, the wrist bar's for the hand), the feet turned as the
// model's feet (the static offsets included). The model's segments read onto the skeleton's axes
// as: left = the segment's Y, up = its Z (the foot's X), backward = minus its X (the foot's Z).
//
// The trunk runs from the root (midway between the hip centres) to the thorax's lower point
// (midway between STRN and T10), then along the thorax's axis to its upper point (midway between
// CLAV and C7), the base of the neck the collars hang from. The head reaches from there past the
// head markers' centre to the top of the head.
//
// A joint is solved at a frame where the model solved the segment that turns it and the joint it
// hangs from; elsewhere it holds its last solved turn (the first one before any), and a frame
// without the pelvis holds its whole last pose. Bones the model never measures in the take (the
// arms of a lower-body set) take stated shares of a height estimated from the bones it does.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/cgm/skeleton_inputs.h"
#include "core/figure_builder.h"
#include "core/math3d.h"

namespace kinovo::cgm {

// What the skeleton measures on the model, per frame.
enum class ModelBone : std::uint8_t {
    abdomen,
    chest,
    head,
    leftCollar,
    leftUpperArm,
    leftForearm,
    leftHand,
    rightCollar,
    rightUpperArm,
    rightForearm,
    rightHand,
    leftThigh,
    leftShin,
    leftFoot,
    rightThigh,
    rightShin,
    rightFoot,
    count
};
inline constexpr std::size_t kModelBoneCount = static_cast<std::size_t>(ModelBone::count);

// The head reaches this far past the base of the neck, as a multiple of the distance from there
// to the head markers' centre: the markers ring the head a little above the middle of its height.
inline constexpr double kHeadLengthPerMarkerHeight = 1.6;

// Each bone as a share of the body's height, for a height estimated from the bones measured and
// the bones not measured from it (in ModelBone order, one side's arm and leg for both).
inline constexpr std::array<double, kModelBoneCount> kBoneShareOfHeight = {
    0.17,  0.12,  0.18,                        // abdomen, chest, head
    0.13,  0.186, 0.146, 0.108,                // collar, upper arm, forearm, hand
    0.13,  0.186, 0.146, 0.108,                // the other arm
    0.245, 0.246, 0.12,  0.245, 0.246, 0.12};  // thigh, shin, foot; the other leg
// The hip's offset from the root as shares of the height where the model has no hip centres.
inline constexpr double kHipWidthShareOfHeight = 0.05;
inline constexpr double kHipDepthShareOfHeight = 0.05;

// Every bone's length at the frame (centimetres), and each hip's offset from the root in the
// pelvis's skeleton axes; nothing where the model does not give it there.
struct FrameLengths {
    std::array<std::optional<double>, kModelBoneCount> bones;
    std::array<std::optional<Vec3>, 2> hipOffsets;  // left, right
};
FrameLengths MeasureModelFrame(const SkeletonInputs& model);

// The skeleton's measurements: the median of each bone over the frames, the bones never measured
// from the height the others give. Nothing when no bone was measured at all.
struct ModelBody {
    SidedBodyMetrics metrics;
    std::bitset<kModelBoneCount> measured;
    double height = 0.0;  // cm, as estimated
};
std::optional<ModelBody> BodyFromLengths(const std::vector<FrameLengths>& frames);

// The joints whose places the report compares with the model's centres, per side.
enum class CentreJoint : std::uint8_t { hip, knee, ankle, shoulder, elbow, wrist, count };
inline constexpr std::size_t kCentreJointCount = static_cast<std::size_t>(CentreJoint::count);

// One frame posed: the root's translation and every joint's turn from its parent (in the
// skeleton's joint order), which joints the model solved, and how far each posed joint lies from
// the model's centre (cm), per side.
struct PosedFrame {
    Vector3 root;
    std::array<Quaternion, kJointCount> rotations;
    std::bitset<kJointCount> solved;
    std::array<std::array<std::optional<double>, kCentreJointCount>, 2> centreDistance;
};
PosedFrame PoseOnModel(const SkeletonInputs& model, const ModelBody& body);

}  // namespace kinovo::cgm
