#include "core/io/take_text_reader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/capture/capture_subjects.h"
#include "core/frame_blocks.h"
#include "core/io/decimal.h"
#include "core/io/take_record_start.h"
#include "core/io/take_token_scan.h"

namespace kinovo {

namespace {

// Rounds to the nearest float like the hardware conversion, including overflow to infinity, but
// without the undefined behaviour a cast of an out-of-range double has in C++.
float RoundToFloat(double value) {
    constexpr double kOverflowThreshold = 0x1.ffffffp127;  // FLT_MAX plus half its last place
    if (std::fabs(value) >= kOverflowThreshold) {
        const float infinity = std::numeric_limits<float>::infinity();
        return value > 0 ? infinity : -infinity;
    }
    return static_cast<float>(value);
}

// Splits the header of a take text into tokens, front to back, without copying.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text)
        : m_pos(text.data()), m_end(text.data() + text.size()) {}

    bool Next(std::string_view& token) {
        while (m_pos != m_end && IsDelimiter(*m_pos)) {
            ++m_pos;
        }
        if (m_pos == m_end) {
            return false;
        }
        const char* start = m_pos;
        while (m_pos != m_end && !IsDelimiter(*m_pos)) {
            ++m_pos;
        }
        token = std::string_view(start, m_pos - start);
        return true;
    }

