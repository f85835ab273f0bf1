// The analog channels a capture system recorded beside the markers (force plates, EMG,
// accelerometers...), as a C3D file holds them: each channel's label, units, scale and offset, the
// general scale, and the samples as stored. A channel's value in its units is
// (raw - offset) x scale x general scale; the raw samples are kept as the file stores them (16-bit
// integers, signed or unsigned, or floats), so nothing is lost when a file's scales are corrected
// later. Channels run at a whole multiple of the point rate: samplesPerFrame samples of every
// channel in each point frame.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kinovo {

struct AnalogChannel {
    std::string label;        // "Force.Fz1", "EMG1"
    std::string description;  // as the file describes it; may be empty
    std::string units;        // "N", "Nmm", "V"; empty when the file gives none
    double scale = 1.0;       // ANALOG:SCALE of the channel
    double offset = 0.0;      // ANALOG:OFFSET of the channel, in raw units
};

class AnalogData {
public:
    std::vector<AnalogChannel> channels;
    double rate = 0.0;                // samples per second of each channel
    std::size_t samplesPerFrame = 0;  // samples of each channel in one point frame
    double generalScale = 1.0;        // ANALOG:GEN_SCALE, applied to every channel
    // The raw samples, sample-major: sample s of channel c at s * channels.size() + c.
    std::vector<float> raw;

    std::size_t ChannelCount() const { return channels.size(); }
    std::size_t SampleCount() const { return channels.empty() ? 0 : raw.size() / channels.size(); }
    bool IsEmpty() const { return channels.empty() || raw.empty(); }

    // Both indices must be in range.
    float Raw(std::size_t sample, std::size_t channel) const {
        return raw[sample * channels.size() + channel];
    }
    // The sample in the channel's units.
    double Value(std::size_t sample, std::size_t channel) const {
        const AnalogChannel& c = channels[channel];
        return (static_cast<double>(Raw(sample, channel)) - c.offset) * c.scale * generalScale;
    }
};

}  // namespace kinovo
