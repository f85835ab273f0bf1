#include "core/io/general_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kinovo {

namespace {

__extension__ using Wide = unsigned __int128;  // GCC's 128-bit integers, outside ISO C++

constexpr int kDigits = 9;
constexpr std::uint64_t kLowest = 100000000;   // 10^8: the smallest nine-digit number
constexpr std::uint64_t kBeyond = 1000000000;  // 10^9
// Scales by 10^k within 128 bits for the floats' 24-bit significands: k up to 27, and a value of
// at most 2^24 x 2^90 scaled down.
constexpr int kMostScale = 27;

constexpr auto kPowersOfTen = [] {
    std::array<Wide, kMostScale + 1> powers{};
    Wide p = 1;
    for (Wide& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

Wide PowerOfTen(int k) {
    return kPowersOfTen[static_cast<std::size_t>(k)];
}

// n / d rounded to the nearest, ties to the even quotient.
std::uint64_t RoundedQuotient(Wide n, Wide d) {
    Wide q = n / d;
    const Wide r = n - q * d;
    if (2 * r > d || (2 * r == d && (q & 1) != 0)) {
        ++q;
    }
    return static_cast<std::uint64_t>(q);
}

// n / 2^shift rounded the same way, by shifts alone.
std::uint64_t RoundedShift(Wide n, int shift) {
    if (shift == 0) {
        return static_cast<std::uint64_t>(n);
    }
    Wide q = n >> shift;
    const Wide r = n - (q << shift);
    const Wide half = Wide{1} << (shift - 1);
    if (r > half || (r == half && (q & 1) != 0)) {
        ++q;
    }
    return static_cast<std::uint64_t>(q);
}

// value x 10^k, value = significand x 2^exponent, rounded to an integer; and whether the value
// itself reaches `bound` once scaled (for the carry check), without rounding.
std::uint64_t Scaled(std::uint32_t significand, int exponent, int k, bool& reaches, Wide bound) {
    // The usual case, a coordinate scaled by at most 10^11 and a fraction of 2^-63 or finer,
    // within 64 bits.
    if (k >= 0 && k <= 11 && exponent < 0 && exponent > -64) {
        const std::uint64_t n = significand * static_cast<std::uint64_t>(kPowersOfTen[k]);
        const int shift = -exponent;
        std::uint64_t q = n >> shift;
        const std::uint64_t r = n - (q << shift);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        reaches = q >= bound;
        if (r > half || (r == half && (q & 1) != 0)) {
            ++q;
        }
        return q;
    }
    Wide numerator = significand;
    if (k >= 0) {
        numerator *= PowerOfTen(k);
        if (exponent >= 0) {
            numerator <<= exponent;
            reaches = numerator >= bound;
            return static_cast<std::uint64_t>(numerator);
        }
        reaches = (numerator >> -exponent) >= bound;
        return RoundedShift(numerator, -exponent);
    }
    numerator <<= exponent;  // a value of 10^9 or more has a non-negative binary exponent
    const Wide denominator = PowerOfTen(-k);
    reaches = numerator / denominator >= bound;
    return RoundedQuotient(numerator, denominator);
}

// The magnitude significand x 2^exponent rounded to nine digits: the digits (10^8 <= digits <
// 10^9) and the decimal exponent of the first; false where the arithmetic does not reach.
bool NineDigits(std::uint32_t significand, int exponent, std::uint64_t& digits, int& decimal) {
    // The decimal exponent from the binary one (log10(2) ~ 1233 / 4096), perhaps one too low.
    const int binary = exponent + 31 - std::countl_zero(significand);
    decimal = (binary * 1233) >> 12;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = kDigits - 1 - decimal;  // value x 10^k has nine digits before the point
        if (k > kMostScale || k < -kMostScale || exponent > 90 || exponent <= -(128 - 40) ||
            (k < 0 && exponent < 0)) {
            return false;
        }
        bool reaches = false;
        digits = Scaled(significand, exponent, k, reaches, kBeyond);
        // The estimate may miss by one; rounding may carry to ten digits.
        if (digits >= kBeyond) {
            if (reaches) {
                ++decimal;
                continue;
            }
            digits /= 10;  // 999999999.5 and above rounded up to 10^9: one digit more
            ++decimal;
            return true;
        }
        if (digits < kLowest) {
            --decimal;
            continue;
        }
        return true;
    }
    return false;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The `count` decimal digits of value, leading zeros included.
char* PutDigits(char* out, std::uint64_t value, int count) {
    int i = count;
    while (i >= 2) {
        const std::uint64_t pair = value % 100;
        value /= 100;
        i -= 2;
        out[i] = kPairs[2 * pair];
        out[i + 1] = kPairs[2 * pair + 1];
    }
    if (i == 1) {
        out[0] = static_cast<char>('0' + value % 10);
    }
    return out + count;
}

// The nine digits of 10^8 <= digits < 10^9 at out, two at a time.
void PutNineDigits(char* out, std::uint32_t digits) {
    const std::uint32_t pairs[4] = {digits / 10000000, digits / 100000 % 100, digits / 1000 % 100,
                                    digits / 10 % 100};
    for (int i = 0; i < 4; ++i) {
        std::memcpy(out + 2 * i, kPairs + 2 * pairs[i], 2);
    }
    out[8] = static_cast<char>('0' + digits % 10);
}

// The end of a number's text once its trailing zeros after the point are cut, and the point too
// where nothing follows it.
char* WithoutTrailingZeros(char* end) {
    while (end[-1] == '0') {
        --end;
    }
    return end[-1] == '.' ? end - 1 : end;
}

// The nine digits with the first at the decimal exponent -4 <= decimal < 9: "ddd.ddd" or
// "0.000ddd", trailing zeros after the point dropped. Every copy has a fixed size, within the
// room of kGeneralNineBytes: the common case is branch-free up to the trimming.
char* PutFixed(char* out, std::uint32_t digits, int decimal) {
    char all[kDigits + 8] = {};  // the digits, then room to read a fixed eight beyond the point
    PutNineDigits(all, digits);
    if (decimal == kDigits - 1) {
        std::memcpy(out, all, kDigits);  // a whole number of nine digits: no point
        return out + kDigits;
    }
    if (decimal < 0) {
        std::memcpy(out, "0.0000", 6);
        char* const digitsStart = out + 1 - decimal;  // after "0." and -decimal - 1 zeros
        std::memcpy(digitsStart, all, kDigits);
        return WithoutTrailingZeros(digitsStart + kDigits);
    }
    const int before = decimal + 1;
    std::memcpy(out, all, kDigits);
    std::memcpy(out + before + 1, all + before, 8);
    out[before] = '.';
    return WithoutTrailingZeros(out + kDigits + 1);
}

}  // namespace

char* PutGeneralNine(char* out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t biased = (bits >> 23) & 0xff;
    const std::uint32_t fraction = bits & 0x7fffff;
    std::uint64_t digits = 0;
    int decimal = 0;
    if (biased == 0xff || value == 0.0f ||
        !NineDigits(biased == 0 ? fraction : fraction | 0x800000,
                    biased == 0 ? -149 : static_cast<int>(biased) - 150, digits, decimal)) {
        return std::to_chars(out, out + kGeneralNineBytes, static_cast<double>(value),
                             std::chars_format::general, kDigits)
            .ptr;
    }
    if ((bits >> 31) != 0) {
        *out++ = '-';
    }
    if (decimal >= -4 && decimal < kDigits) {
        return PutFixed(out, static_cast<std::uint32_t>(digits), decimal);
    }
    // d.ddd...e+XX, the digits without their trailing zeros.
    int count = kDigits;
    while (count > 1 && digits % 10 == 0) {
        digits /= 10;
        --count;
    }
    char first[kDigits];
    PutDigits(first, digits, count);
    *out++ = first[0];
    if (count > 1) {
        *out++ = '.';
        for (int i = 1; i < count; ++i) {
            *out++ = first[i];
        }
    }
    *out++ = 'e';
    *out++ = decimal < 0 ? '-' : '+';
    const int magnitude = decimal < 0 ? -decimal : decimal;
    if (magnitude < 10) {
        *out++ = '0';
    }
    return std::to_chars(out, out + 4, magnitude).ptr;
}

}  // namespace kinovo
