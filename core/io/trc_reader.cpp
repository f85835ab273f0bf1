#include "core/io/trc_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/capture/capture_subjects.h"
#include "core/io/capture_text.h"
#include "core/io/decimal.h"
#include "core/io/marker_space.h"

namespace kinovo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFirstKey = "PathFileType";

// The text's lines one by one, without their line ends (LF or CRLF), counted from 1.
class LineReader {
public:
    // Lines end in LF or CR LF; a text with no LF at all ends them in CR, as old Mac writers did.
    explicit LineReader(std::string_view text)
        : m_text(text),
          m_cEnd(text.find('\n') == std::string_view::npos &&
                         text.find('\r') != std::string_view::npos
                     ? '\r'
                     : '\n') {}

    bool Next(std::string_view& line) {
        if (m_nPosition >= m_text.size()) {
            return false;
        }
        const std::size_t end = std::min(m_text.find(m_cEnd, m_nPosition), m_text.size());
        line = m_text.substr(m_nPosition, end - m_nPosition);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        m_nPosition = end + 1;
        ++m_nLine;
        return true;
    }
    // The number of the line Next gave last.
    std::size_t LineNumber() const { return m_nLine; }
    // How many bytes of the text the lines given so far take.
    std::size_t Offset() const { return std::min(m_nPosition, m_text.size()); }

private:
    std::string_view m_text;
    char m_cEnd;
    std::size_t m_nPosition = 0;
    std::size_t m_nLine = 0;
};

// Tells a reading's progress every so many lines: first a pass that counts the frames (a small
// share of the time), then the pass that reads them. False once the caller has stopped it.
class PassProgress {
public:
    static constexpr std::size_t kLines = 4096;
    static constexpr double kCountingShare = 0.1;

    PassProgress(const TextProgress& progress, std::size_t size)
        : m_progress(progress), m_size(size) {}

    bool Tell(const LineReader& lines, bool counting) {
        if (!m_progress || lines.LineNumber() % kLines != 0) {
            return true;
        }
        return TellAt(lines.Offset(), counting);
    }

    // The end of the reading: the rest of the text passed over.
    bool Finish() { return !m_progress || TellAt(m_size, false); }

private:
    bool TellAt(std::size_t at, bool counting) {
        const double pass = m_size == 0 ? 1.0 : static_cast<double>(at) / m_size;
        const double fraction =
            counting ? kCountingShare * pass : kCountingShare + (1.0 - kCountingShare) * pass;
        if (m_counting && !counting) {
            m_told = 0;  // the reading pass starts over the text again
        }
        m_counting = counting;
        const std::size_t from = m_told;
        m_told = at;
        return m_progress(from, at, fraction);
    }

    const TextProgress& m_progress;
    std::size_t m_size;
    std::size_t m_told = 0;
    bool m_counting = true;
};

Status Cancelled() {
    return CancelledLoad();
}

bool IsBlank(std::string_view line) {
    return TrimField(line).empty();
}

// The fields of a line, each trimmed: split at every tab in a file that separates its fields by
// tabs (so that an empty field between two tabs is a field), else at every run of blanks, as in a
// file that uses spaces or a line of a tab file written with none.
void SplitFields(std::string_view line, bool tabs, std::vector<std::string_view>& fields) {
    fields.clear();
    if (tabs) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = line.find('\t', start);
            fields.push_back(TrimField(line.substr(start, end - start)));
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
        if (fields.size() > 1) {
            return;
        }
        fields.clear();
    }
    std::size_t start = 0;
    while (start < line.size()) {
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
            ++start;
        }
        std::size_t end = start;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') {
            ++end;
        }
        if (end > start) {
            fields.push_back(line.substr(start, end - start));
        }
        start = end;
    }
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

enum class FieldValue { missing, number, junk };

