#include "core/cgm/davis_hip.h"

#include <cmath>

namespace kinovo::cgm {

double EstimatedAsisTrochanterDistance(double legLengthMm) {
    return kAsisTrochanterSlope * legLengthMm + kAsisTrochanterOffsetMm;
}

Vec3 DavisHipCentre(Side side, const DavisInputs& inputs) {
    const double c = kDavisLegSlope * inputs.meanLegLength + kDavisLegOffsetMm;
    const double back = inputs.asisTrochanterDistance + inputs.markerRadius;
    const double x = c * std::cos(kDavisTheta) * std::sin(kDavisBeta) - back * std::cos(kDavisBeta);
    // Half the ASIS distance out from the midline, less the regression's inward component.
    const double out = inputs.interAsisDistance / 2.0 - c * std::sin(kDavisTheta);
    const double y = side == Side::left ? out : -out;
    const double z =
        -c * std::cos(kDavisTheta) * std::cos(kDavisBeta) - back * std::sin(kDavisBeta);
    return {x, y, z};
}

}  // namespace kinovo::cgm
