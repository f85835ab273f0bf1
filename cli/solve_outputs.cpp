#include "cli/solve_outputs.h"

#include <algorithm>
#include <array>

#include "core/io/angles_csv.h"
#include "core/io/atomic_file.h"
#include "core/io/bvh_export.h"
#include "core/io/position_csv.h"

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
    return WriteFileAtomically(path,
                               ExportBvh(*solution.figure, *solution.motion, &solution.solved));
}

Status WriteMarkers(const OutputSource& source, const std::string& path) {
    const FrameRange r = Within(source.frames, source.capture.points.FrameCount());
    return WriteFileAtomically(
        path, FormatMarkersCsv(source.capture.points, r.first, r.end, source.gapsFilled));
}

Status WriteAngles(const OutputSource& source, const std::string& path) {
    const Solution& solution = source.solution;
    const FrameRange r = Within(source.frames, solution.motion->frameCount);
    return WriteAnglesCsv(path, *solution.motion, r.first, r.end, &solution.solved);
}

constexpr std::array<SolveOutputKind, 4> kKinds = {{
    {"--joints", "every joint at every frame (CSV)", "_joints.csv", true, true, WriteJoints},
    {"--bvh", "the whole motion as BVH", ".bvh", true, false, WriteBvh},
    {"--markers", "every marker at every frame (CSV)", "_markers.csv", false, true, WriteMarkers},
    {"--angles", "the joint angles at every frame (CSV)", "_angles.csv", true, true, WriteAngles},
}};

}  // namespace

std::span<const SolveOutputKind> SolveOutputKinds() {
    return kKinds;
}

}  // namespace kinovo
