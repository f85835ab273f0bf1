// The Conventional Gait Model over a trial: the subject's parameters made into the model's
// settings once, the progression frames found from the whole trial, then every frame solved on
// its own (pelvis and legs, thorax, head and arms, then the angles). Frames are independent, so a
// long trial is solved on every core in blocks of frames; the result does not depend on which
// thread solved which frame.
#pragma once

#include <functional>
#include <vector>

#include "core/cgm/cgm_markers.h"
#include "core/cgm/model_angles.h"
#include "core/cgm/model_outputs.h"
#include "core/cgm/model_settings.h"
#include "core/cgm/subject_parameters.h"

namespace kinovo::cgm {

struct TrialOutputs {
    std::vector<FrameOutputs> frames;
    ProgressionFrames progression;
};

// One frame with settings and progression frames already made.
FrameOutputs SolveFrame(const MarkerFrame& markers, const ModelSettings& settings,
                        const ProgressionFrames& progression);

// Every frame of the trial on threads threads (0: one per core). progress, when given, is told
// the share done now and then and may answer false to stop; the frames not reached are then left
// unsolved.
TrialOutputs SolveTrial(const MarkerTrial& trial, const SubjectParameters& parameters,
                        unsigned threads = 0,
                        const std::function<bool(double)>& progress = nullptr);

}  // namespace kinovo::cgm
