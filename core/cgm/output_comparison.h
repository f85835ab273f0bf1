// The model's outputs against the ones a file holds under the same names (the centres and angles
// Nexus wrote): per centre the RMS distance in centimetres, per angle the RMS difference of each
// component in degrees, over the frames where both have it. A file that holds the model's outputs
// is the first check a laboratory makes of a tool that computes the model.
#pragma once

#include <string>
#include <vector>

#include "core/capture/capture.h"
#include "core/cgm/capture_trial.h"
#include "core/cgm/gait_model_result.h"

namespace kinovo::cgm {

// frames are the model's (their points in the file's own coordinates), one per frame of the
// capture; nothing is compared for an output the file does not hold.
ModelComparison CompareWithFile(const Capture& capture, const ModelRoom& room,
                                const FileModelOutputs& outputs,
                                const std::vector<ModelFrame>& frames);

// The difference between two angles in degrees, within (-180, 180]: an angle near the end of its
// range may be written a turn away from the same orientation.
double AngleDifference(double a, double b);

// The comparison as lines of text: a heading, then a line per centre and per angle.
std::string FormatComparison(const ModelComparison& comparison);

}  // namespace kinovo::cgm
