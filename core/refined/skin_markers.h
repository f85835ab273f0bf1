// The markers the refined method reads, found by their Kinovo names in the skin convention
// (README, "Reconstruction methods"): waist_center, waist_side_*, waist_back_*, sacrum and root on
// the pelvis; neck (C7), collar_* (the sternal notch), chest, chest_front, chest_back and neck_back
// on the thorax; head, head_left, head_right (or head_front and head_back) on the head; per side
// shoulder_* (acromion) with shoulder_*_in / _out (deltoid), upper_arm_*, elbow_*_in / _out,
// forearm_*, wrist_*_in / _out, hand_*, thigh_*, knee_*_in / _out, shin_*, ankle_*_in / _out,
// heel_* and foot_*. A lateral
// marker is read as X_out, or as the plain X where a set has only that (the plain name stands for
// the lateral marker).
//
// Some set-ups write computed joint centres under the plain names instead (the shipped takes do:
// hip_*, shoulder_*, elbow_*, wrist_*, knee_*, ankle_* are centres there, and the lateral markers
// are X_out). Those plain markers are read too, where the set also has X_out, for the centres to
// tell which they are; and so is a plain marker made of points the file marks as computed by a
// model (PointKind::virtualPoint: joint positions such as Motion Workshop's or ART's), which is
// then no lateral marker but the joint's centre.
//
// Samples a file did not record, and any that is not a finite number, are missing frames of their
// track; nothing else is checked here. Also read: the subject's joint widths where the file gives
// them (Plug-in Gait's LKneeWidth and the like, in millimetres).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "core/capture/capture.h"
#include "core/capture/marker_view.h"
#include "core/refined/track.h"

namespace kinovo::refined {

enum BodySide : std::size_t { kLeft, kRight };
inline constexpr std::array<BodySide, 2> kSides = {kLeft, kRight};

struct LimbMarkers {
    Track acromion, deltoidFront, deltoidBack, upperArm;
    Track elbowOut, elbowIn, forearm, wristOut, wristIn, hand;
    Track thigh, kneeOut, kneeIn, shin, ankleOut, ankleIn, heel, foot;
    // The plain markers where they are not the lateral ones: hip_* always (a trochanter or a
    // computed centre), the others only where X_out exists beside them.
    Track hip, elbow, wrist, knee, ankle;
};

struct SkinMarkers {
    std::size_t frames = 0;
    double frameRate = 0.0;
    Track waistCenter, root;
    std::array<Track, 2> waistSide, waistBack;
    // Between the posterior spines: the sets that mark the sacrum instead of both spines.
    Track sacrum;
    Track neck, collar, chest, chestFront, chestBack, neckBack;
    Track head, headLeft, headRight, headFront, headBack;
    std::array<LimbMarkers, 2> limbs;
};

// The tracks of every marker above that data has (an absent one stays empty).
SkinMarkers ReadSkinMarkers(const MarkerView& data);

// Calls visit(track) for every present track, for steps that treat all markers alike.
template <typename Visit>
void ForEachTrack(SkinMarkers& m, Visit visit) {
    for (Track* t :
         {&m.waistCenter, &m.root, &m.waistSide[0], &m.waistSide[1], &m.waistBack[0],
          &m.waistBack[1], &m.sacrum, &m.neck, &m.collar, &m.chest, &m.chestFront, &m.chestBack,
          &m.neckBack, &m.head, &m.headLeft, &m.headRight, &m.headFront, &m.headBack}) {
        if (t->Present()) {
            visit(*t);
        }
    }
    for (LimbMarkers& l : m.limbs) {
        for (Track* t :
             {&l.acromion, &l.deltoidFront, &l.deltoidBack, &l.upperArm, &l.elbowOut, &l.elbowIn,
              &l.forearm,  &l.wristOut,     &l.wristIn,     &l.hand,     &l.thigh,    &l.kneeOut,
              &l.kneeIn,   &l.shin,         &l.ankleOut,    &l.ankleIn,  &l.heel,     &l.foot,
              &l.hip,      &l.elbow,        &l.wrist,       &l.knee,     &l.ankle}) {
            if (t->Present()) {
                visit(*t);
            }
        }
    }
}

// What a file says of the subject that the joint centres can use, in centimetres: the width of
// each joint across its flexion axis (or, for the wrist, the depth of the wrist beneath a marker
// bar), the shoulder's offset below the acromion marker, the diameter of the markers, and the
// subject's stature (Plug-in Gait's Height), which sizes the segments the markers cannot measure.
struct SubjectMeasures {
    std::array<std::optional<double>, 2> kneeWidth, ankleWidth, elbowWidth, wristWidth;
    std::array<std::optional<double>, 2> shoulderOffset;
    std::optional<double> markerDiameter;
    std::optional<double> stature;
};

// A stature outside these (cm) is no adult's or child's height but a wrong unit or a placeholder.
inline constexpr double kShortestStature = 50.0;
inline constexpr double kTallestStature = 250.0;

// The diameter taken when the file does not give it (cm): the common 14 mm marker.
inline constexpr double kDefaultMarkerDiameter = 1.4;

SubjectMeasures ReadSubjectMeasures(std::span<const SubjectParameter> parameters);

}  // namespace kinovo::refined
