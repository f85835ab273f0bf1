// The ground reaction forces of a recording's force platforms, at the analog rate and in the
// room: for every plate and analog sample the force on the subject (newtons, the room's axes), the
// centre of pressure on the plate's surface (the room's coordinates in the file's length unit)
// and the free moment about the vertical through it (newton-metres), the last two only while the
// vertical force passes the threshold.
//
// Each plate's signals are its analog channels in their units, less their mean over the frames
// FORCE_PLATFORM:ZERO names; a type-4 plate's go through its calibration matrix. A plate whose
// type this program does not know, or whose channels the file lacks, is left out with a note.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/capture/capture.h"
#include "core/kinetics/plate_frame.h"

namespace kinovo {

// The vertical force below which a plate's centre of pressure is not given, in newtons.
inline constexpr double kDefaultForceThreshold = 20.0;

struct PlateReactions {
    PlateFrame frame;
    bool computed = false;  // false for a plate left out: its arrays are empty
    // Per analog sample, three floats each: x, y, z. The centre of pressure is NaN under the
    // threshold.
    std::vector<float> force;
    std::vector<float> centre;
    std::vector<float> freeMoment;  // one per sample; NaN under the threshold

    RoomPoint Force(std::size_t sample) const {
        return {force[3 * sample], force[3 * sample + 1], force[3 * sample + 2]};
    }
    bool HasCentre(std::size_t sample) const { return centre[3 * sample] == centre[3 * sample]; }
    RoomPoint Centre(std::size_t sample) const {
        return {centre[3 * sample], centre[3 * sample + 1], centre[3 * sample + 2]};
    }
};

struct GroundReactions {
    std::vector<PlateReactions> plates;  // one per force platform of the capture, in order
    std::size_t sampleCount = 0;
    std::size_t samplesPerFrame = 0;
    double rate = 0.0;  // analog samples per second
    double threshold = kDefaultForceThreshold;
    // Metres per unit of the room's length (0.001 for millimetres).
    double metresPerUnit = 0.001;
    std::vector<std::string> notes;  // plates left out, and why

    bool HasAny() const;
};

// Every plate's forces over the capture's analog samples. threshold is in newtons.
GroundReactions ComputeGroundReactions(const Capture& capture,
                                       double threshold = kDefaultForceThreshold);

// A plate's force at one point frame: the mean of that frame's analog samples, and the mean of
// their centres of pressure where any is given.
struct FrameReaction {
    RoomPoint force;
    RoomPoint centre;
    bool hasCentre = false;
};
std::optional<FrameReaction> ReactionAtFrame(const GroundReactions& reactions, std::size_t plate,
                                             std::size_t frame);

}  // namespace kinovo
