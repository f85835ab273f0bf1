#include "core/io/angles_csv.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/figure_builder.h"
#include "core/io/atomic_file.h"
#include "core/io/fixed_decimals.h"
#include "core/io/frame_lines.h"
#include "core/kinetics/angle_cycles.h"

namespace kinovo {

namespace {

// Three decimals: a thousandth of a degree is far below what markers can tell.
constexpr int kAngleDecimals = 3;

// Whether the angle is written at frame f: the solution posed the channel's joint and its parent
// there, or the frame holds a whole earlier pose (a frame solved at no joint), whose angles are
// written as the motion holds them.
bool Measured(const SolvedMask* solved, std::uint32_t f, AngleChannel channel) {
    if (solved == nullptr || solved->IsFrameSolved(f) || !solved->IsSolved(f, 0)) {
        return true;
    }
    const std::size_t joint = AngleJoint(channel);
    return solved->IsSolved(f, joint) && solved->IsSolved(f, kJointParents[joint]);
}

// The frame (0-based), its time in seconds to nine significant digits ("%u,%.9g"), then the
// angles.
void AppendRow(std::string& text, const JointAngleCurves& curves, std::uint32_t f,
               const SolvedMask* solved) {
    char lead[64];
    char* end = std::to_chars(lead, lead + sizeof lead, f).ptr;
    *end++ = ',';
    const double time = curves.frameRate > 0.0 ? f / curves.frameRate : 0.0;
    end = std::to_chars(end, lead + sizeof lead, time, std::chars_format::general, 9).ptr;
    text.append(lead, end);
    for (std::size_t c = 0; c < kAngleChannelCount; ++c) {
        text += ',';
        const auto channel = static_cast<AngleChannel>(c);
        if (Measured(solved, f, channel)) {
            AppendFixedDecimals(text, curves.At(f, channel), kAngleDecimals);
        }
    }
    text += '\n';
}

}  // namespace

std::string AnglesCsvHeader() {
    std::string header = "frame,time";
    for (std::size_t c = 0; c < kAngleChannelCount; ++c) {
        header += ',';
        header += AngleChannelName(static_cast<AngleChannel>(c));
        header += "_deg";
    }
    return header + '\n';
}

Status StreamAnglesCsv(const JointAngleCurves& curves, std::uint32_t first, std::uint32_t end,
                       const SolvedMask* solved, const TextSink& sink) {
    if (Status given = sink(AnglesCsvHeader()); !given) {
        return given;
    }
    end = std::min(end, curves.frameCount);
    return StreamFrameLines(
        first, end,
        [&curves, solved] {
            return [&curves, solved](std::string& part, std::uint32_t f) {
                AppendRow(part, curves, f, solved);
            };
        },
        sink);
}

std::string FormatAnglesCsv(const JointAngleCurves& curves, std::uint32_t first, std::uint32_t end,
                            const SolvedMask* solved) {
    std::string csv;
    StreamAnglesCsv(curves, first, end, solved, [&csv](std::string_view piece) {
        csv += piece;
        return Status::Ok();
    });
    return csv;
}

Status WriteAnglesCsv(const std::string& path, const CMotionData& motion, std::uint32_t first,
                      std::uint32_t end, const SolvedMask* solved) {
    const Result<JointAngleCurves> curves = ComputeJointAngleCurves(motion);
    if (!curves) {
        return curves.GetStatus();
    }
    return WriteFileAtomically(path, FormatAnglesCsv(curves.Value(), first, end, solved));
}

}  // namespace kinovo
