// What the user may choose about a reconstruction besides the take and the method: the low-pass
// filter of the marker trajectories, which the refined method applies before it estimates
// anything from them, the subject's parameters and static trial the gait model reads, and the
// threads to solve on. A method without a use for a setting ignores it (the classic method ignores
// them all), so the programs hand the same settings to whichever method is chosen.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kinovo {

struct Capture;

// The cut-off a filter gets unless the user says otherwise (Hz): above the content of human
// movement at a walk or a tennis stroke, below most of the measurement noise.
inline constexpr double kDefaultLowPassCutoffHz = 10.0;
// A cut-off must stay below this fraction of the frame rate: at the Nyquist frequency (one half)
// the digital filter's design breaks down, and close to it it removes nothing anyway.
inline constexpr double kHighestLowPassFraction = 0.45;

// A zero-lag Butterworth low-pass: a 2nd-order section run forward, then backward over the same
// samples (4th order overall, no phase shift). The cut-off is that of the section: the signal
// loses 3 dB there on each pass, 6 dB in all.
struct LowPassSettings {
    bool enabled = false;
    double cutoffHz = kDefaultLowPassCutoffHz;
};

// What the gait model is told of the subject besides the file: parameters given by name and value
// ("LKneeWidth=105", in the file's names and units; a later one wins), and a static trial of the
// same subject whose calibration gives the offsets the file lacks.
struct GaitModelSettings {
    std::vector<std::string> subjectParameters;
    std::shared_ptr<const Capture> staticTrial;  // null without one
    std::string staticTrialName;                 // its file, for the report
};

struct ReconstructionSettings {
    LowPassSettings lowPass;
    GaitModelSettings gaitModel;
    // Threads to solve frames on; 0 for one per core.
    unsigned threads = 0;
};

}  // namespace kinovo
