#include "core/classic_method.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <atomic>
#include <functional>
#include <span>

#include "core/figure_builder.h"
#include "core/frame_blocks.h"
#include "core/gap_filling.h"
#include "core/limb_solver.h"
#include "core/trunk_solver.h"

namespace kinovo {

namespace {

void ResetToRestPose(CFigure& figure) {
    for (CJoint* joint : figure.joints) {
        joint->rotation = Quaternion{};
    }
    figure.root->translation = Vector3{};
}

void StoreFrame(const CFigure& figure, std::uint32_t frame, CMotionData& motion) {
    motion.rootPositions[frame] = figure.root->translation;
    for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
        motion.Rotation(frame, j) = figure.joints[j]->rotation;
    }
}

}  // namespace

void SolveFrame(const CMatrix& table, std::size_t frame, const BodyMetrics& metrics,
                CFigure& figure) {
    ResetToRestPose(figure);
    // Each stage reads the pose the earlier ones left: the trunk from the pelvis up, then the
    // limbs hanging from the collars and the hips.
    SolvePelvis(table, frame, metrics, figure);
    SolveSpineJoint(table, frame, figure, kAbdomen);
    SolveSpineJoint(table, frame, figure, kChest);
    SolveHead(table, frame, figure);
    SolveCollar(table, frame, figure, Side::right);
    SolveCollar(table, frame, figure, Side::left);
    SolveLimb(table, frame, figure, Limb::rightArm);
    SolveLimb(table, frame, figure, Limb::leftArm);
    SolveLimb(table, frame, figure, Limb::rightLeg);
    SolveLimb(table, frame, figure, Limb::leftLeg);
}

namespace {

// The row the body is measured at: the measurement row, or, where a marker it needs was not
// recorded there, the solvable frame nearest to it. A capture file shorter than the measurement
// row (a take text never is) is measured from its last frame, the nearest to it, rather than
// given a body of no size.
std::size_t MeasurementRow(std::size_t frames, std::span<const std::uint8_t> solvable) {
    if (frames == 0) {
        return kMeasurementRow;
    }
    const std::size_t wanted = std::min(kMeasurementRow, frames - 1);
    if (solvable.empty() || solvable[wanted]) {
        return wanted;
    }
    for (std::size_t distance = 1; distance < frames; ++distance) {
        if (wanted + distance < frames && solvable[wanted + distance]) {
            return wanted + distance;
        }
        if (distance <= wanted && solvable[wanted - distance]) {
            return wanted - distance;
        }
    }
    return wanted;
}

// The rows a worker solves from: the table that holds frames first <= f < end, and the row that
// holds frame `first`.
struct TableRows {
    const CMatrix* table = nullptr;
    std::size_t row = 0;
};

// Solves every solvable frame into motion on `threads` threads, each posing a figure of its own
// and reading its frames' rows from a source makeRows() gives it (rows(first, end) -> TableRows,
// a null table where the rows could not be had); every frame starts from the rest pose, so the
// result does not depend on who solved what. False when the progress cancelled or rows could not
// be had.
template <class MakeRows>
bool SolveFrames(std::span<const std::uint8_t> solvable, const BodyMetrics& metrics,
                 unsigned threads, const std::function<bool(double)>& progress, CMotionData& motion,
                 MakeRows makeRows) {
    std::atomic<bool> failed{false};
    const bool finished = ForEachFrameBlock(motion.frameCount, threads, progress, [&] {
        auto figure = std::make_unique<CFigure>();
        BuildFigure(metrics, *figure);
        return [&solvable, &metrics, &motion, &failed, figure = std::move(figure),
                rows = makeRows()](std::uint32_t first, std::uint32_t end) mutable {
            const TableRows source = rows(first, end);
            if (source.table == nullptr) {
                failed = true;
                return;
            }
            for (std::uint32_t f = first; f < end; ++f) {
                if (solvable.empty() || solvable[f]) {
                    SolveFrame(*source.table, source.row + (f - first), metrics, *figure);
                    StoreFrame(*figure, f, motion);
                }
            }
        };
    });
    return finished && !failed;
}

}  // namespace

