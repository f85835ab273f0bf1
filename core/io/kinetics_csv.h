// The tables kinovo-solve writes of a recording's analog side, for spreadsheets and scripts:
//
//   forces  frame,sample,time,plate,fx_N,fy_N,fz_N,cop_x_U,cop_y_U,cop_z_U,tz_Nm: one row per
//           analog sample and plate (plates numbered from 1), the force on the subject in the
//           room's axes, the centre of pressure in the room's coordinates and length unit U
//           (empty under the threshold, as is the free moment)
//   analog  frame,sample,time, then every channel in its units ("Fz1_N")
//   events  context,label,time,frame,source: time in seconds from the take's first frame, frame
//           the take's frame at or before it (0-based), source recorded or detected
//   cycles  side,cycle,percent, then every joint angle ("right_knee_flexion_deg"): one row per
//           side, cycle (numbered from 1 on each side) and percent 0 to 100
//
// Frames and samples count from 0 at the take's first frame; time is seconds from it.
#pragma once

#include <string>
#include <vector>

#include "core/capture/analog_data.h"
#include "core/io/text_stream.h"
#include "core/kinetics/angle_cycles.h"
#include "core/kinetics/gait_events.h"
#include "core/kinetics/ground_reactions.h"

namespace kinovo {

Status StreamForcesCsv(const GroundReactions& reactions, const std::string& lengthUnit,
                       const TextSink& sink);
std::string FormatForcesCsv(const GroundReactions& reactions, const std::string& lengthUnit);
Status StreamAnalogCsv(const AnalogData& analog, const TextSink& sink);
std::string FormatAnalogCsv(const AnalogData& analog);
std::string FormatEventsCsv(const std::vector<GaitEvent>& events, double frameRate);
std::string FormatCyclesCsv(const AngleCycles& cycles);

}  // namespace kinovo
