#include "render/graphics/effect_parser.h"

#include "core/io/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace kinovo {

int ComponentCount(EffectParameterType type) {
    switch (type) {
        case EffectParameterType::kFloat:
            return 1;
        case EffectParameterType::kFloat2:
            return 2;
        case EffectParameterType::kFloat3:
            return 3;
        case EffectParameterType::kFloat4:
            return 4;
        case EffectParameterType::kFloat4x4:
            return 16;
    }
    return 0;
}

namespace {

bool IsIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::optional<EffectParameterType> ParameterTypeFromName(std::string_view name) {
    if (name == "float") {
        return EffectParameterType::kFloat;
    }
    if (name == "float2") {
        return EffectParameterType::kFloat2;
    }
    if (name == "float3") {
        return EffectParameterType::kFloat3;
    }
    if (name == "float4") {
        return EffectParameterType::kFloat4;
    }
    if (name == "float4x4") {
        return EffectParameterType::kFloat4x4;
    }
    return std::nullopt;
}

// A cursor over the text that knows its line. Every reading function either consumes what it
// expects and returns true, or records the first error and returns false; the caller then stops.
class EffectScanner {
public:
    EffectScanner(std::string_view text, EffectParseError* error) : m_text(text), m_error(error) {}

    int Line() const { return m_line; }

    // Records the first error only: once something failed, every reading function fails too, so
    // the first cause is what gets reported.
    bool Fail(int line, std::string message) {
        if (!m_bFailed) {
            m_bFailed = true;
            m_error->line = line;
            m_error->message = std::move(message);
        }
        return false;
    }

    // Skips blanks and comments. False on an unterminated block comment or after any error.
    bool SkipTrivia() {
        if (m_bFailed) {
            return false;
        }
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (IsSpace(c)) {
                Advance();
            } else if (c == '/' && Peek(1) == '/') {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                    Advance();
                }
            } else if (c == '/' && Peek(1) == '*') {
                const int startLine = m_line;
                Advance();
                Advance();
                if (!SkipBlockCommentBody()) {
                    return Fail(startLine, "unterminated comment");
                }
            } else {
                break;
            }
        }
        return true;
    }

    bool AtEnd() { return SkipTrivia() && m_pos >= m_text.size(); }

    // The next character after trivia, or '\0' at the end.
    char PeekSymbol() {
        if (!SkipTrivia() || m_pos >= m_text.size()) {
            return '\0';
        }
        return m_text[m_pos];
    }

    bool Expect(char symbol, const char* what) {
        if (!SkipTrivia()) {
            return false;
        }
        if (m_pos >= m_text.size() || m_text[m_pos] != symbol) {
            return Fail(m_line, std::string("expected '") + symbol + "' " + what + Describe());
        }
        Advance();
        return true;
    }

    bool ReadIdentifier(std::string* out, const char* what) {
        if (!SkipTrivia()) {
            return false;
        }
        if (m_pos >= m_text.size() || !IsIdentifierStart(m_text[m_pos])) {
            return Fail(m_line, std::string("expected ") + what + Describe());
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && IsIdentifierChar(m_text[m_pos])) {
            Advance();
        }
        out->assign(m_text.substr(start, m_pos - start));
        return true;
    }

    bool ReadFloat(float* out) {
        if (!SkipTrivia()) {
            return false;
        }
        const int line = m_line;
        const std::optional<std::string_view> unsignedText = WithoutPlusSign(m_text.substr(m_pos));
        if (!unsignedText) {
            return Fail(line, "expected a number" + Describe());
        }
        const std::size_t start = m_text.size() - unsignedText->size();
        std::size_t end = start;
        while (end < m_text.size()) {
            const char c = m_text[end];
            const bool signAfterExponent = (c == '+' || c == '-') && end > start &&
                                           (m_text[end - 1] == 'e' || m_text[end - 1] == 'E');
            if (IsDigit(c) || c == '.' || c == 'e' || c == 'E' || signAfterExponent ||
                (c == '-' && end == start)) {
                ++end;
            } else {
                break;
            }
        }
        float value = 0.0f;
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (end == start || ec != std::errc() || ptr != last || !std::isfinite(value)) {
            return Fail(line, "expected a number" + Describe());
        }
        m_pos = end;
        if (m_pos < m_text.size() && (m_text[m_pos] == 'f' || m_text[m_pos] == 'F')) {
            ++m_pos;  // the HLSL-style float suffix is allowed
        }
        *out = value;
        return true;
    }

    bool ReadArraySize(std::uint32_t* out) {
        if (!SkipTrivia()) {
            return false;
        }
        const int line = m_line;
        std::uint64_t value = 0;
        std::size_t digits = 0;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
            if (value <= kMaxEffectArraySize) {
                value = value * 10 + static_cast<std::uint64_t>(m_text[m_pos] - '0');
            }
            ++digits;
            ++m_pos;
        }
        if (digits == 0 || value == 0 || value > kMaxEffectArraySize) {
            return Fail(line, "an array size must be a whole number from 1 to " +
                                  std::to_string(kMaxEffectArraySize));
        }
        *out = static_cast<std::uint32_t>(value);
        return true;
    }

    // Reads "{ ... }" and gives the text between the braces. Braces nest; braces inside GLSL
    // comments do not count.
    bool ReadGlslBlock(GlslBlock* out, const char* what) {
        if (!Expect('{', what)) {
            return false;
        }
        const int openLine = m_line;
        const std::size_t start = m_pos;
        out->line = m_line;
        int depth = 1;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\0') {
                return Fail(m_line, "a NUL character inside GLSL code");
            }
            if (c == '/' && Peek(1) == '/') {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                    Advance();
                }
                continue;
            }
            if (c == '/' && Peek(1) == '*') {
                const int commentLine = m_line;
                Advance();
                Advance();
                if (!SkipBlockCommentBody()) {
                    return Fail(commentLine, "unterminated comment in GLSL code");
                }
                continue;
            }
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
                if (depth == 0) {
                    out->code.assign(m_text.substr(start, m_pos - start));
                    Advance();
                    return true;
                }
            }
            Advance();
        }
        return Fail(openLine, std::string("the GLSL block ") + what + " has no closing '}'");
    }

