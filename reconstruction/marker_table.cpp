#include "marker_table.h"

#include <locale.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include <gsl/gsl_errno.h>

#include "report.h"
#include "take_texts.h"

namespace kinovo {

const std::array<std::string_view, kMarkerCount> kMarkerKeys = {
    ":root:",          ":chest:",          ":neck:",           ":head:",
    ":collar_left:",   ":shoulder_left:",  ":elbow_left:",     ":wrist_left:",
    ":hand_left:",     ":collar_right:",   ":shoulder_right:", ":elbow_right:",
    ":wrist_right:",   ":hand_right:",     ":hip_left:",       ":knee_left:",
    ":ankle_left:",    ":foot_left:",      ":hip_right:",      ":knee_right:",
    ":ankle_right:",   ":foot_right:",     ":head_left:",      ":head_right:",
    ":elbow_left_in:", ":elbow_right_in:", ":knee_left_in:",   ":knee_right_in:",
    ":wrist_left_in:", ":wrist_right_in:", ":ankle_left_in:",  ":ankle_right_in:",
};

std::string_view MarkerName(MarkerId marker) {
    const std::string_view key = kMarkerKeys[static_cast<int>(marker)];
    return key.substr(1, key.size() - 2);
}

CMatrix::~CMatrix() {
    Reset(nullptr);
}

void CMatrix::Reset(gsl_matrix* m) {
    if (data != nullptr) {
        gsl_matrix_free(data);
    }
    data = m;
}

Vector3 MarkerPoint(const CMatrix& table, MarkerId marker, std::size_t frame) {
    if (frame >= table.FrameCount()) {
        return {};
    }
    const double* row = gsl_matrix_const_ptr(table.data, frame, 0);
    const std::size_t c = 3 * static_cast<std::size_t>(marker);
    // The table's columns are (-X, -Y, Z)/10 of the room; y up means (col 3k, col 3k+2, col 3k+1).
    return {static_cast<float>(row[c]), static_cast<float>(row[c + 2]),
            static_cast<float>(row[c + 1])};
}

namespace {

// The C-locale conversion for the rare tokens the fast path cannot settle (over- and underflow),
// so that the result is atof's even when the program runs under a locale with a decimal comma.
double StrtodInCLocale(std::string_view token) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(token);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

bool IsLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

double ParseDecimal(std::string_view token) {
    const char* first = token.data();
    const char* const last = token.data() + token.size();
    while (first != last && IsLeadingSpace(*first)) {
        ++first;
    }
    const char* const numberStart = first;
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // from_chars takes no sign of its own: after the one sign atof allows, a second is no number.
    if (first == last || *first == '+' || *first == '-') {
        return 0.0;
    }
    auto format = std::chars_format::general;
    const char* digits = first;
    if (last - first >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        format = std::chars_format::hex;
        digits = first + 2;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits, last, value, format);
    if (error == std::errc::result_out_of_range) {
        return StrtodInCLocale(std::string_view(numberStart, last - numberStart));
    }
    if (error != std::errc()) {
        // "0x" with no hexadecimal digit after it still converts its "0".
        return format == std::chars_format::hex ? (negative ? -0.0 : 0.0) : 0.0;
    }
    return negative ? -value : value;
}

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

bool IsDelimiter(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The record separator: a token whose first two characters are a backslash and 'n'.
bool IsRecordSeparator(std::string_view token) {
    return token.size() >= 2 && token[0] == '\\' && token[1] == 'n';
}

// Splits a take text into blank-separated tokens, front to back, without copying.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    bool Next(std::string_view& token) {
        std::size_t i = m_pos;
        const std::size_t n = m_text.size();
        while (i < n && IsDelimiter(m_text[i])) {
            ++i;
        }
        if (i == n) {
            m_pos = n;
            return false;
        }
        std::size_t j = i + 1;
        while (j < n && !IsDelimiter(m_text[j])) {
            ++j;
        }
        token = m_text.substr(i, j - i);
        m_pos = j;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The frame records as one flat array of floats, with where each record starts.
struct Records {
    std::vector<float> values;
    std::vector<std::size_t> starts;

    std::size_t Count() const { return starts.size(); }
    std::size_t Size(std::size_t r) const {
        return (r + 1 < starts.size() ? starts[r + 1] : values.size()) - starts[r];
    }
    const float* Values(std::size_t r) const { return values.data() + starts[r]; }
};

void ReadRecords(Tokenizer& tokens, std::size_t textSize, Records& records) {
    // About eight characters per value in a take; reserving avoids most regrowth.
    records.values.reserve(textSize / 8);
    std::string_view token;
    while (tokens.Next(token)) {
        // The first token of a record is always a value, whatever it looks like.
        records.starts.push_back(records.values.size());
        records.values.push_back(RoundToFloat(ParseDecimal(token)));
        while (tokens.Next(token) && !IsRecordSeparator(token)) {
            records.values.push_back(RoundToFloat(ParseDecimal(token)));
        }
    }
}

// GSL ends the process on an allocation failure unless its handler is switched off.
gsl_matrix* AllocateZeroMatrix(std::size_t rows, std::size_t columns) {
    gsl_error_handler_t* previous = gsl_set_error_handler_off();
    gsl_matrix* m = gsl_matrix_calloc(rows, columns);
    gsl_set_error_handler(previous);
    if (m != nullptr) {
        gsl_matrix_set_all(m, 0.0);
    }
    return m;
}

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

}  // namespace

TakeLoadResult ParseMarkerTable(CMatrix& table, std::string_view text) {
    // Like the C string the take once was, the text ends at its first NUL byte.
    text = text.substr(0, text.find('\0'));
    Tokenizer tokens(text);

    std::vector<std::string_view> header;
    std::string_view token;
    while (tokens.Next(token) && !IsRecordSeparator(token)) {
        header.push_back(token);
    }
    Records records;
    ReadRecords(tokens, text.size(), records);

    TakeLoadResult result;
    for (std::size_t r = 0; r < records.Count(); ++r) {
        if (records.Size(r) < header.size()) {
            result.status = TakeLoadStatus::shortRecord;
            result.row = r;
            return result;
        }
    }
    if (records.Count() == 0) {
        result.status = TakeLoadStatus::noRecords;
        return result;
    }
    if (records.Count() < kMinimumFrames) {
        result.status = TakeLoadStatus::tooFewFrames;
        result.frames = records.Count();
        return result;
    }

    gsl_matrix* m = AllocateZeroMatrix(records.Count(), kMarkerColumns);
    if (m == nullptr) {
        result.status = TakeLoadStatus::outOfMemory;
        return result;
    }
    table.Reset(m);

    // The columns of every marker up to the first one that is missing are filled.
    std::array<std::size_t, kMarkerCount> columns{};
    int found = 0;
    while (found < kMarkerCount) {
        columns[found] = FindMarkerColumn(header, static_cast<MarkerId>(found));
        if (columns[found] == std::string_view::npos) {
            break;
        }
        ++found;
    }
    for (std::size_t f = 0; f < records.Count(); ++f) {
        const float* value = records.Values(f);
        double* row = gsl_matrix_ptr(m, f, 0);
        for (int k = 0; k < found; ++k) {
            const std::size_t c = columns[k];
            // Widen the float, then negate and scale: millimetres of the room to centimetres.
            row[3 * k] = -static_cast<double>(value[c]) / 10.0;
            row[3 * k + 1] = -static_cast<double>(value[c + 1]) / 10.0;
            row[3 * k + 2] = static_cast<double>(value[c + 2]) / 10.0;
        }
    }
    if (found < kMarkerCount) {
        result.status = TakeLoadStatus::missingMarker;
        result.marker = static_cast<MarkerId>(found);
    }
    return result;
}

std::string DescribeTakeLoadFailure(const TakeLoadResult& result) {
    char text[256];
    switch (result.status) {
        case TakeLoadStatus::ok:
            return {};
        case TakeLoadStatus::notFound:
            return "The take could not be found or read.";
        case TakeLoadStatus::shortRecord:
            std::snprintf(text, sizeof text, "Data lackness is detected at %d-th row!",
                          static_cast<int>(result.row));
            return text;
        case TakeLoadStatus::noRecords:
            return "The take holds no frame records: it is empty or not a take.";
        case TakeLoadStatus::tooFewFrames:
            std::snprintf(text, sizeof text,
                          "The take holds only %zu frames; at least %zu are needed.", result.frames,
                          kMinimumFrames);
            return text;
        case TakeLoadStatus::missingMarker:
            std::snprintf(text, sizeof text, "The take has no columns for the marker \"%s\".",
                          std::string(MarkerName(result.marker)).c_str());
            return text;
        case TakeLoadStatus::outOfMemory:
            return "The take is too large to load.";
    }
    return {};
}

bool LoadMarkerTable(CMatrix& table, int takeId) {
    const std::optional<std::string_view> text = FindTakeText(takeId);
    if (!text) {
        char message[64];
        std::snprintf(message, sizeof message, "Take %d is not available.", takeId);
        ReportMessage(message);
        return false;
    }
    const TakeLoadResult result = ParseMarkerTable(table, *text);
    // A built-in take misses no marker; that failure stays silent, every other one is told.
    if (!result.Succeeded() && result.status != TakeLoadStatus::missingMarker) {
        ReportMessage(DescribeTakeLoadFailure(result));
    }
    return result.Succeeded();
}

namespace {

// Reads the whole file into text, the one copy the parser works on.
bool ReadWholeFile(const std::string& path, std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0) {
        return false;
    }
    text.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    return static_cast<bool>(file.read(text.data(), size));
}

}  // namespace

bool LoadMarkerTableFromFile(CMatrix& table, const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        ReportMessage("The file \"" + path + "\" cannot be read.");
        return false;
    }
    const TakeLoadResult result = ParseMarkerTable(table, text);
    if (!result.Succeeded()) {
        ReportMessage(DescribeTakeLoadFailure(result));
    }
    return result.Succeeded();
}

}  // namespace kinovo