    // Where the tokens after the last one given start.
    const char* Position() const { return m_pos; }

private:
    const char* m_pos;
    const char* m_end;
};

// Index of the first header token holding marker's key, or npos. A marker's three columns must all
// stand in the header, so a key in one of the last two tokens counts as missing: its values would
// lie past the end of a regular record.
std::size_t FindMarkerColumn(const std::vector<std::string_view>& header, MarkerId marker) {
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (header[c].find(kMarkerKeys[static_cast<int>(marker)]) != std::string_view::npos) {
            return c + 2 < header.size() ? c : std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

// The component of a marker-space sample each room axis of a take fills, and how: room X, Y, Z
// in millimetres are marker-space (-X, Z, -Y), kept in millimetres.
struct AxisTarget {
    std::size_t offset;  // of the component in a sample, in bytes
    bool negate;
};
constexpr AxisTarget kAxisTargets[3] = {
    {offsetof(Sample3f, x), true}, {offsetof(Sample3f, z), true}, {offsetof(Sample3f, y), false}};

// Millimetres, the unit of take texts, in a centimetre.
constexpr double kMillimetresPerCentimetre = 10.0;

// Where a column's value goes: the sample of marker `marker` in its frame, component by the axis.
struct ColumnTarget {
    std::uint32_t marker;
    AxisTarget axis;
};

// The same, as the record scan stores it: its marker, the bytes of the component within the
// frame's samples, and the sign bit that negates it where the axis says (negation is the flip of
// that bit).
struct StoredTarget {
    std::uint32_t marker;
    std::uint32_t offset;
    std::uint32_t signBit;
};

// A column's targets in the plan: targets[first] up to targets[first + count].
struct PlannedColumn {
    std::uint32_t first;
    std::uint32_t count;
};

// The marker name and axis letter a header token such as "20070727:ankle_left:X" gives, or
// nothing for a token of another shape.
std::optional<std::pair<std::string_view, std::string_view>> NameAndAxis(std::string_view token) {
    const std::size_t last = token.rfind(':');
    if (last == std::string_view::npos || last == 0) {
        return std::nullopt;
    }
    const std::size_t before = token.rfind(':', last - 1);
    if (before == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{token.substr(before + 1, last - before - 1), token.substr(last + 1)};
}

// What the header says about the records: where each role's three columns start (for the roles
// before the first missing one), which further markers it lists (when they are asked for), and
// which sample components each column fills. Only the columns a marker reads are converted; the
// others are only stepped over. The targets lie in one array in column order, so a record's scan
// reads the plan front to back as it reads the record.
struct ColumnPlan {
    std::size_t headerCount = 0;
    int found = 0;                       // roles found, in MarkerId order
    std::vector<std::string> names;      // the roles found, then the other markers
    std::vector<StoredTarget> targets;   // by column, then in the order they were planned
    std::vector<PlannedColumn> columns;  // one per header token

    ColumnPlan(const std::vector<std::string_view>& header, TakeTextMarkers markers)
        : headerCount(header.size()) {
        while (found < kMarkerCount) {
            const std::size_t c = FindMarkerColumn(header, static_cast<MarkerId>(found));
            if (c == std::string_view::npos) {
                break;
            }
            AddMarker(std::string(MarkerName(static_cast<MarkerId>(found))), c);
            ++found;
        }
        if (markers != TakeTextMarkers::roles) {
            AddOtherMarkers(header);
        }
        Index();
    }

    bool IsRole(std::size_t marker) const { return marker < static_cast<std::size_t>(found); }

    // The markers of a frame.
    std::size_t Width() const { return names.size(); }
    // Only markers beyond the roles can be missing (a role that cannot be read refuses the take),
    // so the flags are kept when there are any.
    bool TracksValidity() const { return names.size() > static_cast<std::size_t>(found); }

private:
    void AddMarker(std::string name, std::size_t firstColumn) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            m_byColumn.push_back({firstColumn + axis,
                                  {static_cast<std::uint32_t>(names.size()), kAxisTargets[axis]}});
        }
        names.push_back(std::move(name));
    }

    // Every marker whose X, Y and Z columns stand in that order, once, under its own name.
    void AddOtherMarkers(const std::vector<std::string_view>& header) {
        for (std::size_t c = 0; c + 2 < header.size(); ++c) {
            const auto x = NameAndAxis(header[c]);
            const auto y = NameAndAxis(header[c + 1]);
            const auto z = NameAndAxis(header[c + 2]);
            if (!x || !y || !z || x->second != "X" || y->second != "Y" || z->second != "Z" ||
                y->first != x->first || z->first != x->first || x->first.empty() ||
                std::find(names.begin(), names.end(), x->first) != names.end()) {
                continue;
            }
            AddMarker(std::string(x->first), c);
            c += 2;
        }
    }

    // The targets in column order (a column's own in the order they were added), and where each
    // column's targets start.
    void Index() {
        std::stable_sort(m_byColumn.begin(), m_byColumn.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        columns.assign(headerCount, PlannedColumn{0, 0});
        targets.reserve(m_byColumn.size());
        for (const auto& [column, target] : m_byColumn) {
            if (columns[column].count++ == 0) {
                columns[column].first = static_cast<std::uint32_t>(targets.size());
            }
            targets.push_back(
                {target.marker,
                 static_cast<std::uint32_t>(target.marker * sizeof(Sample3f) + target.axis.offset),
                 target.axis.negate ? 0x80000000u : 0u});
        }
        m_byColumn = {};
    }

    std::vector<std::pair<std::size_t, ColumnTarget>> m_byColumn;
};

// The scan of the frame records from `begin` up to `end` of the text: the position at the start
// of a token (or at the end), stepping over a token and the delimiters after it, or reading it as
// a value. Tokens are taken a word at a time where eight bytes are left (see take_token_scan.h)
// and byte by byte otherwise; both end a token at the same byte. The word before a token may be
// read from the text before `begin`; nothing at or after `end` is.
class RecordScanner {
public:
    RecordScanner(std::string_view text, std::size_t begin, std::size_t end)
        : m_begin(text.data()), m_pos(text.data() + begin), m_end(text.data() + end) {
        SkipDelimiters();
    }

    bool AtEnd() const { return m_pos == m_end; }

    // Not at the end: whether the token is a record separator, one whose first two characters
    // are a backslash and 'n'.
    bool AtRecordSeparator() const {
        return m_pos[0] == '\\' && m_end - m_pos >= 2 && m_pos[1] == 'n';
    }

    void SkipToken() {
        while (static_cast<std::size_t>(m_end - m_pos) >= kWordBytes) {
            const std::uint64_t controls = ControlBytes(LoadWord(m_pos));
            if (controls == 0) {
                m_pos += kWordBytes;
                continue;
            }
            m_pos += std::countr_zero(controls) / 8;
            if (IsDelimiter(*m_pos)) {
                ++m_pos;
                SkipDelimiters();
                return;
            }
            break;  // a control character inside the token, such as a carriage return
        }
        while (m_pos != m_end && !IsDelimiter(*m_pos)) {
            ++m_pos;
        }
        SkipDelimiters();
    }

    // The token's value, rounded to single precision, and whether it is finite.
    bool ReadValue(float& value) {
        // A token of at most eight bytes with eight bytes before its end and one after it.
        if (m_end - m_pos > static_cast<std::ptrdiff_t>(kWordBytes) &&
            m_pos - m_begin >= static_cast<std::ptrdiff_t>(kWordBytes)) {
            const auto length =
                static_cast<unsigned>(std::countr_zero(ControlBytes(LoadWord(m_pos)))) / 8;
            double plain;
            if (IsDelimiter(m_pos[length]) &&
                ShortPlainDecimal(static_cast<unsigned char>(m_pos[0]),
                                  LoadWord(m_pos + length - kWordBytes), length, plain)) {
                // At most eight digits: far inside the float range.
                value = static_cast<float>(plain);
                m_pos += length + 1;
                SkipDelimiters();
                return true;
            }
        }
        const char* start = m_pos;
        while (m_pos != m_end && !IsDelimiter(*m_pos)) {
            ++m_pos;
        }
        value = RoundToFloat(ParseDecimal(std::string_view(start, m_pos - start)));
        SkipDelimiters();
        return std::isfinite(value);
    }

private:
    void SkipDelimiters() {
        while (m_pos != m_end && IsDelimiter(*m_pos)) {
            ++m_pos;
        }
    }

    const char* m_begin;
    const char* m_pos;
    const char* m_end;
};

// Frame records read straight into the markers' samples in marker space.
struct Records {
    SampleVector samples;    // frame-major: one sample per marker
    SampleFlagVector valid;  // the same, where TracksValidity
    std::size_t count = 0;
    std::size_t shortRecord = std::string_view::npos;     // the record with too few values
    std::size_t firstNotFinite = std::string_view::npos;  // the first record a role cannot use

    bool Short() const { return shortRecord != std::string_view::npos; }
};

// The reading tells its caller of the bytes it has passed over this many at a time.
constexpr std::size_t kProgressBytes = std::size_t{4} << 20;

// The share of the reading's time the first pass takes: it only searches for two bytes.
constexpr double kMeasureShare = 0.2;

// The text as far as it goes, and how many records it can hold at most.
struct TextExtent {
    std::string_view text;
    std::size_t mostRecords = 0;
    bool stopped = false;  // the caller stopped the reading
};

// How far the reading is when a pass (the first, or the second) has passed over `passed` bytes.
double ReadingFraction(bool firstPass, std::size_t passed, std::size_t size) {
    const double pass = size == 0 ? 1.0 : static_cast<double>(passed) / static_cast<double>(size);
    return firstPass ? kMeasureShare * pass : kMeasureShare + (1.0 - kMeasureShare) * pass;
}

// One pass over the text, a block at a time: it ends at its first NUL byte, and every record ends
// with the backslash of its separator token, so the backslashes before that bound the number of
// records, and counting them first sizes the samples once. Both bytes are rare (a backslash in a
// thousand bytes of a take), so the library's search for a byte finds them fastest.
TextExtent MeasureText(std::string_view text, const TextProgress& progress) {
    TextExtent extent{text, 0};
    for (std::size_t begin = 0; begin < text.size(); begin += kProgressBytes) {
        const std::string_view block = text.substr(begin, kProgressBytes);
        const std::size_t nul = block.find('\0');
        const std::string_view used = block.substr(0, nul);
        for (std::size_t at = used.find('\\'); at != std::string_view::npos;
             at = used.find('\\', at + 1)) {
            ++extent.mostRecords;
        }
        const std::size_t end = begin + block.size();
        if (progress && !progress(begin, end, ReadingFraction(true, end, text.size()))) {
            extent.stopped = true;
            break;
        }
        if (nul != std::string_view::npos) {
            extent.text = text.substr(0, begin + nul);
            break;
        }
    }
    return extent;
}

// The samples are made valid this many frames at a time, within the memory reserved for them.
constexpr std::size_t kGrowthFrames = 256;

// Makes room for frame `frame` of `perFrame` elements in v, which has room reserved for the
// likely frames: growing a block at a time inside that reservation, so no element is moved.
template <typename T, typename Allocator>
T* FrameElements(std::vector<T, Allocator>& v, std::size_t frame, std::size_t perFrame,
                 const T& initial) {
    const std::size_t needed = (frame + 1) * perFrame;
    if (v.size() < needed) {
        v.resize(std::max(needed, std::min(v.size() + kGrowthFrames * perFrame, v.capacity())),
                 initial);
    }
    return v.data() + frame * perFrame;
}

// Stores value into its target's component of frame, negated where the target's axis says.
void Store(float value, const StoredTarget& target, Sample3f* frame) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) ^ target.signBit;
    std::memcpy(reinterpret_cast<std::byte*>(frame) + target.offset, &bits, sizeof bits);
}

// Reads the records the scan passes over, after those records holds, until the first record
// with fewer values than header tokens, which is noted. Each value is rounded to single precision
// when it is read and negated where its axis says; reading a point divides it by 10 into
// centimetres. A value that is not finite stops a role (the record is noted) and only makes
// another marker's sample missing.
void ReadRecords(RecordScanner& scan, const ColumnPlan& plan, Records& records) {
    const std::size_t width = plan.Width();
    const bool othersToo = plan.TracksValidity();
    const std::size_t headerCount = plan.headerCount;
    const PlannedColumn* columns = plan.columns.data();
    const StoredTarget* targets = plan.targets.data();
    while (!scan.AtEnd()) {
        Sample3f* const frame = FrameElements(records.samples, records.count, width, Sample3f{});
        std::uint8_t* valid =
            othersToo ? FrameElements(records.valid, records.count, width, std::uint8_t{1})
                      : nullptr;
        // The first token of a record is always a value, whatever it looks like.
        std::size_t column = 0;
        for (; column < headerCount; ++column) {
            if (column > 0 && (scan.AtEnd() || scan.AtRecordSeparator())) {
                records.shortRecord = records.count;
                return;
            }
            const PlannedColumn planned = columns[column];
            if (planned.count == 0) {
                scan.SkipToken();
                continue;
            }
            float value;
            const bool finite = scan.ReadValue(value);
            // Nearly every column fills one component with a finite value.
            const StoredTarget* target = targets + planned.first;
            Store(value, *target, frame);
            if (planned.count > 1 || !finite) {
                for (; target != targets + planned.first + planned.count; ++target) {
                    Store(value, *target, frame);
                    if (finite) {
                        continue;
                    }
                    if (!plan.IsRole(target->marker)) {
                        valid[target->marker] = 0;
                    } else if (records.firstNotFinite == std::string_view::npos) {
                        records.firstNotFinite = records.count;
                    }
                }
            }
        }
        if (headerCount == 0) {
            scan.SkipToken();
        }
        // Values beyond the header's columns are stepped over, up to the separator.
        while (!scan.AtEnd() && !scan.AtRecordSeparator()) {
            scan.SkipToken();
        }
        ++records.count;
        if (!scan.AtEnd()) {
            scan.SkipToken();
        }
    }
}

// Appends the records of `later`, read from the text right after those of `records`, as if one
// reading had read both; the frames past `records`' count are dropped first.
void AppendRecords(Records& records, const Records& later, const ColumnPlan& plan) {
    if (later.firstNotFinite != std::string_view::npos &&
        records.firstNotFinite == std::string_view::npos) {
        records.firstNotFinite = records.count + later.firstNotFinite;
    }
    if (later.Short()) {
        records.shortRecord = records.count + later.shortRecord;
    }
    const std::size_t frames = later.Short() ? later.shortRecord : later.count;
    const auto append = [&](auto& into, const auto& from, std::size_t width) {
        into.resize(records.count * width, typename std::decay_t<decltype(into)>::value_type{});
        into.insert(into.end(), from.begin(), from.begin() + frames * width);
    };
    append(records.samples, later.samples, plan.Width());
    if (plan.TracksValidity()) {
        append(records.valid, later.valid, plan.Width());
    }
    records.count += frames;
}

// Texts are cut into parts of at least this many bytes for the threads: a smaller part is read
// sooner than a thread is started.
constexpr std::size_t kSmallestPartBytes = std::size_t{512} << 10;

// The threads worth starting for `bytes` of records: as many as asked (0: one per core), no more
// than there are parts of the smallest size.
unsigned ReadingThreads(unsigned asked, std::size_t bytes) {
    const unsigned cores = asked == 0 ? UsableCores() : asked;
    const auto parts = static_cast<unsigned>(
        std::min<std::size_t>(cores, std::max<std::size_t>(1, bytes / kSmallestPartBytes)));
    return std::max(1u, parts);
}

// Reads the records from `begin` to the end of the text: a stretch of the text at a time, which
// is cut at record starts (see take_record_start.h) into one part per thread; the first part is
// read on this thread straight into the records, the others on threads of their own, then
// appended in order. The caller hears of each stretch once it is read. Stops at a short record,
// and when the caller stops the reading (false).
bool ReadAllRecords(std::string_view text, std::size_t begin, const ColumnPlan& plan,
                    std::size_t mostRecords, unsigned threads, const TextProgress& progress,
                    Records& records) {
    records.samples.reserve(plan.Width() * mostRecords);
    records.valid.reserve(plan.TracksValidity() ? plan.Width() * mostRecords : 0);
    // A stretch is about as long as the caller hears of at a time.
    const std::size_t partBytes =
        std::max(kSmallestPartBytes,
                 std::min((text.size() - begin + threads - 1) / threads, kProgressBytes / threads));
    std::vector<Records> parts(threads - 1);
    while (begin < text.size()) {
        std::vector<std::size_t> cuts{begin};
        for (unsigned t = 0; t < threads; ++t) {
            const std::size_t from = std::min(text.size(), cuts.back() + partBytes);
            cuts.push_back(from == text.size() ? from : NextRecordStart(text, from));
        }
        std::atomic<bool> outOfMemory{false};
        const auto readPart = [&](unsigned t) {
            Records& into = t == 0 ? records : parts[t - 1];
            if (t > 0 && cuts[t] == cuts[t + 1]) {
                return;
            }
            try {
                RecordScanner scan(text, cuts[t], cuts[t + 1]);
                ReadRecords(scan, plan, into);
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            }
        };
        // Each part's room is reserved before any thread starts, so that a refusal of memory
        // here ends no running thread.
        for (unsigned t = 1; t < threads; ++t) {
            parts[t - 1] = Records{};
            if (cuts[t] != cuts[t + 1]) {
                const std::size_t frames = kGrowthFrames + mostRecords * partBytes / text.size();
                parts[t - 1].samples.reserve(plan.Width() * frames);
            }
        }
        RunSideBySide(threads, readPart);
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        for (const Records& part : parts) {
            if (records.Short()) {
                return true;
            }
            AppendRecords(records, part, plan);
        }
        if (records.Short()) {
            return true;
        }
        const std::size_t end = cuts.back();
        if (progress && !progress(begin, end, ReadingFraction(false, end, text.size()))) {
            return false;
        }
        begin = end;
    }
    return true;
}

TakeLoadResult Failure(TakeLoadStatus status) {
    TakeLoadResult result;
    result.status = status;
    return result;
}

// The markers the plan found, as marker data: the roles, then the others.
void PlannedData(const ColumnPlan& plan, Records&& records, TakeTextReading& reading) {
    reading.data = MarkerData::FromRecordedSamples(
        plan.names, records.count, kTakeTextFrameRate, kMillimetresPerCentimetre,
        std::move(records.samples), std::move(records.valid));
}

TakeTextReading Read(std::string_view text, TakeTextMarkers markers, const TextProgress& progress,
                     unsigned threads) {
    const TextExtent extent = MeasureText(text, progress);
    if (extent.stopped) {
        TakeTextReading reading;
        reading.result = Failure(TakeLoadStatus::cancelled);
        return reading;
    }
    text = extent.text;
    Tokenizer tokens(text);

    std::vector<std::string_view> header;
    std::string_view token;
    while (tokens.Next(token) && !IsRecordSeparator(token)) {
        header.push_back(token);
    }
    const ColumnPlan plan(header, markers);
    Records records;
    const auto recordsBegin = static_cast<std::size_t>(tokens.Position() - text.data());
    const bool read =
        ReadAllRecords(text, recordsBegin, plan, extent.mostRecords,
                       ReadingThreads(threads, text.size() - recordsBegin), progress, records);
    TakeTextReading reading;
    if (!read) {
        reading.result = Failure(TakeLoadStatus::cancelled);
        return reading;
    }
    if (records.Short()) {
        reading.result = Failure(TakeLoadStatus::shortRecord);
        reading.result.row = records.shortRecord;
        return reading;
    }
    if (records.count == 0) {
        reading.result = Failure(TakeLoadStatus::noRecords);
        return reading;
    }
    if (records.count < kMinimumFrames) {
        reading.result = Failure(TakeLoadStatus::tooFewFrames);
        reading.result.frames = records.count;
        return reading;
    }
    // A marker at nan or infinity has no place in the room: no pose could be solved from it.
    if (records.firstNotFinite != std::string_view::npos) {
        reading.result = Failure(TakeLoadStatus::notFinite);
        reading.result.row = records.firstNotFinite;
        return reading;
    }
    PlannedData(plan, std::move(records), reading);
    if (plan.found < kMarkerCount) {
        reading.result = Failure(TakeLoadStatus::missingMarker);
        reading.result.marker = static_cast<MarkerId>(plan.found);
    }
    return reading;
}

}  // namespace

