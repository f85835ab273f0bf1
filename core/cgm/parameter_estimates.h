// Estimates for the subject's parameters a trial does not give, so that a trial without them
// still solves, with every estimate marked as one and told. Lengths come from the markers where
// they measure the parameter (the inter-ASIS distance, the leg length along the lateral markers,
// a joint's width between its lateral and medial markers when both were placed), else from a
// stated share of a length the markers do measure; the wand rotations, the tibial torsion and the
// static offsets are taken as zero, and the marker diameter as the model's default.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/davis_hip.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

// Shares of a measured length taken for a width that has no marker pair to measure it.
inline constexpr double kKneeWidthPerLegLength = 0.12;
inline constexpr double kAnkleWidthPerLegLength = 0.08;
inline constexpr double kShoulderOffsetPerShoulderWidth = 0.17;
inline constexpr double kElbowWidthPerUpperArm = 0.23;
inline constexpr double kWristWidthPerWristBar = 0.7;
inline constexpr double kHandThicknessPerWristBar = 0.5;

// Fills every parameter that is missing with its estimate, marked as one, and returns a line per
// estimate for the user ("LKneeWidth 96.0 mm, estimated: 0.12 of the leg length"). A parameter
// whose markers were never seen stays missing, and the segments that need it unsolved.
std::vector<std::string> EstimateMissingParameters(SubjectParameters& parameters,
                                                   const MarkerTrial& trial);

// The marker diameter a file's own model outputs were computed with: twice the mean distance
// from each lateral knee marker to the knee centre the file holds, less half the knee's width.
// kneeCentres holds, per frame, the left and right knee centres the file gives (or nothing).
// Nothing without a knee width or a frame with both a knee marker and a centre.
std::optional<double> MarkerDiameterFromOutputs(
    const MarkerTrial& trial, const SubjectParameters& parameters,
    const std::vector<std::array<std::optional<Vec3>, 2>>& kneeCentres);

}  // namespace kinovo::cgm
