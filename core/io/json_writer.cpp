#include "core/io/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kinovo {

std::string JsonString(std::string_view value) {
    std::string text = "\"";
    for (const char c : value) {
        switch (c) {
            case '"':
                text += "\\\"";
                break;
            case '\\':
                text += "\\\\";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\t':
                text += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    text += escaped;
                } else {
                    text += c;
                }
        }
    }
    return text + "\"";
}

void CJsonWriter::BeforeValue() {
    if (m_bAfterKey) {
        m_bAfterKey = false;
        return;
    }
    if (!m_vHasValue.empty()) {
        if (m_vHasValue.back()) {
            m_text += ',';
        }
        m_vHasValue.back() = true;
    }
}

void CJsonWriter::BeginObject() {
    BeforeValue();
    m_text += '{';
    m_vHasValue.push_back(false);
}

void CJsonWriter::EndObject() {
    m_text += '}';
    m_vHasValue.pop_back();
}

void CJsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_vHasValue.push_back(false);
}

void CJsonWriter::EndArray() {
    m_text += ']';
    m_vHasValue.pop_back();
}

void CJsonWriter::Key(std::string_view key) {
    BeforeValue();
    m_text += JsonString(key);
    m_text += ':';
    m_bAfterKey = true;
}

void CJsonWriter::String(std::string_view value) {
    BeforeValue();
    m_text += JsonString(value);
}

void CJsonWriter::Number(double value) {
    BeforeValue();
    // JSON has no infinity or NaN; the exporters never hand one over, and 0 keeps the text valid
    // should one slip through.
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_text.append(digits, end);
}

void CJsonWriter::Number(std::uint64_t value) {
    BeforeValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_text.append(digits, end);
}

void CJsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
}

void CJsonWriter::Member(std::string_view key, std::string_view value) {
    Key(key);
    String(value);
}

void CJsonWriter::Member(std::string_view key, double value) {
    Key(key);
    Number(value);
}

void CJsonWriter::Member(std::string_view key, std::uint64_t value) {
    Key(key);
    Number(value);
}

void CJsonWriter::Member(std::string_view key, const std::vector<double>& values) {
    Key(key);
    BeginArray();
    for (const double value : values) {
        Number(value);
    }
    EndArray();
}

}  // namespace kinovo
