// The functional estimates of joints: what the relative motion of two segments over a whole take
// says about the joint between them.
//
// - A ball joint (hip, shoulder): a point fixed in the distal segment, seen in the proximal
//   segment's axes, stays on a sphere about the joint centre; several such points share the
//   centre, each with its own radius. A least-squares fit over every frame that has the points,
//   which says how far the joint moved, because a fit over a small range is not to be trusted.
// - A hinge (knee, elbow): the limb bends in the plane of the centres above and below and the
//   joint, whose normal is the flexion axis; seen in the axes of the segment above, that axis
//   stays put, so the normals of every frame that bends clearly average to it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/refined/segment_poses.h"
#include "core/refined/track.h"

namespace kinovo::refined {

// Points of one group, all at one distance from the centre sought.
using PointGroup = std::vector<Vec3>;

struct SphereFit {
    Vec3 centre = Vec3::Zero();
    std::vector<double> radii;  // one per group
    double rms = 0.0;           // of the distances from the spheres (cm)
    // The spread of the directions from the centre to the points (degrees): along the direction
    // they spread most, and across it. A point swinging in one plane has no second range.
    double primaryRange = 0.0;
    double secondaryRange = 0.0;
};

// The common centre of the groups' spheres: a linear least-squares fit refined by Gauss-Newton on
// the true distances. Nothing when there are fewer than four points in all, or they do not fix a
// centre.
std::optional<SphereFit> FitSphere(std::span<const PointGroup> groups);

// The bend at frame f of the limb proximal - joint - distal: the normal of their plane, scaled by
// the sine of the angle the limb bends there (0 when straight). Nothing where a point is missing.
std::optional<Vec3> BendNormal(const Track& proximal, const Track& joint, const Track& distal,
                               std::size_t f);

// Below this sine of the bend (about 15 degrees) a limb's plane is too ill defined to tell its
// flexion axis.
inline constexpr double kLeastBendSine = 0.25;

// The flexion axis of the hinge at joint in the axes of the segment above it (a unit vector along
// the bend normals' sense), averaged over every frame that bends at least 15 degrees. Nothing
// when none does. A bend normal lies across both bones, so this is the axis of a hinge whose axis
// does (a skeleton's knee or elbow); a real axis leaning along the bone by a few degrees comes
// out turned across it.
std::optional<Vec3> FitFlexionAxis(const SegmentPoses& above, const Track& proximal,
                                   const Track& joint, const Track& distal);

// Each track's points at the frames where it and the segment are present, in the segment's axes:
// the groups the fits above read.
std::vector<PointGroup> PointsInSegment(const SegmentPoses& segment,
                                        std::span<const Track* const> tracks);

// The same, each point taken relative to a point of the segment (its origin replaced by anchor),
// for a joint whose centre moves with a landmark rather than with the segment's own origin.
std::vector<PointGroup> PointsRelativeTo(const SegmentPoses& segment, const Track& anchor,
                                         std::span<const Track* const> tracks);

// The range angles (radians) cover over a take, in degrees: between their 2nd and 98th
// percentiles, so that a few stray frames do not widen it. Zero for fewer than two.
double AngleRangeDegrees(std::vector<double> radians);

}  // namespace kinovo::refined
