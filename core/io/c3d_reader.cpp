#include "core/io/c3d_reader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/capture/capture_subjects.h"
#include "core/io/c3d_layout.h"
#include "core/io/c3d_numbers.h"
#include "core/io/c3d_parameters.h"
#include "core/io/c3d_point_block.h"
#include "core/io/c3d_sections.h"
#include "core/io/capture_text.h"
#include "core/io/marker_space.h"

namespace kinovo {

namespace {

// The twelve words at the start of the header block that describe the file.
struct C3dHeader {
    std::size_t parameterBlock = 0;    // byte 1
    std::uint8_t key = 0;              // byte 2, 'P'
    std::uint16_t points = 0;          // word 2
    std::uint16_t analogPerFrame = 0;  // word 3: analog values per frame, all channels
    std::uint16_t firstFrame = 0;      // word 4
    std::uint16_t lastFrame = 0;       // word 5
    float scale = 0.0f;                // words 7-8
    std::uint16_t dataStart = 0;       // word 9: first block of the data
    std::uint16_t analogSamples = 0;   // word 10: analog samples per channel per frame
    float frameRate = 0.0f;            // words 11-12
};

C3dHeader ReadHeader(std::span<const std::byte> bytes, C3dProcessor processor) {
    const auto word = [&](std::size_t number) {
        return ReadC3dWord(&bytes[2 * (number - 1)], processor);
    };
    C3dHeader header;
    header.parameterBlock = std::to_integer<std::uint8_t>(bytes[0]);
    header.key = std::to_integer<std::uint8_t>(bytes[1]);
    header.points = word(2);
    header.analogPerFrame = word(3);
    header.firstFrame = word(4);
    header.lastFrame = word(5);
    header.scale = ReadC3dFloat(&bytes[12], processor);
    header.dataStart = word(9);
    header.analogSamples = word(10);
    header.frameRate = ReadC3dFloat(&bytes[20], processor);
    return header;
}

std::string Number(double value) {
    std::string text = std::to_string(value);
    // "100.000000" reads better as "100".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

// The room's axes to marker space as one matrix, scale included: marker = m * (X, Y, Z). Built by
// sending the room's unit axes through ToMarkerSpace, so it is that mapping and no other. A file
// whose up axis points down (a screen axis of "-Z") is first turned half a turn about another
// axis: a rotation, so the whole stays a reflection and the subject keeps its handedness.

RoomToMarker MakeRoomToMarker(UpAxis up, bool downward, double scale) {
    RoomToMarker map;
    for (int axis = 0; axis < 3; ++axis) {
        double room[3] = {0.0, 0.0, 0.0};
        room[axis] = 1.0;
        if (downward) {
            // Half a turn about the axis after the up axis: it flips up and the third axis.
            const int upIndex = static_cast<int>(up);
            const int keep = (upIndex + 1) % 3;
            for (int i = 0; i < 3; ++i) {
                if (i != keep) {
                    room[i] = -room[i];
                }
            }
        }
        const Point3d p = ToMarkerSpace(room[0], room[1], room[2], up, scale);
        map.m[0][axis] = p.x;
        map.m[1][axis] = p.y;
        map.m[2][axis] = p.z;
    }
    return map;
}

// "+Z", "-y", "Z": an axis and whether it points the negative way.
std::optional<std::pair<UpAxis, bool>> ParseScreenAxis(std::string_view text) {
    text = TrimField(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::optional<UpAxis> axis = ParseUpAxis(text);
    if (!axis) {
        return std::nullopt;
    }
    return std::make_pair(*axis, negative);
}

// The name of a point the file leaves unlabelled: distinct, and plainly not a marker's label.
std::string UnlabelledName(std::size_t point) {
    return "(point " + std::to_string(point + 1) + ")";
}

// The frame count: from the header's first and last frame, or, where its 16-bit last frame is
// saturated (or makes no sense), from the parameters that hold larger counts.
Result<std::size_t> FrameCount(const C3dHeader& header, const C3dParameters& parameters,
                               std::vector<std::string>& notes) {
    const bool headerValid = header.lastFrame >= header.firstFrame;
    const std::size_t headerCount =
        headerValid ? std::size_t{header.lastFrame} - header.firstFrame + 1 : 0;
    if (headerValid && header.lastFrame != kC3dSaturatedFrame) {
        return headerCount;
    }

    // Vicon's TRIAL group: first and last frame as two 16-bit words each, low word first.
    const auto trialFrame = [&](std::string_view name) -> std::optional<std::uint64_t> {
        const std::optional<std::uint32_t> low = parameters.Count("TRIAL", name, 0);
        const std::optional<std::uint32_t> high = parameters.Count("TRIAL", name, 1);
        if (!low || !high) {
            return std::nullopt;
        }
        return std::uint64_t{*low} + (std::uint64_t{*high} << 16);
    };
    const std::optional<std::uint64_t> start = trialFrame("ACTUAL_START_FIELD");
    const std::optional<std::uint64_t> end = trialFrame("ACTUAL_END_FIELD");
    if (start && end && *end >= *start) {
        notes.push_back(
            "The frame count is taken from TRIAL:ACTUAL_START_FIELD and "
            "ACTUAL_END_FIELD.");
        return static_cast<std::size_t>(*end - *start + 1);
    }
    for (const char* name : {"FRAMES", "LONG_FRAMES"}) {
        const std::optional<std::uint32_t> frames = parameters.Count("POINT", name);
        if (frames && *frames >= headerCount) {
            notes.push_back(std::string("The frame count is taken from POINT:") + name + ".");
            return std::size_t{*frames};
        }
    }
    if (headerValid) {
        return headerCount;
    }
    return Status::Failure(MessageId::c3dEmptyFrameRange, header.firstFrame, header.lastFrame);
}

// How many labels POINT:LABELS, LABELS2, LABELS3, ... hold together.
std::size_t LabelCount(const C3dParameters& parameters) {
    std::size_t count = parameters.Strings("POINT", "LABELS").size();
    for (int n = 2;; ++n) {
        const std::string name = "LABELS" + std::to_string(n);
        if (parameters.Find("POINT", name) == nullptr) {
            return count;
        }
        count += parameters.Strings("POINT", name).size();
    }
}

// The points per frame. Where POINT:USED and the header disagree, the count the file agrees
// with is taken: first the one whose frames fill the data section, then the one the labels
// number; POINT:USED when the file agrees with both or neither.
std::size_t PointCount(const C3dHeader& header, const C3dParameters& parameters,
                       const std::function<bool(std::size_t points)>& fillsData,
                       std::vector<std::string>& notes) {
    const std::optional<std::uint32_t> used = parameters.Count("POINT", "USED");
    if (!used) {
        notes.push_back("The file has no POINT:USED; the header's point count is taken.");
        return header.points;
    }
    if (*used == header.points) {
        return *used;
    }
    const std::size_t labels = LabelCount(parameters);
    const auto agreement = [&](std::size_t points) {
        return (fillsData(points) ? 2 : 0) + (labels == points ? 1 : 0);
    };
    const bool headerTaken = agreement(header.points) > agreement(*used);
    const std::size_t points = headerTaken ? header.points : *used;
    notes.push_back("POINT:USED (" + std::to_string(*used) + ") and the header (" +
                    std::to_string(header.points) + ") disagree; " +
                    (headerTaken ? "the header's count" : "POINT:USED") + " is taken, as " +
                    (agreement(points) == 0 ? "neither agrees with the file's size or labels"
                                            : "the file's size and labels agree with it best") +
                    ".");
    return points;
}

double FrameRate(const C3dHeader& header, const C3dParameters& parameters,
                 std::vector<std::string>& notes) {
    const auto usable = [](double rate) {
        return std::isfinite(rate) && rate > 0.0 && rate <= kMaximumFrameRate;
    };
    const std::optional<double> pointRate = parameters.Number("POINT", "RATE");
    if (pointRate && usable(*pointRate)) {
        return *pointRate;
    }
    if (usable(header.frameRate)) {
        notes.push_back(std::string(pointRate ? "POINT:RATE is not a frame rate"
                                              : "The file has no POINT:RATE") +
                        "; the header's rate of " + Number(header.frameRate) + " Hz is taken.");
        return header.frameRate;
    }
    notes.push_back("The file gives no usable frame rate; " + Number(kC3dDefaultFrameRate) +
                    " Hz is taken.");
    return kC3dDefaultFrameRate;
}

// The layout of the data section, every size checked against the file's: the frames it declares
// must lie wholly inside the file.
Result<C3dLayout> ReadLayout(std::size_t fileSize, std::size_t parameterBlock,
                             const C3dHeader& header, const C3dParameters& parameters,
                             std::vector<std::string>& notes) {
    C3dLayout layout;
    if (header.points == 0 && parameters.Count("POINT", "USED").value_or(0) == 0) {
        return Status::Failure(MessageId::c3dNoPoints);
    }
    layout.frameRate = FrameRate(header, parameters, notes);
    const Result<std::size_t> frames = FrameCount(header, parameters, notes);
    if (!frames) {
        return frames.GetStatus();
    }
    layout.frames = frames.Value();
    if (layout.frames == 0) {
        return Status::Failure(MessageId::c3dNoFrames);
    }

    layout.dataStartBlock = header.dataStart;
    if (const std::optional<std::uint32_t> start = parameters.Count("POINT", "DATA_START");
        start && *start >= 2) {
        layout.dataStartBlock = *start;
    } else if (layout.dataStartBlock >= 2) {
        notes.push_back("The file has no usable POINT:DATA_START; the header's is taken.");
    }
    if (layout.dataStartBlock < 2 || layout.dataStartBlock == parameterBlock) {
        return Status::Failure(MessageId::c3dDataInHeader, layout.dataStartBlock);
    }
    const std::size_t dataStartByte = (layout.dataStartBlock - 1) * kC3dBlockSize;
    if (dataStartByte >= fileSize) {
        return Status::Failure(MessageId::c3dDataPastEnd, layout.dataStartBlock, fileSize);
    }
    const std::size_t available = fileSize - dataStartByte;
    // Whether frames of this many bytes fill the data section to its last block, as writers
    // leave them (padded to a whole block or not).
    const auto fills = [&](std::uint64_t frameBytes) {
        return frameBytes > 0 && layout.frames <= available / frameBytes &&
               available - layout.frames * frameBytes < kC3dBlockSize;
    };
    const auto bytesPerFrame = [&](std::uint64_t points, bool floats, std::uint64_t analogValues) {
        return floats ? points * kC3dFloatPointBytes + analogValues * 4
                      : points * kC3dIntegerPointBytes + analogValues * 2;
    };

    // Integers scaled by POINT:SCALE, or floats where the scale is negative; 0 until known.
    const auto usableScale = [](double scale) { return std::isfinite(scale) && scale != 0.0; };
    double scale = parameters.Number("POINT", "SCALE").value_or(0.0);
    if (!usableScale(scale)) {
        scale = usableScale(header.scale) ? header.scale : 0.0;
        if (scale != 0.0) {
            notes.push_back("The file has no usable POINT:SCALE; the header's is taken.");
        }
    }

    // Analog values per frame as the parameters count them: channels times samples per channel.
    std::optional<std::uint64_t> analogFromParameters;
    if (const std::optional<std::uint32_t> channels = parameters.Count("ANALOG", "USED")) {
        std::uint64_t samples = header.analogSamples;
        const double ratio = parameters.Number("ANALOG", "RATE").value_or(0.0) / layout.frameRate;
        if (samples == 0 && ratio >= 1.0 && ratio <= 65535.0) {
            samples = static_cast<std::uint64_t>(std::lround(ratio));
        }
        analogFromParameters = std::uint64_t{*channels} * std::max<std::uint64_t>(samples, 1);
    }

    // The points per frame, judged by whether frames of that many points fill the data section
    // in any storage and analog count the file may have.
    layout.points = PointCount(
        header, parameters,
        [&](std::size_t points) {
            for (const bool floats : {true, false}) {
                if (scale != 0.0 && floats != (scale < 0.0)) {
                    continue;
                }
                if (fills(bytesPerFrame(points, floats, header.analogPerFrame)) ||
                    (analogFromParameters &&
                     fills(bytesPerFrame(points, floats, *analogFromParameters)))) {
                    return true;
                }
            }
            return false;
        },
        notes);
    if (layout.points == 0) {
        return Status::Failure(MessageId::c3dNoPoints);
    }

    // Where the parameters and the header disagree on the analog values per frame, the count
    // that makes the frames fill the data section is the true one.
    std::uint64_t analogValues = header.analogPerFrame;
    if (analogFromParameters && *analogFromParameters != analogValues) {
        const bool floats = scale <= 0.0;
        if (fills(bytesPerFrame(layout.points, floats, *analogFromParameters)) ||
            !fills(bytesPerFrame(layout.points, floats, analogValues))) {
            analogValues = *analogFromParameters;
        }
        notes.push_back("ANALOG:USED and the header disagree on the analog values per frame; " +
                        std::to_string(analogValues) + " are taken.");
    }
    if (scale == 0.0) {
        // Neither says; the storage whose frames fill the data section is the one.
        const bool floats = fills(bytesPerFrame(layout.points, true, analogValues)) ||
                            !fills(bytesPerFrame(layout.points, false, analogValues));
        scale = floats ? -1.0 : 1.0;
        notes.push_back(
            std::string("The file gives no usable point scale; the points are read as ") +
            (floats ? "floats" : "integers with a scale of 1") + ".");
    }
    layout.floats = scale < 0.0;
    layout.scale = std::fabs(scale);
    layout.analogValues = analogValues;
    layout.frameBytes = bytesPerFrame(layout.points, layout.floats, analogValues);

    if (layout.frames > available / layout.frameBytes) {
        return Status::Failure(MessageId::c3dCutShort, layout.frames, layout.frameBytes,
                               layout.dataStartBlock, available);
    }
    return layout;
}

struct Units {
    std::string written;
    double toCentimetres = 0.1;
};

Result<Units> ReadUnits(const C3dParameters& parameters, std::vector<std::string>& notes) {
    Units units{"mm", 0.1};
    if (const std::optional<std::string> written = parameters.String("POINT", "UNITS");
        written && !written->empty()) {
        units.written = PrintableName(*written);
    } else {
        notes.push_back("The file has no POINT:UNITS; millimetres are taken.");
    }
    const std::optional<WrittenUnit> unit = ReadWrittenUnit(units.written);
    if (!unit) {
        return Status::Failure(MessageId::c3dUnknownUnit, units.written);
    }
    if (!unit->guessedFrom.empty()) {
        notes.push_back("POINT:UNITS: " + GuessedUnitNote(*unit));
    }
    units.toCentimetres = unit->toCentimetres;
    return units;
}

// The room's up axis: the one the caller asks for, or the screen's vertical axis the file names,
// or Z.
struct Orientation {
    UpAxis up = UpAxis::z;
    bool downward = false;
};

Orientation ReadOrientation(const C3dParameters& parameters, const CaptureReadOptions& options,
                            std::vector<std::string>& notes) {
    Orientation orientation;
    if (const std::optional<std::string> screenUp = parameters.String("POINT", "Y_SCREEN")) {
        if (const auto axis = ParseScreenAxis(*screenUp)) {
            std::tie(orientation.up, orientation.downward) = *axis;
            if (orientation.downward) {
                notes.push_back("POINT:Y_SCREEN says the up axis points down (" +
                                PrintableName(*screenUp) +
                                "); the room is turned half a turn so the subject stands up.");
            }
        } else {
            notes.push_back("POINT:Y_SCREEN (\"" + PrintableName(*screenUp) +
                            "\") names no axis; Z up is taken.");
        }
    } else {
        notes.push_back("The file does not say which axis is up (POINT:Y_SCREEN); Z up is taken.");
    }
    if (options.upAxis) {
        if (*options.upAxis != orientation.up || orientation.downward) {
            notes.push_back(std::string("The up axis ") + AxisLetter(*options.upAxis) +
                            " was asked for over the file's " + (orientation.downward ? "-" : "") +
                            AxisLetter(orientation.up) + ".");
        }
        orientation = {*options.upAxis, false};
    }
    return orientation;
}

// One name per point: LABELS, then LABELS2, LABELS3, ... for files of more than 255 points,
// in file order and as written (duplicates and subject prefixes too); a point without a label
// is named by its number.
std::vector<std::string> ReadNames(const C3dParameters& parameters, std::size_t points,
                                   std::vector<std::string>& notes) {
    std::vector<std::string> labels = parameters.Strings("POINT", "LABELS");
    for (int n = 2; labels.size() < points; ++n) {
        const std::string name = "LABELS" + std::to_string(n);
        if (parameters.Find("POINT", name) == nullptr) {
            break;
        }
        const std::vector<std::string> more = parameters.Strings("POINT", name);
        labels.insert(labels.end(), more.begin(), more.end());
    }
    std::vector<std::string> names;
    names.reserve(points);
    std::vector<std::size_t> unlabelled;
    for (std::size_t k = 0; k < points; ++k) {
        if (k < labels.size() && !labels[k].empty()) {
            names.push_back(PrintableName(labels[k]));
        } else {
            names.push_back(UnlabelledName(k));
            unlabelled.push_back(k);
        }
    }
    if (!unlabelled.empty()) {
        notes.push_back("Points without a label: " + std::to_string(unlabelled.size()) + " of " +
                        std::to_string(points) + "; they are named by their number, as \"" +
                        UnlabelledName(unlabelled.front()) + "\".");
    }
    return names;
}

// Modelling software stores its outputs as points too: joint angles, forces, moments, powers and
// other scalars, listed by label under POINT. They are not positions (an angle in degrees drawn
// as a point in millimetres lands near the room's origin): they are kept, marked as model outputs,
// so nothing that places or draws markers reads them.
struct ModelOutputs {
    std::size_t marked = 0;
    std::string groups;  // the parameters that listed them: "POINT:ANGLES, POINT:FORCES"
};

ModelOutputs MarkModelOutputs(const C3dParameters& parameters, MarkerData& data) {
    ModelOutputs found;
    std::vector<bool> outputs(data.MarkerCount(), false);
    for (const char* kind : {"ANGLES", "FORCES", "MOMENTS", "POWERS", "SCALARS", "REACTIONS"}) {
        bool listedOne = false;
        for (const std::string& listed : parameters.Strings("POINT", kind)) {
            const std::string name = PrintableName(listed);
            for (std::size_t k = 0; k < data.MarkerCount(); ++k) {
                if (!outputs[k] && !name.empty() && data.Name(k) == name) {
                    outputs[k] = true;
                    listedOne = true;
                }
            }
        }
        if (listedOne) {
            found.groups += (found.groups.empty() ? "POINT:" : ", POINT:") + std::string(kind);
        }
    }
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        if (outputs[k]) {
            data.SetKind(k, PointKind::modelOutput);
            ++found.marked;
        }
    }
    return found;
}

// "Vicon Nexus 1.4.116" from the MANUFACTURER group; the company is left out where the product's
// name starts with it.
std::string SoftwareName(const C3dParameters& parameters) {
    const std::optional<std::string> company = parameters.String("MANUFACTURER", "COMPANY");
    const std::optional<std::string> product = parameters.String("MANUFACTURER", "SOFTWARE");
    const std::optional<std::string> version = parameters.String("MANUFACTURER", "VERSION_LABEL");
    std::string software;
    for (const std::optional<std::string>* part : {&company, &product, &version}) {
        if (*part && !(*part)->empty() &&
            !(part == &company && product && product->starts_with(**part))) {
            software += (software.empty() ? "" : " ") + PrintableName(**part);
        }
    }
    return software;
}

}  // namespace

bool LooksLikeC3d(std::span<const std::byte> bytes) {
    if (bytes.size() < kC3dBlockSize) {
        return false;
    }
    const std::size_t parameterBlock = std::to_integer<std::uint8_t>(bytes[0]);
    if (std::to_integer<std::uint8_t>(bytes[1]) != kC3dPointKey || parameterBlock < 2) {
        return false;
    }
    const std::size_t at = (parameterBlock - 1) * kC3dBlockSize + 3;
    return at < bytes.size() &&
           C3dProcessorFromByte(std::to_integer<std::uint8_t>(bytes[at])).has_value();
}

Result<Capture> ReadC3d(std::span<const std::byte> bytes, const CaptureReadOptions& options) {
    const std::size_t size = bytes.size();
    if (size < kC3dBlockSize) {
        return Status::Failure(MessageId::c3dTooShort, size, kC3dBlockSize);
    }
    std::vector<std::string> notes;

    // The parameter section says which machine wrote the file, and so how to read every number.
    const std::size_t parameterBlock = std::to_integer<std::uint8_t>(bytes[0]);
    if (parameterBlock < 2) {
        return Status::Failure(MessageId::c3dParametersInHeader, parameterBlock);
    }
    const std::size_t parameterStart = (parameterBlock - 1) * kC3dBlockSize;
    if (parameterStart + 4 > size) {
        return Status::Failure(MessageId::c3dParametersPastEnd, parameterBlock, size);
    }
    const std::uint8_t processorByte = std::to_integer<std::uint8_t>(bytes[parameterStart + 3]);
    const std::optional<C3dProcessor> processor = C3dProcessorFromByte(processorByte);
    if (!processor) {
        return Status::Failure(MessageId::c3dBadProcessor, processorByte);
    }
    const C3dHeader header = ReadHeader(bytes, *processor);
    if (header.key != kC3dPointKey) {
        notes.push_back("The header's second byte is " + std::to_string(header.key) +
                        ", not the usual 80; the file is read as a C3D file of points anyway.");
    }
    const std::size_t parameterBlocks = std::to_integer<std::uint8_t>(bytes[parameterStart + 2]);
    const std::size_t declaredEnd = parameterStart + parameterBlocks * kC3dBlockSize;
    const C3dParameters parameters =
        C3dParameters::Parse(bytes, parameterStart,
                             parameterBlocks == 0 ? size : std::min(declaredEnd, size), *processor);
    notes.insert(notes.end(), parameters.Notes().begin(), parameters.Notes().end());

    const Result<C3dLayout> layoutRead =
        ReadLayout(size, parameterBlock, header, parameters, notes);
    if (!layoutRead) {
        return layoutRead.GetStatus();
    }
    C3dLayout layout = layoutRead.Value();
    layout.processor = *processor;
    const Result<Units> unitsRead = ReadUnits(parameters, notes);
    if (!unitsRead) {
        return unitsRead.GetStatus();
    }
    const Units& units = unitsRead.Value();
    const Orientation orientation = ReadOrientation(parameters, options, notes);

    // The samples are kept in the file's own unit; integers are scaled into it.
    Result<MarkerData> allocated =
        MarkerData::Allocate(ReadNames(parameters, layout.points, notes), layout.frames,
                             layout.frameRate, 1.0 / units.toCentimetres, SampleStart::unwritten);
    if (!allocated) {
        return allocated.GetStatus();
    }
    Capture capture;
    MarkerData& data = capture.points;
    data = std::move(allocated).Value();
    data.SetFirstFrame(header.firstFrame);
    const RoomToMarker map =
        MakeRoomToMarker(orientation.up, orientation.downward, layout.floats ? 1.0 : layout.scale);
    ReadC3dPointBlock(layout, bytes.data() + layout.DataStartByte(), map, options.threads, data);
    const RoomToMarker toCentimetres =
        MakeRoomToMarker(orientation.up, orientation.downward, units.toCentimetres);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            capture.room.m[r][c] = toCentimetres.m[r][c];
        }
    }

