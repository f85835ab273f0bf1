// "%.9g" of floats written by integer arithmetic must be printf's own, character for character:
// over the values that matter (special ones, powers of ten and their neighbours, ties, the ranges
// of coordinates) and a million random bit patterns of every exponent.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/general_digits.h"

namespace kinovo {
namespace {

std::string Printf(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Ours(float value) {
    char text[kGeneralNineBytes + 1];
    return {text, PutGeneralNine(text, value)};
}

TEST(GeneralNine, WritesWhatPrintfWrites) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -1.0f,
                                 0.1f,
                                 123.456f,
                                 -905.25f,
                                 16777216.0f,
                                 999999999.5f,
                                 999999940.0f,
                                 1e9f,
                                 1e-4f,
                                 9.99999e-5f,
                                 1e-5f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    for (int e = -45; e <= 38; ++e) {
        const float p = std::pow(10.0f, static_cast<float>(e));
        values.insert(values.end(), {p, std::nextafter(p, 0.0f),
                                     std::nextafter(p, std::numeric_limits<float>::infinity())});
    }
    // Powers of two and small multiples of them end their exact decimals in a 5: ties to round.
    for (int e = -149; e <= 120; ++e) {
        for (const float m : {1.0f, 3.0f, 5.0f, 7.0f, 1023.0f}) {
            values.push_back(std::ldexp(m, e));
        }
    }
    for (const float v : values) {
        EXPECT_EQ(Ours(v), Printf(v)) << std::bit_cast<std::uint32_t>(v);
    }
    std::mt19937 random(20261219);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_real_distribution<float> coordinate(-5000.0f, 5000.0f);
    int mismatches = 0;
    for (int i = 0; i < 500000 && mismatches < 10; ++i) {
        const float any = std::bit_cast<float>(bits(random));
        const float near = coordinate(random);
        for (const float v : {any, near}) {
            if (Ours(v) != Printf(v)) {
                ++mismatches;
                ADD_FAILURE() << Ours(v) << " for " << Printf(v);
            }
        }
    }
}

}  // namespace
}  // namespace kinovo
