// The model's static calibration: from a trial of the subject standing still, the offsets the
// dynamic trials need. The foot as its markers give it runs from the toe to the ankle centre; the
// foot the model reports runs from the toe to the heel (with the foot-flat option, parallel to
// the floor: the heel taken at the toe's height plus the sole's thickness difference). The
// plantar flexion and rotation offsets are the turns, about the foot's Y and then X axes, from the
// first to the second, averaged over the trial. The head offset is the head's forward tilt from
// the progression frame about its Y axis, averaged too.
#pragma once

#include <optional>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

struct StaticOptions {
    bool footFlat = false;  // the soles were flat on the floor during the static trial
};

struct StaticOffsets {
    std::optional<double> plantarFlexion[2];  // radians, by side
    std::optional<double> rotation[2];
    std::optional<double> headOffset;
    std::size_t footFrames[2] = {0, 0};  // frames each foot's offsets were averaged over
    std::size_t headFrames = 0;
};

// The offsets the static trial gives with parameters (whose own static offsets are ignored).
StaticOffsets CalibrateStatic(const MarkerTrial& staticTrial, const SubjectParameters& parameters,
                              const StaticOptions& options = {});

// Sets each offset parameters lack from the calibration, marked as from the static trial.
// Returns how many were set.
int ApplyStaticOffsets(SubjectParameters& parameters, const StaticOffsets& offsets);

}  // namespace kinovo::cgm
