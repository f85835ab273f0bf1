// The pelvis, thorax and head as rigid segments, each from the markers on it alone (the trochanter
// markers move with the thigh and are not among them). Their axes follow the skeleton's rest pose:
// x toward the subject's left, y up, z backward.
//
// - Pelvis: x from the right to the left iliac markers (waist_side, else waist_back), z from the
//   front (waist_center, else between the sides) to between the posterior spines (else to the
//   sacrum, which lies between them); origin between the waist_side markers (the anterior spines
//   in the sets that map them there), else at waist_center.
// - Thorax: y from between chest_front and chest_back (else chest) to between the sternal notch
//   and C7, z from chest_front back to chest_back (else from the notch back to C7); origin between
//   the notch and C7, the base of the neck. A set without chest markers has its thorax from the
//   notch, C7 and both acromions: x from the right to the left acromion, z from the notch back to
//   C7 (the acromions ride on the shoulder girdle, so the fit weighs them by how well they keep
//   their places).
// - A set of joint positions alone (computed centres without markers around them): the pelvis
//   across from the right to the left hip and up toward the spine's lowest joint the set gives
//   (the root, else the chest, else the neck), origin between the hips; the thorax up from the
//   chest joint to the base of the neck and across from the right to the left shoulder.
// - Head: x from head_right to head_left, y toward the head marker on top of the head (from the
//   base of the neck where the head marker sits at the head's centre), else z from head_front
//   to head_back; origin between the temples.
#pragma once

#include "core/refined/segment_poses.h"
#include "core/refined/skin_markers.h"

namespace kinovo::refined {

// computedCentres: the set writes computed centres under the plain names (joint_centres.h). Its
// hip markers then belong to the pelvis, and its collar marker is the base of the neck, the
// thorax's origin.
SegmentPoses FitPelvis(const SkinMarkers& m, bool computedCentres);
SegmentPoses FitThorax(const SkinMarkers& m, bool computedCentres);
// Empty when the take has no head markers.
SegmentPoses FitHead(const SkinMarkers& m);

}  // namespace kinovo::refined
