// Numbers written with a fixed count of decimals, as the BVH file (six) and the angle table
// (three) carry them: the same characters printf's "%.6f" or "%.3f" gives, a few times faster
// (std::to_chars), since an hour-long motion is tens of millions of them.
#pragma once

#include <string>

namespace kinovo {

inline constexpr int kMostDecimals = 40;

// Appends value with `decimals` decimals (0 to kMostDecimals), whatever its size; a value that
// rounds to a negative zero is written without its sign ("0.000").
void AppendFixedDecimals(std::string& text, double value, int decimals);

inline void AppendSixDecimals(std::string& text, double value) {
    AppendFixedDecimals(text, value, 6);
}

}  // namespace kinovo
