#include "cli/solve_outputs.h"

#include <algorithm>
#include <array>

#include "core/io/angles_csv.h"
#include "core/io/atomic_file.h"
#include "core/io/bvh_export.h"
#include "core/io/gltf_export.h"
#include "core/io/position_csv.h"
#include "core/unsolved_gaps.h"

#ifdef KINOVO_GLTF_WITH_BODY
#include "render/export/gltf_take_export.h"
#include "render/scene/scene_files.h"
#endif

namespace kinovo {

namespace {

// The range within the first `frames` of the take.
FrameRange Within(FrameRange range, std::size_t frames) {
    const auto end = static_cast<std::uint32_t>(std::min<std::size_t>(range.end, frames));
    return {std::min(range.first, end), end};
}

Status WriteJoints(const OutputSource& source, const std::string& path) {
    Solution& solution = source.solution;
    const FrameRange r = Within(source.frames, solution.motion->frameCount);
    return WriteFileAtomically(
        path, FormatJointsCsv(*solution.figure, *solution.motion, solution.solved, r.first, r.end));
}

Status WriteBvh(const OutputSource& source, const std::string& path) {
    const Solution& solution = source.solution;
    const UnsolvedGaps gaps = FindUnsolvedGaps(solution.solved, solution.motion->frameCount,
                                               solution.motion->jointCount, source.gapFrames);
    return WriteFileAtomically(
        path, ExportBvh(*solution.figure, *solution.motion, {source.settings.bvhUnits, &gaps}));
}

Status WriteGltf(const OutputSource& source, const std::string& path) {
    const Solution& solution = source.solution;
    const std::vector<std::uint8_t> solved =
        solution.solved.FrameFlags(solution.motion->frameCount);
#ifdef KINOVO_GLTF_WITH_BODY
    // The body template is found where the viewer finds it; without its files the skeleton and
    // the motion are written alone.
    const SceneFiles files = LocateSceneFiles(SceneFileFolders(source.settings.programFolder));
    const BodyFiles body{files.landmarks, files.mesh};
    const Result<GltfExportReport> written =
        ExportTakeGltf(path, *solution.figure, *solution.motion, solution.body, solved, &body);
    return written ? Status::Ok() : written.GetStatus();
#else
    return WriteGltfFile(path, *solution.figure, *solution.motion, solved);
#endif
}

Status WriteMarkers(const OutputSource& source, const std::string& path) {
    const FrameRange r = Within(source.frames, source.capture.points.FrameCount());
    return WriteFileAtomically(
        path, FormatMarkersCsv(source.capture.points, r.first, r.end, source.gapsFilled));
}

Status WriteAngles(const OutputSource& source, const std::string& path) {
    const CMotionData& motion = *source.solution.motion;
    const FrameRange r = Within(source.frames, motion.frameCount);
    return WriteAnglesCsv(path, motion, r.first, r.end);
}

#ifdef KINOVO_GLTF_WITH_BODY
constexpr const char* kGltfHelp =
    "the skeleton as a skin and the motion as an animation, glTF 2.0 binary (.glb), metres, y up, "
    "with the fitted body bound to it where its files are found";
#else
constexpr const char* kGltfHelp =
    "the skeleton as a skin and the motion as an animation, glTF 2.0 binary (.glb), metres, y up";
#endif

constexpr std::array<SolveOutputKind, 5> kKinds = {{
    {"--joints", "every joint at every frame (CSV)", "_joints.csv", true, true, WriteJoints},
    {"--bvh", "the whole motion as BVH, short unsolved gaps interpolated", ".bvh", true, false,
     WriteBvh},
    {"--gltf", kGltfHelp, ".glb", true, false, WriteGltf},
    {"--markers", "every marker at every frame (CSV)", "_markers.csv", false, true, WriteMarkers},
    {"--angles", "the joint angles at every frame (CSV)", "_angles.csv", true, true, WriteAngles},
}};

}  // namespace

std::span<const SolveOutputKind> SolveOutputKinds() {
    return kKinds;
}

}  // namespace kinovo
