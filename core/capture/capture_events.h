// The events a lab marked in a recording (foot strikes, foot offs, and any other): C3D files keep
// them in their EVENT group, with a context (Left, Right, General), a label, a description and a
// time; the header of a C3D file has a block of up to 18 events of its own, with four-character
// labels. Both are kept as written; times are seconds from the first frame of the file's clock
// (frame 1 at time 0 for a file that starts at frame 1).
#pragma once

#include <string>
#include <vector>

namespace kinovo {

struct CaptureEvent {
    std::string context;      // "Left", "Right", "General"
    std::string label;        // "Foot Strike", "Foot Off"
    std::string description;  // may be empty
    std::string subject;      // the subject it belongs to; may be empty
    double time = 0.0;        // seconds
    int iconId = 0;
};

struct HeaderEvent {
    std::string label;  // at most four characters
    double time = 0.0;  // seconds
    bool displayed = true;
};

struct CaptureEvents {
    std::vector<CaptureEvent> events;
    std::vector<HeaderEvent> header;
};

}  // namespace kinovo
