// Mapping lines of very many labels, made rather than stored: every label of three letters
// ("AAA" to "zzz", 52^3 = 140,608 of them) joined into one entry, for the tests and the benchmark
// of a mapping text's parse on lines far longer than any honest mapping writes.
#pragma once

#include <cstddef>
#include <string>

namespace kinovo::testing {

inline constexpr std::size_t kThreeLetterLabels = 52 * 52 * 52;

// The k-th label of three letters, k below kThreeLetterLabels.
inline std::string ThreeLetterLabel(std::size_t k) {
    constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return {kLetters[k / (52 * 52)], kLetters[k / 52 % 52], kLetters[k % 52]};
}

// "root = " and the first count labels joined by separator ("AAA + AAB + ..."), inside
// open and close where given ("mid(" and ")").
inline std::string ManyLabelsLine(std::size_t count, const std::string& separator,
                                  const std::string& open = "", const std::string& close = "") {
    std::string line = "root = " + open;
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0) {
            line += separator;
        }
        line += ThreeLetterLabel(k);
    }
    return line + close;
}

}  // namespace kinovo::testing
