// The analog channels of a C3D file: their description from the ANALOG group and every frame's
// samples from the data section, raw as stored.
#include <cmath>
#include <new>
#include <optional>
#include <string>

#include "core/io/c3d_sections.h"
#include "core/io/capture_text.h"

namespace kinovo {

namespace {

// A list parameter that continues in NAME2, NAME3, ... once its 255 entries are full.
std::vector<std::string> ContinuedStrings(const C3dParameters& parameters, std::string_view name,
                                          std::size_t wanted) {
    std::vector<std::string> all = parameters.Strings("ANALOG", name);
    for (int n = 2; all.size() < wanted; ++n) {
        const std::string next = std::string(name) + std::to_string(n);
        if (parameters.Find("ANALOG", next) == nullptr) {
            break;
        }
        const std::vector<std::string> more = parameters.Strings("ANALOG", next);
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

// Element c of a numeric list parameter and its continuations, or nothing.
std::optional<double> ContinuedNumber(const C3dParameters& parameters, std::string_view name,
                                      std::size_t c) {
    std::string part(name);
    for (int n = 2;; ++n) {
        const C3dParameter* parameter = parameters.Find("ANALOG", part);
        if (parameter == nullptr) {
            return std::nullopt;
        }
        if (c < parameter->ElementCount()) {
            return parameters.NumberOf(*parameter, c);
        }
        c -= parameter->ElementCount();
        part = std::string(name) + std::to_string(n);
    }
}

// How far a rate may lie from a whole multiple of the point rate, relative to the multiple: files
// write rates as floats, so 1000 / 100 may come out a little off ten.
constexpr double kRateTolerance = 1e-4;

std::string RateText(double rate) {
    std::string text = std::to_string(rate);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

bool UnsignedFormat(const C3dParameters& parameters) {
    const std::optional<std::string> format = parameters.String("ANALOG", "FORMAT");
    return format && TrimField(*format).starts_with("UNSIGNED");
}

template <C3dProcessor kProcessor>
void ReadSamples(std::span<const std::byte> file, const C3dLayout& layout, bool unsignedValues,
                 AnalogData& analog) {
    // The values kept of each frame: whole samples of the channels read.
    const std::size_t values = analog.samplesPerFrame * analog.channels.size();
    const std::byte* start =
        file.data() + layout.DataStartByte() + layout.points * layout.PointBytes();
    for (std::size_t f = 0; f < layout.frames; ++f) {
        const std::byte* p = start + f * layout.frameBytes;
        float* out = analog.raw.data() + f * values;
        for (std::size_t v = 0; v < values; ++v) {
            if (layout.floats) {
                out[v] = ReadC3dFloat(p + 4 * v, kProcessor);
            } else if (unsignedValues) {
                out[v] = ReadC3dWord(p + 2 * v, kProcessor);
            } else {
                out[v] = ReadC3dInt(p + 2 * v, kProcessor);
            }
        }
    }
}

}  // namespace

AnalogData ReadC3dAnalog(std::span<const std::byte> file, const C3dLayout& layout,
                         const C3dParameters& parameters, std::vector<std::string>& notes) {
    AnalogData analog;
    if (layout.analogValues == 0) {
        return analog;
    }
    std::size_t channels = parameters.Count("ANALOG", "USED").value_or(0);
    if (channels == 0) {
        notes.push_back("The frames hold " + std::to_string(layout.analogValues) +
                        " analog values each, but ANALOG:USED names no channels; the analog data "
                        "is left out.");
        return analog;
    }
    // A block that disagrees with ANALOG:USED is read as far as its sizes allow: whole samples of
    // every channel, or the first channels once a frame where the block holds fewer values.
    const auto values = static_cast<std::size_t>(layout.analogValues);
    if (values < channels) {
        notes.push_back("The frames hold " + std::to_string(values) +
                        " analog values each, fewer than the " + std::to_string(channels) +
                        " channels of ANALOG:USED; the first " + std::to_string(values) +
                        " channels are read.");
        channels = values;
    } else if (values % channels != 0) {
        notes.push_back("The frames hold " + std::to_string(values) +
                        " analog values each, which the " + std::to_string(channels) +
                        " channels of ANALOG:USED do not divide; " +
                        std::to_string(values / channels) +
                        " samples of each channel are read per frame and the rest skipped.");
    }
    analog.samplesPerFrame = values / channels;
    const double pointRate = layout.frameRate;
    const double perFrame = static_cast<double>(analog.samplesPerFrame);
    const std::optional<double> rate = parameters.Number("ANALOG", "RATE");
    if (rate && std::isfinite(*rate) && *rate > 0.0) {
        // Channels are sampled a whole number of times per point frame.
        const double ratio = *rate / pointRate;
        if (std::fabs(ratio - std::round(ratio)) > kRateTolerance * ratio ||
            std::round(ratio) < 1.0) {
            notes.push_back("ANALOG:RATE (" + RateText(*rate) +
                            " Hz) is not a whole multiple of the point rate (" +
                            RateText(pointRate) + " Hz); the analog data is left out.");
            analog.samplesPerFrame = 0;
            return analog;
        }
        if (std::round(ratio) != perFrame) {
            notes.push_back("ANALOG:RATE (" + RateText(*rate) + " Hz) disagrees with the " +
                            std::to_string(analog.samplesPerFrame) +
                            " analog samples each frame holds at " + RateText(pointRate) + " Hz; " +
                            RateText(pointRate * perFrame) + " Hz is taken.");
        }
    }
    analog.rate = pointRate * perFrame;
    const std::vector<std::string> labels = ContinuedStrings(parameters, "LABELS", channels);
    const std::vector<std::string> units = ContinuedStrings(parameters, "UNITS", channels);
    const std::vector<std::string> descriptions =
        ContinuedStrings(parameters, "DESCRIPTIONS", channels);
    // Unsigned samples have unsigned offsets, written in the same 16-bit words.
    const bool unsignedValues = UnsignedFormat(parameters);
    analog.channels.resize(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        AnalogChannel& channel = analog.channels[c];
        channel.label = c < labels.size() && !labels[c].empty()
                            ? PrintableName(labels[c])
                            : "(channel " + std::to_string(c + 1) + ")";
        channel.units = c < units.size() ? PrintableName(units[c]) : std::string();
        channel.description = c < descriptions.size() ? PrintableName(descriptions[c]) : "";
        const std::optional<double> scale = ContinuedNumber(parameters, "SCALE", c);
        channel.scale = scale && std::isfinite(*scale) ? *scale : 1.0;
        const std::optional<double> offset = ContinuedNumber(parameters, "OFFSET", c);
        channel.offset = offset && std::isfinite(*offset) ? *offset : 0.0;
        if (unsignedValues && channel.offset < 0.0) {
            channel.offset += 65536.0;
        }
    }
    const std::optional<double> general = parameters.Number("ANALOG", "GEN_SCALE");
    analog.generalScale = general && std::isfinite(*general) ? *general : 1.0;

    // The layout checked that every frame lies inside the file.
    try {
        analog.raw.assign(layout.frames * analog.samplesPerFrame * channels, 0.0f);
    } catch (const std::bad_alloc&) {
        notes.push_back("The analog data is too large to load; it is left out.");
        analog.channels.clear();
        return analog;
    }
    switch (layout.processor) {
        case C3dProcessor::dec:
            ReadSamples<C3dProcessor::dec>(file, layout, unsignedValues, analog);
            break;
        case C3dProcessor::mips:
            ReadSamples<C3dProcessor::mips>(file, layout, unsignedValues, analog);
            break;
        case C3dProcessor::intel:
            ReadSamples<C3dProcessor::intel>(file, layout, unsignedValues, analog);
            break;
    }
    return analog;
}

}  // namespace kinovo
