// Text fields as capture files write them, for every reader: fixed-width fields padded with blanks
// or NUL bytes, labels that may hold any byte, and length units in any spelling ("mm", "MM",
// " mm ", "millimeters"). A unit is read trimmed and in any case before it is looked up; the scale
// to centimetres comes from CentimetresPerUnit, the one table of units the core knows.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/io/marker_space.h"

namespace kinovo {

// The text without the blanks, tabs and NUL bytes that fixed-width fields are padded with.
inline std::string_view TrimField(std::string_view text) {
    constexpr std::string_view kPadding = " \t\r\n\v\f";
    while (!text.empty() &&
           (kPadding.find(text.front()) != std::string_view::npos || text.front() == '\0')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (kPadding.find(text.back()) != std::string_view::npos || text.back() == '\0')) {
        text.remove_suffix(1);
    }
    return text;
}

// The text with every control character replaced by '?', so a name from a damaged file shows as
// it is in the viewer and in reports instead of moving the cursor or ending a line.
inline std::string PrintableName(std::string_view text) {
    std::string name(text);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = '?';
        }
    }
    return name;
}

// A length unit as a file writes it, read: centimetres per unit, and the unit's short name when
// the writing was a shortened or run-on spelling rather than one of the usual ones (a field cut to
// four characters, "mete"; "milli"; "mm."), for a note.
struct WrittenUnit {
    double toCentimetres = 0.1;
    std::string guessedFrom;  // empty when the unit was written as usual
    std::string_view shortName = "mm";
};

// The unit of a written length unit ("mm", " MM", "Millimeters", "m", ...): the usual spellings in
// any case, or a spelling that begins like one of them (a cut-off "mete" or "milli", or "mm"/"cm"
// followed by something that is no letter); nothing for a unit this program does not know.
inline std::optional<WrittenUnit> ReadWrittenUnit(std::string_view written) {
    const std::string asWritten(TrimField(written));
    std::string unit = asWritten;
    for (char& c : unit) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    struct Spelling {
        std::string_view shortName;
        std::initializer_list<std::string_view> full;
    };
    static constexpr std::string_view kMillimetre[] = {"millimeter", "millimeters", "millimetre",
                                                       "millimetres"};
    static constexpr std::string_view kCentimetre[] = {"centimeter", "centimeters", "centimetre",
                                                       "centimetres"};
    static constexpr std::string_view kMetre[] = {"meter", "meters", "metre", "metres"};
    const std::pair<std::string_view, std::span<const std::string_view>> units[] = {
        {"mm", kMillimetre}, {"cm", kCentimetre}, {"m", kMetre}};
    for (const auto& [shortName, full] : units) {
        const std::optional<double> cm = CentimetresPerUnit(shortName);
        if (unit == shortName || std::find(full.begin(), full.end(), unit) != full.end()) {
            return WrittenUnit{*cm, {}, shortName};
        }
    }
    // A spelling cut short, as fixed-width fields cut it: three letters at least, so that what
    // might be another unit ("mi" for miles) is not taken for one of these.
    if (unit.size() >= 3) {
        for (const auto& [shortName, full] : units) {
            for (const std::string_view spelling : full) {
                if (spelling.starts_with(unit)) {
                    return WrittenUnit{*CentimetresPerUnit(shortName), asWritten, shortName};
                }
            }
        }
    }
    // A short name run on into something that is no letter ("mm.", "cm (calibrated)", "m_").
    for (const std::string_view shortName : {"mm", "cm", "m"}) {
        if (unit.size() > shortName.size() && unit.starts_with(shortName) &&
            !(unit[shortName.size()] >= 'a' && unit[shortName.size()] <= 'z')) {
            return WrittenUnit{*CentimetresPerUnit(shortName), asWritten, shortName};
        }
    }
    return std::nullopt;
}

// The note a guessed unit gets: how the file wrote it and what it is taken for.
inline std::string GuessedUnitNote(const WrittenUnit& unit) {
    return "The unit \"" + PrintableName(unit.guessedFrom) + "\" is taken for " +
           std::string(unit.shortName) + ".";
}

}  // namespace kinovo
