// The classic reconstruction: the body measured at the measurement row from the joint markers,
// the skeleton built from those lengths, and every frame solved from the rest pose by the ten
// solver stages (pelvis, abdomen, chest, head, the collars, then the right arm, left arm, right leg
// and left leg with the two-bone solver). It assumes, as the shipped takes give, that the plain
// joint markers sit at the joint centres. The stages read the marker table of the 32 roles; the
// method builds it from the capture a block of frames at a time, so a long take's roles are never
// held twice.
#pragma once

#include <cstddef>

#include "core/marker_table.h"
#include "core/reconstruction_method.h"

namespace kinovo {

class CClassicMethod : public IReconstructionMethod {
public:
    std::string_view Name() const override { return "classic"; }
    Solution Solve(const Capture& capture, const RoleMapping& mapping,
                   const ReconstructionSettings& settings, Progress& progress) const override;
};

// Poses figure at frame from the rest pose with the ten stages; no value of another frame is
// used.
void SolveFrame(const CMatrix& table, std::size_t frame, const BodyMetrics& metrics,
                CFigure& figure);

// Solves every frame of a whole marker table into motion with the ten stages, after measuring the
// body at the measurement row and building figure from it, on `threads` threads (0: one per core);
// figure is left at the last frame. Returns the body measured. The motion stays empty when its
// memory cannot be had.
BodyMetrics SolveTable(const CMatrix& table, CFigure& figure, CMotionData& motion,
                       unsigned threads = 0);

}  // namespace kinovo
