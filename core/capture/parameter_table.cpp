#include "core/capture/parameter_table.h"

#include <algorithm>
#include <cctype>

namespace kinovo {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

const ParameterEntry* ParameterTable::Find(std::string_view group, std::string_view name) const {
    for (const ParameterEntry& entry : entries) {
        if (SameIgnoringCase(entry.group, group) && SameIgnoringCase(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<double> ParameterTable::Number(std::string_view group, std::string_view name,
                                             std::size_t index) const {
    const ParameterEntry* entry = Find(group, name);
    if (entry == nullptr || entry->characters || index >= entry->numbers.size()) {
        return std::nullopt;
    }
    return entry->numbers[index];
}

std::vector<std::string> ParameterTable::Strings(std::string_view group,
                                                 std::string_view name) const {
    const ParameterEntry* entry = Find(group, name);
    return entry != nullptr && entry->characters ? entry->strings : std::vector<std::string>{};
}

}  // namespace kinovo
