// What the Conventional Gait Model gives for a frame, under the model's own names: its segments'
// poses, its joint centres and segment origins (LFEP, LFEO, ... in the room's coordinates and
// units), and its angles in degrees (LHipAngles, ...). Each segment, point and angle carries
// whether it was solved in that frame: a frame without a marker a segment needs leaves that
// segment, and everything built on it, unsolved.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/cgm/segment_frame.h"

namespace kinovo::cgm {

enum class Segment : std::uint8_t {
    pelvis,
    leftFemur,
    rightFemur,
    leftTibia,
    rightTibia,  // untorsioned: the knee's flexion axis
    leftTorsionedTibia,
    rightTorsionedTibia,  // turned by the tibial torsion: the ankle's axis
    leftFoot,
    rightFoot,  // with the static offsets
    thorax,
    head,
    leftClavicle,
    rightClavicle,
    leftHumerus,
    rightHumerus,
    leftRadius,
    rightRadius,
    leftHand,
    rightHand,
    count
};
inline constexpr std::size_t kSegmentCount = static_cast<std::size_t>(Segment::count);

enum class Point : std::uint8_t {
    LFEP,
    RFEP,  // hip joint centres (femur proximal)
    LFEO,
    RFEO,  // knee joint centres (femur origin)
    LTIO,
    RTIO,  // ankle joint centres (tibia origin)
    LFOO,
    RFOO,  // foot origins
    LCLO,
    RCLO,  // shoulder joint centres (clavicle origin)
    LHUO,
    RHUO,  // elbow joint centres (humerus origin)
    LRAO,
    RRAO,  // wrist joint centres (radius origin)
    LHNO,
    RHNO,  // hand origins
    PELO,
    TRXO,
    HEDO,
    count
};
inline constexpr std::size_t kPointCount = static_cast<std::size_t>(Point::count);

enum class Angle : std::uint8_t {
    LPelvisAngles,
    RPelvisAngles,
    LHipAngles,
    RHipAngles,
    LKneeAngles,
    RKneeAngles,
    LAnkleAngles,
    RAnkleAngles,
    LFootProgressAngles,
    RFootProgressAngles,
    LThoraxAngles,
    RThoraxAngles,
    LSpineAngles,
    RSpineAngles,
    LNeckAngles,
    RNeckAngles,
    LHeadAngles,
    RHeadAngles,
    LShoulderAngles,
    RShoulderAngles,
    LElbowAngles,
    RElbowAngles,
    LWristAngles,
    RWristAngles,
    count
};
inline constexpr std::size_t kAngleCount = static_cast<std::size_t>(Angle::count);

std::string_view SegmentName(Segment segment);  // "LeftFemur"
std::string_view PointName(Point point);        // "LFEP"
std::string_view AngleName(Angle angle);        // "LHipAngles"
std::optional<Point> PointFromName(std::string_view name);
std::optional<Angle> AngleFromName(std::string_view name);

struct FrameOutputs {
    FrameOutputs() {
        points.fill(Vec3::Zero());
        angles.fill(Vec3::Zero());
    }

    // What was not solved is left at the origin, with identity axes.
    std::array<SegmentFrame, kSegmentCount> segments;
    std::array<Vec3, kPointCount> points;
    std::array<Vec3, kAngleCount> angles;  // degrees, in the model's component order
    std::bitset<kSegmentCount> segmentSolved;
    std::bitset<kPointCount> pointSolved;
    std::bitset<kAngleCount> angleSolved;

    bool Has(Segment s) const { return segmentSolved[static_cast<std::size_t>(s)]; }
    bool Has(Point p) const { return pointSolved[static_cast<std::size_t>(p)]; }
    bool Has(Angle a) const { return angleSolved[static_cast<std::size_t>(a)]; }
    const SegmentFrame& Of(Segment s) const { return segments[static_cast<std::size_t>(s)]; }
    const Vec3& Of(Point p) const { return points[static_cast<std::size_t>(p)]; }
    const Vec3& Of(Angle a) const { return angles[static_cast<std::size_t>(a)]; }

    void Set(Segment s, const SegmentFrame& f) {
        segments[static_cast<std::size_t>(s)] = f;
        segmentSolved.set(static_cast<std::size_t>(s));
    }
    void Set(Point p, const Vec3& v) {
        points[static_cast<std::size_t>(p)] = v;
        pointSolved.set(static_cast<std::size_t>(p));
    }
    void Set(Angle a, const Vec3& degrees) {
        angles[static_cast<std::size_t>(a)] = degrees;
        angleSolved.set(static_cast<std::size_t>(a));
    }
};

}  // namespace kinovo::cgm
