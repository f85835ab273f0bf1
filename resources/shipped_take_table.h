// The embedded take texts as the generated data source lays them out: for each id, the first byte
// of its text and one past the last.
#pragma once

#include <array>

namespace kinovo {

struct ShippedTakeText {
    int id;
    const char* begin;
    const char* end;
};

inline constexpr int kShippedTakeCount = 10;

extern const std::array<ShippedTakeText, kShippedTakeCount> kShippedTakeTexts;

}  // namespace kinovo
