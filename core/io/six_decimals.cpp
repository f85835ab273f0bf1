#include "core/io/six_decimals.h"

#include <charconv>
#include <string_view>

namespace kinovo {

void AppendSixDecimals(std::string& text, double value) {
    // Room for the largest double written out in full: 309 digits, a sign, a point and six more.
    char number[330];
    const std::to_chars_result written =
        std::to_chars(number, number + sizeof number, value + 0.0, std::chars_format::fixed, 6);
    const std::string_view digits(number, written.ptr - number);
    text += digits == "-0.000000" ? std::string_view("0.000000") : digits;
}

}  // namespace kinovo
