// Numbers with six decimals against printf's "%.6f", character for character: values at the
// rounding's ties and near them, the extremes of both precisions, and random doubles and floats of
// every size a motion holds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/io/six_decimals.h"
#include "tests/support/seeded_random.h"

namespace kinovo {
namespace {

std::string Printed(double value) {
    std::vector<char> number(400);
    std::snprintf(number.data(), number.size(), "%.6f", value + 0.0);
    const std::string text = number.data();
    return text == "-0.000000" ? "0.000000" : text;
}

std::string Appended(double value) {
    std::string text = "x";
    AppendSixDecimals(text, value);
    return text.substr(1);
}

TEST(SixDecimals, WritesWhatPrintfWrites) {
    const double cases[] = {0.0,
                            -0.0,
                            -4e-7,  // rounds to a negative zero
                            5e-7,
                            -5e-7,
                            0.0000005,
                            0.0000015,
                            0.0000025,
                            0.1234565,
                            179.9999995,
                            -180.0,
                            0.5,
                            1e15 + 0.5,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min(),
                            1e30};
    for (const double value : cases) {
        EXPECT_EQ(Appended(value), Printed(value)) << value;
    }
    EXPECT_EQ(Appended(-4e-7), "0.000000");
    testing::SeededRandom random(11);
    for (int i = 0; i < 200000; ++i) {
        // A mantissa and an exponent from a millionth to a billion, or a float's bits.
        const double mantissa = random.Below(1u << 30) / double{1u << 30} - 0.5;
        const double value =
            i % 2 == 0 ? std::ldexp(mantissa, static_cast<int>(random.Below(52)) - 20)
                       : std::bit_cast<float>(random.Below(0x7f000000u) | (random.Below(2) << 31));
        ASSERT_EQ(Appended(value), Printed(value)) << value;
    }
}

}  // namespace
}  // namespace kinovo
