// Where a take text can be cut so that the records on either side of the cut can be read apart,
// each part by a thread of its own, and still be read exactly as one front-to-back reading does.
//
// A reading ends a record at the separator token after its values, and the next token starts the
// next record whatever it looks like. Which separator ends which record therefore depends on the
// records before it, except for one kind: a separator whose previous token is not a separator. A
// front-to-back reading meets such a token either after a record's last column (the record ends
// there) or inside a record (the record is short and the reading stops there); it can never be a
// record's first token, since a record's first token follows a separator. So after it a record
// starts, or the reading has stopped before it anyway.
#pragma once

#include <cstddef>
#include <string_view>

namespace kinovo {

// The offset of the first token after the first such separator that starts at or after `from`
// (the delimiters after the separator passed over), or text.size() when there is none. `from`
// must lie at or after the first record's first token.
std::size_t NextRecordStart(std::string_view text, std::size_t from);

}  // namespace kinovo
