#include "render/skin/x_file_check.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace kinovo {
namespace {

// "xof " + version "0303" + format "txt " + float size "0032".
constexpr std::size_t kHeaderSize = 16;
// Deeper nesting than any mesh file needs; a bound keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

// kBroken: a quoted string or GUID with a brace inside. Assimp does not know quotes outside the
// few places that hold a name and would count that brace, so such a file is refused.
enum class TokenKind { kEnd, kOpen, kClose, kWord, kString, kGuid, kBroken };

struct Token {
    TokenKind kind = TokenKind::kEnd;
    std::string_view text;
    // The ',' and ';' separators between the previous token and this one (comments aside): the
    // first of them, and how many commas come after it.
    char firstSeparator = 0;
    int commasAfterFirst = 0;
};

// A token Assimp may take for an object's name: anything but a brace.
bool IsName(const Token& t) {
    return t.kind == TokenKind::kWord || t.kind == TokenKind::kString || t.kind == TokenKind::kGuid;
}

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    Token Next() {
        if (m_peeked > 0) {
            Token t = m_peek[0];
            m_peek[0] = m_peek[1];
            --m_peeked;
            return t;
        }
        return Scan();
    }

    // The token after the next k (k = 0 or 1) without consuming it.
    const Token& Peek(int k) {
        while (m_peeked <= k) {
            m_peek[m_peeked++] = Scan();
        }
        return m_peek[k];
    }

private:
    static bool IsSpace(char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';';
    }

    Token Scan() {
        char firstSeparator = 0;
        int commasAfterFirst = 0;
        for (;;) {
            while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) {
                const char c = m_text[m_pos++];
                if (c == ',' || c == ';') {
                    if (firstSeparator == 0) {
                        firstSeparator = c;
                    } else if (c == ',') {
                        ++commasAfterFirst;
                    }
                }
            }
            if (m_pos >= m_text.size()) {
                return {};
            }
            const bool slashes =
                m_text[m_pos] == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/';
            if (!slashes && m_text[m_pos] != '#') {
                break;
            }
            while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                ++m_pos;
            }
        }
        Token t = ScanToken();
        t.firstSeparator = firstSeparator;
        t.commasAfterFirst = commasAfterFirst;
        return t;
    }

    Token ScanToken() {
        const std::size_t start = m_pos;
        const char c = m_text[m_pos];
        if (c == '{' || c == '}') {
            ++m_pos;
            return {c == '{' ? TokenKind::kOpen : TokenKind::kClose, m_text.substr(start, 1)};
        }
        if (c == '"' || c == '<') {
            const char close = c == '"' ? '"' : '>';
            const std::size_t end = m_text.find(close, start + 1);
            m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
            const std::string_view quoted = m_text.substr(start, m_pos - start);
            if (quoted.find_first_of("{}") != std::string_view::npos) {
                return {TokenKind::kBroken, quoted};
            }
            return {c == '"' ? TokenKind::kString : TokenKind::kGuid, quoted};
        }
        while (m_pos < m_text.size() && !IsSpace(m_text[m_pos]) && m_text[m_pos] != '{' &&
               m_text[m_pos] != '}') {
            ++m_pos;
        }
        return {TokenKind::kWord, m_text.substr(start, m_pos - start)};
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    Token m_peek[2];
    int m_peeked = 0;
};

class Checker {
public:
    explicit Checker(std::string_view body) : m_tokens(body) {}

    bool File() {
        for (;;) {
            const Token t = m_tokens.Next();
            if (t.kind == TokenKind::kEnd) {
                return true;
            }
            if (t.kind != TokenKind::kWord) {
                return false;
            }
            if (t.text == "template") {
                if (!SkipTemplate()) {
                    return false;
                }
            } else if (!Object(t.text, 0)) {
                return false;
            }
        }
    }

private:
    // Assimp ends a template at its first closing brace, whatever opened before it; a template
    // holding a brace of its own is refused, so that both read the objects after it alike.
    bool SkipTemplate() {
        Token t = m_tokens.Next();
        if (t.kind == TokenKind::kWord) {
            t = m_tokens.Next();
        }
        if (t.kind != TokenKind::kOpen) {
            return false;
        }
        for (;;) {
            t = m_tokens.Next();
            if (t.kind == TokenKind::kClose) {
                return true;
            }
            if (t.kind == TokenKind::kEnd || t.kind == TokenKind::kOpen ||
                t.kind == TokenKind::kBroken) {
                return false;
            }
        }
    }

