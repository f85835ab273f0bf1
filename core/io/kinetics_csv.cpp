#include "core/io/kinetics_csv.h"

#include <charconv>
#include <cmath>

#include "core/io/fixed_decimals.h"

namespace kinovo {

namespace {

constexpr int kForceDecimals = 4;
constexpr int kPositionDecimals = 4;
constexpr int kMomentDecimals = 5;
constexpr int kAnalogDecimals = 6;
constexpr int kTimeDecimals = 6;
constexpr int kAngleDecimals = 3;

void AppendCount(std::string& text, std::size_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

// A value, or nothing where it has none (NaN).
void AppendField(std::string& text, double value, int decimals) {
    text += ',';
    if (std::isfinite(value)) {
        AppendFixedDecimals(text, value, decimals);
    }
}

// A field as CSV holds it: quoted where it holds a comma, a quote or a line end.
void AppendText(std::string& text, const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        text += value;
        return;
    }
    text += '"';
    for (const char c : value) {
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    text += '"';
}

// The start of a row of analog sample s: its frame, the sample and its time.
void AppendSampleStart(std::string& text, std::size_t s, std::size_t perFrame, double rate) {
    AppendCount(text, perFrame > 0 ? s / perFrame : 0);
    text += ',';
    AppendCount(text, s);
    AppendField(text, rate > 0.0 ? static_cast<double>(s) / rate : 0.0, kTimeDecimals);
}

}  // namespace

std::string FormatForcesCsv(const GroundReactions& reactions, const std::string& lengthUnit) {
    const std::string unit = lengthUnit.empty() ? "mm" : lengthUnit;
    std::string text = "frame,sample,time,plate,fx_N,fy_N,fz_N,cop_x_" + unit + ",cop_y_" + unit +
                       ",cop_z_" + unit + ",tz_Nm\n";
    for (std::size_t s = 0; s < reactions.sampleCount; ++s) {
        for (std::size_t p = 0; p < reactions.plates.size(); ++p) {
            const PlateReactions& plate = reactions.plates[p];
            if (!plate.computed) {
                continue;
            }
            AppendSampleStart(text, s, reactions.samplesPerFrame, reactions.rate);
            text += ',';
            AppendCount(text, p + 1);
            for (std::size_t k = 0; k < 3; ++k) {
                AppendField(text, plate.force[3 * s + k], kForceDecimals);
            }
            for (std::size_t k = 0; k < 3; ++k) {
                AppendField(text, plate.centre[3 * s + k], kPositionDecimals);
            }
            AppendField(text, plate.freeMoment[s], kMomentDecimals);
            text += '\n';
        }
    }
    return text;
}

std::string FormatAnalogCsv(const AnalogData& analog) {
    std::string text = "frame,sample,time";
    for (const AnalogChannel& channel : analog.channels) {
        text += ',';
        AppendText(text,
                   channel.units.empty() ? channel.label : channel.label + "_" + channel.units);
    }
    text += '\n';
    for (std::size_t s = 0; s < analog.SampleCount(); ++s) {
        AppendSampleStart(text, s, analog.samplesPerFrame, analog.rate);
        for (std::size_t c = 0; c < analog.ChannelCount(); ++c) {
            AppendField(text, analog.Value(s, c), kAnalogDecimals);
        }
        text += '\n';
    }
    return text;
}

std::string FormatEventsCsv(const std::vector<GaitEvent>& events, double frameRate) {
    std::string text = "context,label,time,frame,source\n";
    for (const GaitEvent& e : events) {
        AppendText(text, e.context);
        text += ',';
        AppendText(text, e.label);
        AppendField(text, e.time, kTimeDecimals);
        text += ',';
        // A tiny margin keeps an event written at a frame's own time on that frame.
        const double frame = std::floor(e.time * frameRate + 1e-6);
        if (frameRate > 0.0 && frame >= 0.0 && frame < 1e15) {
            AppendCount(text, static_cast<std::size_t>(frame));
        }
        text += e.detected ? ",detected\n" : ",recorded\n";
    }
    return text;
}

std::string FormatCyclesCsv(const AngleCycles& cycles) {
    std::string text = "side,cycle,percent";
    for (std::size_t c = 0; c < kAngleChannelCount; ++c) {
        text += ',';
        text += AngleChannelName(static_cast<AngleChannel>(c));
        text += "_deg";
    }
    text += '\n';
    std::size_t number[2] = {0, 0};
    for (std::size_t i = 0; i < cycles.cycles.size(); ++i) {
        const GaitCycle& cycle = cycles.cycles[i];
        const bool left = cycle.side == GaitSide::left;
        const std::size_t n = ++number[left ? 0 : 1];
        for (std::size_t p = 0; p < kCyclePoints; ++p) {
            text += left ? "left," : "right,";
            AppendCount(text, n);
            text += ',';
            AppendCount(text, p);
            for (std::size_t c = 0; c < kAngleChannelCount; ++c) {
                AppendField(text, cycles.angles[i][c][p], kAngleDecimals);
            }
            text += '\n';
        }
    }
    return text;
}

}  // namespace kinovo
