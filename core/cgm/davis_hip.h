// The hip joint centres of the Conventional Gait Model: the regression of Davis et al. (1991)
// from the leg length, the inter-ASIS distance and the ASIS-to-trochanter distance, as a point in
// the pelvis's own coordinates (X forward, Y to the left, Z up, origin midway between the ASIS
// markers). Plug-in Gait takes the regression's angles rounded to 0.5 and 0.314 radians.
#pragma once

#include "core/cgm/cgm_markers.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

// The regression's angles: theta, the angle of the line from the ASIS to the hip centre in the
// coronal view; beta, the pelvis's tilt from the ASIS-trochanter line.
inline constexpr double kDavisTheta = 0.5;
inline constexpr double kDavisBeta = 0.314;
// C = kDavisLegSlope * mean leg length + kDavisLegOffsetMm.
inline constexpr double kDavisLegSlope = 0.115;
inline constexpr double kDavisLegOffsetMm = -15.3;
// The ASIS-to-trochanter distance from the leg length when it was not measured.
inline constexpr double kAsisTrochanterSlope = 0.1288;
inline constexpr double kAsisTrochanterOffsetMm = -48.56;

double EstimatedAsisTrochanterDistance(double legLengthMm);

struct DavisInputs {
    double meanLegLength = 0.0;           // mm, the mean of both legs
    double asisTrochanterDistance = 0.0;  // mm, this side's
    double interAsisDistance = 0.0;       // mm
    double markerRadius = 0.0;            // mm
};

// The side's hip centre in pelvis coordinates, in millimetres.
Vec3 DavisHipCentre(Side side, const DavisInputs& inputs);

}  // namespace kinovo::cgm
