// Numbers with a fixed count of decimals against printf's "%.6f" and "%.3f", character for
// character: values at the rounding's ties and near them, the extremes of both precisions, and
// random doubles and floats of every size a motion holds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/io/fixed_decimals.h"
#include "tests/support/seeded_random.h"

namespace kinovo {
namespace {

std::string Printed(double value, int decimals) {
    std::vector<char> number(400);
    std::snprintf(number.data(), number.size(), "%.*f", decimals, value + 0.0);
    const std::string text = number.data();
    // A negative zero loses its sign.
    return text.find_first_not_of("-0.") == std::string::npos && text[0] == '-' ? text.substr(1)
                                                                                : text;
}

std::string Appended(double value, int decimals) {
    std::string text = "x";
    AppendFixedDecimals(text, value, decimals);
    return text.substr(1);
}

TEST(FixedDecimals, WritesWhatPrintfWrites) {
    const double cases[] = {0.0,
                            -0.0,
                            -4e-7,  // rounds to a negative zero
                            5e-7,
                            -5e-7,
                            0.0000005,
                            0.0005,
                            0.0015,
                            0.0025,
                            179.9995,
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
    for (const int decimals : {6, 3}) {
        for (const double value : cases) {
            EXPECT_EQ(Appended(value, decimals), Printed(value, decimals)) << value;
        }
    }
    EXPECT_EQ(Appended(-4e-7, 6), "0.000000");
    EXPECT_EQ(Appended(-4e-4, 3), "0.000");
    EXPECT_EQ(Appended(-5e-4, 3), "-0.001");
    EXPECT_EQ(Appended(-0.4, 0), "0");
    testing::SeededRandom random(11);
    for (int i = 0; i < 200000; ++i) {
        // A mantissa and an exponent from a millionth to a billion, or a float's bits.
        const double mantissa = random.Below(1u << 30) / double{1u << 30} - 0.5;
        const double value =
            i % 2 == 0 ? std::ldexp(mantissa, static_cast<int>(random.Below(52)) - 20)
                       : std::bit_cast<float>(random.Below(0x7f000000u) | (random.Below(2) << 31));
        const int decimals = i % 3 == 0 ? 3 : 6;
        ASSERT_EQ(Appended(value, decimals), Printed(value, decimals)) << value;
    }
}

}  // namespace
}  // namespace kinovo
