// A file's whole parameter table, kept as read for whatever a later step needs (C3D files hold
// their description in named parameters in named groups: "POINT:RATE", "PROCESSING:LKneeWidth").
// Values are copied out of the file, so the table outlives its bytes: characters as strings, every
// other type as numbers (bytes unsigned, integers signed, floats). Groups and names are matched in
// any case, as C3D files are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinovo {

struct ParameterEntry {
    std::string group;  // as written
    std::string name;
    std::string description;
    bool characters = false;              // strings, else numbers
    std::vector<std::size_t> dimensions;  // none for a single value
    std::vector<double> numbers;          // every element, in the file's order
    std::vector<std::string> strings;     // character parameters: one string per element
};

class ParameterTable {
public:
    std::vector<ParameterEntry> entries;

    // The first entry of that group and name, in any case, or null.
    const ParameterEntry* Find(std::string_view group, std::string_view name) const;
    // Element index of a numeric entry, or nothing.
    std::optional<double> Number(std::string_view group, std::string_view name,
                                 std::size_t index = 0) const;
    // A character entry's strings; empty when missing or not characters.
    std::vector<std::string> Strings(std::string_view group, std::string_view name) const;
};

}  // namespace kinovo
