#include "core/io/c3d_parameters.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/io/capture_text.h"

namespace kinovo {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto upper = [](char c) {
                   return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
               };
               return upper(x) == upper(y);
           });
}

std::int8_t SignedByte(std::byte b) {
    return static_cast<std::int8_t>(std::to_integer<std::uint8_t>(b));
}

std::string Text(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::size_t C3dParameter::ElementCount() const {
    std::size_t count = 1;
    for (const std::size_t d : dimensions) {
        count *= d;  // at most seven dimensions of at most 255: no overflow
    }
    return count;
}

C3dParameters C3dParameters::Parse(std::span<const std::byte> file, std::size_t sectionStart,
                                   std::size_t limit, C3dProcessor processor) {
    C3dParameters parameters;
    parameters.m_processor = processor;
    limit = std::min(limit, file.size());

    // A record: name length (negative when locked), id (negative for a group), the name, and a
    // 16-bit offset from that offset's own first byte to the next record (0 for the last).
    std::map<int, std::string> groupNames;
    std::vector<int> groupIds;  // per parameter, resolved once every group was seen
    std::size_t unreadable = 0;
    std::string firstUnreadable;
    std::size_t position = sectionStart + 4;
    while (position + 2 <= limit) {
        const int nameLength = std::abs(SignedByte(file[position]));
        const int id = SignedByte(file[position + 1]);
        if (nameLength == 0) {
            break;  // the writer's end of the records
        }
        const std::size_t offsetAt = position + 2 + static_cast<std::size_t>(nameLength);
        if (offsetAt + 2 > limit) {
            parameters.m_notes.push_back(
                "The parameter section ends inside a record; the records before it were read.");
            break;
        }
        const std::string name = Text(file.subspan(position + 2, nameLength));
        const int offset = ReadC3dInt(&file[offsetAt], processor);

        if (id < 0) {
            groupNames.emplace(-id, name);
        } else if (id > 0) {
            // Type, number of dimensions, the dimensions (one byte each), then the data.
            const std::size_t typeAt = offsetAt + 2;
            bool readable = typeAt + 2 <= limit;
            C3dParameter parameter;
            if (readable) {
                const int type = SignedByte(file[typeAt]);
                const std::size_t dimensionCount = std::to_integer<std::uint8_t>(file[typeAt + 1]);
                readable = (type == -1 || type == 1 || type == 2 || type == 4) &&
                           dimensionCount <= 7 && typeAt + 2 + dimensionCount <= limit;
                if (readable) {
                    parameter.type = static_cast<C3dParameterType>(type);
                    for (std::size_t d = 0; d < dimensionCount; ++d) {
                        parameter.dimensions.push_back(
                            std::to_integer<std::uint8_t>(file[typeAt + 2 + d]));
                    }
                    const std::size_t dataAt = typeAt + 2 + dimensionCount;
                    const std::size_t size =
                        parameter.ElementCount() * static_cast<std::size_t>(std::abs(type));
                    readable = size <= limit - dataAt;
                    if (readable) {
                        parameter.data = file.subspan(dataAt, size);
                        // Then a description: its length in one byte, and its characters. A
                        // record cut short there keeps its values, without a description.
                        const std::size_t descriptionAt = dataAt + size;
                        if (descriptionAt < limit) {
                            const std::size_t length =
                                std::to_integer<std::uint8_t>(file[descriptionAt]);
                            if (length <= limit - descriptionAt - 1) {
                                parameter.description = PrintableName(
                                    TrimField(Text(file.subspan(descriptionAt + 1, length))));
                            }
                        }
                    }
                }
            }
            if (readable) {
                parameter.name = name;
                parameters.m_parameters.push_back(std::move(parameter));
                groupIds.push_back(id);
            } else if (unreadable++ == 0) {
                firstUnreadable = PrintableName(name);
            }
        }

        if (offset == 0) {
            break;  // the last record
        }
        if (offset < 0) {
            // Records only go forward; one pointing back would loop.
            parameters.m_notes.push_back("The parameter record \"" + PrintableName(name) +
                                         "\" points backwards; the records after it were not "
                                         "read.");
            break;
        }
        position = offsetAt + static_cast<std::size_t>(offset);
    }

    if (unreadable > 0) {
        parameters.m_notes.push_back(std::to_string(unreadable) +
                                     " parameter records could not be read and were left out "
                                     "(the first: \"" +
                                     firstUnreadable + "\").");
    }
    for (std::size_t i = 0; i < parameters.m_parameters.size(); ++i) {
        const auto group = groupNames.find(groupIds[i]);
        if (group != groupNames.end()) {
            parameters.m_parameters[i].group = group->second;
        }
    }
    return parameters;
}

const C3dParameter* C3dParameters::Find(std::string_view group, std::string_view name) const {
    for (const C3dParameter& parameter : m_parameters) {
        if (SameName(parameter.group, group) && SameName(parameter.name, name)) {
            return &parameter;
        }
    }
    return nullptr;
}

std::vector<const C3dParameter*> C3dParameters::InGroup(std::string_view group) const {
    std::vector<const C3dParameter*> members;
    for (const C3dParameter& parameter : m_parameters) {
        if (SameName(parameter.group, group)) {
            members.push_back(&parameter);
        }
    }
    return members;
}

std::optional<double> C3dParameters::NumberOf(const C3dParameter& parameter,
                                              std::size_t index) const {
    if (index >= parameter.ElementCount()) {
        return std::nullopt;
    }
    switch (parameter.type) {
        case C3dParameterType::bytes:
            return std::to_integer<std::uint8_t>(parameter.data[index]);
        case C3dParameterType::integers:
            return ReadC3dInt(&parameter.data[2 * index], m_processor);
        case C3dParameterType::floats:
            return ReadC3dFloat(&parameter.data[4 * index], m_processor);
        case C3dParameterType::characters:
            break;
    }
    return std::nullopt;
}

std::optional<double> C3dParameters::Number(std::string_view group, std::string_view name,
                                            std::size_t index) const {
    const C3dParameter* parameter = Find(group, name);
    if (parameter == nullptr) {
        return std::nullopt;
    }
    return NumberOf(*parameter, index);
}

std::optional<std::uint32_t> C3dParameters::Count(std::string_view group, std::string_view name,
                                                  std::size_t index) const {
    const C3dParameter* parameter = Find(group, name);
    if (parameter == nullptr || index >= parameter->ElementCount()) {
        return std::nullopt;
    }
    if (parameter->type == C3dParameterType::integers) {
        // Counts are unsigned: 40000 points are written as the word 0x9c40.
        return ReadC3dWord(&parameter->data[2 * index], m_processor);
    }
    const std::optional<double> value = NumberOf(*parameter, index);
    if (!value || !(*value >= 0.0 && *value < 4294967296.0)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::lround(*value));
}

std::vector<std::string> C3dParameters::Strings(std::string_view group,
                                                std::string_view name) const {
    const C3dParameter* parameter = Find(group, name);
    return parameter == nullptr ? std::vector<std::string>{} : StringsOf(*parameter);
}

std::vector<std::string> C3dParameters::StringsOf(const C3dParameter& found) const {
    const C3dParameter* parameter = &found;
    if (parameter->type != C3dParameterType::characters) {
        return {};
    }
    const std::size_t length = parameter->dimensions.empty() ? 1 : parameter->dimensions[0];
    std::size_t count = 1;
    for (std::size_t d = 1; d < parameter->dimensions.size(); ++d) {
        count *= parameter->dimensions[d];
    }
    if (length == 0) {
        // Strings of no characters take no bytes, so the file does not bound their number; no
        // list in a C3D file (points, channels) has more than 65535 entries.
        count = std::min<std::size_t>(count, 65535);
    }
    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        strings.emplace_back(TrimField(
            {reinterpret_cast<const char*>(parameter->data.data()) + i * length, length}));
    }
    return strings;
}

std::optional<std::string> C3dParameters::String(std::string_view group,
                                                 std::string_view name) const {
    std::vector<std::string> strings = Strings(group, name);
    if (strings.empty()) {
        return std::nullopt;
    }
    return std::move(strings.front());
}

}  // namespace kinovo
