// Writes C3D files in memory for the tests and benchmarks: the cases real recordings do not cover
// (DEC and SGI/MIPS byte orders, integer storage, more than 255 labels, a saturated header frame
// count, analog samples between the frames, parameters left out or replaced). Its fields are the
// file's choices; Bytes() lays the file out as capture software does: the header block, the
// parameter section from block 2, the data section after it. Tests that need a broken file change
// the bytes afterwards.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/io/c3d_numbers.h"
#include "core/io/c3d_parameters.h"

namespace kinovo::testing {

// One point of one frame as the file stores it: room coordinates in the file's unit, and its
// residual (negative for a point the cameras did not see).
struct C3dSample {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double residual = 1.0;
};

// A parameter written as given: strings of one width, or numbers.
struct C3dTestParameter {
    std::string group;
    std::string name;
    C3dParameterType type = C3dParameterType::characters;
    std::vector<std::string> strings;
    std::vector<double> numbers;
    // Written with one dimension even for a single number, as Vicon does, when set.
    bool array = false;
    // The dimensions of a numeric array of more than one, when given (CORNERS is 3 x 4 x USED).
    std::vector<std::size_t> dimensions = {};
};

// One event of the header's block of events.
struct C3dHeaderEvent {
    std::string label;  // up to four characters
    float time = 0.0f;
    bool displayed = true;
};

class C3dWriter {
public:
    C3dProcessor processor = C3dProcessor::intel;
    bool floats = true;
    double scale = 0.1;  // the size of an integer step; written negative for float storage
    double frameRate = 100.0;
    std::string units = "mm";
    std::vector<std::string> labels;  // LABELS, then LABELS2, LABELS3, ... by 255
    std::size_t points = 0;           // 0: one per label
    std::optional<std::string> xScreen;
    std::optional<std::string> yScreen;
    std::size_t frames = 1;
    // The sample of a point at a frame; all points at (1, 2, 3) seen when unset.
    std::function<C3dSample(std::size_t frame, std::size_t point)> sample;
    std::size_t analogChannels = 0;
    std::size_t analogSamples = 0;  // per channel and frame
    // The header's last frame at 65535 and POINT:FRAMES written as a float.
    bool saturateHeaderFrames = false;
    std::size_t dataStartBlock = 0;  // 0: right after the parameter section
    bool padToBlock = true;
    std::set<std::string> omit;           // "GROUP:NAME" of standard parameters to leave out
    std::vector<C3dTestParameter> extra;  // more parameters; they replace standard ones
    // The value analog samples are written with: far from any point, so a misread shows.
    double analogValue = 3000.0;
    // Each analog value of a frame (sample s of channel c is value s * channels + c), as stored;
    // analogValue everywhere when unset.
    std::function<double(std::size_t frame, std::size_t value)> analog;
    std::vector<C3dHeaderEvent> headerEvents;  // the header's block, at most 18

    void AddStrings(std::string group, std::string name, std::vector<std::string> values) {
        const bool array = values.size() != 1;
        extra.push_back({std::move(group),
                         std::move(name),
                         C3dParameterType::characters,
                         std::move(values),
                         {},
                         array});
    }
    void AddIntegers(std::string group, std::string name, std::vector<double> values) {
        extra.push_back({std::move(group),
                         std::move(name),
                         C3dParameterType::integers,
                         {},
                         std::move(values),
                         values.size() != 1});
    }
    void AddFloats(std::string group, std::string name, std::vector<double> values,
                   std::vector<std::size_t> dimensions = {}) {
        extra.push_back({std::move(group),
                         std::move(name),
                         C3dParameterType::floats,
                         {},
                         std::move(values),
                         values.size() != 1,
                         std::move(dimensions)});
    }
    void AddIntegers(std::string group, std::string name, std::vector<double> values,
                     std::vector<std::size_t> dimensions) {
        extra.push_back({std::move(group),
                         std::move(name),
                         C3dParameterType::integers,
                         {},
                         std::move(values),
                         true,
                         std::move(dimensions)});
    }

