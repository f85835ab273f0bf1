// The subject's pose as the choreography writes it: one number per channel, angles in degrees,
// lengths in millimetres. A pose says how the body is held (pelvis, spine, head, both arms) and
// where the feet stand; the body kinematics turn it into joint centres and segment frames.
//
// Body axes: x to the subject's right, y forward, z up. Positions of the root and the feet are
// given in the stance frame of the take: x to the right of the player's home position, y toward
// the net. Sign conventions, which the stroke library relies on:
// - yaw and twist: positive turns the front to the left (counter-clockwise seen from above);
// - tilt and flexion: positive bends forward; bend and list: positive leans to the right;
// - arm plane 0 lifts the arm sideways, 90 forward, more than 90 across the chest; elevation 0
//   hangs, 90 is horizontal; rotation positive is internal; elbow 0 is straight; pronation 0 is
//   the palm forward of the anatomical position, 90 the thumb forward; wrist flexion positive
//   bends toward the palm, deviation positive toward the thumb. The left arm uses the same
//   angles, mirrored.
// - foot yaw as the body's; heel raise tilts the foot about the ball.
#pragma once

#include <array>
#include <cstddef>

namespace kinovo::takegen {

enum Channel : std::size_t {
    kRootX,
    kRootY,
    kRootDrop,  // how far the root is lowered from straight-legged standing
    kPelvisYaw,
    kPelvisTilt,
    kPelvisList,
    kLumbarFlex,
    kLumbarBend,
    kLumbarTwist,
    kThoraxFlex,
    kThoraxBend,
    kThoraxTwist,
    kNeckFlex,
    kHeadFlex,
    kHeadBend,
    kHeadTwist,
    // The right arm, then the left arm, in the order of ArmChannel.
    kRightArm,
    kLeftArm = kRightArm + 9,
    kLeftHold = kLeftArm + 9,  // 0..1: how far the left hand is on the racket's throat
    // The right foot, then the left foot, in the order of FootChannel.
    kRightFoot,
    kLeftFoot = kRightFoot + 5,
    kChannelCount = kLeftFoot + 5
};

// Offsets of the arm channels from kRightArm or kLeftArm.
enum ArmChannel : std::size_t {
    kClavicleElevation,
    kClavicleProtraction,
    kArmPlane,
    kArmElevation,
    kArmRotation,
    kElbowFlexion,
    kPronation,
    kWristFlexion,
    kWristDeviation,
    kArmChannelCount
};

// Offsets of the foot channels from kRightFoot or kLeftFoot.
enum FootChannel : std::size_t {
    kFootX,
    kFootY,
    kFootYaw,
    kFootLift,
    kFootHeel,
    kFootChannelCount
};

enum class Side { right, left };

inline constexpr std::size_t ArmBase(Side side) {
    return side == Side::right ? kRightArm : kLeftArm;
}
inline constexpr std::size_t FootBase(Side side) {
    return side == Side::right ? kRightFoot : kLeftFoot;
}

struct Pose {
    std::array<double, kChannelCount> value{};

    double& operator[](std::size_t c) { return value[c]; }
    double operator[](std::size_t c) const { return value[c]; }
};

// The nine arm angles of one side, in ArmChannel order.
using ArmAngles = std::array<double, kArmChannelCount>;

inline ArmAngles ArmOf(const Pose& pose, Side side) {
    ArmAngles a{};
    for (std::size_t i = 0; i < kArmChannelCount; ++i) {
        a[i] = pose[ArmBase(side) + i];
    }
    return a;
}

inline void SetArm(Pose& pose, Side side, const ArmAngles& a) {
    for (std::size_t i = 0; i < kArmChannelCount; ++i) {
        pose[ArmBase(side) + i] = a[i];
    }
}

}  // namespace kinovo::takegen
