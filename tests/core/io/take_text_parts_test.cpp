// Reading a take text on several threads: the text is cut at record starts into one part per
// thread, and the parts' records joined must be exactly what one thread reads, failures and their
// row numbers included, however odd the records around a cut are.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/take_record_start.h"
#include "core/io/take_text_reader.h"
#include "tests/support/seeded_random.h"

namespace kinovo {
namespace {

TEST(TakeRecordStart, FindsTheTokenAfterTheFirstSeparatorThatNoSeparatorPrecedes) {
    struct Case {
        std::string_view text;
        std::size_t from;
        std::string_view startsWith;  // empty: no record start, the text's size
    };
    const Case cases[] = {
        {"1 2 \\n 3 4", 0, "3 4"},
        {"1 2\t\\n\n\t3 4", 0, "3 4"},
        // The token after a separator starts a record even when it is a separator itself (read
        // as the record's first value) ...
        {"1 \\n \\n 3", 0, "\\n 3"},
        // ... but a separator after a separator is no cut: which record it ends depends on the
        // records before.
        {"1 \\n \\n 3", 4, ""},
        {"1 \\n \\n 3 \\n 4", 4, "4"},
        // A backslash inside a token, or one not followed by 'n', is no separator; a token that
        // starts with backslash-n is one, whatever follows.
        {"1 a\\n 2", 0, ""},
        {"1 \\ 2", 0, ""},
        {"1 a\\n \\n 2", 0, "2"},
        {"1 \\nx 2", 0, "2"},
        // Nothing after the separator.
        {"1 \\n", 0, ""},
        {"1 \\n  ", 0, ""},
        // The search starts at `from`.
        {"1 \\n 2 \\n 3", 5, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.from));
        const std::size_t start = NextRecordStart(c.text, c.from);
        if (c.startsWith.empty()) {
            EXPECT_EQ(start, c.text.size());
        } else {
            EXPECT_EQ(c.text.substr(start), c.startsWith);
        }
    }
}

// A take of about two megabytes whose records are odd in every way a cut could meet: separators
// written as "\n", "\nX" and "\n\n", a separator standing as a record's first value (after a long
// run of blanks, where a cut is likely to be sought), tokens after
// the last column (a lone backslash, one inside a token), runs of tabs and line feeds, long values
// and exponents, and a marker beyond the roles that is sometimes not a number.
class OddTake {
public:
    static constexpr int kFrames = 2400;

    explicit OddTake(std::uint64_t seed) : m_random(seed) {
        m_text = "Field Time";
        for (int k = 0; k <= kMarkerCount; ++k) {
            const std::string name =
                k < kMarkerCount ? std::string(MarkerName(static_cast<MarkerId>(k))) : "stick";
            for (const char* axis : {"X", "Y", "Z"}) {
                m_text += " 20070727:" + name + ":" + axis;
            }
        }
        m_text += " \\n";
    }

    // Appends a record; with `lacking`, one value short; with `notFinite`, a role's value nan.
    void AddRecord(bool lacking = false, bool notFinite = false) {
        const int columns = 2 + 3 * (kMarkerCount + 1) - (lacking ? 1 : 0);
        for (int c = 0; c < columns; ++c) {
            if (c == 0 && m_random.Below(20) == 0) {
                // The record's first value, whatever it looks like, after a run of blanks long
                // enough that cuts are sought inside it.
                m_text += std::string(4000, ' ') + "\\n";
                continue;
            }
            m_text += Delimiter();
            if (c == 5 && notFinite) {
                m_text += "nan";
            } else {
                m_text += Value(c >= 2 + 3 * kMarkerCount);
            }
        }
        if (!lacking && m_random.Below(10) == 0) {
            static const char* kExtra[] = {"\\", "a\\nb", "17", "\\x"};
            m_text += Delimiter() + kExtra[m_random.Below(4)];
        }
        static const char* kSeparators[] = {"\\n", "\\n", "\\n", "\\nX", "\\n\\n"};
        m_text += Delimiter() + kSeparators[m_random.Below(5)];
    }

    const std::string& Text() const { return m_text; }

private:
    std::string Delimiter() {
        static const char* kDelimiters[] = {" ", " ", " ", " ", "\t", "\n", "  ", " \t\n "};
        return kDelimiters[m_random.Below(8)];
    }

    std::string Value(bool other) {
        if (other && m_random.Below(30) == 0) {
            return "nan";
        }
        char digits[16];
        std::snprintf(digits, sizeof digits, "%.2f",
                      (static_cast<int>(m_random.Below(200000)) - 100000) / 100.0);
        const std::string value = digits;
        switch (m_random.Below(12)) {
            case 0:
                return value + "e-1";
            case 1:
                return value + "0000001";
            default:
                return value;
        }
    }