    std::size_t PointCount() const { return points != 0 ? points : labels.size(); }

    std::vector<std::byte> Bytes() const {
        // The parameter section's size does not depend on the data start it holds.
        const std::size_t parameterBlocks = (ParameterSection(0).size() + 511) / 512;
        const std::size_t dataStart = dataStartBlock != 0 ? dataStartBlock : 2 + parameterBlocks;
        std::vector<std::byte> parameters = ParameterSection(dataStart);
        parameters.resize(parameterBlocks * 512);

        std::vector<std::byte> file(512);
        file[0] = std::byte{2};
        file[1] = std::byte{0x50};
        PutWord(file, 2, PointCount());
        PutWord(file, 3, analogChannels * analogSamples);
        PutWord(file, 4, 1);
        PutWord(file, 5, saturateHeaderFrames ? 65535 : frames);
        PutWord(file, 9, dataStart);
        PutWord(file, 10, analogSamples);
        PutFloat(file, 12, floats ? -std::fabs(scale) : std::fabs(scale));
        PutFloat(file, 20, frameRate);
        if (!headerEvents.empty()) {
            // Words 150 (the four-character key), 151 (the count), 153 on the times, 189 on the
            // display flags, 199 on the labels.
            PutWord(file, 150, 12345);
            PutWord(file, 151, headerEvents.size());
            for (std::size_t i = 0; i < headerEvents.size(); ++i) {
                PutFloat(file, 304 + 4 * i, headerEvents[i].time);
                file[376 + i] = std::byte(headerEvents[i].displayed ? 1 : 0);
                std::string label = headerEvents[i].label;
                label.resize(4, ' ');
                for (std::size_t c = 0; c < 4; ++c) {
                    file[396 + 4 * i + c] = std::byte(label[c]);
                }
            }
        }
        file.insert(file.end(), parameters.begin(), parameters.end());
        file.resize((dataStart - 1) * 512);

        const std::size_t pointBytes = floats ? 16 : 8;
        const std::size_t frameBytes =
            PointCount() * pointBytes + analogChannels * analogSamples * pointBytes / 4;
        std::size_t at = file.size();
        file.resize(at + frames * frameBytes);
        for (std::size_t f = 0; f < frames; ++f) {
            for (std::size_t k = 0; k < PointCount(); ++k) {
                const C3dSample s = sample ? sample(f, k) : C3dSample{1.0, 2.0, 3.0, 1.0};
                if (floats) {
                    PutFloatAt(file, at, s.x);
                    PutFloatAt(file, at + 4, s.y);
                    PutFloatAt(file, at + 8, s.z);
                    PutFloatAt(file, at + 12, s.residual);
                } else {
                    PutWordAt(file, at, Step(s.x));
                    PutWordAt(file, at + 2, Step(s.y));
                    PutWordAt(file, at + 4, Step(s.z));
                    const long residual =
                        s.residual < 0.0 ? -1 : std::min(std::lround(s.residual / scale), 255L);
                    PutWordAt(file, at + 6, static_cast<std::uint16_t>(residual));
                }
                at += pointBytes;
            }
            for (std::size_t a = 0; a < analogChannels * analogSamples; ++a) {
                const double value = analog ? analog(f, a) : analogValue;
                if (floats) {
                    PutFloatAt(file, at, value);
                } else {
                    PutWordAt(
                        file, at,
                        static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
                }
                at += pointBytes / 4;
            }
        }
        if (padToBlock) {
            file.resize((file.size() + 511) / 512 * 512);
        }
        return file;
    }

    // The bytes of a float as the writer's processor stores it.
    std::uint32_t FloatBits(double value) const {
        const auto f = static_cast<float>(value);
        if (processor != C3dProcessor::dec) {
            return std::bit_cast<std::uint32_t>(f);
        }
        if (std::isnan(f)) {
            return 0x80000000u;  // the reserved operand: no number
        }
        if (f == 0.0f) {
            return 0;
        }
        // Normal test values only: the VAX exponent is the IEEE one plus 2.
        return std::bit_cast<std::uint32_t>(f) + (2u << 23);
    }

private:
    std::uint16_t Step(double value) const {
        const long step = std::lround(value / scale);
        return static_cast<std::uint16_t>(std::clamp(step, -32767L, 32767L));
    }

    void PutWordAt(std::vector<std::byte>& out, std::size_t at, std::uint64_t value) const {
        const auto word = static_cast<std::uint16_t>(value);
        const bool big = processor == C3dProcessor::mips;
        out[at] = std::byte(big ? word >> 8 : word & 0xff);
        out[at + 1] = std::byte(big ? word & 0xff : word >> 8);
    }
    // Word number (from 1) of the header.
    void PutWord(std::vector<std::byte>& out, std::size_t number, std::uint64_t value) const {
        PutWordAt(out, 2 * (number - 1), value);
    }
    void PutFloatAt(std::vector<std::byte>& out, std::size_t at, double value) const {
        const std::uint32_t bits = FloatBits(value);
        if (processor == C3dProcessor::dec) {
            // The word holding sign and exponent first, each word little-endian.
            PutWordAt(out, at, bits >> 16);
            PutWordAt(out, at + 2, bits & 0xffff);
        } else if (processor == C3dProcessor::mips) {
            for (int i = 0; i < 4; ++i) {
                out[at + i] = std::byte((bits >> (24 - 8 * i)) & 0xff);
            }
        } else {
            for (int i = 0; i < 4; ++i) {
                out[at + i] = std::byte((bits >> (8 * i)) & 0xff);
            }
        }
    }
    void PutFloat(std::vector<std::byte>& out, std::size_t at, double value) const {
        PutFloatAt(out, at, value);
    }

    std::vector<C3dTestParameter> AllParameters(std::size_t dataStart) const {
        std::vector<C3dTestParameter> all;
        const auto add = [&](C3dTestParameter p) {
            if (omit.count(p.group + ":" + p.name) == 0) {
                all.push_back(std::move(p));
            }
        };
        const auto number = [](std::string group, std::string name, C3dParameterType type,
                               double value) {
            return C3dTestParameter{std::move(group), std::move(name), type, {}, {value}, false};
        };
        add(number("POINT", "USED", C3dParameterType::integers, static_cast<double>(PointCount())));
        add(saturateHeaderFrames
                ? number("POINT", "FRAMES", C3dParameterType::floats, static_cast<double>(frames))
                : number("POINT", "FRAMES", C3dParameterType::integers,
                         static_cast<double>(frames)));
        add(number("POINT", "SCALE", C3dParameterType::floats,
                   floats ? -std::fabs(scale) : std::fabs(scale)));
        add(number("POINT", "RATE", C3dParameterType::floats, frameRate));
        add(number("POINT", "DATA_START", C3dParameterType::integers,
                   static_cast<double>(dataStart)));
        add({"POINT", "UNITS", C3dParameterType::characters, {units}, {}, false});
        for (std::size_t first = 0, n = 1; first < labels.size(); first += 255, ++n) {
            const std::vector<std::string> part(
                labels.begin() + static_cast<std::ptrdiff_t>(first),
                labels.begin() + static_cast<std::ptrdiff_t>(std::min(first + 255, labels.size())));
            add({"POINT",
                 n == 1 ? "LABELS" : "LABELS" + std::to_string(n),
                 C3dParameterType::characters,
                 part,
                 {},
                 true});
        }
        if (xScreen) {
            add({"POINT", "X_SCREEN", C3dParameterType::characters, {*xScreen}, {}, false});
        }
        if (yScreen) {
            add({"POINT", "Y_SCREEN", C3dParameterType::characters, {*yScreen}, {}, false});
        }
        if (analogChannels > 0) {
            add(number("ANALOG", "USED", C3dParameterType::integers,
                       static_cast<double>(analogChannels)));
            add(number("ANALOG", "RATE", C3dParameterType::floats,
                       frameRate * static_cast<double>(analogSamples)));
        }
        for (const C3dTestParameter& p : extra) {
            std::erase_if(all, [&](const C3dTestParameter& q) {
                return q.group == p.group && q.name == p.name;
            });
            all.push_back(p);
        }
        return all;
    }

    std::vector<std::byte> ParameterSection(std::size_t dataStart) const {
        const std::vector<C3dTestParameter> parameters = AllParameters(dataStart);
        std::vector<std::string> groups;
        for (const C3dTestParameter& p : parameters) {
            if (std::find(groups.begin(), groups.end(), p.group) == groups.end()) {
                groups.push_back(p.group);
            }
        }
        std::vector<std::byte> out(4);
        out[3] = std::byte(kC3dProcessorByteBase + 1 + static_cast<int>(processor));
        std::vector<std::size_t> offsetAt;  // where each record's offset word is
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const int id = static_cast<int>(g) + 1;
            PutName(out, groups[g], -id);
            offsetAt.push_back(out.size());
            PutOffset(out, 3);
            out.push_back(std::byte{0});  // no description
            for (const C3dTestParameter& p : parameters) {
                if (p.group != groups[g]) {
                    continue;
                }
                PutName(out, p.name, id);
                offsetAt.push_back(out.size());
                const std::size_t offsetPosition = out.size();
                PutOffset(out, 0);
                PutValues(out, p);
                out.push_back(std::byte{0});  // no description
                const std::size_t offset = out.size() - offsetPosition;
                PutWordAt(out, offsetPosition, offset);
            }
        }
        // The last record says it is the last.
        if (!offsetAt.empty()) {
            PutWordAt(out, offsetAt.back(), 0);
        }
        out[2] = std::byte((out.size() + 511) / 512);
        return out;
    }

