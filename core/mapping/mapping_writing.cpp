#include "core/mapping/mapping_writing.h"

#include <charconv>
#include <cmath>

namespace kinovo {

namespace {

// The one label a mapping expression of one term reads from text, or nothing. The parser itself
// decides, so that the writer can never disagree with it.
std::optional<std::string> OneLabel(std::string_view text) {
    const Result<MarkerMapping> read = ParseMarkerMapping("root = " + std::string(text), "");
    if (!read || read.Value().entries.size() != 1) {
        return std::nullopt;
    }
    const std::vector<MappingTerm>& terms = read.Value().entries.front().terms;
    if (terms.size() != 1 || terms.front().weight != 1.0) {
        return std::nullopt;
    }
    return terms.front().label;
}

// The weight in the fewest digits that read back to the same double.
std::string ShortestNumber(double value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace

std::optional<std::string> FormatMappingLabel(std::string_view label) {
    // A line break would end the entry; a carriage return inside quotes is read as written.
    if (label.empty() || label.find('\n') != std::string_view::npos) {
        return std::nullopt;
    }
    if (const std::optional<std::string> bare = OneLabel(label); bare && *bare == label) {
        return std::string(label);
    }
    std::string quoted = "\"";
    for (const char c : label) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::optional<std::string> ReadMappingLabel(std::string_view text) {
    if (text.find('\n') != std::string_view::npos) {
        return std::nullopt;  // a further line would be read as an entry of its own
    }
    return OneLabel(text);
}

Result<std::string> FormatMarkerMapping(const MarkerMapping& mapping) {
    std::string text;
    for (const MappingEntry& entry : mapping.entries) {
        text += entry.target + " =";
        for (std::size_t t = 0; t < entry.terms.size(); ++t) {
            const MappingTerm& term = entry.terms[t];
            const std::optional<std::string> label = FormatMappingLabel(term.label);
            if (!label) {
                return Status::Failure(MessageId::mappingLabelUnwritable, term.label);
            }
            if (!std::isfinite(term.weight)) {
                return Status::Failure(MessageId::mappingWeightTooLarge);
            }
            const bool negative = std::signbit(term.weight);
            text += t == 0 ? (negative ? " -" : " ") : (negative ? " - " : " + ");
            const double magnitude = std::fabs(term.weight);
            if (magnitude != 1.0) {
                text += ShortestNumber(magnitude) + "*";
            }
            text += *label;
        }
        text += '\n';
    }
    return text;
}

}  // namespace kinovo