    capture.info.format = "C3D";
    capture.info.software = SoftwareName(parameters);
    capture.info.units = units.written;
    capture.info.upAxis = AxisLetter(orientation.up);
    const ModelOutputs outputs = MarkModelOutputs(parameters, data);
    if (outputs.marked == data.MarkerCount()) {
        // Nothing is left to place or draw: a file of a model's outputs only.
        return Status::Failure(MessageId::c3dOnlyModelOutputs, outputs.marked, outputs.groups);
    }
    if (outputs.marked > 0) {
        notes.push_back(std::to_string(outputs.marked) +
                        " points the file lists as angles, forces, moments, powers or other "
                        "scalars are not marker positions; they are left out.");
    }
    if (const std::size_t missing = data.MissingSampleCount(); missing > 0) {
        notes.push_back(std::to_string(missing) + " of the " +
                        std::to_string(layout.frames * data.PositionCount()) +
                        " samples are missing.");
    }
    capture.analog = ReadC3dAnalog(bytes, layout, parameters, notes);
    capture.forcePlatforms =
        ReadC3dForcePlatforms(parameters, capture.analog.ChannelCount(), notes);
    capture.events = ReadC3dEvents(bytes.first(kC3dBlockSize), parameters);
    // Plug-in Gait and similar models keep the subject's measurements in PROCESSING.
    capture.subjectParameters = ReadC3dSubjectParameters(parameters);
    capture.subjects = FindSubjects(data.Names());
    capture.parameters = C3dParameterTable(parameters);
    notes.insert(notes.begin(), std::string(C3dProcessorName(*processor)) + " file, " +
                                    (layout.floats ? "float" : "integer") + " storage.");
    capture.info.notes = std::move(notes);
    return capture;
}

}  // namespace kinovo
