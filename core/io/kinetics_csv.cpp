#include "core/io/kinetics_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "core/io/fixed_decimals.h"
#include "core/io/frame_lines.h"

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

namespace {

// Every computed plate's row of analog sample s.
void AppendForceRows(std::string& text, const GroundReactions& reactions, std::size_t s) {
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

void AppendAnalogRow(std::string& text, const AnalogData& analog, std::size_t s) {
    AppendSampleStart(text, s, analog.samplesPerFrame, analog.rate);
    for (std::size_t c = 0; c < analog.ChannelCount(); ++c) {
        AppendField(text, analog.Value(s, c), kAnalogDecimals);
    }
    text += '\n';
}

// The rows of samples 0 <= s < count, streamed; a table longer than 32-bit sample numbers reach
// is streamed in turns.
template <class AppendRow>
Status StreamSampleRows(std::size_t count, AppendRow appendRow, const TextSink& sink) {
    constexpr std::size_t kTurn = std::size_t{1} << 31;
    for (std::size_t from = 0; from < count; from += kTurn) {
        const auto rows = static_cast<std::uint32_t>(std::min(kTurn, count - from));
        const Status given = StreamFrameLines(
            0, rows,
            [&] {
                return [&appendRow, from](std::string& text, std::uint32_t s) {
                    appendRow(text, from + s);
                };
            },
            sink);
        if (!given) {
            return given;
        }
    }
    return Status::Ok();
}

std::string Collected(const std::function<Status(const TextSink&)>& stream) {
    std::string text;
    stream([&text](std::string_view piece) {
        text += piece;
        return Status::Ok();
    });
    return text;
}

}  // namespace

Status StreamForcesCsv(const GroundReactions& reactions, const std::string& lengthUnit,
                       const TextSink& sink) {
    const std::string unit = lengthUnit.empty() ? "mm" : lengthUnit;
    if (Status given = sink("frame,sample,time,plate,fx_N,fy_N,fz_N,cop_x_" + unit + ",cop_y_" +
                            unit + ",cop_z_" + unit + ",tz_Nm\n");
        !given) {
        return given;
    }
    return StreamSampleRows(
        reactions.sampleCount,
        [&reactions](std::string& text, std::size_t s) { AppendForceRows(text, reactions, s); },
        sink);
}

std::string FormatForcesCsv(const GroundReactions& reactions, const std::string& lengthUnit) {
    return Collected(
        [&](const TextSink& sink) { return StreamForcesCsv(reactions, lengthUnit, sink); });
}

Status StreamAnalogCsv(const AnalogData& analog, const TextSink& sink) {
    std::string header = "frame,sample,time";
    for (const AnalogChannel& channel : analog.channels) {
        header += ',';
        AppendText(header,
                   channel.units.empty() ? channel.label : channel.label + "_" + channel.units);
    }
    header += '\n';
    if (Status given = sink(header); !given) {
        return given;
    }
    return StreamSampleRows(
        analog.SampleCount(),
        [&analog](std::string& text, std::size_t s) { AppendAnalogRow(text, analog, s); }, sink);
}

std::string FormatAnalogCsv(const AnalogData& analog) {
    return Collected([&](const TextSink& sink) { return StreamAnalogCsv(analog, sink); });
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