private:
    char Peek(std::size_t ahead) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }

    void Advance() {
        if (m_text[m_pos] == '\n') {
            ++m_line;
        }
        ++m_pos;
    }

    // After "/*": consumes through "*/"; false at the end of the text.
    bool SkipBlockCommentBody() {
        while (m_pos < m_text.size()) {
            if (m_text[m_pos] == '*' && Peek(1) == '/') {
                Advance();
                Advance();
                return true;
            }
            Advance();
        }
        return false;
    }

    // ", found 'x'" or ", found the end of the file", for error messages.
    std::string Describe() const {
        if (m_pos >= m_text.size()) {
            return ", found the end of the file";
        }
        const unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
        if (c < 0x20 || c >= 0x7F) {
            return ", found a byte of value " + std::to_string(c);
        }
        return std::string(", found '") + static_cast<char>(c) + "'";
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    bool m_bFailed = false;
    EffectParseError* m_error;
};

class EffectTextParser {
public:
    EffectTextParser(std::string_view text, EffectDescription* out, EffectParseError* error)
        : m_scanner(text, error), m_out(out) {}

    bool Parse() {
        bool haveCommon = false;
        while (!m_scanner.AtEnd()) {
            const int line = m_scanner.Line();
            std::string word;
            if (!m_scanner.ReadIdentifier(&word, "a parameter type, 'glsl' or 'technique'")) {
                return false;
            }
            if (word == "glsl") {
                std::string which;
                if (!m_scanner.ReadIdentifier(&which, "'common' after 'glsl'")) {
                    return false;
                }
                if (which != "common") {
                    return m_scanner.Fail(line,
                                          "only a 'glsl common' block may stand outside a "
                                          "pass, not 'glsl " +
                                              which + "'");
                }
                if (haveCommon) {
                    return m_scanner.Fail(line, "a second 'glsl common' block");
                }
                haveCommon = true;
                if (!m_scanner.ReadGlslBlock(&m_out->common, "after 'glsl common'")) {
                    return false;
                }
            } else if (word == "technique") {
                if (!ParseTechnique(line)) {
                    return false;
                }
            } else if (const auto type = ParameterTypeFromName(word)) {
                if (!ParseParameter(*type, line)) {
                    return false;
                }
            } else {
                return m_scanner.Fail(line, "unknown declaration '" + word +
                                                "': expected a parameter type (float, float2, "
                                                "float3, float4, float4x4), 'glsl' or 'technique'");
            }
        }
        return m_scanner.SkipTrivia();
    }

private:
    bool ParseParameter(EffectParameterType type, int line) {
        EffectParameterDesc param;
        param.type = type;
        param.line = line;
        if (!m_scanner.ReadIdentifier(&param.name, "a parameter name")) {
            return false;
        }
        for (const EffectParameterDesc& other : m_out->parameters) {
            if (other.name == param.name) {
                return m_scanner.Fail(line, "parameter '" + param.name +
                                                "' is declared twice (first on line " +
                                                std::to_string(other.line) + ")");
            }
        }
        if (m_scanner.PeekSymbol() == '[') {
            m_scanner.Expect('[', "");
            if (!m_scanner.ReadArraySize(&param.arraySize) ||
                !m_scanner.Expect(']', "after the array size")) {
                return false;
            }
        }
        if (m_scanner.PeekSymbol() == '=') {
            m_scanner.Expect('=', "");
            if (!ParseInitialValue(&param)) {
                return false;
            }
        }
        if (!m_scanner.Expect(';', "after the parameter declaration")) {
            return false;
        }
        m_out->parameters.push_back(std::move(param));
        return true;
    }