// An empty field, or one holding NaN, an infinity or a number beyond double's range, is a
// missing value; anything else that is not wholly a number is junk.
FieldValue ParseValue(std::string_view field, double& value) {
    if (field.empty()) {
        return FieldValue::missing;
    }
    const std::optional<std::string_view> digits = WithoutPlusSign(field);
    if (!digits) {
        return FieldValue::junk;
    }
    field = *digits;
    const char* last = field.data() + field.size();
    const auto [end, error] = std::from_chars(field.data(), last, value);
    if (end != last || error == std::errc::invalid_argument) {
        return FieldValue::junk;
    }
    if (error == std::errc::result_out_of_range || !std::isfinite(value)) {
        return FieldValue::missing;
    }
    return FieldValue::number;
}

struct HeaderField {
    std::string_view key;
    std::string_view value;
};

// The header's keys paired with their values. Writers pad either line with extra tabs, or
// separate the fields by spaces, or mix the two: the fields of both lines split at tabs and at
// blanks are paired in order when both lines have as many; when they do not, a value was left
// empty between two tabs and the tab-separated columns are paired as they stand.
std::vector<HeaderField> PairHeaderFields(std::string_view keyLine, std::string_view valueLine) {
    std::vector<std::string_view> keys, values;
    SplitFields(keyLine, false, keys);
    SplitFields(valueLine, false, values);
    if (keys.size() != values.size()) {
        SplitFields(keyLine, true, keys);
        SplitFields(valueLine, true, values);
    }
    std::vector<HeaderField> header;
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        header.push_back({keys[i], values[i]});
    }
    return header;
}

// "X12", "y3", "Z": a coordinate column's name of the given letter.
bool IsCoordinateName(std::string_view field, char letter) {
    return !field.empty() && (field.front() == letter || field.front() == letter - 'A' + 'a');
}

// A field as a message shows it: quoted, and cut after 40 characters.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(PrintableName(text.substr(0, 40)));
    quoted.append(text.size() > 40 ? "...\"" : "\"");
    return quoted;
}

std::string UnnamedMarker(std::size_t marker) {
    return "(marker " + std::to_string(marker + 1) + ")";
}

}  // namespace

bool LooksLikeTrc(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text.starts_with(kFirstKey);
}

