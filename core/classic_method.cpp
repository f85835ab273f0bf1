#include "core/classic_method.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/figure_builder.h"
#include "core/frame_blocks.h"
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
// recorded there, the solvable frame nearest to it.
std::size_t MeasurementRow(const CMatrix& table, std::span<const std::uint8_t> solvable) {
    const std::size_t frames = table.FrameCount();
    if (solvable.empty() || kMeasurementRow >= frames || solvable[kMeasurementRow]) {
        return kMeasurementRow;
    }
    for (std::size_t distance = 1; distance < frames; ++distance) {
        if (kMeasurementRow + distance < frames && solvable[kMeasurementRow + distance]) {
            return kMeasurementRow + distance;
        }
        if (distance <= kMeasurementRow && solvable[kMeasurementRow - distance]) {
            return kMeasurementRow - distance;
        }
    }
    return kMeasurementRow;
}

// Solves every solvable frame into motion on `threads` threads, each posing a figure of its own;
// every frame starts from the rest pose, so the result does not depend on who solved what. False
// when the progress cancelled.
bool SolveFrames(const ReconstructionInput& input, const BodyMetrics& metrics, unsigned threads,
                 CMotionData& motion) {
    return ForEachFrameBlock(motion.frameCount, threads, input.progress, [&] {
        auto figure = std::make_unique<CFigure>();
        BuildFigure(metrics, *figure);
        return [&input, &metrics, &motion, figure = std::move(figure)](std::uint32_t first,
                                                                       std::uint32_t end) {
            for (std::uint32_t f = first; f < end; ++f) {
                if (input.solvable.empty() || input.solvable[f]) {
                    SolveFrame(input.table, f, metrics, *figure);
                    StoreFrame(*figure, f, motion);
                }
            }
        };
    });
}

}  // namespace

BodyMetrics CClassicMethod::Reconstruct(const ReconstructionInput& input, CFigure& figure,
                                        CMotionData& motion) const {
    const CMatrix& table = input.table;
    const BodyMetrics metrics = MeasureBody(table, MeasurementRow(table, input.solvable));
    BuildFigure(metrics, figure);
    const auto frames = static_cast<std::uint32_t>(table.FrameCount());
    if (!motion.Allocate(frames, static_cast<std::uint32_t>(figure.JointCount())) ||
        motion.frameCount == 0) {
        return metrics;
    }
    motion.frameRate = table.frameRate;
    if (!SolveFrames(input, metrics, FrameThreads(input.threads, frames), motion)) {
        motion.Clear();
        return metrics;
    }
    HoldUnsolvedFrames(input.solvable, motion);
    // The figure is left at the last frame, as a solve of every frame in turn leaves it.
    ApplyMotionFrame(figure, motion, motion.frameCount - 1);
    return metrics;
}

}  // namespace kinovo
