#include "core/io/take_record_start.h"

#include "core/io/take_token_scan.h"

namespace kinovo {

namespace {

// Whether the token before the one at `at` is a separator. Reads back over the delimiters and
// then over that token to its first byte; the back reads of successive calls cover different
// tokens, so a search over a whole text reads each byte a bounded number of times.
bool FollowsSeparator(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end > 0 && IsDelimiter(text[end - 1])) {
        --end;
    }
    std::size_t start = end;
    while (start > 0 && !IsDelimiter(text[start - 1])) {
        --start;
    }
    return start < end && IsRecordSeparator(text.substr(start, end - start));
}

}  // namespace

std::size_t NextRecordStart(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find('\\', from); at != std::string_view::npos;
         at = text.find('\\', at + 1)) {
        const bool startsToken = at == 0 || IsDelimiter(text[at - 1]);
        if (!startsToken || at + 1 >= text.size() || text[at + 1] != 'n' ||
            FollowsSeparator(text, at)) {
            continue;
        }
        std::size_t next = at + 2;
        while (next < text.size() && !IsDelimiter(text[next])) {
            ++next;
        }
        while (next < text.size() && IsDelimiter(text[next])) {
            ++next;
        }
        return next;
    }
    return text.size();
}

}  // namespace kinovo
