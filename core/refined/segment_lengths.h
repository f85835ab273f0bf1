// The skeleton's lengths from the whole take: each segment's length is the median over the frames
// of the distance between the centres at its ends, each side measured on its own (nothing is
// mirrored), and how much that distance varies over the take is kept for the report (a rigid
// segment between well-estimated centres keeps its length).
//
// The trunk is split at a point fixed in the thorax below the base of the neck, half the trunk's
// length down the thorax's axis (where a set computes its centres, at its chest marker): the
// abdomen runs from the root to it, the chest on to the base of the neck.
//
// A segment whose centres the markers do not give (a lower-body set's trunk and arms, an
// upper-body set's legs) still needs a length for the skeleton to be built: it takes the same
// segment of the other side where that was measured, else the subject's stature times the
// segment's share of it in Drillis and Contini's table of segment lengths (1966, as Winter
// reproduces it in "Biomechanics and Motor Control of Human Movement", figure 4.1). The stature
// is the file's (a Height subject parameter) or, without one, the median of the statures the
// measured segments give by the same table. Hands, feet and the head keep their own proportions
// to the segment above them where they have no marker.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/figure_builder.h"
#include "core/refined/joint_centres.h"
#include "core/refined/skin_markers.h"

namespace kinovo::refined {

// The distance between two centres over a take (cm).
struct LengthSpread {
    double median = 0.0;
    double sd = 0.0;         // standard deviation over the frames
    std::size_t frames = 0;  // frames that had both centres
};

LengthSpread MeasureLength(const Track& a, const Track& b);

// Segments measured on each side, in this order.
enum LimbSegment : std::size_t {
    kCollarBone,  // base of the neck to shoulder
    kUpperArm,
    kForearm,
    kHandSegment,  // wrist centre to the hand marker
    kThigh,
    kShin,
    kFootSegment,  // ankle centre to the foot marker
    kLimbSegmentCount
};

const char* LimbSegmentName(LimbSegment segment);

// Where a segment's length came from.
enum class LengthSource {
    measured,      // between its centres over the take
    otherSide,     // the same segment of the other side
    stature,       // the stature times the segment's share of it
    segmentAbove,  // a proportion of the segment above it (hands, feet, the head)
};

// A segment the markers did not measure, and where its length came from instead.
struct EstimatedLength {
    std::string segment;  // "left thigh", "abdomen"
    LengthSource source = LengthSource::stature;
};

enum class StatureSource {
    none,      // no segment needed it
    file,      // the file's Height subject parameter
    segments,  // the median of what the measured segments give
    typical,   // no segment was measured: a typical adult's
};

struct BodyModel {
    SidedBodyMetrics metrics;         // what the skeleton is built from
    Vec3 chestJoint = Vec3::Zero();   // the abdomen's upper end, in the thorax's axes
    std::array<Vec3, 2> hipOffset{};  // each hip centre from the root, in the pelvis's axes
    std::array<std::array<LengthSpread, kLimbSegmentCount>, 2> limbs{};
    LengthSpread abdomen, chest, head;
    // The segments that were not measured, in the skeleton's order, and the stature they were
    // taken from (cm, 0 when none was needed).
    std::vector<EstimatedLength> estimated;
    double stature = 0.0;
    StatureSource statureSource = StatureSource::none;
};

// statureFromFile: the subject's height the file gives (cm), if any.
BodyModel MeasureSegments(const CentreEstimates& centres, const SkinMarkers& markers,
                          std::optional<double> statureFromFile = std::nullopt);

// Without a hand or foot marker, these fractions of the forearm and shin stand for them; without
// head markers, the head is this fraction of the trunk.
inline constexpr double kHandPerForearm = 0.8;
inline constexpr double kFootPerShin = 0.4;
inline constexpr double kHeadPerTrunk = 0.55;

// Segment lengths as shares of the stature, from Drillis and Contini's table: the hip joint at
// 0.530, the knee at 0.285, the ankle at 0.039 and the shoulders at 0.818 of the stature above
// the floor, the upper arm 0.186, the forearm 0.146, and the shoulder 0.129 to the side of the
// chest's middle. The skeleton's trunk runs from the hips up to the base of the neck, midway
// between the sternal notch (at about the shoulders' height) and C7 (whose height, cervicale
// height in anthropometric surveys, is about 0.868 of the stature).
inline constexpr double kThighPerStature = 0.530 - 0.285;
inline constexpr double kShinPerStature = 0.285 - 0.039;
inline constexpr double kUpperArmPerStature = 0.186;
inline constexpr double kForearmPerStature = 0.146;
inline constexpr double kCollarBonePerStature = 0.129;
inline constexpr double kNeckBasePerStature = 0.5 * (0.818 + 0.868);
inline constexpr double kTrunkPerStature = kNeckBasePerStature - 0.530;
// A typical adult's stature (cm), where not one segment could be measured to scale the others.
inline constexpr double kTypicalStature = 170.0;

}  // namespace kinovo::refined