Result<Capture> ReadTrc(std::string_view text, const CaptureReadOptions& options,
                        const TextProgress& progress) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string> notes;
    LineReader lines(text);
    std::string_view line;

    if (!lines.Next(line) || !line.starts_with(kFirstKey)) {
        return Status::Failure(MessageId::trcNotTrc);
    }

    // The header keys and, on the next line, their values.
    std::string_view keyLine, valueLine;
    if (!lines.Next(keyLine) || !lines.Next(valueLine)) {
        return Status::Failure(MessageId::trcNoHeader);
    }
    const std::vector<HeaderField> header = PairHeaderFields(keyLine, valueLine);
    const auto headerValue = [&](std::string_view key) -> std::optional<std::string_view> {
        for (const HeaderField& field : header) {
            if (SameKey(field.key, key) && !field.value.empty()) {
                return field.value;
            }
        }
        return std::nullopt;
    };
    const auto headerNumber = [&](std::string_view key) -> std::optional<double> {
        double value = 0.0;
        const std::optional<std::string_view> written = headerValue(key);
        if (!written || ParseValue(*written, value) != FieldValue::number) {
            return std::nullopt;
        }
        return value;
    };

    double frameRate = 0.0;
    for (const char* key : {"DataRate", "CameraRate", "OrigDataRate"}) {
        const std::optional<double> rate = headerNumber(key);
        if (rate && *rate > 0.0 && *rate <= kMaximumFrameRate) {
            frameRate = *rate;
            if (std::string_view(key) != "DataRate") {
                notes.push_back("The header has no usable DataRate; its " + std::string(key) +
                                " is taken.");
            }
            break;
        }
    }
    if (frameRate == 0.0) {
        if (const std::optional<std::string_view> written = headerValue("DataRate")) {
            return Status::Failure(MessageId::trcBadDataRate, Quoted(*written));
        }
        return Status::Failure(MessageId::trcNoDataRate);
    }

    std::string units = "mm";
    if (const std::optional<std::string_view> written = headerValue("Units")) {
        units = *written;
    } else {
        notes.push_back("The header has no Units; millimetres are taken.");
    }
    const std::optional<WrittenUnit> unit = ReadWrittenUnit(units);
    if (!unit) {
        return Status::Failure(MessageId::trcUnknownUnit, Quoted(units));
    }
    if (!unit->guessedFrom.empty()) {
        notes.push_back("Units: " + GuessedUnitNote(*unit));
    }
    const double toCentimetres = unit->toCentimetres;

    // The marker names, then the coordinate columns' names.
    std::string_view nameLine;
    if (!lines.Next(nameLine)) {
        return Status::Failure(MessageId::trcNoNameLine);
    }
    // Fields are separated by tabs where the header's lines use them (a stray tab elsewhere in a
    // file of spaces changes nothing).
    const bool tabs = keyLine.find('\t') != std::string_view::npos ||
                      nameLine.find('\t') != std::string_view::npos;
    std::vector<std::string_view> fields;
    SplitFields(nameLine, tabs, fields);
    if (fields.empty() || !fields[0].starts_with("Frame")) {
        return Status::Failure(MessageId::trcBadNameLine, Quoted(nameLine));
    }
    std::vector<std::string> markerNames;
    for (std::size_t i = 2; i < fields.size(); ++i) {
        if (!fields[i].empty()) {
            markerNames.push_back(PrintableName(fields[i]));
        }
    }

    // The coordinate line counts the markers: one X, Y, Z run per marker, whatever their
    // numbers (exporters that drop markers leave gaps in them). A file without it goes by names.
    std::size_t markers = 0;
    std::size_t afterHeader = 4;
    {
        LineReader peek = lines;
        std::string_view coordinateLine;
        if (peek.Next(coordinateLine)) {
            SplitFields(coordinateLine, tabs, fields);
            for (std::size_t i = 0; i + 2 < fields.size(); ++i) {
                if (IsCoordinateName(fields[i], 'X') && IsCoordinateName(fields[i + 1], 'Y') &&
                    IsCoordinateName(fields[i + 2], 'Z')) {
                    ++markers;
                    i += 2;
                }
            }
            if (markers > 0) {
                lines = peek;
                afterHeader = 5;
            }
        }
    }
    const std::optional<double> declaredMarkers = headerNumber("NumMarkers");
    if (markers == 0) {
        markers = markerNames.size();
        notes.push_back("Line 5 names no X, Y, Z columns; the markers are counted by their names.");
    }
    if (markers == 0) {
        return Status::Failure(MessageId::trcNoMarkers);
    }
    if (declaredMarkers && *declaredMarkers != static_cast<double>(markers)) {
        notes.push_back("The header declares " + Quoted(*headerValue("NumMarkers")) +
                        " markers; the " + std::to_string(markers) + " the columns name are read.");
    }
    if (markerNames.size() != markers) {
        notes.push_back("Line 4 names " + std::to_string(markerNames.size()) + " markers for " +
                        std::to_string(markers) + " coordinate columns.");
    }

    // Count the frames before allocating: every non-blank line after the header is one.
    PassProgress told(progress, text.size());
    std::size_t frames = 0;
    {
        LineReader count = lines;
        while (count.Next(line)) {
            frames += IsBlank(line) ? 0 : 1;
            if (!told.Tell(count, true)) {
                return Cancelled();
            }
        }
    }
    if (frames == 0) {
        return Status::Failure(MessageId::trcNoFrames, afterHeader);
    }
    // Every value of a frame takes at least its field's separator: more samples than bytes is
    // a layout the text cannot hold, and would only make an enormous empty table.
    if (markers > text.size() / frames) {
        return Status::Failure(MessageId::trcTooManyValues, frames, markers, text.size());
    }
    if (const std::optional<double> declaredFrames = headerNumber("NumFrames");
        declaredFrames && *declaredFrames != static_cast<double>(frames)) {
        notes.push_back("The header declares " + Quoted(*headerValue("NumFrames")) +
                        " frames; the file holds " + std::to_string(frames) + ".");
    }

    std::vector<std::string> names;
    names.reserve(markers);
    for (std::size_t k = 0; k < markers; ++k) {
        names.push_back(k < markerNames.size() ? std::move(markerNames[k]) : UnnamedMarker(k));
    }
    // The samples are kept in the file's own unit.
    Result<MarkerData> allocated =
        MarkerData::Allocate(std::move(names), frames, frameRate, 1.0 / toCentimetres);
    if (!allocated) {
        return allocated.GetStatus();
    }
    Capture capture;
    MarkerData& data = capture.points;
    data = std::move(allocated).Value();

    const UpAxis up = options.upAxis.value_or(UpAxis::y);
    if (up != UpAxis::y) {
        notes.push_back(std::string("The up axis ") + AxisLetter(up) +
                        " was asked for over the y of TRC files.");
    }
    for (std::size_t f = 0; f < frames;) {
        if (!lines.Next(line)) {
            break;  // cannot happen: the lines were counted
        }
        if (!told.Tell(lines, false)) {
            return Cancelled();
        }
        if (IsBlank(line)) {
            continue;
        }
        SplitFields(line, tabs, fields);
        double number = 0.0;
        const FieldValue frameNumber = ParseValue(fields[0], number);
        if (frameNumber == FieldValue::junk) {
            return Status::Failure(MessageId::trcBadFrameNumber, lines.LineNumber(),
                                   Quoted(fields[0]));
        }
        if (f == 0 && frameNumber == FieldValue::number && std::fabs(number) < 1e9) {
            data.SetFirstFrame(std::lround(number));
        }
        Sample3f* samples = data.FrameSamples(f);
        std::uint8_t* valid = data.FrameValidity(f);
        for (std::size_t k = 0; k < markers; ++k) {
            double room[3] = {0.0, 0.0, 0.0};
            bool complete = true;
            for (std::size_t c = 0; c < 3; ++c) {
                const std::size_t column = 2 + 3 * k + c;
                const FieldValue read = column < fields.size() ? ParseValue(fields[column], room[c])
                                                               : FieldValue::missing;
                if (read == FieldValue::junk) {
                    return Status::Failure(MessageId::trcBadValue, lines.LineNumber(), column + 1,
                                           Quoted(fields[column]));
                }
                complete = complete && read == FieldValue::number;
            }
            // Exporters write a lost marker as empty fields, NaN, or exactly 0, 0, 0. A value
            // beyond single precision (or not a number) cannot be kept and counts as missing.
            const Point3d p = ToMarkerSpace(room[0], room[1], room[2], up, 1.0);
            constexpr double kLargest = std::numeric_limits<float>::max();
            const bool ok = complete && !(room[0] == 0.0 && room[1] == 0.0 && room[2] == 0.0) &&
                            std::fabs(p.x) <= kLargest && std::fabs(p.y) <= kLargest &&
                            std::fabs(p.z) <= kLargest;
            samples[k] = ok ? Sample3f{static_cast<float>(p.x), static_cast<float>(p.y),
                                       static_cast<float>(p.z)}
                            : Sample3f{};
            valid[k] = ok ? 1 : 0;
        }
        ++f;
    }
    if (!told.Finish()) {
        return Cancelled();
    }

    capture.info.format = "TRC";
    capture.info.units = PrintableName(units);
    capture.info.upAxis = AxisLetter(up);
    if (data.MissingSampleCount() > 0) {
        notes.push_back(std::to_string(data.MissingSampleCount()) + " of the " +
                        std::to_string(frames * markers) + " samples are missing.");
    }
    capture.info.notes = std::move(notes);
    capture.subjects = FindSubjects(data.Names());
    for (std::size_t r = 0; r < 3; ++r) {
        double axis[3] = {0.0, 0.0, 0.0};
        axis[r] = 1.0;
        const Point3d p = ToMarkerSpace(axis[0], axis[1], axis[2], up, toCentimetres);
        capture.room.m[0][r] = p.x;
        capture.room.m[1][r] = p.y;
        capture.room.m[2][r] = p.z;
    }
    return capture;
}

}  // namespace kinovo