    testing::SeededRandom m_random;
    std::string m_text;
};

OddTake MakeOddTake(std::uint64_t seed) {
    OddTake take(seed);
    for (int f = 0; f < OddTake::kFrames; ++f) {
        take.AddRecord();
    }
    return take;
}

// The markers of `part` are those of `all` from `first` on, by name, sample bits and flags.
void ExpectMarkersOf(const MarkerData& all, std::size_t first, const MarkerData& part) {
    ASSERT_EQ(part.FrameCount(), all.FrameCount());
    ASSERT_LE(first + part.MarkerCount(), all.MarkerCount());
    for (std::size_t m = 0; m < part.MarkerCount(); ++m) {
        ASSERT_EQ(part.Name(m), all.Name(first + m));
    }
    for (std::size_t f = 0; f < all.FrameCount(); ++f) {
        const std::size_t bytes = part.MarkerCount() * sizeof(Sample3f);
        ASSERT_EQ(std::memcmp(part.FrameSamples(f), all.FrameSamples(f) + first, bytes), 0)
            << "frame " << f;
        for (std::size_t m = 0; m < part.MarkerCount(); ++m) {
            ASSERT_EQ(part.IsValid(f, m), all.IsValid(f, first + m))
                << "frame " << f << " marker " << m;
        }
    }
}

void ExpectSameReading(const TakeTextReading& expected, const TakeTextReading& actual) {
    EXPECT_EQ(actual.result.status, expected.result.status);
    EXPECT_EQ(actual.result.row, expected.result.row);
    EXPECT_EQ(actual.result.Message(), expected.result.Message());
    ASSERT_EQ(actual.data.MarkerCount(), expected.data.MarkerCount());
    ExpectMarkersOf(expected.data, 0, actual.data);
}

TEST(TakeTextParts, OddRecordsReadOnSeveralThreadsAsOnOne) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        const std::string text = MakeOddTake(seed).Text();
        ASSERT_GT(text.size(), std::size_t{2} << 20);
        for (const TakeTextMarkers markers : {TakeTextMarkers::roles, TakeTextMarkers::all}) {
            const TakeTextReading one = ReadTakeText(text, markers, {}, 1);
            ASSERT_TRUE(one.result) << one.result.Message();
            // A "\n\n" separator, or one standing as a first value, stops no record here.
            EXPECT_EQ(one.data.FrameCount(), std::size_t{OddTake::kFrames});
            for (const unsigned threads : {2u, 3u, 4u}) {
                SCOPED_TRACE(threads);
                ExpectSameReading(one, ReadTakeText(text, markers, {}, threads));
            }
        }
        // The roles alone are the first markers of every marker.
        const TakeTextReading all = ReadTakeText(text, TakeTextMarkers::all, {}, 1);
        const TakeTextReading roles = ReadTakeText(text, TakeTextMarkers::roles, {}, 3);
        EXPECT_EQ(roles.data.MarkerCount(), static_cast<std::size_t>(kMarkerCount));
        EXPECT_GT(all.data.MarkerCount(), roles.data.MarkerCount());
        ExpectMarkersOf(all.data, 0, roles.data);
    }
}

// A short record and a value a role cannot use, early, in the middle and near the end (in the
// first, a middle and the last part), are reported at the same row as one thread reports them.
TEST(TakeTextParts, FailuresAreReportedAtTheirRowWhicheverPartHoldsThem) {
    for (const int row : {45, 1200, 2390}) {
        for (const bool lacking : {true, false}) {
            SCOPED_TRACE(std::to_string(row) + (lacking ? " short" : " nan"));
            OddTake take(7);
            for (int f = 0; f < OddTake::kFrames; ++f) {
                take.AddRecord(f == row && lacking, f == row && !lacking);
            }
            const TakeTextReading one = ReadTakeText(take.Text(), TakeTextMarkers::all, {}, 1);
            EXPECT_EQ(one.result.status,
                      lacking ? TakeLoadStatus::shortRecord : TakeLoadStatus::notFinite);
            EXPECT_EQ(one.result.row, std::size_t(row));
            if (lacking) {
                EXPECT_EQ(one.result.Message(),
                          "Data lackness is detected at " + std::to_string(row) + "-th row!");
            }
            ExpectSameReading(one, ReadTakeText(take.Text(), TakeTextMarkers::all, {}, 4));
        }
    }
}

}  // namespace
}  // namespace kinovo
