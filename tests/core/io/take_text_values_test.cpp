// The take text reader's values against the reference (tests/support/take_text_reference.h): the
// C library's strtod of every token, rounded to single precision, bit for bit. The reader scans
// eight bytes at a time and converts short plain decimals without the full conversion; these cases
// put every kind of token at every place the word scan treats differently: tokens of seven, eight
// and nine bytes, fifteen and sixteen digits, trailing and leading points, signs, exponents,
// leading zeros, carriage returns, runs of blanks, tabs and line feeds, and values in the last
// bytes of a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/io/take_text_reader.h"
#include "tests/support/seeded_random.h"
#include "tests/support/take_text_builder.h"
#include "tests/support/take_text_reference.h"

namespace kinovo {
namespace {

using testing::FirstDifferenceFromReference;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads text with the roles only and with every marker, and holds both readings to the reference.
void ExpectReferenceValues(const std::string& text) {
    for (const TakeTextMarkers markers : {TakeTextMarkers::roles, TakeTextMarkers::all}) {
        const TakeTextReading reading = ReadTakeText(text, markers);
        ASSERT_TRUE(reading.result) << reading.result.Message();
        EXPECT_EQ(FirstDifferenceFromReference(text, reading.data), "");
    }
}

bool IsRole(std::string_view name) {
    for (int k = 0; k < kMarkerCount; ++k) {
        if (MarkerName(static_cast<MarkerId>(k)) == name) {
            return true;
        }
    }
    return false;
}

class Tokens : public testing::SeededRandom {
public:
    using SeededRandom::SeededRandom;

    // A decimal near the word scan's edges: one to seventeen digits (most often seven to nine,
    // fifteen or sixteen), a point anywhere or none, any sign, sometimes leading zeros or an
    // exponent. Always finite.
    std::string Number() {
        static const int kDigits[] = {1, 2, 3, 4, 5,  6,  6,  7,  7,  7,  8,
                                      8, 8, 9, 9, 10, 14, 15, 15, 16, 16, 17};
        const int digits = kDigits[Below(std::size(kDigits))];
        static const char* kSigns[] = {"", "", "-", "-", "+"};
        std::string token = kSigns[Below(std::size(kSigns))];
        const int point = static_cast<int>(Below(digits + 2)) - 1;  // -1: none
        const int zeros = Below(4) == 0 ? static_cast<int>(Below(3)) + 1 : 0;
        for (int d = 0; d < zeros + digits; ++d) {
            if (d == zeros + point) {
                token += '.';
            }
            token += static_cast<char>('0' + (d < zeros ? 0 : Below(10)));
        }
        if (point == digits) {
            token += '.';
        }
        if (Below(8) == 0) {
            token += std::string(Below(2) ? "e" : "E") + (Below(2) ? "-" : "") +
                     std::to_string(Below(21));
        }
        return token;
    }

    // Anything a broken file may hold in place of a value, finite or not.
    std::string Odd() {
        static const char* kOdd[] = {"nan",  "-inf", "inf",   "1e400", "-1e400", "-",
                                     ".",    "+.",   "1.2.3", "--1",   "0x1A",   "1a",
                                     "12\r", "\r12", "1e",    "+-1",   "-0",     "1e-400"};
        return kOdd[Below(std::size(kOdd))];
    }

    // Mostly one blank, sometimes a tab, a line feed or a run of them.
    std::string Delimiter() {
        static const char* kDelimiters[] = {" ", " ",  " ",  " ",  " ",
                                            " ", "\t", "\n", "  ", " \t\n "};
        return kDelimiters[Below(std::size(kDelimiters))];
    }
};

// A take of the 32 roles and three further markers in a shuffled header, 45 frames of tokens from
// `tokens`: numbers where the roles are read, numbers and odd tokens elsewhere. The last record
// ends without a separator now and then, so its values lie in the last bytes of the text.
std::string RandomTake(Tokens& tokens) {
    std::vector<std::string> names;
    for (int k = 0; k < kMarkerCount; ++k) {
        names.emplace_back(MarkerName(static_cast<MarkerId>(k)));
    }
    names.insert(names.end(), {"stick", "racket_top", "waist_center"});
    for (std::size_t i = names.size() - 1; i > 0; --i) {
        std::swap(names[i], names[tokens.Below(static_cast<std::uint32_t>(i + 1))]);
    }
    std::string text = "Field Time";
    for (const std::string& name : names) {
        for (const char* axis : {"X", "Y", "Z"}) {
            text += " 20070727:" + name + ":" + axis;
        }
    }
    text += " \\n";
    const bool cutLast = tokens.Below(3) == 0;
    for (int f = 0; f < 45; ++f) {
        text += tokens.Delimiter() + std::to_string(f + 1) + tokens.Delimiter() + "0.0000";
        for (const std::string& name : names) {
            const bool role = IsRole(name);
            for (int axis = 0; axis < 3; ++axis) {
                text += tokens.Delimiter();
                text += role || tokens.Below(4) != 0 ? tokens.Number() : tokens.Odd();
            }
        }
        if (f < 44 || !cutLast) {
            text += tokens.Delimiter() + "\\n";
        }
    }
    return text;
}

TEST(TakeTextValues, RandomTokensNearTheWordScansEdgesReadAsStrtodReadsThem) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Tokens tokens(seed);
        ExpectReferenceValues(RandomTake(tokens));
    }
}

