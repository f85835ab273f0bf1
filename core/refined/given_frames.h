// Segment frames a file gives, as a source of the refined method's centres of its own beside the
// skin-marker rules: where a modelling program wrote a segment's origin and axes, that segment is
// posed by them directly rather than fitted to markers.
//
// - Plug-in Gait's bones (its reference guide's list of bone outputs): per segment its origin
//   (name ending in O) and points along its anterior (A), lateral (L) and proximal (P) axes.
//   The pelvis (PEL) and head (HED) are taken whole; the femur (FE), tibia (TI) and humerus (HU)
//   give the knee's, ankle's and elbow's flexion axes across them, and their origins and the
//   femur's proximal point the knee, ankle, elbow and hip centres; the radius's origin (RAO) is
//   the wrist's centre and the clavicle's (CLO) the shoulder's.
// - A ROTATION group of whole poses (Theia3D's): per segment a rotation and an origin, the axes x
//   to the subject's right, y forward and z along the segment toward its proximal end, the origin
//   at the segment's proximal joint (the thigh's at the hip, the shank's at the knee, the upper
//   arm's at the shoulder, the torso's at the base of the neck), the pelvis's between the hips.
//
// The names are tables (given_frames.cpp), so another convention is new rows. Everything comes
// out in marker space (cm) and in the skeleton's axes: x to the subject's left, y up the segment,
// z backward.
#pragma once

#include <array>
#include <string_view>

#include "core/capture/capture.h"
#include "core/refined/segment_poses.h"
#include "core/refined/skin_markers.h"
#include "core/refined/track.h"

namespace kinovo::refined {

struct GivenLimb {
    Track hip, knee, ankle, toe, shoulder, elbow, wrist;  // joint centres; empty where not given
    // The segments whose lateral axes are the knee's, ankle's and elbow's flexion axes.
    SegmentPoses thigh, shank, upperArm;
};

struct GivenFrames {
    SegmentPoses pelvis, thorax, head;
    Track neckBase;                  // the base of the neck, where the file gives it
    std::array<GivenLimb, 2> limbs;  // kLeft, kRight

    bool Present() const { return pelvis.Present() || thorax.Present() || head.Present(); }
};

// The frames the capture gives for the subject whose labels carry prefix (empty: labels without
// one), over the capture's frames.
GivenFrames ReadGivenFrames(const Capture& capture, std::string_view prefix);

// Whether the capture gives segment poses whole (a ROTATION group) that a method can pose a body
// by without a marker.
bool GivesSegmentPoses(const Capture& capture);

}  // namespace kinovo::refined
