// Marker-set mappings written as the text marker_mapping.h describes, so that a mapping made in
// the program (a marker set assigned by hand) is saved as a file the user can read, edit and name
// to kinovo-solve, and that reads back to the same mapping. Labels stand bare where the text reads
// them as one label and are quoted otherwise; weights are written exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/mapping/marker_mapping.h"
#include "core/result.h"

namespace kinovo {

// The label as a mapping text names it: bare (LASI, Derrick:LASI, L.ASI) where it reads as one
// label, else in double quotes with every quote inside written twice ("Left knee", "*12").
// Nothing for a label no text can name: an empty one, or one holding a line break ('\n').
std::optional<std::string> FormatMappingLabel(std::string_view label);

// The label a text of one line gives, bare or quoted as FormatMappingLabel writes it, blanks and a
// comment after it passed over; nothing for text that is no single label.
std::optional<std::string> ReadMappingLabel(std::string_view text);

// Every entry on a line of its own, `target = w1*A + w2*B - w3*C`, the weights in the fewest
// digits that read back to the same number (a weight of one left out); ParseMarkerMapping reads the
// text back to the same entries. Fails when a label cannot be written.
Result<std::string> FormatMarkerMapping(const MarkerMapping& mapping);

}  // namespace kinovo