    bool ParseInitialValue(EffectParameterDesc* param) {
        const int line = m_scanner.Line();
        const std::size_t expected = param->FloatCount();
        if (m_scanner.PeekSymbol() != '{') {
            // A bare number initialises a single float.
            float value = 0.0f;
            if (expected != 1) {
                return m_scanner.Fail(line, "the initial value of '" + param->name +
                                                "' needs braces around its " +
                                                std::to_string(expected) + " numbers");
            }
            if (!m_scanner.ReadFloat(&value)) {
                return false;
            }
            param->initialValue.push_back(value);
            return true;
        }
        m_scanner.Expect('{', "");
        while (true) {
            if (m_scanner.PeekSymbol() == '}' && !param->initialValue.empty()) {
                break;  // a trailing comma before the brace
            }
            float value = 0.0f;
            if (!m_scanner.ReadFloat(&value)) {
                return false;
            }
            if (param->initialValue.size() == expected) {
                return m_scanner.Fail(line, "the initial value of '" + param->name +
                                                "' has more than " + std::to_string(expected) +
                                                " numbers");
            }
            param->initialValue.push_back(value);
            if (m_scanner.PeekSymbol() != ',') {
                break;
            }
            m_scanner.Expect(',', "");
        }
        if (!m_scanner.Expect('}', "after the initial value")) {
            return false;
        }
        if (param->initialValue.size() != expected) {
            return m_scanner.Fail(line, "the initial value of '" + param->name + "' has " +
                                            std::to_string(param->initialValue.size()) +
                                            " numbers, not " + std::to_string(expected));
        }
        return true;
    }

    bool ParseTechnique(int line) {
        EffectTechniqueDesc technique;
        technique.line = line;
        if (!m_scanner.ReadIdentifier(&technique.name, "a technique name")) {
            return false;
        }
        for (const EffectTechniqueDesc& other : m_out->techniques) {
            if (other.name == technique.name) {
                return m_scanner.Fail(line, "technique '" + technique.name +
                                                "' is defined twice (first on line " +
                                                std::to_string(other.line) + ")");
            }
        }
        if (!m_scanner.Expect('{', "after the technique name")) {
            return false;
        }
        while (m_scanner.PeekSymbol() != '}') {
            const int passLine = m_scanner.Line();
            std::string word;
            if (!m_scanner.ReadIdentifier(&word, "'pass' or '}'")) {
                return false;
            }
            if (word != "pass") {
                return m_scanner.Fail(passLine, "expected 'pass', found '" + word + "'");
            }
            if (!ParsePass(&technique, passLine)) {
                return false;
            }
        }
        m_scanner.Expect('}', "");
        if (technique.passes.empty()) {
            return m_scanner.Fail(line, "technique '" + technique.name + "' has no pass");
        }
        m_out->techniques.push_back(std::move(technique));
        return true;
    }

    bool ParsePass(EffectTechniqueDesc* technique, int line) {
        EffectPassDesc pass;
        pass.line = line;
        if (!m_scanner.ReadIdentifier(&pass.name, "a pass name")) {
            return false;
        }
        for (const EffectPassDesc& other : technique->passes) {
            if (other.name == pass.name) {
                return m_scanner.Fail(line, "pass '" + pass.name +
                                                "' appears twice in technique '" + technique->name +
                                                "'");
            }
        }
        if (!m_scanner.Expect('{', "after the pass name")) {
            return false;
        }
        bool haveState = false;
        bool haveVertex = false;
        bool haveFragment = false;
        while (m_scanner.PeekSymbol() != '}') {
            const int blockLine = m_scanner.Line();
            std::string word;
            if (!m_scanner.ReadIdentifier(&word, "'state', 'vertex', 'fragment' or '}'")) {
                return false;
            }
            bool* seen = word == "state"      ? &haveState
                         : word == "vertex"   ? &haveVertex
                         : word == "fragment" ? &haveFragment
                                              : nullptr;
            if (seen == nullptr) {
                return m_scanner.Fail(
                    blockLine, "expected 'state', 'vertex' or 'fragment', found '" + word + "'");
            }
            if (*seen) {
                return m_scanner.Fail(blockLine,
                                      "a second '" + word + "' block in pass '" + pass.name + "'");
            }
            *seen = true;
            const bool ok = word == "state" ? ParseState(&pass.state)
                            : word == "vertex"
                                ? m_scanner.ReadGlslBlock(&pass.vertex, "'vertex'")
                                : m_scanner.ReadGlslBlock(&pass.fragment, "'fragment'");
            if (!ok) {
                return false;
            }
        }
        m_scanner.Expect('}', "");
        if (!haveVertex || !haveFragment) {
            return m_scanner.Fail(
                line, "pass '" + pass.name + "' needs both a 'vertex' and a " + "'fragment' block");
        }
        technique->passes.push_back(std::move(pass));
        return true;
    }

