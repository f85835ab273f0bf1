// The positions of a take as CSV tables for spreadsheets and analysis scripts: every joint of the
// solved motion (each row with its frame's time at the take's own rate), or every marker of the
// file, at every frame of a range, in centimetres in marker space (y up, the subject's left toward
// +x in the rest pose). A value that was not recorded (a marker's gap, a joint of a frame left
// unsolved) has empty fields, and a marker's sample the load filled in a short gap is marked so,
// so no made-up number passes for a measured one. Tables of an hour's frames are gigabytes: they
// are streamed, written on every core a part at a time and given to a sink in order.
#pragma once

#include <cstdint>
#include <string>

#include "core/capture/marker_view.h"
#include "core/io/text_stream.h"
#include "core/motion_data.h"
#include "core/skeleton.h"
#include "core/solved_mask.h"

namespace kinovo {

// Header "frame,time,joint,x,y,z"; joint by index. Copies of figure are posed as it goes; a joint
// the mask says was not solved at a frame has empty fields.
Status StreamJointsCsv(const CFigure& figure, const CMotionData& motion, const SolvedMask& solved,
                       std::uint32_t first, std::uint32_t end, const TextSink& sink);
std::string FormatJointsCsv(const CFigure& figure, const CMotionData& motion,
                            const SolvedMask& solved, std::uint32_t first, std::uint32_t end);

// Header "frame,marker,x,y,z"; marker by name (quoted where the name needs it). The samples are
// written as the file has them; with filledColumn, a last column "filled" says which samples the
// load filled in short gaps (1) and which the file recorded (0).
Status StreamMarkersCsv(const MarkerView& markers, std::uint32_t first, std::uint32_t end,
                        bool filledColumn, const TextSink& sink);
std::string FormatMarkersCsv(const MarkerView& markers, std::uint32_t first, std::uint32_t end,
                             bool filledColumn = false);

}  // namespace kinovo