    // Consumes tokens up to and including the brace that closes the one already read.
    bool SkipToClose() {
        int depth = 1;
        while (depth > 0) {
            const Token t = m_tokens.Next();
            if (t.kind == TokenKind::kEnd || t.kind == TokenKind::kBroken) {
                return false;
            }
            depth += t.kind == TokenKind::kOpen ? 1 : t.kind == TokenKind::kClose ? -1 : 0;
        }
        return true;
    }

    // A data object whose type word has been read: an optional name, '{', an optional GUID,
    // then its data and children up to the closing brace.
    bool Object(std::string_view type, int depth) {
        if (depth > kMaxDepth) {
            return false;
        }
        Token t = m_tokens.Next();
        if (IsName(t)) {
            t = m_tokens.Next();
        }
        if (t.kind != TokenKind::kOpen) {
            return false;
        }
        if (m_tokens.Peek(0).kind == TokenKind::kGuid) {
            m_tokens.Next();
        }
        if (type == "Mesh") {
            return Mesh(depth);
        }
        return Children(depth, 0, 0);
    }

    // Data words and child objects up to the closing brace. Inside a Mesh, vertexCount and
    // faceCount are that mesh's, for the children that refer to them, and after its faces only
    // objects may follow: Assimp takes every token there for an object's name and skips up to
    // the next brace for one it does not know, which a data word or reference would shift.
    bool Children(int depth, std::uint64_t vertexCount, std::uint64_t faceCount,
                  bool objectsOnly = false) {
        for (;;) {
            const Token t = m_tokens.Next();
            if (objectsOnly && t.kind != TokenKind::kClose && t.kind != TokenKind::kWord) {
                return false;
            }
            switch (t.kind) {
                case TokenKind::kEnd:
                case TokenKind::kBroken:
                    return false;
                case TokenKind::kClose:
                    return true;
                case TokenKind::kOpen:  // a reference { name }
                    if (!SkipToClose()) {
                        return false;
                    }
                    break;
                case TokenKind::kWord: {
                    const Token& next = m_tokens.Peek(0);
                    const bool object = next.kind == TokenKind::kOpen ||
                                        (IsName(next) && m_tokens.Peek(1).kind == TokenKind::kOpen);
                    if (!object) {
                        if (objectsOnly) {
                            return false;
                        }
                        break;  // a data word of an object we only match brace for brace
                    }
                    if (!Child(t.text, depth + 1, vertexCount, faceCount)) {
                        return false;
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }

    bool Child(std::string_view type, int depth, std::uint64_t vertexCount,
               std::uint64_t faceCount) {
        if (type == "MeshNormals" || type == "MeshMaterialList" || type == "SkinWeights") {
            Token t = m_tokens.Next();
            if (IsName(t)) {
                t = m_tokens.Next();
            }
            if (t.kind != TokenKind::kOpen) {
                return false;
            }
            if (m_tokens.Peek(0).kind == TokenKind::kGuid) {
                m_tokens.Next();
            }
            if (type == "MeshMaterialList") {
                std::uint64_t materialCount = 0;
                return MaterialList(faceCount, materialCount) && Materials(depth, materialCount);
            }
            const bool ok = type == "MeshNormals" ? Normals(faceCount) : SkinWeights(vertexCount);
            return ok && Children(depth, 0, 0);
        }
        return Object(type, depth);
    }

    bool Mesh(int depth) {
        std::uint64_t vertexCount = 0;
        if (!Count(vertexCount) || !SkipDecimals(3 * vertexCount)) {
            return false;
        }
        // A mesh without faces draws nothing, and Assimp's importer dereferences a null pointer
        // when such a mesh carries a material list.
        std::uint64_t faceCount = 0;
        if (!Count(faceCount) || faceCount == 0 || !Faces(faceCount, vertexCount)) {
            return false;
        }
        return Children(depth, vertexCount, faceCount, /*objectsOnly=*/true);
    }

    // faceCount faces of at least three indices, each below limit.
    bool Faces(std::uint64_t faceCount, std::uint64_t limit) {
        for (std::uint64_t f = 0; f < faceCount; ++f) {
            std::uint64_t n = 0;
            if (!Count(n) || n < 3) {
                return false;
            }
            for (std::uint64_t k = 0; k < n; ++k) {
                std::uint64_t index = 0;
                if (!Count(index) || index >= limit) {
                    return false;
                }
            }
        }
        return true;
    }

    bool Normals(std::uint64_t meshFaceCount) {
        std::uint64_t normalCount = 0;
        std::uint64_t faceCount = 0;
        return Count(normalCount) && SkipDecimals(3 * normalCount) && Count(faceCount) &&
               faceCount == meshFaceCount && Faces(faceCount, normalCount);
    }

    bool MaterialList(std::uint64_t meshFaceCount, std::uint64_t& materialCount) {
        std::uint64_t indexCount = 0;
        if (!Count(materialCount) || !Count(indexCount)) {
            return false;
        }
        if (indexCount != meshFaceCount && indexCount != 1) {
            return false;
        }
        for (std::uint64_t i = 0; i < indexCount; ++i) {
            std::uint64_t material = 0;
            if (!Count(material) || material >= materialCount) {
                return false;
            }
        }
        return true;
    }

    // The materials of a material list, up to its closing brace: as many as it declares, each a
    // Material object or a { Name } reference, and nothing else. Assimp trusts the declared
    // count and reads past the materials it was given. It also takes a stray comma between them
    // for an unknown object and skips the material after it; the separator right after the last
    // index (and one ';' after that) is its own, any further comma is refused.
    bool Materials(int depth, std::uint64_t declared) {
        std::uint64_t found = 0;
        for (bool first = true;; first = false) {
            const Token t = m_tokens.Next();
            const bool strayComma = t.commasAfterFirst > 0 || (!first && t.firstSeparator == ',');
            if (strayComma) {
                return false;
            }
            switch (t.kind) {
                case TokenKind::kClose:
                    return found == declared;
                case TokenKind::kOpen:  // a reference { Name }
                    if (m_tokens.Next().kind != TokenKind::kWord ||
                        m_tokens.Next().kind != TokenKind::kClose) {
                        return false;
                    }
                    ++found;
                    break;
                case TokenKind::kWord:
                    if (t.text != "Material" || !Object(t.text, depth + 1)) {
                        return false;
                    }
                    ++found;
                    break;
                default:
                    return false;
            }
        }
    }

    bool SkinWeights(std::uint64_t vertexCount) {
        if (m_tokens.Next().kind != TokenKind::kString) {
            return false;
        }
        std::uint64_t weightCount = 0;
        if (!Count(weightCount)) {
            return false;
        }
        for (std::uint64_t i = 0; i < weightCount; ++i) {
            std::uint64_t vertex = 0;
            if (!Count(vertex) || vertex >= vertexCount) {
                return false;
            }
        }
        return SkipWords(weightCount + 16);
    }

    // An unsigned decimal number of at most nine digits: counts and indices.
    bool Count(std::uint64_t& value) {
        const Token t = m_tokens.Next();
        if (t.kind != TokenKind::kWord || t.text.empty() || t.text.size() > 9) {
            return false;
        }
        value = 0;
        for (char c : t.text) {
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return true;
    }

    // n data words (the numbers of vectors and weights).
    bool SkipWords(std::uint64_t n) {
        for (std::uint64_t i = 0; i < n; ++i) {
            if (m_tokens.Next().kind != TokenKind::kWord) {
                return false;
            }
        }
        return true;
    }

    // n numbers of vectors, each written with a decimal point. Assimp reads a comma followed by
    // a digit inside such a number as its decimal point, so "0,5" is one number to it and two
    // to a reader that takes the comma for a separator; with the point required, both agree.
    bool SkipDecimals(std::uint64_t n) {
        for (std::uint64_t i = 0; i < n; ++i) {
            const Token t = m_tokens.Next();
            if (t.kind != TokenKind::kWord || !IsDecimalNumber(t.text)) {
                return false;
            }
        }
        return true;
    }

    // [sign] digits '.' digits [e [sign] digits], with at least one digit before the exponent.
    static bool IsDecimalNumber(std::string_view word) {
        std::size_t i = 0;
        const auto digits = [&] {
            const std::size_t from = i;
            while (i < word.size() && word[i] >= '0' && word[i] <= '9') {
                ++i;
            }
            return i - from;
        };
        if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
            ++i;
        }
        std::size_t mantissa = digits();
        if (i >= word.size() || word[i] != '.') {
            return false;
        }
        ++i;
        mantissa += digits();
        if (mantissa == 0) {
            return false;
        }
        if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
            ++i;
            if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
                ++i;
            }
            if (digits() == 0) {
                return false;
            }
        }
        return i == word.size();
    }

    Tokenizer m_tokens;
};

}  // namespace

bool CheckXFileText(std::string_view text) {
    if (text.size() < kHeaderSize || text.substr(0, 4) != "xof " || text.substr(8, 4) != "txt ") {
        return false;
    }
    return Checker(text.substr(kHeaderSize)).File();
}

}  // namespace kinovo