    static void PutName(std::vector<std::byte>& out, const std::string& name, int id) {
        out.push_back(std::byte(name.size()));
        out.push_back(std::byte(static_cast<std::uint8_t>(static_cast<std::int8_t>(id))));
        for (const char c : name) {
            out.push_back(std::byte(c));
        }
    }
    void PutOffset(std::vector<std::byte>& out, std::size_t offset) const {
        out.resize(out.size() + 2);
        PutWordAt(out, out.size() - 2, offset);
    }
    void PutValues(std::vector<std::byte>& out, const C3dTestParameter& p) const {
        out.push_back(std::byte(static_cast<std::uint8_t>(static_cast<std::int8_t>(p.type))));
        if (p.type == C3dParameterType::characters) {
            std::size_t width = 0;
            for (const std::string& s : p.strings) {
                width = std::max(width, s.size());
            }
            out.push_back(std::byte(p.array ? 2 : 1));
            out.push_back(std::byte(width));
            if (p.array) {
                out.push_back(std::byte(p.strings.size()));
            }
            for (const std::string& s : p.strings) {
                std::string padded = s;
                padded.resize(width, ' ');
                for (const char c : padded) {
                    out.push_back(std::byte(c));
                }
            }
            return;
        }
        if (!p.dimensions.empty()) {
            out.push_back(std::byte(p.dimensions.size()));
            for (const std::size_t d : p.dimensions) {
                out.push_back(std::byte(d));
            }
        } else if (p.array) {
            out.push_back(std::byte{1});
            out.push_back(std::byte(p.numbers.size()));
        } else {
            out.push_back(std::byte{0});
        }
        for (const double v : p.numbers) {
            const std::size_t at = out.size();
            if (p.type == C3dParameterType::integers) {
                out.resize(at + 2);
                PutWordAt(out, at, static_cast<std::uint16_t>(std::lround(v)));
            } else if (p.type == C3dParameterType::floats) {
                out.resize(at + 4);
                PutFloatAt(out, at, v);
            } else {
                out.push_back(std::byte(static_cast<std::uint8_t>(std::lround(v))));
            }
        }
    }
};

}  // namespace kinovo::testing
