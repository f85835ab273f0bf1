// The parts of a C3D file beyond its 3-D points, read for the capture: the analog channels and
// their samples, the force platforms, the events, the subject's parameters, the segment poses of
// a ROTATION group and the whole parameter table. Each reader takes what the point reader settled
// about the file (c3d_layout.h) and the parsed parameter section; each reads only what the sizes it
// checked allow, and says in notes what it left out, so a damaged part never costs the points.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/capture/analog_data.h"
#include "core/capture/capture.h"
#include "core/capture/capture_events.h"
#include "core/capture/force_platforms.h"
#include "core/capture/parameter_table.h"
#include "core/io/c3d_layout.h"
#include "core/io/c3d_parameters.h"

namespace kinovo {

// The analog channels (ANALOG:USED, LABELS, UNITS, DESCRIPTIONS, SCALE, OFFSET, GEN_SCALE, RATE,
// FORMAT, and their continuations LABELS2, ...) and every frame's samples, raw as stored.
AnalogData ReadC3dAnalog(std::span<const std::byte> file, const C3dLayout& layout,
                         const C3dParameters& parameters, std::vector<std::string>& notes);

// FORCE_PLATFORM: USED, TYPE, CHANNEL, CORNERS, ORIGIN, CAL_MATRIX, ZERO. channels is the number
// of analog channels the plates' channel numbers must fall within.
ForcePlatforms ReadC3dForcePlatforms(const C3dParameters& parameters, std::size_t channels,
                                     std::vector<std::string>& notes);

// The EVENT group's events and the header's block of events (header is the first 512 bytes).
CaptureEvents ReadC3dEvents(std::span<const std::byte> header, const C3dParameters& parameters);

// The numbers of the PROCESSING and SUBJECTS groups, in file order: finite first values only.
std::vector<SubjectParameter> ReadC3dSubjectParameters(const C3dParameters& parameters);

// Every parameter, its values copied out of the file.
ParameterTable C3dParameterTable(const C3dParameters& parameters);

// Whether the file has a ROTATION group with segments in it.
bool HasC3dRotations(const C3dParameters& parameters);

// The ROTATION group's segment poses (core/capture/segment_rotations.h), read where its data
// section lies wholly inside the file; empty, with a note saying why, where it does not.
SegmentRotations ReadC3dRotations(std::span<const std::byte> file, const C3dLayout& layout,
                                  const C3dParameters& parameters, std::vector<std::string>& notes);

}  // namespace kinovo
