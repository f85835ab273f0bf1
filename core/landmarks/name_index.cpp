#include "core/landmarks/name_index.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/landmarks/label_words.h"
#include "core/landmarks/landmark_names.h"

namespace kinovo::landmarks {

namespace {

struct SideSpelling {
    std::string_view text;
    Side side;
    bool french;
};

// How a side may be written. G and D only count for conventions whose sides are French.
constexpr std::array<SideSpelling, 8> kSideSpellings = {{
    {"l", Side::left, false},
    {"left", Side::left, false},
    {"r", Side::right, false},
    {"right", Side::right, false},
    {"g", Side::left, true},
    {"gauche", Side::left, true},
    {"d", Side::right, true},
    {"droite", Side::right, true},
}};

constexpr std::string_view kSideMark = "{s}";
constexpr std::string_view kNumberMark = "{n}";
constexpr int kLargestNumber = 9;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Replaced(std::string_view pattern, std::string_view mark, std::string_view by) {
    std::string text(pattern);
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

struct NameRow {
    std::size_t convention;
    std::size_t landmark;
    std::string_view pattern;
};

struct Index {
    std::unordered_map<std::string, std::vector<NameMatch>> byKey;
    std::vector<NameRow> rows;  // in the texts' order, for naming a landmark in a convention
    std::vector<std::string> problems;

    void Add(const std::string& key, const NameMatch& match) {
        std::vector<NameMatch>& matches = byKey[key];
        for (const NameMatch& other : matches) {
            if (other == match) {
                return;
            }
            if (other.convention == match.convention) {
                problems.push_back(std::string(Conventions()[match.convention].id) + ": '" + key +
                                   "' names two landmarks");
                return;
            }
        }
        matches.push_back(match);
    }

    void AddPattern(std::size_t convention, std::size_t landmark, std::string_view pattern) {
        const Landmark& mark = Landmarks()[landmark];
        const bool hasSide = pattern.find(kSideMark) != std::string_view::npos;
        const std::string where =
            std::string(Conventions()[convention].id) + ", " + std::string(pattern);
        if (hasSide != mark.sided) {
            problems.push_back(where + (mark.sided ? ": a sided landmark's name needs {s}"
                                                   : ": a midline landmark's name has {s}"));
            return;
        }
        rows.push_back({convention, landmark, pattern});
        const bool numbered = pattern.find(kNumberMark) != std::string_view::npos;
        const int firstNumber = numbered ? 1 : 0;
        const int lastNumber = numbered ? kLargestNumber : 0;
        for (int number = firstNumber; number <= lastNumber; ++number) {
            const std::string withNumber =
                numbered ? Replaced(pattern, kNumberMark, std::to_string(number))
                         : std::string(pattern);
            if (!mark.sided) {
                Add(NormalisedKey(withNumber), {landmark, Side::none, number, convention});
                continue;
            }
            for (const SideSpelling& spelling : kSideSpellings) {
                if (spelling.french != Conventions()[convention].frenchSides) {
                    continue;
                }
                Add(NormalisedKey(Replaced(withNumber, kSideMark, spelling.text)),
                    {landmark, spelling.side, number, convention});
            }
        }
    }

    void AddConvention(std::size_t convention) {
        std::string_view text = Conventions()[convention].names;
        while (!text.empty()) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            const std::string_view line = Trimmed(text.substr(0, end));
            text.remove_prefix(std::min(end + 1, text.size()));
            if (line.empty() || line.front() == '#') {
                continue;
            }
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) {
                problems.push_back(std::string(Conventions()[convention].id) + ": '" +
                                   std::string(line) + "' has no '='");
                continue;
            }
            const std::string_view id = Trimmed(line.substr(0, equals));
            const std::optional<std::size_t> landmark = FindLandmark(id);
            if (!landmark) {
                problems.push_back(std::string(Conventions()[convention].id) +
                                   ": unknown landmark '" + std::string(id) + "'");
                continue;
            }
            std::string_view names = line.substr(equals + 1);
            while (!names.empty()) {
                const std::size_t comma = std::min(names.find(','), names.size());
                const std::string_view pattern = Trimmed(names.substr(0, comma));
                names.remove_prefix(std::min(comma + 1, names.size()));
                if (!pattern.empty()) {
                    AddPattern(convention, *landmark, pattern);
                }
            }
        }
    }
};

const Index& TheIndex() {
    static const Index index = [] {
        Index built;
        for (std::size_t c = 0; c < Conventions().size(); ++c) {
            built.AddConvention(c);
        }
        return built;
    }();
    return index;
}

std::vector<NameMatch> Lookup(std::string_view key) {
    const auto found = TheIndex().byKey.find(std::string(key));
    return found == TheIndex().byKey.end() ? std::vector<NameMatch>{} : found->second;
}

// The readings of a name whole, or with its last word, a side, read as if it were written first.
std::vector<NameMatch> MatchWhole(std::string_view name) {
    std::vector<NameMatch> matches = Lookup(NormalisedKey(name));
    if (!matches.empty()) {
        return matches;
    }
    const std::vector<std::string> words = LabelWords(name);
    if (words.size() < 2) {
        return {};
    }
    const auto spelling =
        std::find_if(kSideSpellings.begin(), kSideSpellings.end(),
                     [&words](const SideSpelling& s) { return s.text == words.back(); });
    if (spelling == kSideSpellings.end()) {
        return {};
    }
    std::string key = words.back();
    for (std::size_t w = 0; w + 1 < words.size(); ++w) {
        key += words[w];
    }
    matches = Lookup(key);
    std::erase_if(matches, [&spelling](const NameMatch& m) {
        return m.side != spelling->side ||
               Conventions()[m.convention].frenchSides != spelling->french;
    });
    return matches;
}

}  // namespace

LabelNameMatches MatchLabelName(std::string_view name) {
    LabelNameMatches result;
    result.matches = MatchWhole(name);
    if (!result.matches.empty()) {
        return result;
    }
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos || underscore == 0) {
        return result;
    }
    result.matches = MatchWhole(name.substr(underscore + 1));
    std::erase_if(result.matches,
                  [](const NameMatch& m) { return !Conventions()[m.convention].assetPrefix; });
    if (!result.matches.empty()) {
        result.asset = name.substr(0, underscore);
    }
    return result;
}

std::string ConventionName(std::size_t convention, std::size_t landmark, Side side) {
    for (const NameRow& row : TheIndex().rows) {
        if (row.convention != convention || row.landmark != landmark) {
            continue;
        }
        const Convention& c = Conventions()[convention];
        std::string name = Replaced(row.pattern, kNumberMark, "1");
        if (side != Side::none) {
            name = Replaced(name, kSideMark, side == Side::left ? c.left : c.right);
        }
        return name;
    }
    return {};
}

std::vector<std::string> NameTableProblems() {
    return TheIndex().problems;
}

}  // namespace kinovo::landmarks
