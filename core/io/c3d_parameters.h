// The parameter section of a C3D file: named parameters in named groups ("POINT:RATE",
// "ANALOG:USED", "PROCESSING:LKneeWidth"), each an array of characters, bytes, 16-bit integers or
// floats with up to seven dimensions. The section is a chain of records, each giving the offset
// of the next; groups and parameters come in any order, a parameter finds its group by a number.
// Parsing checks every record against the bytes it has and keeps the values where they lie in
// the file, so a damaged section gives what could be read and notes on the rest, never a read
// past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/c3d_numbers.h"

namespace kinovo {

// The element types of a parameter, as the record's type byte holds them.
enum class C3dParameterType : std::int8_t {
    characters = -1,
    bytes = 1,
    integers = 2,
    floats = 4,
};

struct C3dParameter {
    std::string group;  // as written; groups and names are matched in any case
    std::string name;
    C3dParameterType type = C3dParameterType::characters;
    std::vector<std::size_t> dimensions;  // none for a single value
    std::span<const std::byte> data;      // the values, inside the file's bytes
    std::string description;              // as written, trimmed; may be empty

    // How many elements the dimensions hold (1 for a single value).
    std::size_t ElementCount() const;
};

class C3dParameters {
public:
    // Parses the records of the section starting at byte sectionStart of file, up to byte limit
    // (the declared end of the section, or the file's end). What cannot be read is left out and
    // said in notes.
    static C3dParameters Parse(std::span<const std::byte> file, std::size_t sectionStart,
                               std::size_t limit, C3dProcessor processor);

    C3dProcessor Processor() const { return m_processor; }
    const std::vector<C3dParameter>& All() const { return m_parameters; }
    const std::vector<std::string>& Notes() const { return m_notes; }

    // The first parameter of that group and name, in any case, or nothing.
    const C3dParameter* Find(std::string_view group, std::string_view name) const;

    // Every parameter of the group, in file order.
    std::vector<const C3dParameter*> InGroup(std::string_view group) const;

    // Element index of a numeric parameter as a number (bytes unsigned, integers signed), or
    // nothing when it is missing, not numeric, or has fewer elements.
    std::optional<double> Number(std::string_view group, std::string_view name,
                                 std::size_t index = 0) const;
    // The same for a count: 16-bit integers read unsigned, floats rounded; nothing for a negative
    // or non-finite value.
    std::optional<std::uint32_t> Count(std::string_view group, std::string_view name,
                                       std::size_t index = 0) const;
    // A character parameter as strings: its first dimension is the length of each, the others
    // their count. Blanks and NUL padding are trimmed. Empty when missing or not characters.
    std::vector<std::string> Strings(std::string_view group, std::string_view name) const;
    // The first string of a character parameter, or nothing.
    std::optional<std::string> String(std::string_view group, std::string_view name) const;

    // A character parameter as strings, as Strings does.
    std::vector<std::string> StringsOf(const C3dParameter& parameter) const;
    // Element index of the parameter as a number, as Number does.
    std::optional<double> NumberOf(const C3dParameter& parameter, std::size_t index) const;

private:
    C3dProcessor m_processor = C3dProcessor::intel;
    std::vector<C3dParameter> m_parameters;
    std::vector<std::string> m_notes;
};

}  // namespace kinovo
