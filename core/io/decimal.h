// The conversion of one decimal token of a take text to a double: exactly what atof gives in the
// C locale, whatever the program's locale. Take values have at most five significant digits
// ("-194.78", "1000.5"), so nearly every token takes the fast path: its digits form an integer
// that is exact in a double, and one correctly rounded division by an exact power of ten gives
// the correctly rounded value of the decimal, which is atof's result. Anything else (exponents,
// hexadecimal, inf, nan, trailing characters, more than fifteen digits) takes the full conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kinovo {

// The fast path's arithmetic: a plain decimal of at most kMaxPlainDigits digits is its digits as an
// integer (exact in a double, being below 2^53) over the power of ten of its fraction digits
// (exact up to 10^22), and the one correctly rounded division gives the correctly rounded value,
// which is atof's.
inline constexpr int kMaxPlainDigits = 15;
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline double PlainDecimalValue(std::uint64_t mantissa, int fractionDigits, bool negative) {
    // Through a signed integer, which converts in one instruction: the mantissa is below 2^53.
    const double value = static_cast<double>(static_cast<std::int64_t>(mantissa)) /
                         kExactPowersOfTen[fractionDigits];
    return negative ? -value : value;
}

// The text of a number as std::from_chars reads it, which takes a minus sign but no plus: one
// leading plus is dropped ("+7.5" is 7.5). A second sign after it ("+-1", "++1") makes no number,
// and nothing is given: dropping the plus would have read "+-1" as -1.
inline std::optional<std::string_view> WithoutPlusSign(std::string_view text) {
    if (text.empty() || text.front() != '+') {
        return text;
    }
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        return std::nullopt;
    }
    return text;
}

// Leading white space and a sign are accepted, the longest valid prefix is converted (decimal,
// hexadecimal, inf, nan), overflow gives +-inf, and a token with no number gives 0.
double ParseDecimal(std::string_view token);

}  // namespace kinovo
