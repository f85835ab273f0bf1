// The reconstruction driver of the built-in takes: a whole take from its markers to a stored
// motion. It loads the marker table, then measures the body, builds the skeleton and solves every
// frame with the classic method's ten stages, storing the root position and the 24 rotations of
// each.
#pragma once

#include "core/body_metrics.h"
#include "core/classic_method.h"
#include "core/marker_table.h"
#include "core/motion_data.h"
#include "core/skeleton.h"

namespace kinovo {

// Reconstructs the registered take takeId into the caller's figure, motion and table. Returns the
// measured body, or the all-zero record when the take does not load (the figure then has no
// joints and the motion is empty).
BodyMetrics ReconstructMotion(int takeId, CFigure& figure, CMotionData& motion, CMatrix& table);

}  // namespace kinovo
