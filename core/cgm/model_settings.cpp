#include "core/cgm/model_settings.h"

#include "core/cgm/davis_hip.h"

namespace kinovo::cgm {

namespace {

// Half a width plus the marker's radius, both in millimetres, in the room's unit; nothing for an
// unknown width.
std::optional<double> ChordDistance(const Parameter& width, double half, double radiusMm,
                                    double unitsPerMm) {
    if (!width.Known()) {
        return std::nullopt;
    }
    return (width.value * half + radiusMm) * unitsPerMm;
}

std::optional<Vec3> HipInPelvis(const SubjectParameters& p, Side side, double radiusMm,
                                double unitsPerMm) {
    const Parameter& left = p.Of(Side::left).legLength;
    const Parameter& right = p.Of(Side::right).legLength;
    const Parameter& own = p.Of(side).legLength;
    if (!left.Known() || !right.Known() || !p.interAsisDistance.Known()) {
        return std::nullopt;
    }
    const Parameter& trochanter = p.Of(side).asisTrochanterDistance;
    DavisInputs inputs;
    inputs.meanLegLength = (left.value + right.value) / 2.0;
    inputs.asisTrochanterDistance =
        trochanter.Known() ? trochanter.value : EstimatedAsisTrochanterDistance(own.value);
    inputs.interAsisDistance = p.interAsisDistance.value;
    inputs.markerRadius = radiusMm;
    return DavisHipCentre(side, inputs) * unitsPerMm;
}

double ValueOrZero(const Parameter& p) {
    return p.Known() ? p.value : 0.0;
}

}  // namespace

ModelSettings MakeModelSettings(const SubjectParameters& p, double unitsPerMm) {
    const double diameter =
        p.markerDiameter.Known() ? p.markerDiameter.value : kDefaultMarkerDiameterMm;
    const double radiusMm = diameter / 2.0;
    ModelSettings settings;
    settings.markerRadius = radiusMm * unitsPerMm;
    settings.headOffset = ValueOrZero(p.headOffset);
    for (const Side side : {Side::left, Side::right}) {
        const SideParameters& s = p.Of(side);
        LegSettings& leg = settings.legs[static_cast<int>(side)];
        leg.hipInPelvis = HipInPelvis(p, side, radiusMm, unitsPerMm);
        leg.kneeDistance = ChordDistance(s.kneeWidth, 0.5, radiusMm, unitsPerMm);
        leg.ankleDistance = ChordDistance(s.ankleWidth, 0.5, radiusMm, unitsPerMm);
        leg.thighRotation = ValueOrZero(s.thighRotation);
        leg.shankRotation = ValueOrZero(s.shankRotation);
        leg.tibialTorsion = ValueOrZero(s.tibialTorsion);
        leg.plantarFlexionOffset = ValueOrZero(s.staticPlantarFlexion);
        leg.rotationOffset = ValueOrZero(s.staticRotationOffset);
        ArmSettings& arm = settings.arms[static_cast<int>(side)];
        arm.shoulderDistance = ChordDistance(s.shoulderOffset, 1.0, radiusMm, unitsPerMm);
        arm.elbowDistance = ChordDistance(s.elbowWidth, 0.5, radiusMm, unitsPerMm);
        arm.wristDistance = ChordDistance(s.wristWidth, 0.5, radiusMm, unitsPerMm);
        arm.handDistance = ChordDistance(s.handThickness, 0.5, radiusMm, unitsPerMm);
    }
    return settings;
}

}  // namespace kinovo::cgm
