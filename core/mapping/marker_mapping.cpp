#include "core/mapping/marker_mapping.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "core/mapping/kinovo_marker_names.h"

namespace kinovo {

const MappingEntry* MarkerMapping::Find(std::string_view target) const {
    for (const MappingEntry& entry : entries) {
        if (entry.target == target) {
            return &entry;
        }
    }
    return nullptr;
}

namespace {

// Parentheses, mid( and signs may nest this deep: enough for any honest mapping, and a bound on
// the recursion a hostile text can cause.
constexpr int kMaxNesting = 32;

enum class TokenKind { end, name, quoted, number, symbol };

struct Token {
    TokenKind kind = TokenKind::end;
    std::string_view text;  // the label without its quotes, the number's digits, or the symbol
};

bool IsNameStart(unsigned char c) {
    // Bytes of UTF-8 sequences count as letters, so a label in any script can stand unquoted.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsNameChar(unsigned char c) {
    // Colons and dots belong to labels: "Derrick:LASI", "L.ASI".
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// How a token is named in a message: quoted as written, or the end of the line in words.
MessageArg Describe(const Token& token) {
    if (token.kind == TokenKind::end) {
        return MakeMessage(MessageId::mappingEndOfLine);
    }
    const char quote = token.kind == TokenKind::quoted ? '"' : '\'';
    std::string text(1, quote);
    text += token.text;
    text += quote;
    return text;
}

// A value met while an expression is read: a number, or a weighted sum of labels (a point). A
// label may repeat among the terms until the entry is finished. A point's terms carry a common
// factor apart, so that scaling it costs one multiplication however many labels it holds: a line
// that scales a long sum again and again must not cost the product of the two counts.
struct Value {
    bool isPoint = false;
    double number = 0.0;
    std::vector<MappingTerm> terms;  // each weight still to be multiplied by scale
    double scale = 1.0;
    // The label, when the point is one unquoted label (perhaps scaled): a message about a marker
    // where a number belongs can then say that "nan" or "inf" is read as a label.
    std::string_view bareLabel;
};

Value NumberValue(double number) {
    Value value;
    value.number = number;
    return value;
}

Value PointValue(std::vector<MappingTerm> terms = {}) {
    Value value;
    value.isPoint = true;
    value.terms = std::move(terms);
    return value;
}

Value Scaled(Value value, double factor) {
    if (value.isPoint) {
        value.scale *= factor;
    } else {
        value.number *= factor;
    }
    return value;
}

// The point with its common factor multiplied into each weight. Only sums and mid( do it, to the
// parts they join; a term is multiplied once per level of parentheses or mid( around it, at most
// kMaxNesting + 1 times.
void Materialize(Value& value) {
    if (value.scale != 1.0) {
        for (MappingTerm& term : value.terms) {
            term.weight *= value.scale;
        }
        value.scale = 1.0;
    }
}

// Whether a label is spelt as a word that other programs read as a number: here it is a label.
bool SpeltLikeANumber(std::string_view label) {
    std::string lower(label);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

// Why two points cannot be multiplied or divided, naming a label that looks like a number.
Message MarkerWhereANumberBelongs(const Value& left, const Value& right, MessageId what) {
    for (const Value* value : {&left, &right}) {
        if (SpeltLikeANumber(value->bareLabel)) {
            return MakeMessage(MessageId::mappingLabelLikeNumber, std::string(value->bareLabel),
                               MakeMessage(what));
        }
    }
    return MakeMessage(what);
}

// Reads the entry of one line. Every method that can fail returns nothing and leaves the reason
// in m_error.
class LineParser {
public:
    explicit LineParser(std::string_view line) : m_line(line) { Advance(); }

    const Message& Error() const { return m_error; }

    // True for a line of blanks and comments only.
    bool IsBlank() const { return m_token.kind == TokenKind::end && m_error.IsEmpty(); }

    // The target and its expression's value; nothing on an error.
    std::optional<std::pair<std::string, Value>> ParseEntry() {
        if (m_token.kind != TokenKind::name) {
            return Fail(MessageId::mappingExpectedTarget, Describe(m_token));
        }
        const std::string target(m_token.text);
        if (!IsKinovoMarkerName(target)) {
            return Fail(MessageId::mappingUnknownTarget, target);
        }
        if (!Advance()) {
            return std::nullopt;
        }
        if (!IsSymbol('=')) {
            return Fail(MessageId::mappingExpectedEquals, target, Describe(m_token));
        }
        if (!Advance()) {
            return std::nullopt;
        }
        std::optional<Value> value = ParseSum(0);
        if (!value) {
            return std::nullopt;
        }
        if (m_token.kind != TokenKind::end) {
            return Fail(MessageId::mappingUnexpectedAfter, Describe(m_token));
        }
        return std::make_pair(target, std::move(*value));
    }

private:
    // Keeps the first fault the line has.
    template <typename... Args>
    std::nullopt_t Fail(MessageId id, Args&&... args) {
        return Fail(MakeMessage(id, std::forward<Args>(args)...));
    }
    std::nullopt_t Fail(Message message) {
        if (m_error.IsEmpty()) {
            m_error = std::move(message);
        }
        return std::nullopt;
    }

    bool IsSymbol(char c) const {
        return m_token.kind == TokenKind::symbol && m_token.text.size() == 1 &&
               m_token.text[0] == c;
    }

    // Reads the next token into m_token; false (with the error) for text that is no token.
    bool Advance() {
        while (m_pos < m_line.size() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t')) {
            ++m_pos;
        }
        const std::size_t start = m_pos;
        if (m_pos == m_line.size() || m_line[m_pos] == '#') {
            m_pos = m_line.size();
            m_token = {TokenKind::end, {}};
            return true;
        }
        const char c = m_line[m_pos];
        if (IsNameStart(static_cast<unsigned char>(c))) {
            while (m_pos < m_line.size() && IsNameChar(static_cast<unsigned char>(m_line[m_pos]))) {
                ++m_pos;
            }
            m_token = {TokenKind::name, m_line.substr(start, m_pos - start)};
            return true;
        }
        if (IsDigit(c) || (c == '.' && m_pos + 1 < m_line.size() && IsDigit(m_line[m_pos + 1]))) {
            return ReadNumber();
        }
        if (c == '"') {
            // A quote inside the label is written twice.
            std::size_t close = m_line.find('"', start + 1);
            while (close != std::string_view::npos && close + 1 < m_line.size() &&
                   m_line[close + 1] == '"') {
                close = m_line.find('"', close + 2);
            }
            if (close == std::string_view::npos) {
                m_error = MakeMessage(MessageId::mappingQuoteNotClosed);
                return false;
            }
            if (close == start + 1) {
                m_error = MakeMessage(MessageId::mappingEmptyQuote);
                return false;
            }
            m_pos = close + 1;
            m_token = {TokenKind::quoted, m_line.substr(start + 1, close - start - 1)};
            return true;
        }
        if (std::string_view("=+-*/(),").find(c) != std::string_view::npos) {
            ++m_pos;
            m_token = {TokenKind::symbol, m_line.substr(start, 1)};
            return true;
        }
        if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) {
            m_error = MakeMessage(MessageId::mappingUnexpectedCharacter, std::string(1, c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            m_error = MakeMessage(MessageId::mappingUnexpectedByte, hex);
        }
        return false;
    }

    // A number: digits with an optional fraction and exponent.
    bool ReadNumber() {
        const std::size_t start = m_pos;
        while (m_pos < m_line.size() && IsDigit(m_line[m_pos])) {
            ++m_pos;
        }
        if (m_pos < m_line.size() && m_line[m_pos] == '.') {
            ++m_pos;
            while (m_pos < m_line.size() && IsDigit(m_line[m_pos])) {
                ++m_pos;
            }
        }
        if (m_pos < m_line.size() && (m_line[m_pos] == 'e' || m_line[m_pos] == 'E')) {
            std::size_t exponent = m_pos + 1;
            if (exponent < m_line.size() && (m_line[exponent] == '+' || m_line[exponent] == '-')) {
                ++exponent;
            }
            if (exponent < m_line.size() && IsDigit(m_line[exponent])) {
                m_pos = exponent;
                while (m_pos < m_line.size() && IsDigit(m_line[m_pos])) {
                    ++m_pos;
                }
            }
        }
        m_token = {TokenKind::number, m_line.substr(start, m_pos - start)};
        return true;
    }

    std::optional<Value> Number() {
        double number = 0.0;
        const char* first = m_token.text.data();
        const char* last = first + m_token.text.size();
        const std::from_chars_result read = std::from_chars(first, last, number);
        if (read.ec != std::errc() || read.ptr != last || !std::isfinite(number)) {
            return Fail(MessageId::mappingNumberOutOfRange, Describe(m_token));
        }
        if (!Advance()) {
            return std::nullopt;
        }
        return NumberValue(number);
    }

    std::optional<Value> Label() {
        std::string label;
        if (m_token.kind == TokenKind::quoted) {
            // A quote inside a quoted label is written twice; the label holds it once. One pass,
            // so that a long label costs its length.
            label.reserve(m_token.text.size());
            for (std::size_t at = 0; at < m_token.text.size(); ++at) {
                label += m_token.text[at];
                if (m_token.text[at] == '"') {
                    ++at;
                }
            }
        } else {
            label = m_token.text;
        }
        Value value = PointValue({{std::move(label), 1.0}});
        if (m_token.kind == TokenKind::name) {
            value.bareLabel = m_token.text;
        }
        if (!Advance()) {
            return std::nullopt;
        }
        return value;
    }

    // mid(A, B, ...), with m_token on "mid" and '(' next.
    std::optional<Value> Mid(int depth) {
        if (!Advance() || !Advance()) {
            return std::nullopt;
        }
        Value sum = PointValue();
        std::size_t count = 0;
        for (;;) {
            if (IsSymbol(')') && count == 0) {
                return Fail(MessageId::mappingMidEmpty);
            }
            std::optional<Value> argument = ParseSum(depth + 1);
            if (!argument) {
                return std::nullopt;
            }
            if (!argument->isPoint) {
                return Fail(MessageId::mappingMidNumbers);
            }
            Materialize(*argument);
            sum.terms.insert(sum.terms.end(), argument->terms.begin(), argument->terms.end());
            ++count;
            if (IsSymbol(')')) {
                break;
            }
            if (!IsSymbol(',')) {
                return Fail(MessageId::mappingMidSeparator, Describe(m_token));
            }
            if (!Advance()) {
                return std::nullopt;
            }
        }
        if (!Advance()) {
            return std::nullopt;
        }
        return Scaled(std::move(sum), 1.0 / static_cast<double>(count));
    }

    std::optional<Value> ParsePrimary(int depth) {
        if (depth > kMaxNesting) {
            return Fail(MessageId::mappingTooDeep);
        }
        switch (m_token.kind) {
            case TokenKind::number:
                return Number();
            case TokenKind::quoted:
                return Label();
            case TokenKind::name:
                if (m_token.text == "mid" && m_pos < m_line.size()) {
                    // mid followed by '(' is the mean; a bare mid is a label.
                    LineParser ahead = *this;
                    if (ahead.Advance() && ahead.IsSymbol('(')) {
                        return Mid(depth);
                    }
                }
                return Label();
            case TokenKind::symbol:
                if (IsSymbol('(')) {
                    if (!Advance()) {
                        return std::nullopt;
                    }
                    std::optional<Value> inner = ParseSum(depth + 1);
                    if (!inner) {
                        return std::nullopt;
                    }
                    if (!IsSymbol(')')) {
                        return Fail(MessageId::mappingExpectedClose, Describe(m_token));
                    }
                    if (!Advance()) {
                        return std::nullopt;
                    }
                    return inner;
                }
                break;
            case TokenKind::end:
                break;
        }
        return Fail(MessageId::mappingExpectedOperand, Describe(m_token));
    }

    std::optional<Value> ParseUnary(int depth) {
        if (IsSymbol('-') || IsSymbol('+')) {
            const double sign = IsSymbol('-') ? -1.0 : 1.0;
            if (depth > kMaxNesting) {
                return Fail(MessageId::mappingTooDeep);
            }
            if (!Advance()) {
                return std::nullopt;
            }
            std::optional<Value> operand = ParseUnary(depth + 1);
            if (!operand) {
                return std::nullopt;
            }
            return Scaled(std::move(*operand), sign);
        }
        return ParsePrimary(depth);
    }

    std::optional<Value> ParseProduct(int depth) {
        std::optional<Value> left = ParseUnary(depth);
        while (left && (IsSymbol('*') || IsSymbol('/'))) {
            const bool divide = IsSymbol('/');
            if (!Advance()) {
                return std::nullopt;
            }
            std::optional<Value> right = ParseUnary(depth);
            if (!right) {
                return std::nullopt;
            }
            if (divide) {
                if (right->isPoint) {
                    return Fail(
                        MarkerWhereANumberBelongs(*left, *right, MessageId::mappingDivideByMarker));
                }
                if (right->number == 0.0) {
                    return Fail(MessageId::mappingDivisionByZero);
                }
                left = Scaled(std::move(*left), 1.0 / right->number);
            } else if (left->isPoint && right->isPoint) {
                return Fail(
                    MarkerWhereANumberBelongs(*left, *right, MessageId::mappingMarkersMultiplied));
            } else if (right->isPoint) {
                left = Scaled(std::move(*right), left->number);
            } else {
                left = Scaled(std::move(*left), right->number);
            }
        }
        return left;
    }

    std::optional<Value> ParseSum(int depth) {
        std::optional<Value> left = ParseProduct(depth);
        while (left && (IsSymbol('+') || IsSymbol('-'))) {
            const double sign = IsSymbol('-') ? -1.0 : 1.0;
            if (!Advance()) {
                return std::nullopt;
            }
            std::optional<Value> right = ParseProduct(depth);
            if (!right) {
                return std::nullopt;
            }
            if (left->isPoint != right->isPoint) {
                return Fail(MessageId::mappingNumberAddedToMarker);
            }
            if (left->isPoint) {
                Materialize(*left);
                Materialize(*right);
                left->bareLabel = {};
                for (MappingTerm& term : right->terms) {
                    left->terms.push_back({std::move(term.label), sign * term.weight});
                }
            } else {
                left->number += sign * right->number;
            }
        }
        return left;
    }

    std::string_view m_line;
    std::size_t m_pos = 0;
    Token m_token;
    Message m_error;
};

// Each label once, in the order of first use, with the weights it had added up in the order of
// the text. Sorting keeps this to n log n comparisons for a line of any number of labels.
std::vector<MappingTerm> MergedTerms(std::vector<MappingTerm> terms) {
    std::vector<std::size_t> order(terms.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // By label, and within one label by place in the text.
    std::sort(order.begin(), order.end(), [&terms](std::size_t a, std::size_t b) {
        const int compared = terms[a].label.compare(terms[b].label);
        return compared != 0 ? compared < 0 : a < b;
    });
    // Every label's first term gathers the weights of the label's others.
    std::vector<bool> first(terms.size(), false);
    for (std::size_t k = 0; k < order.size();) {
        const std::size_t head = order[k];
        first[head] = true;
        for (++k; k < order.size() && terms[order[k]].label == terms[head].label; ++k) {
            terms[head].weight += terms[order[k]].weight;
        }
    }
    std::vector<MappingTerm> merged;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (first[i]) {
            merged.push_back(std::move(terms[i]));
        }
    }
    return merged;
}

std::string FormatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The entry's terms from the expression's value, or why the value is no point of the body.
Result<std::vector<MappingTerm>> EntryTerms(Value value) {
    if (!value.isPoint) {
        return Status::Failure(MessageId::mappingNumberNotMarker);
    }
    Materialize(value);
    std::vector<MappingTerm> terms = MergedTerms(std::move(value.terms));
    double sum = 0.0;
    for (const MappingTerm& term : terms) {
        if (!std::isfinite(term.weight)) {
            return Status::Failure(MessageId::mappingWeightTooLarge);
        }
        sum += term.weight;
    }
    if (!(std::fabs(sum - 1.0) <= kMappingWeightTolerance)) {
        return Status::Failure(MessageId::mappingWeightsSum, FormatNumber(sum));
    }
    // A label whose weights cancel does not take part: the point does not depend on it, so its
    // absence must not make the point missing.
    std::erase_if(terms, [](const MappingTerm& term) {
        return std::fabs(term.weight) <= kMappingWeightTolerance;
    });
    return terms;
}

}  // namespace

Result<MarkerMapping> ParseMarkerMapping(std::string_view text, std::string name) {
    MarkerMapping mapping;
    mapping.name = std::move(name);
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++lineNumber;
        start = end + 1;

        // "name, line 3: division by zero.", or without the name for a mapping that has none.
        const auto fail = [&](Message fault) {
            return mapping.name.empty()
                       ? Status::Failure(MessageId::mappingLine, lineNumber, std::move(fault))
                       : Status::Failure(MessageId::mappingNamedLine, mapping.name, lineNumber,
                                         std::move(fault));
        };
        LineParser parser(line);
        if (parser.IsBlank()) {
            continue;
        }
        std::optional<std::pair<std::string, Value>> entry = parser.ParseEntry();
        if (!entry) {
            return fail(parser.Error());
        }
        if (const MappingEntry* earlier = mapping.Find(entry->first)) {
            return fail(MakeMessage(MessageId::mappingGivenTwice, entry->first, earlier->line));
        }
        Result<std::vector<MappingTerm>> terms = EntryTerms(std::move(entry->second));
        if (!terms) {
            return fail(terms.GetStatus().GetMessage());
        }
        mapping.entries.push_back({std::move(entry->first), std::move(terms).Value(), lineNumber});
    }
    if (mapping.entries.empty()) {
        return mapping.name.empty() ? Status::Failure(MessageId::mappingEmpty)
                                    : Status::Failure(MessageId::mappingNamedEmpty, mapping.name);
    }
    return mapping;
}

Result<MarkerMapping> LoadMarkerMappingFile(const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return Status::Failure(MessageId::mappingFileMissing, path);
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return Status::Failure(MessageId::mappingFileUnreadable, path);
    }
    if (size > kMaxMappingFileBytes) {
        return Status::Failure(MessageId::mappingFileTooLarge, path);
    }
    std::ifstream in(file, std::ios::binary);
    // At most one byte more than a mapping may have, however large the file has grown since its
    // size was asked.
    std::string text(kMaxMappingFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (!in.is_open() || in.bad()) {
        return Status::Failure(MessageId::mappingFileUnreadable, path);
    }
    if (text.size() > kMaxMappingFileBytes) {
        return Status::Failure(MessageId::mappingFileTooLarge, path);
    }
    return ParseMarkerMapping(text, file.stem().string());
}

}  // namespace kinovo
