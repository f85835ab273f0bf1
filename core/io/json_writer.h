// A small writer of JSON text for the files Kinovo exports in JSON (the glTF scene description).
// It keeps track of where a comma is due, so the callers write values and keys in order and never
// punctuation. Numbers are written exactly: a float is written as the shortest decimal that reads
// back as the same double, so a reader comparing numbers in the text with the same numbers in a
// binary buffer finds them equal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinovo {

class CJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next member; only inside an object.
    void Key(std::string_view key);

    void String(std::string_view value);
    void Number(double value);
    void Number(std::uint64_t value);
    void Bool(bool value);

    // A member in one call: Key, then the value.
    void Member(std::string_view key, std::string_view value);
    void Member(std::string_view key, const char* value) { Member(key, std::string_view(value)); }
    void Member(std::string_view key, double value);
    void Member(std::string_view key, std::uint64_t value);
    void Member(std::string_view key, std::uint32_t value) { Member(key, std::uint64_t{value}); }
    // An array of numbers as one member.
    void Member(std::string_view key, const std::vector<double>& values);

    // The text written so far; complete once every object and array begun has ended.
    const std::string& Text() const { return m_text; }

private:
    void BeforeValue();

    std::string m_text;
    // Per open object or array: whether it holds a value yet. After Key, the value needs no comma.
    std::vector<bool> m_vHasValue;
    bool m_bAfterKey = false;
};

// value as a JSON string literal, quotes included: quote, backslash and control characters are
// escaped; other bytes pass unchanged.
std::string JsonString(std::string_view value);

}  // namespace kinovo
