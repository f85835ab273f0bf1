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

bool UnsignedFormat(const C3dParameters& parameters) {
    const std::optional<std::string> format = parameters.String("ANALOG", "FORMAT");
    return format && TrimField(*format).starts_with("UNSIGNED");
}

template <C3dProcessor kProcessor>
void ReadSamples(std::span<const std::byte> file, const C3dLayout& layout, bool unsignedValues,
                 AnalogData& analog) {
    const std::size_t values = static_cast<std::size_t>(layout.analogValues);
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
    const std::size_t channels = parameters.Count("ANALOG", "USED").value_or(0);
    if (channels == 0 || layout.analogValues % channels != 0) {
        notes.push_back("The frames hold " + std::to_string(layout.analogValues) +
                        " analog values each, which ANALOG:USED (" + std::to_string(channels) +
                        ") does not divide; the analog data is left out.");
        return analog;
    }
    analog.samplesPerFrame = static_cast<std::size_t>(layout.analogValues / channels);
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
    const std::optional<double> rate = parameters.Number("ANALOG", "RATE");
    analog.rate = rate && std::isfinite(*rate) && *rate > 0.0
                      ? *rate
                      : layout.frameRate * static_cast<double>(analog.samplesPerFrame);

    // The layout checked that every frame lies inside the file.
    try {
        analog.raw.assign(layout.frames * static_cast<std::size_t>(layout.analogValues), 0.0f);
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
