// The conventions' names (landmark_names.h) read once into one index from a normalised name to the
// landmarks it names, and the matching of one label's name against it. A name is matched whole,
// never as a part of a longer one ("LASI" is not found in "FLASIX"); a side written last as a word
// of its own ("ASIS_L", "Knee Left") is tried as if written first; and where a convention lets an
// asset's name stand in front ("Skeleton_Hip1"), the name after the first underscore is tried.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/landmarks/landmark_table.h"

namespace kinovo::landmarks {

// One reading of a name: a landmark, its side, its number in a cluster (0 when unnumbered), and
// the convention that names it so.
struct NameMatch {
    std::size_t landmark = 0;
    Side side = Side::none;
    int number = 0;
    std::size_t convention = 0;

    bool operator==(const NameMatch&) const = default;
};

struct LabelNameMatches {
    std::vector<NameMatch> matches;  // every convention's reading; empty when none
    std::string_view asset;          // the asset's name the matches were found after, if any
};

// The readings of a label's name (the label without its subject prefix).
LabelNameMatches MatchLabelName(std::string_view name);

// How the convention writes the landmark on that side, from its first name ("LKNE", "r asis");
// empty when the convention has no name for it.
std::string ConventionName(std::size_t convention, std::size_t landmark, Side side);

// What is wrong in the names' texts (an unknown landmark, a sided landmark without {s}, a midline
// one with it, a line without '=', two readings of one name within a convention), one message
// each; empty for the shipped texts (tested).
std::vector<std::string> NameTableProblems();

}  // namespace kinovo::landmarks
