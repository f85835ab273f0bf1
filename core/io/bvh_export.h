// Export of a reconstructed motion as a BVH file, the common exchange format of motion-capture
// hierarchies.
//
// The file is right-handed with y up, as BVH readers expect. Marker space is left-handed (the
// rest-pose subject faces -z with its left toward +x), so every point is mirrored in z:
// p_bvh = (x, y, -z). A mirror between two frames of opposite handedness keeps the subject's
// anatomy: in the file the rest pose faces +Z with its left toward +X.
//
// Layout:
// - HIERARCHY: the skeleton's joints in index order under their own names, ROOT Hips; a joint
//   without children is written as an "End Site" with its OFFSET. Offsets are in centimetres.
// - The root carries "CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation";
//   every other joint "CHANNELS 3 Zrotation Xrotation Yrotation". The angles are in degrees and
//   compose, in column-vector form, as R = Rz * Rx * Ry, so that a joint's frame is
//   parent * T(OFFSET) * Rz * Rx * Ry (the root: T(OFFSET + position) * Rz * Rx * Ry).
// - MOTION: "Frames: N", "Frame Time: T" (the motion's own: 0.01 for the takes' 100 frames per
//   second) and one line per stored frame.
// - A joint the solution left unsolved at a frame it solved in part (a lower-body set's trunk and
//   arms) stands in the rest pose there: its three angles are 0. A frame it solved nothing of
//   holds the motion's pose (the last solved one), as the motion stores it.
//
// Lengths are in centimetres, as the reconstruction measures them, or in metres on request
// (animation tools such as Blender import a file at one unit per metre). Frames the method left
// unsolved are written as the motion holds them (the nearest solved pose) unless they lie in a
// run short enough to bridge (core/unsolved_gaps.h): there each joint is interpolated between the
// solved frames around the run, its rotation along the shorter arc and the root's position on a
// straight line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/motion_data.h"
#include "core/skeleton.h"
#include "core/solved_mask.h"
#include "core/unsolved_gaps.h"

namespace kinovo {

// Z, X, Y Euler angles in degrees with R = Rz(z) * Rx(x) * Ry(y) for column vectors.
struct BvhAngles {
    double z = 0.0;
    double x = 0.0;
    double y = 0.0;
};

// The BVH angles of a joint rotation given as a row-vector rotation matrix of marker space (the
// upper 3 x 3 part of m), mirrored in z. At x = +-90 degrees, where z and y turn about the same
// axis, z is 0 and y carries the whole turn, so the result is always finite.
BvhAngles BvhAnglesFromRotation(const Matrix4& m);

// The length units of a BVH file.
enum class BvhUnits { centimetres, metres };

struct BvhOptions {
    BvhUnits units = BvhUnits::centimetres;
    // The unsolved runs of the motion (FindUnsolvedGaps); its bridged runs are interpolated.
    // Null: every frame is written as stored.
    const UnsolvedGaps* gaps = nullptr;
    // The joints the solution solved; those it left unsolved at a frame it solved in part stand in
    // the rest pose where no bridged run covers them. Null: every joint as stored.
    const SolvedMask* solved = nullptr;
};

// The whole BVH text of motion on figure's skeleton. Reads both and changes neither. Returns an
// empty string when the motion does not fit the figure (an empty figure, or a joint count that
// differs from the motion's) or has no frame rate.
std::string ExportBvh(const CFigure& figure, const CMotionData& motion,
                      const BvhOptions& options = {});

// The units named as --bvh-units spells them ("cm", "m"); nothing for another name.
std::optional<BvhUnits> ParseBvhUnits(std::string_view name);

}  // namespace kinovo
