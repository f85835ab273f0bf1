#include "core/cgm/cgm_model.h"

#include "core/cgm/lower_body.h"
#include "core/cgm/progression.h"
#include "core/cgm/upper_body.h"
#include "core/frame_blocks.h"

namespace kinovo::cgm {

FrameOutputs SolveFrame(const MarkerFrame& markers, const ModelSettings& settings,
                        const ProgressionFrames& progression) {
    FrameOutputs out;
    SolveLowerBody(markers, settings, out);
    SolveUpperBody(markers, settings, out);
    ComputeAngles(progression, out);
    return out;
}

TrialOutputs SolveTrial(const MarkerTrial& trial, const SubjectParameters& parameters,
                        unsigned threads, const std::function<bool(double)>& progress) {
    TrialOutputs result;
    result.progression = {ProgressionAxes(trial, Body::lower), ProgressionAxes(trial, Body::upper)};
    const ModelSettings settings = MakeModelSettings(parameters, trial.unitsPerMillimetre);
    const auto frames = static_cast<std::uint32_t>(trial.frames.size());
    result.frames = CFrameOutputsArray(frames);
    std::vector<std::uint8_t> made(frames, 0);
    ForEachFrameBlock(frames, FrameThreads(threads, frames), progress, [&] {
        return [&](std::uint32_t first, std::uint32_t end) {
            for (std::uint32_t f = first; f < end; ++f) {
                result.frames.Make(f, SolveFrame(trial.frames[f], settings, result.progression));
                made[f] = 1;
            }
        };
    });
    // Frames a cancelled solve never reached are there, unsolved.
    for (std::uint32_t f = 0; f < frames; ++f) {
        if (made[f] == 0) {
            result.frames.Make(f, FrameOutputs{});
        }
    }
    return result;
}

}  // namespace kinovo::cgm
