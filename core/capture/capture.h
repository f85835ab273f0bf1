// One recording as a file holds it, read once: the points (every marker, and the points a
// modelling program wrote beside them), the analog channels, the force platforms, the events, the
// subject's parameters, the subjects by label prefix, and the file's whole parameter table. Every
// reader fills what its format knows and leaves the rest empty (a take text has points only).
//
// A capture is made by a reader (capture_reader.h) and, once the load has filled the short gaps of
// its markers, never changes again: the programs share it as a std::shared_ptr<const Capture>.
// What reads a part of it (the 32 roles a method reads, one subject's markers) does so through
// cheap views that index into it (marker_view.h), never through a copy.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/capture/analog_data.h"
#include "core/capture/capture_events.h"
#include "core/capture/capture_info.h"
#include "core/capture/capture_subjects.h"
#include "core/capture/force_platforms.h"
#include "core/capture/parameter_table.h"
#include "core/capture/segment_rotations.h"
#include "core/marker_data.h"

namespace kinovo {

// A number a file gives about its subject ("LKneeWidth" = 105 mm, "Bodymass" = 72 kg), as
// written: the group it came from (PROCESSING, SUBJECTS) and its unit where the file names one.
struct SubjectParameter {
    std::string name;
    double value = 0.0;
    std::string units;  // empty when the file gives none
    std::string group;
};

// How a point of the room (the file's own axes and length unit) lands in marker space
// (centimetres, y up, left-handed): a reflection and a scale, marker = m * (X, Y, Z).
struct RoomToMarkerSpace {
    std::array<std::array<double, 3>, 3> m = {{{-0.1, 0, 0}, {0, 0, 0.1}, {0, -0.1, 0}}};

    Point3d Apply(const RoomPoint& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
};

struct Capture {
    CaptureInfo info;
    // Every point of the file in marker space, with its kind (marker, model output, virtual
    // point) and per sample whether it was recorded and whether the load filled it.
    MarkerData points;
    AnalogData analog;
    ForcePlatforms forcePlatforms;
    CaptureEvents events;
    std::vector<SubjectParameter> subjectParameters;
    std::vector<CaptureSubject> subjects;
    ParameterTable parameters;
    // Segment poses the file gives whole (a C3D file's ROTATION group); empty for most files.
    SegmentRotations rotations;
    RoomToMarkerSpace room;
    // The points carry Kinovo's own marker names (take texts): no mapping is needed.
    bool kinovoNames = false;
};

}  // namespace kinovo
