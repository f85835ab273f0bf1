#include "cli/solve_outputs.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/io/angles_csv.h"
#include "core/io/bvh_export.h"
#include "core/io/gait_model_csv.h"
#include "core/io/gltf_export.h"
#include "core/io/kinetics_csv.h"
#include "core/io/position_csv.h"
#include "core/unsolved_gaps.h"

#ifdef KINOVO_GLTF_WITH_BODY
#include "render/export/gltf_body_mesh.h"
#include "render/skin/data_folders.h"
#endif

namespace kinovo {

namespace {

// The range within the first `frames` of the take.
FrameRange Within(FrameRange range, std::size_t frames) {
    const auto end = static_cast<std::uint32_t>(std::min<std::size_t>(range.end, frames));
    return {std::min(range.first, end), end};
}

Status WriteJoints(const OutputSource& source, COutputTransaction& outputs,
                   const std::string& path) {
    const Solution& solution = source.solution;
    const FrameRange r = Within(source.frames, solution.motion->frameCount);
    return outputs.Write(path, [&solution, r](const TextSink& sink) {
        return StreamJointsCsv(*solution.figure, *solution.motion, solution.solved, r.first, r.end,
                               sink);
    });
}

Status WriteBvh(const OutputSource& source, COutputTransaction& outputs, const std::string& path) {
    const Solution& solution = source.solution;
    const UnsolvedGaps gaps = FindUnsolvedGaps(solution.solved, solution.motion->frameCount,
                                               solution.motion->jointCount, source.gapFrames);
    return outputs.Write(path, ExportBvh(*solution.figure, *solution.motion,
                                         {source.settings.bvhUnits, &gaps, &solution.solved}));
}

Status WriteGltf(const OutputSource& source, COutputTransaction& outputs, const std::string& path) {
    const Solution& solution = source.solution;
    const std::vector<std::uint8_t> solved =
        solution.solved.FrameFlags(solution.motion->frameCount);
    const GltfBody* body = nullptr;
#ifdef KINOVO_GLTF_WITH_BODY
    // The body template is found where the viewer finds it; without its files the skeleton and
    // the motion are written alone.
    const std::vector<std::string> folders = DataFileFolders(source.settings.programFolder);
    const BodyFiles names;
    const Result<GltfBody> fitted = LoadGltfBody(
        {LocateDataFile(names.landmarks, folders), LocateDataFile(names.mesh, folders)},
        solution.body);
    body = fitted ? &fitted.Value() : nullptr;
#endif
    Result<std::string> bytes = ExportGltf(*solution.figure, *solution.motion, solved, body);
    if (!bytes) {
        return bytes.GetStatus();
    }
    return outputs.Write(path, std::move(bytes).Value());
}

Status WriteMarkers(const OutputSource& source, COutputTransaction& outputs,
                    const std::string& path) {
    const MarkerData& points = source.capture.points;
    const FrameRange r = Within(source.frames, points.FrameCount());
    return outputs.Write(path, [&points, r, filled = source.gapsFilled](const TextSink& sink) {
        return StreamMarkersCsv(points, r.first, r.end, filled, sink);
    });
}

Status WriteAngles(const OutputSource& source, COutputTransaction& outputs,
                   const std::string& path) {
    const Solution& solution = source.solution;
    const FrameRange r = Within(source.frames, solution.motion->frameCount);
    Result<JointAngleCurves> curves = ComputeJointAngleCurves(*solution.motion);
    if (!curves) {
        return curves.GetStatus();
    }
    // Kept for a stream's commit.
    auto angles = std::make_shared<const JointAngleCurves>(std::move(curves).Value());
    return outputs.Write(path, [angles, r, &solution](const TextSink& sink) {
        return StreamAnglesCsv(*angles, r.first, r.end, &solution.solved, sink);
    });
}

// The model's own outputs exist only for a take the gait model solved.
Status WriteGaitModel(const OutputSource& source, COutputTransaction& outputs,
                      const std::string& path) {
    const Solution& solution = source.solution;
    if (!solution.gaitModel) {
        return Status::Failure(
            "--gait-model writes the Conventional Gait Model's outputs: the take was solved by "
            "the " +
            solution.method + " method (choose --method cgm for a Plug-in Gait marker set).");
    }
    const FrameRange r = Within(source.frames, solution.gaitModel->frames.size());
    return outputs.Write(path, [model = solution.gaitModel, r](const TextSink& sink) {
        return StreamGaitModelCsv(*model, r.first, r.end, sink);
    });
}

#ifdef KINOVO_GLTF_WITH_BODY
constexpr const char* kGltfHelp =
    "the skeleton as a skin and the motion as an animation, glTF 2.0 binary (.glb), metres, y up, "
    "with the fitted body bound to it where its files are found";
#else
constexpr const char* kGltfHelp =
    "the skeleton as a skin and the motion as an animation, glTF 2.0 binary (.glb), metres, y up";
#endif

// The plates' forces and events; a take with none when the caller computed none.
const TakeKinetics& Kinetics(const OutputSource& source) {
    static const TakeKinetics none;
    return source.kinetics != nullptr ? *source.kinetics : none;
}

// Every note of the plates' computation, one a line, for a refusal that says why.
std::string Notes(const GroundReactions& reactions) {
    std::string text;
    for (const std::string& note : reactions.notes) {
        text += " " + note;
    }
    return text;
}

Status WriteForces(const OutputSource& source, COutputTransaction& outputs,
                   const std::string& path) {
    const GroundReactions& reactions = Kinetics(source).reactions;
    if (!reactions.HasAny()) {
        return Status::Failure(reactions.plates.empty()
                                   ? "The take has no force platforms to compute forces from."
                                   : "No force platform of the take can be computed." +
                                         Notes(reactions));
    }
    return outputs.Write(path,
                         [&reactions, &unit = source.capture.info.units](const TextSink& sink) {
                             return StreamForcesCsv(reactions, unit, sink);
                         });
}

Status WriteAnalog(const OutputSource& source, COutputTransaction& outputs,
                   const std::string& path) {
    const AnalogData& analog = source.capture.analog;
    if (analog.IsEmpty()) {
        return Status::Failure("The take has no analog channels.");
    }
    return outputs.Write(path,
                         [&analog](const TextSink& sink) { return StreamAnalogCsv(analog, sink); });
}

Status WriteEvents(const OutputSource& source, COutputTransaction& outputs,
                   const std::string& path) {
    return outputs.Write(
        path, FormatEventsCsv(Kinetics(source).events, source.capture.points.FrameRate()));
}

Status WriteCycles(const OutputSource& source, COutputTransaction& outputs,
                   const std::string& path) {
    const Solution& solution = source.solution;
    const Result<JointAngleCurves> curves = ComputeJointAngleCurves(*solution.motion);
    if (!curves) {
        return curves.GetStatus();
    }
    const AngleCycles cycles =
        NormaliseAnglesToCycles(curves.Value(), solution.solved, Kinetics(source).events);
    if (cycles.cycles.empty()) {
        return Status::Failure(
            "The take has no gait cycle: no foot strikes twice in its events or on its plates.");
    }
    return outputs.Write(path, FormatCyclesCsv(cycles));
}

constexpr std::array<SolveOutputKind, 10> kKinds = {{
    {"--joints", "every joint at every frame (CSV)", "_joints.csv", true, true, WriteJoints},
    {"--bvh", "the whole motion as BVH, short unsolved gaps interpolated", ".bvh", true, false,
     WriteBvh},
    {"--gltf", kGltfHelp, ".glb", true, false, WriteGltf},
    {"--markers", "every marker at every frame (CSV)", "_markers.csv", false, true, WriteMarkers},
    {"--angles", "the joint angles at every frame (CSV)", "_angles.csv", true, true, WriteAngles},
    {"--forces",
     "every force platform's force, centre of pressure and free moment at every analog "
     "sample (CSV)",
     "_forces.csv", false, false, WriteForces, true},
    {"--analog", "every analog channel at every sample, in its units (CSV)", "_analog.csv", false,
     false, WriteAnalog},
    {"--events", "the gait events: the file's own, or those its force platforms show (CSV)",
     "_events.csv", false, false, WriteEvents, true},
    {"--cycles", "every joint angle over each gait cycle, 0 to 100 percent (CSV)", "_cycles.csv",
     true, false, WriteCycles, true},
    {"--gait-model",
     "the gait model's angles, centres and segment origins under its own names at every frame "
     "(CSV; a take the cgm method solved)",
     "_gait_model.csv", true, true, WriteGaitModel},
}};

}  // namespace

std::span<const SolveOutputKind> SolveOutputKinds() {
    return kKinds;
}

}  // namespace kinovo
