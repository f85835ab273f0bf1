// The joint angles of a motion as a CSV table for spreadsheets and analysis scripts: one row per
// stored frame, the columns frame (0-based), time (seconds at the motion's own frame rate) and
// one column per angle named with its unit ("right_knee_flexion_deg"), in the order of
// joint_angles.h. The file is written whole or not at all. In a frame the solution posed in part
// (a lower-body set's), an angle whose joint or whose joint's parent it left unsolved is an empty
// field: it would measure a pose the markers did not give. A frame posed at no joint holds an
// earlier frame's whole pose, and its angles are that pose's.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "core/io/text_stream.h"
#include "core/joint_angles.h"
#include "core/motion_data.h"
#include "core/result.h"
#include "core/solved_mask.h"

namespace kinovo {

// The header line, with its line end.
std::string AnglesCsvHeader();

// The table of frames first <= f < end (end clamped to the curves), header first; with solved,
// the angles of joints it leaves unsolved are empty. Streamed a part at a time to sink, written
// on every core, or whole.
Status StreamAnglesCsv(const JointAngleCurves& curves, std::uint32_t first, std::uint32_t end,
                       const SolvedMask* solved, const TextSink& sink);
std::string FormatAnglesCsv(const JointAngleCurves& curves, std::uint32_t first = 0,
                            std::uint32_t end = std::numeric_limits<std::uint32_t>::max(),
                            const SolvedMask* solved = nullptr);

// Measures motion's angles and writes frames first <= f < end of them to path, the angles of
// joints solved leaves unsolved empty. Fails, leaving any file at path as it was, when the motion
// has no angles (see ComputeJointAngleCurves) or the file cannot be written.
Status WriteAnglesCsv(const std::string& path, const CMotionData& motion, std::uint32_t first = 0,
                      std::uint32_t end = std::numeric_limits<std::uint32_t>::max(),
                      const SolvedMask* solved = nullptr);

}  // namespace kinovo
