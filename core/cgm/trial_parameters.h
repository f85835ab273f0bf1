// The subject's parameters for one trial, gathered in the order that gives each its best source:
// the file's own (its PROCESSING group), then those given by name on the command line over them,
// then the measurements a static trial's file holds that the trial's lacks, then the marker
// diameter the file's own model outputs show (a file that holds Nexus's knee centres but not the
// diameter they were computed with), then the static offsets the static trial's calibration gives
// where the trial has none, and last an estimate of everything still missing. Every value keeps
// its source, and every estimate and calibration is told in a line of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/capture/capture.h"
#include "core/cgm/capture_trial.h"
#include "core/cgm/cgm_markers.h"
#include "core/cgm/subject_parameters.h"
#include "core/reconstruction_settings.h"
#include "core/result.h"

namespace kinovo::cgm {

// A marker diameter derived from a file's knee centres is believed within these bounds only
// (millimetres): markers of gait laboratories are 9 to 25 mm across.
inline constexpr double kSmallestDerivedDiameterMm = 5.0;
inline constexpr double kLargestDerivedDiameterMm = 40.0;

struct TrialParameters {
    SubjectParameters parameters;
    std::vector<std::string> estimates;    // a line per value taken without a measurement
    std::vector<std::string> staticTrial;  // what the static trial gave; empty without one
};

// What the model needs of the trial's file: its capture, the model's room, the subject's points
// and the model's own outputs the file holds.
struct TrialSource {
    const Capture& capture;
    const ModelRoom& room;
    std::span<const std::size_t> points;
    const FileModelOutputs& outputs;
    std::string_view subject;  // the subject's label prefix, empty when its labels have none
};

// Fails, with a message, for a parameter given by a name the model does not read or a value that
// is not a number.
Result<TrialParameters> GatherParameters(const TrialSource& source, const MarkerTrial& trial,
                                         const GaitModelSettings& settings);

// The parameters as lines for the user, "LKneeWidth 105 mm (from the file)", one a line.
std::vector<std::string> DescribeParameters(const SubjectParameters& parameters);

// How many parameters came from each source, "20 from the file, 6 estimated".
std::string CountSources(const SubjectParameters& parameters);

}  // namespace kinovo::cgm
