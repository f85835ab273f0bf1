// The joint centres of a take, estimated at every frame from the skin markers, each by the best
// rule the markers allow:
//
// - Knees, elbows, ankles, wrists: the midpoint of the medial and lateral markers where both were
//   recorded. Where only the lateral marker was, the centre lies half the joint's width inward of
//   it (the width from the file's subject measurements where it gives them, else a stated
//   proportion of the segment's length; the marker's radius added) along the flexion axis:
//   - knee and elbow: the functional axis, the normal of the plane the limb bends in, fixed in the
//     axes of the segment above and averaged there over the take (found again from the plane of
//     the centres, since the lateral markers stand off the joints); without three markers on the
//     segment above, each frame's own bend plane;
//   - ankle: the normal of the plane of knee centre, lateral malleolus and forefoot, which the
//     foot's right angle to the shank always defines.
//   Wrist markers on a bar on the back of the wrist (a file that gives a wrist width) are midway
//   over the centre, which lies that width's half and the marker radius toward the palm.
// - Hips: the centre of the sphere the knee describes in the pelvis's axes, when the take moves
//   the hip far enough both ways to fix it; else a regression on the pelvis's width and depth;
//   else, where only the other side's can be found, that one mirrored across the pelvis.
// - Shoulders: the centre of the sphere the elbow describes about the acromion in the thorax's
//   axes, when the arm moves far enough; else a point below the acromion marker.
//
// Where a set writes computed joint centres under the plain names (as the shipped takes do), they
// are taken as they are: a plain knee, elbow, wrist or ankle marker that is not the lateral one is
// such a centre, and a set whose eight are has its plain hip and shoulder markers taken as centres
// as well.
//
// A centre is missing at a frame where a marker or segment it needs is. A part of the body whose
// markers do not give its centres has none at all (its tracks stay empty): the legs hang from the
// pelvis, the arms from the thorax, each joint from the one above it, and each part is estimated
// as far down as its markers go, so that a lower-body set gives the pelvis and legs, an
// upper-body set the pelvis, trunk and arms.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/refined/given_frames.h"
#include "core/refined/segment_poses.h"
#include "core/refined/skin_markers.h"
#include "core/refined/track.h"
#include "core/result.h"

namespace kinovo::refined {

enum class CentreRule {
    markerPair,       // midway between the medial and lateral markers
    wristBar,         // below the middle of a wrist bar, toward the palm
    lateralAndAxis,   // inward from the lateral marker along the fitted flexion axis
    lateralAndPlane,  // the same along the normal of the limb's plane (too little flexion)
    functional,       // centre of the fitted sphere
    regression,       // from the pelvis's proportions
    belowAcromion,    // below the acromion marker
    mirrored,         // the other side's centre mirrored across the segment (hips)
    computedMarker,   // the set's own computed centre, under the joint's plain name
    givenFrame,       // the origin of a segment frame the file gives
};

// The rule's name for the report ("marker pair", "functional", ...).
const char* CentreRuleName(CentreRule rule);

struct JointCentre {
    Track centre;  // empty where the markers do not give the joint
    // Hinge joints: the unit direction from the centre toward the lateral side at each frame,
    // across the flexion axis. Empty for the hips and shoulders.
    Track lateral;
    CentreRule rule = CentreRule::markerPair;
    // Functional fits and fitted axes: how far the joint moved (degrees; a hinge has one range).
    double primaryRange = 0.0;
    double secondaryRange = 0.0;
    // Lateral-marker rules: how far inward of the marker the centre lies (cm), and whether the
    // joint's width came from the file.
    double inset = 0.0;
    bool widthFromFile = false;
};

struct SideCentres {
    JointCentre hip, knee, ankle, shoulder, elbow, wrist;
};

struct CentreEstimates {
    SegmentPoses pelvis, thorax, head;  // thorax: empty without its markers; head: likewise
    std::array<SideCentres, 2> sides;   // kLeft, kRight
    Track root;                         // midway between the hip centres: the skeleton's root
    Track neckBase;  // the thorax's origin, between the sternal notch and C7; empty without it
    Track headTop;   // the head marker, or a point above the temples; empty without a head
    // The set writes computed centres under the plain names; its chest marker is then the joint
    // between the two spine segments.
    bool computedCentres = false;
    // Why parts of the body have no centres, a sentence each ("The left leg is not posed: ...").
    std::vector<std::string> unposed;
};

// A hip needs its directions from the centre to spread this far (degrees) across the main swing
// before its sphere is trusted; a shoulder likewise.
inline constexpr double kMinimumHipRange = 12.0;
inline constexpr double kMinimumShoulderRange = 30.0;

// Whether the set writes computed centres under the plain names: every knee, elbow, wrist and
// ankle it marks has a plain marker that is not the lateral one (and it marks one at least).
bool WritesComputedCentres(const SkinMarkers& markers);

// Every centre the markers give at every frame, and why the others are missing. Segments and
// joints the file gives (given_frames.h) are taken as they are, before any marker rule: a given
// segment is posed by its own frame and gives the flexion axis of the hinge below it. Fails,
// saying which markers are missing, when the take lacks what the pelvis or both hips need: then
// nothing can be posed.
Result<CentreEstimates> EstimateJointCentres(const SkinMarkers& markers,
                                             const SubjectMeasures& subject,
                                             const GivenFrames* given = nullptr);

}  // namespace kinovo::refined
