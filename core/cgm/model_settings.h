// The subject's parameters turned into the lengths and angles the model's constructions use, in
// the room's unit: the hip centres in pelvis coordinates, the chord distances of every joint
// (half its width, or its offset, plus the marker's radius), the wand rotations, the tibial
// torsion and the static offsets. Made once per trial; a construction whose parameters are
// missing is left out (its segments unsolved) rather than guessed here: the estimates of missing
// parameters are made, and reported, before (parameter_estimates.h).
#pragma once

#include <optional>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

struct LegSettings {
    std::optional<Vec3> hipInPelvis;      // pelvis coordinates, room unit
    std::optional<double> kneeDistance;   // KNE to the knee centre
    std::optional<double> ankleDistance;  // ANK to the ankle centre
    double thighRotation = 0.0;
    double shankRotation = 0.0;
    double tibialTorsion = 0.0;
    double plantarFlexionOffset = 0.0;
    double rotationOffset = 0.0;
};

struct ArmSettings {
    std::optional<double> shoulderDistance;  // SHO to the shoulder centre
    std::optional<double> elbowDistance;     // ELB to the elbow centre
    std::optional<double> wristDistance;     // the wrist bar's midpoint to the wrist centre
    std::optional<double> handDistance;      // FIN to the hand's centre
};

struct ModelSettings {
    double markerRadius = 0.0;
    double headOffset = 0.0;
    LegSettings legs[2];
    ArmSettings arms[2];

    const LegSettings& Leg(Side s) const { return legs[static_cast<int>(s)]; }
    const ArmSettings& Arm(Side s) const { return arms[static_cast<int>(s)]; }
};

ModelSettings MakeModelSettings(const SubjectParameters& parameters, double unitsPerMillimetre);

}  // namespace kinovo::cgm
