#include "core/io/fixed_decimals.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kinovo {

void AppendFixedDecimals(std::string& text, double value, int decimals) {
    // Room for the largest double written out in full: 309 digits, a sign, a point and the
    // decimals, of which there are at most kMostDecimals.
    char number[320 + kMostDecimals];
    const std::to_chars_result written =
        std::to_chars(number, number + sizeof number, value + 0.0, std::chars_format::fixed,
                      std::clamp(decimals, 0, kMostDecimals));
    std::string_view digits(number, written.ptr - number);
    // A negative value too small for the decimals shows as zero; its sign would only confuse.
    if (digits.front() == '-' && digits.find_first_not_of("-0.") == std::string_view::npos) {
        digits.remove_prefix(1);
    }
    text += digits;
}

}  // namespace kinovo