    bool ParseState(PassState* state) {
        if (!m_scanner.Expect('{', "after 'state'")) {
            return false;
        }
        while (m_scanner.PeekSymbol() != '}') {
            const int line = m_scanner.Line();
            std::string key;
            std::string value;
            if (!m_scanner.ReadIdentifier(&key, "a render state name or '}'") ||
                !m_scanner.Expect('=', "after the render state name") ||
                !m_scanner.ReadIdentifier(&value, "a render state value") ||
                !m_scanner.Expect(';', "after the render state value")) {
                return false;
            }
            if (!SetState(state, key, value)) {
                return m_scanner.Fail(line, "unknown render state '" + key + " = " + value + "'");
            }
        }
        return m_scanner.Expect('}', "");
    }

    static bool SetState(PassState* state, const std::string& key, const std::string& value) {
        if (key == "depth_test" || key == "depth_write") {
            if (value != "on" && value != "off") {
                return false;
            }
            (key == "depth_test" ? state->depthTest : state->depthWrite) = value == "on";
            return true;
        }
        if (key == "blend") {
            if (value == "off") {
                state->blend = BlendMode::kOff;
            } else if (value == "alpha") {
                state->blend = BlendMode::kAlpha;
            } else {
                return false;
            }
            return true;
        }
        if (key == "stencil") {
            if (value == "off") {
                state->stencil = StencilMode::kOff;
            } else if (value == "once") {
                state->stencil = StencilMode::kOnce;
            } else {
                return false;
            }
            return true;
        }
        if (key == "cull") {
            if (value == "none") {
                state->cull = CullMode::kNone;
            } else if (value == "back") {
                state->cull = CullMode::kBack;
            } else if (value == "front") {
                state->cull = CullMode::kFront;
            } else {
                return false;
            }
            return true;
        }
        return false;
    }

    EffectScanner m_scanner;
    EffectDescription* m_out;
};

// "'A'", "'A' and 'B'", "'A', 'B' and 'C'".
std::string QuotedList(const std::vector<std::string_view>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            list += i + 1 == names.size() ? " and " : ", ";
        }
        list += "'" + std::string(names[i]) + "'";
    }
    return list;
}

// "the technique 'A'" or "the techniques 'A' and 'B'".
std::string NamedKind(const char* kind, const std::vector<std::string_view>& names) {
    return std::string("the ") + kind + (names.size() == 1 ? " " : "s ") + QuotedList(names);
}

}  // namespace

std::string DescribeMissingEffectNames(const EffectDescription& description,
                                       std::span<const std::string_view> techniques,
                                       std::span<const std::string_view> parameters) {
    std::vector<std::string_view> missingTechniques;
    for (const std::string_view name : techniques) {
        const auto has = [name](const EffectTechniqueDesc& t) { return t.name == name; };
        if (std::none_of(description.techniques.begin(), description.techniques.end(), has)) {
            missingTechniques.push_back(name);
        }
    }
    std::vector<std::string_view> missingParameters;
    for (const std::string_view name : parameters) {
        const auto has = [name](const EffectParameterDesc& p) { return p.name == name; };
        if (std::none_of(description.parameters.begin(), description.parameters.end(), has)) {
            missingParameters.push_back(name);
        }
    }
    if (missingTechniques.empty() && missingParameters.empty()) {
        return {};
    }
    std::string lacks;
    if (!missingTechniques.empty()) {
        lacks = NamedKind("technique", missingTechniques);
    }
    if (!missingParameters.empty()) {
        lacks += (lacks.empty() ? "" : ", and ") + NamedKind("parameter", missingParameters);
    }
    if (description.techniques.empty() && description.parameters.empty()) {
        return "the effect is empty: it declares no technique and no parameter, and needs " + lacks;
    }
    return "the effect lacks " + lacks;
}

bool ParseEffectText(std::string_view text, EffectDescription* description,
                     EffectParseError* error) {
    *description = EffectDescription{};
    *error = EffectParseError{};
    return EffectTextParser(text, description, error).Parse();
}

}  // namespace kinovo
