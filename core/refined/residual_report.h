// What the refined method tells the user about its own fit: per joint, how each centre was found
// (and, for the functional ones, how far the joint moved), and the RMS and largest distance
// between the solved joint and its estimated centre; per segment, its length and how constant the
// distance between its centres stayed over the take (a rigid bone between good estimates keeps
// it). kinovo-solve prints it and the viewer shows it; both take the text FormatResidualReport
// gives, or read the record.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kinovo {

struct JointResidual {
    std::string joint;  // "left hip"
    std::string rule;   // how the centre was found ("functional", "marker pair", ...)
    // Functional centres and fitted axes: the joint's range over the take (degrees); a hinge has
    // one, a ball joint two (main swing and across it). 0 where not fitted.
    double primaryRange = 0.0;
    double secondaryRange = 0.0;
    // Centres placed from a marker (the lateral one, the acromion, a wrist bar): how far from it
    // (cm), and whether the joint's width or offset came from the file (else from a proportion).
    double inset = 0.0;
    bool widthFromFile = false;
    double rms = 0.0;  // cm, solved joint against estimated centre over the solved frames
    double max = 0.0;  // cm
};

struct SegmentConstancy {
    std::string segment;  // "left thigh"
    double length = 0.0;  // the skeleton's length: the median distance (cm)
    double sd = 0.0;      // standard deviation of the distance over the take (cm)
};

struct ResidualReport {
    std::size_t frames = 0;
    std::size_t solvedFrames = 0;
    bool filtered = false;
    double cutoffHz = 0.0;
    std::vector<JointResidual> joints;       // the joints whose centres the markers give
    std::vector<SegmentConstancy> segments;  // the segments measured
    std::vector<std::string> unposed;        // why the other parts are missing, a line each
};

// The report as lines of text for a terminal or a dialog (cm and degrees, two decimals).
std::string FormatResidualReport(const ResidualReport& report);

}  // namespace kinovo
