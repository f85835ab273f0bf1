// Numbers written with six decimals, as the BVH file and other text outputs carry them: the same
// characters printf's "%.6f" gives, a few times faster (std::to_chars), since an hour-long motion
// is tens of millions of them.
#pragma once

#include <string>

namespace kinovo {

// Appends value with six decimals, whatever its size; a value that rounds to a negative zero is
// written as 0.000000.
void AppendSixDecimals(std::string& text, double value);

}  // namespace kinovo
