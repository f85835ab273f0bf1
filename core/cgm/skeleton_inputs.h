// What Kinovo's skeleton reads of the gait model at one frame, in marker space (centimetres): the
// model's joint centres and segment origins, the trunk's points the skeleton's spine runs through
// (the root midway between the hip centres, the thorax's lower and upper points, the head
// markers' centre), the pelvis's, thorax's, head's and feet's axes read as the skeleton's, and
// the axis across each limb bone (the knee's and elbow's flexion axes, the wrist bar's). Kept in
// single precision for every frame of a take between measuring the bones and posing them, so
// that the model solves each frame once: half a kilobyte a frame.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <Eigen/Core>

#include "core/cgm/capture_trial.h"
#include "core/cgm/model_outputs.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

// The points: the trunk's, then a side's limb centres (kept once per side, the left first).
enum class SkeletonPoint : std::uint8_t {
    root,        // midway between the hip centres; the pelvis markers' centre without them
    lowerTrunk,  // midway between STRN and T10
    neckBase,    // midway between CLAV and C7
    headCentre,  // the four head markers' centre
    hip,
    knee,
    ankle,
    footOrigin,
    shoulder,
    elbow,
    wrist,
    handOrigin,
};
inline constexpr std::size_t kTrunkPointCount = 4;
inline constexpr std::size_t kLimbPointCount = 8;
inline constexpr std::size_t kSkeletonPointCount = kTrunkPointCount + 2 * kLimbPointCount;

// The segments read whole, as the skeleton's axes (columns x left, y up, z backward).
enum class SkeletonSegment : std::uint8_t { pelvis, thorax, head, leftFoot, rightFoot, count };
inline constexpr std::size_t kSkeletonSegmentCount =
    static_cast<std::size_t>(SkeletonSegment::count);

// The limb bones' axes across, per side: the femur's and tibia's left (the model's Y), the
// humerus's, radius's and hand's lateral side.
enum class SkeletonAcross : std::uint8_t { femur, tibia, humerus, radius, hand, count };
inline constexpr std::size_t kAcrossPerSide = static_cast<std::size_t>(SkeletonAcross::count);

struct SkeletonInputs {
    std::array<Eigen::Vector3f, kSkeletonPointCount> points;
    std::array<Eigen::Matrix3f, kSkeletonSegmentCount> segments;
    std::array<Eigen::Vector3f, 2 * kAcrossPerSide> across;
    std::bitset<kSkeletonPointCount> hasPoint;
    std::bitset<kSkeletonSegmentCount> hasSegment;
    std::bitset<2 * kAcrossPerSide> hasAcross;
    std::bitset<2> clavicle;  // the model solved the side's clavicle

    std::optional<Vec3> Point(SkeletonPoint p) const { return Get(points, hasPoint, Index(p)); }
    std::optional<Vec3> Point(Side side, SkeletonPoint p) const {
        return Get(points, hasPoint, Index(side, p));
    }
    std::optional<Mat3> Segment(SkeletonSegment s) const {
        const auto k = static_cast<std::size_t>(s);
        return hasSegment[k] ? std::optional<Mat3>(segments[k].cast<double>()) : std::nullopt;
    }
    std::optional<Vec3> Across(Side side, SkeletonAcross a) const {
        return Get(across, hasAcross, Index(side, a));
    }

    // Keeps a point; one that single precision cannot hold (or no number) is left missing.
    void Set(std::size_t index, const Vec3& p) {
        if (Keepable(p)) {
            points[index] = p.cast<float>();
            hasPoint.set(index);
        }
    }
    static bool Keepable(const Vec3& v) { return v.allFinite() && v.cwiseAbs().maxCoeff() < 1e30; }
    static std::size_t Index(SkeletonPoint p) { return static_cast<std::size_t>(p); }
    static std::size_t Index(Side side, SkeletonPoint p) {
        return static_cast<std::size_t>(p) + (side == Side::right ? kLimbPointCount : 0);
    }
    static std::size_t Index(Side side, SkeletonAcross a) {
        return static_cast<std::size_t>(a) + (side == Side::right ? kAcrossPerSide : 0);
    }

private:
    template <std::size_t N, std::size_t M>
    static std::optional<Vec3> Get(const std::array<Eigen::Vector3f, N>& values,
                                   const std::bitset<M>& has, std::size_t k) {
        return has[k] ? std::optional<Vec3>(values[k].template cast<double>()) : std::nullopt;
    }
};

// A model segment's axes as the skeleton's: left = its Y, up = its Z, backward = minus its X
// (for the foot, whose Z runs toward the heel and X up: left = Y, up = X, backward = Z).
// Marker space is the room reflected, so the model's right-handed frame comes out right-handed in
// marker space's numbers.
Mat3 SkeletonAxesOf(const Mat3& model, const ModelRoom& room, bool foot = false);

// The frame's inputs from the model's outputs and the frame's markers.
SkeletonInputs ReadSkeletonInputs(const FrameOutputs& model, const MarkerFrame& markers,
                                  const ModelRoom& room);

}  // namespace kinovo::cgm
