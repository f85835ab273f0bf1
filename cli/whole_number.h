// Whole numbers on the command line: decimal digits and nothing else, within the type's range.
#pragma once

#include <charconv>
#include <optional>
#include <string>

namespace kinovo {

template <typename T>
std::optional<T> ParseWholeNumber(const std::string& text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace kinovo
