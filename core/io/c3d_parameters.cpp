#include "core/io/c3d_parameters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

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

namespace {

// One record of the parameter section as read: a group (negative id) or a parameter, the offset
// its writer gave to the next record, and where the record ends by its own lengths when those
// could be read.
struct ParameterRecord {
    std::string name;
    int id = 0;
    std::size_t offsetAt = 0;
    int offset = 0;
    std::optional<C3dParameter> parameter;  // a parameter's, when its type and sizes are sound
    std::optional<std::size_t> end;
};

// A description: its length in one byte, then its characters; where it ends, if it fits.
std::optional<std::size_t> DescriptionEnd(std::span<const std::byte> file, std::size_t at,
                                          std::size_t limit) {
    if (at >= limit) {
        return std::nullopt;
    }
    const std::size_t length = std::to_integer<std::uint8_t>(file[at]);
    if (length > limit - at - 1) {
        return std::nullopt;
    }
    return at + 1 + length;
}

// Type, number of dimensions, the dimensions (one byte each), the data, then a description. A
// record cut short in its description keeps its values, without one.
void ReadParameterBody(std::span<const std::byte> file, std::size_t typeAt, std::size_t limit,
                       ParameterRecord& record) {
    if (typeAt + 2 > limit) {
        return;
    }
    const int type = SignedByte(file[typeAt]);
    const std::size_t dimensionCount = std::to_integer<std::uint8_t>(file[typeAt + 1]);
    if (!(type == -1 || type == 1 || type == 2 || type == 4) || dimensionCount > 7 ||
        typeAt + 2 + dimensionCount > limit) {
        return;
    }
    C3dParameter parameter;
    parameter.type = static_cast<C3dParameterType>(type);
    for (std::size_t d = 0; d < dimensionCount; ++d) {
        parameter.dimensions.push_back(std::to_integer<std::uint8_t>(file[typeAt + 2 + d]));
    }
    const std::size_t dataAt = typeAt + 2 + dimensionCount;
    const std::size_t size = parameter.ElementCount() * static_cast<std::size_t>(std::abs(type));
    if (size > limit - dataAt) {
        return;
    }
    parameter.data = file.subspan(dataAt, size);
    record.end = DescriptionEnd(file, dataAt + size, limit);
    if (record.end) {
        const std::size_t length = *record.end - (dataAt + size) - 1;
        parameter.description =
            PrintableName(TrimField(Text(file.subspan(dataAt + size + 1, length))));
    }
    parameter.name = record.name;
    record.parameter = std::move(parameter);
}

// The record at position, whose name length is nameLength (not 0) and whose name and offset lie
// before limit.
ParameterRecord ReadRecord(std::span<const std::byte> file, std::size_t position, int nameLength,
                           std::size_t limit, C3dProcessor processor) {
    ParameterRecord record;
    record.id = SignedByte(file[position + 1]);
    record.name = Text(file.subspan(position + 2, static_cast<std::size_t>(nameLength)));
    record.offsetAt = position + 2 + static_cast<std::size_t>(nameLength);
    record.offset = ReadC3dInt(&file[record.offsetAt], processor);
    if (record.id < 0) {
        record.end = DescriptionEnd(file, record.offsetAt + 2, limit);
    } else if (record.id > 0) {
        ReadParameterBody(file, record.offsetAt + 2, limit, record);
    }
    return record;
}

// Whether a record starts at position, as far as its first bytes tell: a name of printable
// characters, and a group or parameter id.
bool RecordCanStartAt(std::span<const std::byte> file, std::size_t position, std::size_t limit) {
    if (position + 2 > limit) {
        return false;
    }
    const std::size_t nameLength = static_cast<std::size_t>(std::abs(SignedByte(file[position])));
    if (nameLength == 0 || SignedByte(file[position + 1]) == 0 ||
        position + 2 + nameLength + 2 > limit) {
        return false;
    }
    const std::string name = Text(file.subspan(position + 2, nameLength));
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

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
        if (nameLength == 0) {
            break;  // the writer's end of the records
        }
        if (position + 2 + static_cast<std::size_t>(nameLength) + 2 > limit) {
            parameters.m_notes.push_back(
                "The parameter section ends inside a record; the records before it were read.");
            break;
        }
        ParameterRecord record = ReadRecord(file, position, nameLength, limit, processor);

        if (record.id < 0) {
            groupNames.emplace(-record.id, record.name);
        } else if (record.id > 0) {
            if (record.parameter) {
                parameters.m_parameters.push_back(std::move(*record.parameter));
                groupIds.push_back(record.id);
            } else if (unreadable++ == 0) {
                firstUnreadable = PrintableName(record.name);
            }
        }

        if (record.offset == 0) {
            break;  // the last record
        }
        // The next record is where the offset points; where it points backwards (which would
        // loop) or at no record, the record's own lengths say where the next one starts.
        const std::size_t pointed =
            record.offset > 0 ? record.offsetAt + static_cast<std::size_t>(record.offset) : 0;
        if (record.offset > 0 && (pointed + 2 > limit || RecordCanStartAt(file, pointed, limit))) {
            position = pointed;
        } else if (record.end && RecordCanStartAt(file, *record.end, limit)) {
            parameters.m_notes.push_back("The parameter record \"" + PrintableName(record.name) +
                                         "\" points " +
                                         (record.offset < 0 ? "backwards" : "at no record") +
                                         "; the next record is read where this one ends.");
            position = *record.end;
        } else if (record.offset < 0) {
            parameters.m_notes.push_back("The parameter record \"" + PrintableName(record.name) +
                                         "\" points backwards; the records after it were not "
                                         "read.");
            break;
        } else {
            position = pointed;  // read as the writer points, for want of a better guess
        }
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
