#include "render/skin/landmarks.h"

#include <locale.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace kinovo {
namespace {

// atof as in the "C" locale, whatever locale the application has set: the landmark file always
// writes a decimal point. A value beyond the float range becomes an infinity of its sign, as the
// conversion rounds it, without converting a double that no float holds.
float ParseField(const char* field) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const double value = strtod_l(field, nullptr, cLocale);
    constexpr double kOverflowThreshold = 0x1.ffffffp127;  // FLT_MAX plus half its last place
    if (std::fabs(value) >= kOverflowThreshold) {
        const float infinity = std::numeric_limits<float>::infinity();
        return value > 0 ? infinity : -infinity;
    }
    return static_cast<float>(value);
}

// A field as a message quotes it: control bytes shown as '?', and cut after 40 characters.
std::string PrintableField(const std::string& field) {
    std::string shown = field.substr(0, 40);
    for (char& c : shown) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = '?';
        }
    }
    return field.size() > 40 ? shown + "..." : shown;
}

// One line, of which at most kLandmarkLineLimit characters are kept; the rest of a longer line is
// consumed and dropped so that the next read starts on the next line. False at the end of the data.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < kLandmarkLineLimit) {
            line.push_back(static_cast<char>(c));
        }
    }
    return any;
}

// The first three fields of a line; false when it has fewer.
bool SplitFields(const char* line, std::array<std::string, 3>& fields) {
    const char* p = line;
    for (std::string& field : fields) {
        p += std::strspn(p, kLandmarkSeparators);
        if (*p == '\0') {
            return false;
        }
        const std::size_t length = std::strcspn(p, kLandmarkSeparators);
        field.assign(p, length);
        p += length;
    }
    return true;
}

Status Incomplete() {
    return Status::Failure(MessageId::landmarksIncomplete);
}

}  // namespace

bool ParseLandmarkLine(const char* line, Vector3& point) {
    std::array<std::string, 3> fields;
    if (!SplitFields(line, fields)) {
        return false;
    }
    point = {ParseField(fields[0].c_str()), ParseField(fields[1].c_str()),
             ParseField(fields[2].c_str())};
    return true;
}

Status ReadLandmarks(std::istream& in, Landmarks& landmarks) {
    Landmarks read;
    std::string line;
    std::array<std::string, 3> fields;
    for (std::size_t k = 0; k < kLandmarkCount; ++k) {
        if (!ReadLine(in, line) || !SplitFields(line.c_str(), fields)) {
            return Incomplete();
        }
        float values[3];
        for (std::size_t c = 0; c < 3; ++c) {
            values[c] = ParseField(fields[c].c_str());
            if (!std::isfinite(values[c])) {
                return Status::Failure(MessageId::landmarksNotFinite, k + 1,
                                       PrintableField(fields[c]));
            }
        }
        read[k] = {values[0], values[1], values[2]};
    }
    landmarks = read;
    return Status::Ok();
}

TemplateSpans ComputeTemplateSpans(const Landmarks& L) {
    TemplateSpans s;
    s.upperArm = std::fabs(L[7].x - L[4].x);
    s.forearm = std::fabs(L[8].x - L[7].x);
    s.hand = std::fabs(L[9].x - L[8].x);
    s.thigh = std::fabs(L[13].y - L[10].y);
    s.shin = std::fabs(L[14].y - L[13].y);
    return s;
}

}  // namespace kinovo
