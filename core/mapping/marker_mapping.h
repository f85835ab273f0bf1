// A marker-set mapping: where each Kinovo marker comes from in a capture file whose markers are
// named otherwise. Each entry gives one Kinovo marker name (the target) as an affine combination
// of the file's labels, so a marker set differs from another by a text, not by code.
//
// The text has one entry a line, `target = expression`; `#` starts a comment and blank lines are
// ignored. A target is one of Kinovo's marker names (kinovo_marker_names.h), given at most once.
// An expression is built from
//   - labels: LASI, Derrick:LASI, or any text in double quotes ("*12", "L.ASI", "Left knee"),
//     a quote inside written twice ("the ""big"" toe"),
//   - numbers: 2, 0.5, 1e-3,
//   - mid(A, B, ...): the mean of its arguments,
//   - + - * / and parentheses, nested as deep as 32 levels,
// and must come to a weighted sum of labels whose weights add up to 1 (within 1e-9): a point
// that does not depend on where the room's origin is. So `2*LFEO - LKNE` (a marker reflected
// through a joint centre) and `0.5*LASI + 0.5*RASI` are entries, `LASI + RASI` and `LASI + 5`
// are not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace kinovo {

// One label of an entry with its weight.
struct MappingTerm {
    std::string label;
    double weight = 0.0;
};

struct MappingEntry {
    std::string target;              // a Kinovo marker name
    std::vector<MappingTerm> terms;  // each label once, weights adding up to 1, none zero
    std::size_t line = 0;            // 1-based line of the entry in its text, for messages
};

struct MarkerMapping {
    std::string name;  // what the user chooses it by ("plug-in-gait") or the file it came from
    std::vector<MappingEntry> entries;  // in the order of the text

    // The entry of target, or null.
    const MappingEntry* Find(std::string_view target) const;
};

// Weights of an entry must add up to 1 within this.
inline constexpr double kMappingWeightTolerance = 1e-9;

// Reads a mapping text. A failure's message names the mapping and the line ("plug-in-gait, line
// 12: ...") and says what is wrong: an unknown target, a target given twice, weights that do not
// add up to 1, or text that is not an expression. A text without any entry is refused too.
Result<MarkerMapping> ParseMarkerMapping(std::string_view text, std::string name);

// Reads a mapping from a text file of the user's; the mapping is named by the file's name without
// its folder and extension. Files larger than kMaxMappingFileBytes are refused unread.
inline constexpr std::size_t kMaxMappingFileBytes = 1 << 20;
Result<MarkerMapping> LoadMarkerMappingFile(const std::string& path);

}  // namespace kinovo