BodyMetrics SolveTable(const CMatrix& table, CFigure& figure, CMotionData& motion,
                       unsigned threads) {
    const BodyMetrics metrics = MeasureBody(table, kMeasurementRow);
    BuildFigure(metrics, figure);
    const auto frames = static_cast<std::uint32_t>(table.FrameCount());
    if (!motion.Allocate(frames, static_cast<std::uint32_t>(figure.JointCount())) ||
        motion.frameCount == 0) {
        return metrics;
    }
    motion.frameRate = table.frameRate;
    const auto wholeTable = [&table] {
        return [&table](std::uint32_t first, std::uint32_t) { return TableRows{&table, first}; };
    };
    if (!SolveFrames({}, metrics, FrameThreads(threads, frames), {}, motion, wholeTable)) {
        motion.Clear();
        return metrics;
    }
    // The figure is left at the last frame, as a solve of every frame in turn leaves it.
    ApplyMotionFrame(figure, motion, motion.frameCount - 1);
    return metrics;
}

Solution CClassicMethod::Solve(const Capture& capture, const RoleMapping& mapping,
                               const ReconstructionSettings& settings, Progress& progress) const {
    (void)capture;
    Solution out;
    out.method = std::string(Name());
    // Without every role, or without a frame that has them all, the take plays its markers; the
    // caller names what is missing.
    const MarkerView& markers = mapping.markers;
    if (!mapping.missingRoles.empty()) {
        out.status = Status::Silent();
        return out;
    }
    const SolvableFrames found = FindSolvableFrames(markers);
    const std::size_t frames = markers.FrameCount();
    if (found.count == 0) {
        out.solved = SolvedMask::NoneOf(frames);
        out.status = Status::Silent();
        return out;
    }
    // Every frame solvable, as in every take text: no mask.
    std::vector<std::uint8_t> solvable;
    if (found.count < frames) {
        solvable.assign(found.solvable.begin(), found.solvable.end());
    }

    // The body is measured at one row; the frames are solved from tables of a block of frames
    // each, made by the worker that solves them.
    const std::size_t row = MeasurementRow(frames, solvable);
    BodyMetrics metrics;
    if (row < frames) {
        CMatrix measured;
        if (!BuildMarkerTable(measured, markers, row, row + 1)) {
            out.status = Status::Silent();
            return out;
        }
        metrics = MeasureBody(measured, 0);
        // Markers that all coincide (a mapping sending every role to one label) give a body of
        // no size, whose every bone would have no direction: nothing to solve.
        if (metrics.IsZero()) {
            out.status = Status::Failure(MessageId::classicNoSize, row);
            return out;
        }
    }
    out.body = metrics;
    BuildFigure(metrics, *out.figure);
    CMotionData& motion = *out.motion;
    if (!motion.Allocate(static_cast<std::uint32_t>(frames),
                         static_cast<std::uint32_t>(out.figure->JointCount())) ||
        motion.frameCount == 0) {
        return out;
    }
    motion.frameRate = markers.FrameRate();
    const auto blocks = [&markers] {
        return [&markers, block = std::make_shared<CMatrix>()](std::uint32_t first,
                                                               std::uint32_t end) {
            return BuildMarkerTable(*block, markers, first, end) ? TableRows{block.get(), 0}
                                                                 : TableRows{};
        };
    };
    if (!SolveFrames(solvable, metrics, FrameThreads(settings.threads, motion.frameCount),
                     progress.Function(), motion, blocks)) {
        motion.Clear();
        return out;
    }
    HoldUnsolvedFrames(solvable, motion);
    out.solved = SolvedMask::FromFrames(solvable);
    // The figure is left at the last frame, as a solve of every frame in turn leaves it.
    ApplyMotionFrame(*out.figure, motion, motion.frameCount - 1);
    return out;
}

}  // namespace kinovo
