// The positions of a take as CSV tables for spreadsheets and analysis scripts: every joint of the
// solved motion (each row with its frame's time at the take's own rate), or every marker of the
// file, at every frame of a range, in centimetres in marker space (y up, the subject's left toward
// +x in the rest pose). A value that was not recorded (a marker's gap, a joint of a frame left
// unsolved) has empty fields, so no made-up number passes for a measured one.
#pragma once

#include <cstdint>
#include <string>

#include "core/marker_data.h"
#include "core/marker_table.h"
#include "core/motion_data.h"
#include "core/skeleton.h"

namespace kinovo {

// Header "frame,time,joint,x,y,z"; joint by index. figure is posed as it goes.
std::string FormatJointsCsv(CFigure& figure, const CMotionData& motion, std::uint32_t first,
                            std::uint32_t end);

// Header "frame,marker,x,y,z"; marker by name (quoted where the name needs it).
std::string FormatMarkersCsv(const MarkerData& markers, std::uint32_t first, std::uint32_t end);

// The same table for a take whose roles are kept in its marker table alone (a take text read with
// TakeTextMarkers::rolesApart): the 32 roles from the table under their names, then the other
// markers. It is the table the take's every marker in one marker data gives.
std::string FormatMarkersCsv(const CMatrix& roles, const MarkerData& others, std::uint32_t first,
                             std::uint32_t end);

}  // namespace kinovo
