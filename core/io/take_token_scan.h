// The word-at-a-time scan of a take text's tokens: eight bytes are loaded at once, the token's end
// is found among them by arithmetic on the whole word, and a short plain decimal ("-194.78",
// "1500.5", "0.0000") is converted from the word that ends with it, without a loop over its
// characters. A take is nearly all such tokens, so the scan does a handful of operations per token
// instead of a dozen per byte, with no branch that depends on a token's length or characters.
// Whatever the word scan cannot settle (a token of more than eight bytes, a carriage return, an
// exponent, too few bytes around the token) is left to the byte-wise scan and the full conversion.
// Both give the same value: the fast path computes PlainDecimalValue of the token's digits, which
// is what ParseDecimal gives for a plain decimal, and that is atof's value.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/io/decimal.h"

namespace kinovo {

static_assert(std::endian::native == std::endian::little,
              "the word scan reads a text's first byte as the word's lowest");

// Tokens are separated by runs of blanks, tabs and line feeds; a table keeps the test to one load.
inline constexpr std::array<bool, 256> kDelimiters = [] {
    std::array<bool, 256> table{};
    table[' '] = table['\t'] = table['\n'] = true;
    return table;
}();

inline bool IsDelimiter(char c) {
    return kDelimiters[static_cast<unsigned char>(c)];
}

// The record separator: a token whose first two characters are a backslash and 'n'.
inline bool IsRecordSeparator(std::string_view token) {
    return token.size() >= 2 && token[0] == '\\' && token[1] == 'n';
}

inline constexpr std::uint64_t kWordOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kWordHighBits = 0x8080808080808080u;
inline constexpr std::size_t kWordBytes = 8;

// The eight bytes at p, the first the lowest; all eight must be readable.
inline std::uint64_t LoadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of every byte below 0x21 (the blank, tab, line feed and every other control
// character). Exact for the lowest such byte, which is all the scan asks: a borrow can only flag
// bytes above one that is truly flagged.
inline std::uint64_t ControlBytes(std::uint64_t word) {
    return (word - kWordOnes * 0x21) & ~word & kWordHighBits;
}

// The high bit of every byte that is not an ASCII digit, exactly (no carry crosses a byte).
inline std::uint64_t NonDigitBytes(std::uint64_t word) {
    const std::uint64_t x = word ^ (kWordOnes * '0');
    return (((x & ~kWordHighBits) + kWordOnes * (0x80 - 10)) | x) & kWordHighBits;
}

// The high bit of every byte equal to c, exactly.
inline std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char c) {
    const std::uint64_t x = word ^ (kWordOnes * c);
    return ~(((x & ~kWordHighBits) + ~kWordHighBits) | x) & kWordHighBits;
}

// Words whose top n bytes are all ones, by n from 0 to 8.
inline constexpr std::uint64_t kTopBytes[9] = {
    0,
    0xFF00000000000000u,
    0xFFFF000000000000u,
    0xFFFFFF0000000000u,
    0xFFFFFFFF00000000u,
    0xFFFFFFFFFF000000u,
    0xFFFFFFFFFFFF0000u,
    0xFFFFFFFFFFFFFF00u,
    0xFFFFFFFFFFFFFFFFu,
};

// The value of eight ASCII digits, the first the most significant.
inline std::uint64_t EightDigitsValue(std::uint64_t word) {
    constexpr std::uint64_t kMask = 0x000000FF000000FFu;
    constexpr std::uint64_t kMul1 = 100 + (1000000ull << 32);
    constexpr std::uint64_t kMul2 = 1 + (10000ull << 32);
    word -= kWordOnes * '0';
    word = word * 10 + (word >> 8);  // pairs of digits
    return (((word & kMask) * kMul1) + (((word >> 16) & kMask) * kMul2)) >> 32;
}

// The value of a token of `length` bytes (one to eight) when it is a plain decimal: an optional
// sign, at least one digit and at most one point; false for anything else. first is the token's
// first byte and tail the eight bytes that end with its last, so the token fills the high bytes of
// tail, its last digit already where the lowest digit of eight goes; what tail holds below the
// token may be anything. Only constant shifts but two: no loop, no branch on the characters.
inline bool ShortPlainDecimal(unsigned char first, std::uint64_t tail, unsigned length,
                              double& value) {
    const bool sign = first == '-' || first == '+';
    const unsigned chars = length - static_cast<unsigned>(sign);
    const std::uint64_t kept = kTopBytes[chars];
    const std::uint64_t points = BytesEqualTo(tail, '.') & kept;
    const std::uint64_t others = NonDigitBytes(tail) & kept & ~points;
    const bool point = points != 0;
    const unsigned digits = chars - static_cast<unsigned>(point);
    if (others != 0 || (points & (points - 1)) != 0 || digits == 0) {
        return false;
    }
    // The point taken out: the digits before it move up one byte, against those after it.
    const std::uint64_t pointByte = (points >> 7) * 0xFF;
    const std::uint64_t below = point ? (points >> 7) - 1 : 0;
    const std::uint64_t joined = (tail & ~(below | pointByte)) | ((tail & below) << 8);
    // Leading zeros in place of whatever stands before the digits.
    const std::uint64_t digitBytes = kTopBytes[digits];
    const std::uint64_t padded = (joined & digitBytes) | (kWordOnes * '0' & ~digitBytes);
    const int fraction = point ? 7 - std::countr_zero(points) / 8 : 0;
    value = PlainDecimalValue(EightDigitsValue(padded), fraction, first == '-');
    return true;
}

}  // namespace kinovo
