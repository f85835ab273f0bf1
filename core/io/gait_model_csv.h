// The Conventional Gait Model's outputs as a CSV table under the model's own names, to set beside
// the points Nexus writes: one row per frame, the columns frame (0-based) and time (seconds at the
// take's rate), then NAME.x, NAME.y, NAME.z for each of the model's angles (degrees, the model's
// component order: LPelvisAngles ... LWristAngles, then the right ones) and each of its centres
// and segment origins (the file's own coordinates and length unit: LFEP ... LHNO, the right ones,
// then PELO, TRXO and HEDO). A value the model could not compute at a frame is an empty field.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "core/cgm/gait_model_result.h"
#include "core/io/text_stream.h"

namespace kinovo {

// The header line, with its line end.
std::string GaitModelCsvHeader();

// The table of frames first <= f < end (end clamped to the take), header first, given to sink
// piece by piece in order (an hour's table is half a gigabyte); the sink's first refusal ends it.
Status StreamGaitModelCsv(const cgm::GaitModelResult& result, std::uint32_t first,
                          std::uint32_t end, const TextSink& sink);

// The same table as one text.
std::string FormatGaitModelCsv(const cgm::GaitModelResult& result, std::uint32_t first = 0,
                               std::uint32_t end = std::numeric_limits<std::uint32_t>::max());

}  // namespace kinovo