Message TakeLoadFailureMessage(const TakeLoadResult& result) {
    switch (result.status) {
        case TakeLoadStatus::ok:
            return {};
        case TakeLoadStatus::notFound:
            return MakeMessage(MessageId::takeNotFound);
        case TakeLoadStatus::shortRecord:
            return MakeMessage(MessageId::takeShortRecord, static_cast<int>(result.row));
        case TakeLoadStatus::noRecords:
            return MakeMessage(MessageId::takeNoRecords);
        case TakeLoadStatus::tooFewFrames:
            return MakeMessage(MessageId::takeTooFewFrames, result.frames, kMinimumFrames);
        case TakeLoadStatus::missingMarker:
            return MakeMessage(MessageId::takeMissingMarker, MarkerName(result.marker));
        case TakeLoadStatus::outOfMemory:
            return MakeMessage(MessageId::takeTooLarge);
        case TakeLoadStatus::cancelled:
            return CancelledLoad().GetMessage();
        case TakeLoadStatus::notFinite:
            return MakeMessage(MessageId::takeNotFinite, static_cast<int>(result.row));
    }
    return {};
}

std::string DescribeTakeLoadFailure(const TakeLoadResult& result) {
    return FormatMessage(TakeLoadFailureMessage(result));
}

TakeTextReading ReadTakeText(std::string_view text, TakeTextMarkers markers,
                             const TextProgress& progress, unsigned threads) {
    TakeTextReading reading;
    // A text far larger than memory fails while it is being read.
    try {
        reading = Read(text, markers, progress, threads);
    } catch (const std::bad_alloc&) {
        reading = TakeTextReading{};
        reading.result = Failure(TakeLoadStatus::outOfMemory);
    }
    if (!reading.result) {
        reading.result.failure = Status::Failure(TakeLoadFailureMessage(reading.result));
    }
    return reading;
}

Capture TakeTextCapture(MarkerData points) {
    Capture capture;
    capture.info.format = "take text";
    capture.info.units = "mm";
    capture.info.upAxis = 'z';
    capture.subjects = FindSubjects(points.Names());
    capture.kinovoNames = true;
    capture.points = std::move(points);
    // The default transform is the take's own: room millimetres, Z up.
    return capture;
}

}  // namespace kinovo