// The seed take (single blanks between tokens) with every value of a frame record rewritten by
// change(token, whether a role reads it); the header and the separators stay.
template <typename Change>
std::string RewriteValues(const std::string& take, Change change) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i <= take.size();) {
        const std::size_t end = std::min(take.find(' ', i), take.size());
        tokens.push_back(take.substr(i, end - i));
        i = end + 1;
    }
    std::vector<bool> roleColumns;
    std::size_t t = 0;
    for (; tokens[t] != "\\n"; ++t) {
        const std::size_t last = tokens[t].rfind(':');
        const std::size_t before = last == std::string::npos || last == 0
                                       ? std::string::npos
                                       : tokens[t].rfind(':', last - 1);
        roleColumns.push_back(before != std::string::npos &&
                              IsRole(tokens[t].substr(before + 1, last - before - 1)));
    }
    std::string text;
    std::size_t column = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        text += i ? " " : "";
        if (i <= t || tokens[i] == "\\n") {
            text += tokens[i];
            column = 0;
            continue;
        }
        text += column >= 2 ? change(tokens[i], roleColumns.at(column)) : tokens[i];
        ++column;
    }
    return text;
}

// The seed take of the fuzzer and of the hostile cases, as it is and changed the ways a file from
// elsewhere may differ: CRLF line ends, a carriage return on every record's last value, tabs, line
// feeds and runs of blanks; its values written seven, eight, nine and more bytes long; and
// extreme or unreadable values where no role is read.
TEST(TakeTextValues, TheSeedTakeAndItsHostileVariantsReadAsStrtodReadsThem) {
    const std::string seed = ReadFile(KINOVO_TAKE_SEED);
    const auto replaced = [&seed](const std::string& from, const std::string& to) {
        std::string text = seed;
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    // The same number in more bytes: leading zeros, and a point or zeros after the last digit.
    const auto longer = [](std::size_t bytes) {
        return [bytes](const std::string& token, bool) {
            std::string value = token;
            if (value.find('.') == std::string::npos) {
                value += '.';
            }
            while (value.size() < bytes) {
                value += '0';
            }
            return value;
        };
    };
    std::size_t next = 0;
    const auto odd = [&](const std::string& token, bool role) {
        static const std::string kOdd[] = {
            "nan", "-inf", "1e400", std::string(5000, '9'), "0." + std::string(5000, '0') + "1",
            "-0",  "1a",   "."};
        if (role) {  // leading zeros after the sign
            const std::size_t sign = token[0] == '-' ? 1 : 0;
            return token.substr(0, sign) + "000" + token.substr(sign);
        }
        return kOdd[next++ % std::size(kOdd)];
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"as it is", seed},
        {"CRLF line ends", replaced(" \\n ", " \\n\r\n")},
        {"a carriage return on each record's last value", replaced(" \\n ", "\r \\n ")},
        {"tabs", replaced(" ", "\t")},
        {"line feeds", replaced(" ", "\n")},
        {"runs of blanks", replaced(" ", "   ")},
        {"the last separator left out", seed.substr(0, seed.rfind("\\n"))},
        {"values of seven bytes", RewriteValues(seed, longer(7))},
        {"values of eight bytes", RewriteValues(seed, longer(8))},
        {"values of nine bytes", RewriteValues(seed, longer(9))},
        {"values of seventeen bytes", RewriteValues(seed, longer(17))},
        {"odd values where no role is read", RewriteValues(seed, odd)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectReferenceValues(c.text);
    }
}

}  // namespace
}  // namespace kinovo
