// The lower body of the Conventional Gait Model for one frame: the pelvis from the ASIS markers
// and the sacrum (SACR, or the midpoint of the PSIS markers), the hip centres placed in it by the
// regression, the knee and ankle centres by the chord construction with the thigh and tibia wands,
// and the femur, tibia and foot axes, the foot turned by the static offsets.
#pragma once

#include <optional>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/model_outputs.h"
#include "core/cgm/model_settings.h"

namespace kinovo::cgm {

// The sacrum: SACR where it was seen, else the midpoint of the PSIS markers, else nothing.
std::optional<Vec3> SacrumOf(const MarkerFrame& markers);

// The pelvis: origin midway between the ASIS, Y from RASI to LASI, X forward in the plane of Y
// and the line from the sacrum to the origin, Z up.
std::optional<SegmentFrame> PelvisFrame(const MarkerFrame& markers);

// The foot as its markers give it, before the static offsets: origin at the toe marker, Z from
// the toe to the ankle centre, Y along the ankle's flexion axis (the torsioned tibia's Y), X up.
std::optional<SegmentFrame> UncorrectedFoot(const Vec3& toe, const Vec3& ankleCentre,
                                            const Mat3& torsionedTibia);

// The turn from the markers' foot to the foot the model reports, for the static offsets: about
// the foot's Y by minus the plantar flexion offset (the toe-to-ankle line stands steeper than the
// toe-to-heel line by that angle), then about its X by the rotation offset, whose sign the model
// keeps opposite on the two sides (the callers pass minus the offset times the side's sign).
Mat3 FootOffsetRotation(double plantarFlexion, double rotation);

// Solves the pelvis, the hips, and each leg as far as its markers and parameters go.
void SolveLowerBody(const MarkerFrame& markers, const ModelSettings& settings, FrameOutputs& out);

}  // namespace kinovo::cgm
