// Hostile take texts: each kind of broken or extreme file a user could open, with the outcome it
// must have: the exact message for a refused take, and for a loaded one a table holding what the
// text says and a reconstruction in which no NaN or infinity reaches a stored pose.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/marker_table.h"
#include "core/reconstruction.h"
#include "tests/support/take_text_builder.h"

namespace kinovo {
namespace {

using testing::TakeTextBuilder;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A short regular take of 45 frames (58 markers, 176 header tokens).
const std::string& SeedTake() {
    static const std::string text = ReadFile(KINOVO_TAKE_SEED);
    return text;
}

std::vector<std::string> SplitBlanks(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        tokens.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

std::string JoinBlanks(const std::vector<std::string>& tokens) {
    std::string text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        text += (i ? " " : "") + tokens[i];
    }
    return text;
}

// The seed take with the value of column (a header token) in frame record row (0-based) replaced.
std::string SeedWithValue(std::size_t row, const std::string& column, const std::string& value) {
    std::vector<std::string> tokens = SplitBlanks(SeedTake());
    std::size_t c = 0;
    while (tokens[c] != column) {
        ++c;
    }
    std::size_t recordStart = 0;
    for (std::size_t separators = 0; separators <= row; ++recordStart) {
        separators += tokens[recordStart] == "\\n";
    }
    tokens.at(recordStart + c) = value;
    return JoinBlanks(tokens);
}

std::vector<double> TableValues(const CMatrix& table) {
    return {table.data->data, table.data->data + table.data->size1 * table.data->size2};
}

// Reconstructs a loaded table and checks that every stored rotation and root position is finite.
void ExpectFinitePoses(const CMatrix& table) {
    CFigure figure;
    CMotionData motion;
    SolveTable(table, figure, motion);
    ASSERT_EQ(motion.frameCount, table.FrameCount());
    for (std::uint32_t f = 0; f < motion.frameCount; ++f) {
        const Vector3& p = motion.rootPositions[f];
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            << "root position of frame " << f;
        for (std::uint32_t j = 0; j < motion.jointCount; ++j) {
            const Quaternion& q = motion.Rotation(f, j);
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                        std::isfinite(q.w))
                << "rotation of joint " << j << " at frame " << f;
        }
    }
}

std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<char>(state >> 24 | 1);  // no NUL byte: the whole text is read
    }
    return bytes;
}

// A header of the given number of columns holding the 32 markers' columns first, and one frame
// record with a value for each.
std::string WideTake(std::size_t columns) {
    std::string text = TakeTextBuilder().Header();
    text.resize(text.size() - 3);
    for (std::size_t c = 2 + 3 * kMarkerCount; c < columns; ++c) {
        text += " 20070727:extra:X";
    }
    text += " \\n 1 0.0000";
    for (std::size_t c = 2; c < columns; ++c) {
        text += " 1.5";
    }
    return text + " \\n";
}

// The seed take with the root's three columns named only "20070727:root" and one of them.
std::string RootNamedByPrefix() {
    std::string text = SeedTake();
    for (const char* axis : {":X", ":Y", ":Z"}) {
        const std::string column = std::string("20070727:root") + axis;
        text.replace(text.find(column), column.size(), "20070727:root");
    }
    return text;
}

// A take whose root columns stand last in the header; cut marks how many of the three are there.
std::string RootColumnsLast(int columns) {
    std::vector<std::string> names;
    for (int k = 1; k < kMarkerCount; ++k) {
        names.emplace_back(MarkerName(static_cast<MarkerId>(k)));
    }
    std::string text = TakeTextBuilder(names).Header();
    text.resize(text.size() - 3);
    for (int a = 0; a < columns; ++a) {
        text += std::string(" 20070727:root:") + "XYZ"[a];
    }
    text += " \\n";
    for (int f = 0; f < 41; ++f) {
        text += " 1 0.0000";
        for (int c = 0; c < 3 * (kMarkerCount - 1) + columns; ++c) {
            text += " " + std::to_string(c % 50);
        }
        text += " \\n";
    }
    return text;
}

TEST(HostileTake, EveryRefusedKindIsToldWhatIsWrong) {
    const std::string noRecords = "The take holds no frame records: it is empty or not a take.";
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"an empty file", "", noRecords},
        {"NUL bytes before the take", std::string(64, '\0') + SeedTake(), noRecords},
        {"NUL bytes only", std::string(4096, '\0'), noRecords},
        {"binary garbage", Garbage(1 << 16), noRecords},
        {"a header with no records", TakeTextBuilder().Header(), noRecords},
        {"a header with no record separator", SeedTake().substr(0, SeedTake().find("\\n")),
         noRecords},
        {"a record token alone", "\\n", noRecords},
        // An empty header, then records of no values: one frame, too few.
        {"record tokens alone", "\\n \\n \\n",
         "The take holds only 1 frames; at least 41 are needed."},
        {"a take cut inside its header", SeedTake().substr(0, 300), noRecords},
        {"a take cut inside its 31st frame",
         SeedTake().substr(0, SeedTake().find(" 31 0.3000 ") + 40),
         "Data lackness is detected at 30-th row!"},
        {"a NUL byte after the 30th frame",
         std::string(SeedTake()).replace(SeedTake().find(" 31 0.3000 "), 1, 1, '\0'),
         "The take holds only 30 frames; at least 41 are needed."},
        {"10^6 columns and one frame", WideTake(1000000),
         "The take holds only 1 frames; at least 41 are needed."},
        {"a marker named only by a prefix", RootNamedByPrefix(),
         "The take has no columns for the marker \"root\"."},
        {"a marker's X key as the header's last token", RootColumnsLast(1),
         "The take has no columns for the marker \"root\"."},
        {"a marker's X and Y keys at the header's end", RootColumnsLast(2),
         "The take has no columns for the marker \"root\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMatrix table;
        const TakeLoadResult result = ParseMarkerTable(table, c.text);
        EXPECT_FALSE(result.Succeeded());
        EXPECT_EQ(DescribeTakeLoadFailure(result), c.message);
    }
}

TEST(HostileTake, KeysAtTheVeryEndOfTheHeaderLoad) {
    CMatrix table;
    ASSERT_TRUE(ParseMarkerTable(table, RootColumnsLast(3)).Succeeded());
    ASSERT_EQ(table.FrameCount(), 41u);
    // The root's columns are the last three of each record: 93, 94 and 95 mod 50.
    const std::size_t root = 3 * static_cast<std::size_t>(MarkerId::root);
    EXPECT_EQ(gsl_matrix_get(table.data, 40, root), -43 / 10.0);
    EXPECT_EQ(gsl_matrix_get(table.data, 40, root + 1), -44 / 10.0);
    EXPECT_EQ(gsl_matrix_get(table.data, 40, root + 2), 45 / 10.0);
}

TEST(HostileTake, CrlfLineEndsReadLikeBlanks) {
    std::string crlf = SeedTake();
    for (std::size_t at = crlf.find(" \\n "); at != std::string::npos;
         at = crlf.find(" \\n ", at + 5)) {
        crlf.replace(at, 4, " \\n\r\n");
    }
    ASSERT_NE(crlf, SeedTake());
    CMatrix lf, withCrlf;
    ASSERT_TRUE(ParseMarkerTable(lf, SeedTake()).Succeeded());
    ASSERT_TRUE(ParseMarkerTable(withCrlf, crlf).Succeeded());
    EXPECT_EQ(TableValues(withCrlf), TableValues(lf));

    // A CR left on the last value of a record is no part of the number.
    std::string crAfterValues = SeedTake();
    for (std::size_t at = crAfterValues.find(" \\n "); at != std::string::npos;
         at = crAfterValues.find(" \\n ", at + 5)) {
        crAfterValues.insert(at, "\r");
    }
    CMatrix withCr;
    ASSERT_TRUE(ParseMarkerTable(withCr, crAfterValues).Succeeded());
    EXPECT_EQ(TableValues(withCr), TableValues(lf));
}

// Extreme number texts in the root's X column of frame 20: the value the table holds, then the
// reconstruction of the whole take.
TEST(HostileTake, ExtremeNumbersReachTheTableAsAtofReadsThem) {
    const std::string thousandsOfNines = std::string(5000, '9');
    const struct {
        const char* what;
        std::string token;
        float value;  // the number the text means, rounded to single precision
    } cases[] = {
        {"minus zero", "-0", -0.0f},
        {"5000 leading zeros", std::string(5000, '0') + "1.5", 1.5f},
        {"5000 decimals", "0." + std::string(5000, '3'), 1.0f / 3.0f},
        {"5000 digits before a small exponent", "1" + std::string(5000, '0') + "e-5004", 1e-4f},
        {"5000 zeros after the point, then a digit", "0." + std::string(5000, '0') + "1", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMatrix table;
        ASSERT_TRUE(
            ParseMarkerTable(table, SeedWithValue(20, "20070727:root:X", c.token)).Succeeded());
        // Column 0 holds -X/10; the sign of a zero is kept.
        const double stored = -static_cast<double>(c.value) / 10.0;
        EXPECT_EQ(gsl_matrix_get(table.data, 20, 0), stored);
        EXPECT_EQ(std::signbit(gsl_matrix_get(table.data, 20, 0)), std::signbit(stored));
        ExpectFinitePoses(table);
    }
    // Thousands of nines overflow to infinity, as atof gives it: no marker can stand there.
    CMatrix table;
    const TakeLoadResult result =
        ParseMarkerTable(table, SeedWithValue(20, "20070727:root:X", thousandsOfNines));
    EXPECT_EQ(result.status, TakeLoadStatus::notFinite);
    EXPECT_EQ(result.row, 20u);
}

// "nan", "inf" and "1e400" (which overflows to infinity) in one marker value of one frame: a
// take whose markers stand nowhere is refused with the row, so no such value reaches a pose. In a
// column no marker reads the value does no harm.
TEST(HostileTake, NonFiniteMarkerValuesAreRefusedWithTheirRow) {
    for (const char* token : {"nan", "inf", "-inf", "1e400", "NAN", "infinity"}) {
        for (const char* column : {"20070727:root:X", "20070727:elbow_left:X"}) {
            SCOPED_TRACE(std::string(column) + " = " + token);
            CMatrix table;
            const TakeLoadResult result = ParseMarkerTable(table, SeedWithValue(20, column, token));
            EXPECT_EQ(result.status, TakeLoadStatus::notFinite);
            EXPECT_EQ(DescribeTakeLoadFailure(result),
                      "A marker value in the 20-th row is not a finite number.");
            EXPECT_EQ(table.data, nullptr);
        }
        CMatrix table;
        ASSERT_TRUE(
            ParseMarkerTable(table, SeedWithValue(20, "20070727:chest_back:X", token)).Succeeded());
        ExpectFinitePoses(table);
    }
}

TEST(HostileTake, EveryMarkerAtOnePointLeavesEveryPoseFinite) {
    for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{12.5f, 90.0f, -3.0f}}) {
        TakeTextBuilder take;
        std::map<MarkerId, Vector3> points;
        for (int k = 0; k < kMarkerCount; ++k) {
            points[static_cast<MarkerId>(k)] = point;
        }
        for (int f = 0; f < 45; ++f) {
            take.AddFrame(points);
        }
        CMatrix table;
        ASSERT_TRUE(ParseMarkerTable(table, take.Text()).Succeeded());
        ExpectFinitePoses(table);
    }
}

TEST(HostileTake, AHundredThousandFramesLoadWhole) {
    constexpr std::size_t kFrames = 100000;
    std::string text = TakeTextBuilder().Header();
    text.reserve(kFrames * 2 * (3 * kMarkerCount + 4));
    for (std::size_t f = 0; f < kFrames; ++f) {
        text += " 1 0";
        for (int c = 0; c < 3 * kMarkerCount; ++c) {
            text += ' ';
            text += static_cast<char>('0' + (f + c) % 10);
        }
        text += " \\n";
    }
    CMatrix table;
    ASSERT_TRUE(ParseMarkerTable(table, text).Succeeded());
    ASSERT_EQ(table.FrameCount(), kFrames);
    ASSERT_EQ(table.data->size2, static_cast<std::size_t>(kMarkerColumns));
    // Column 3k + a of a row holds the text's column 3k + a (k in header order, which is MarkerId
    // order here): the last frame's root X is digit (99999 + 0) % 10 = 9, its Z (99999 + 2) % 10.
    EXPECT_EQ(gsl_matrix_get(table.data, kFrames - 1, 0), -0.9);
    EXPECT_EQ(gsl_matrix_get(table.data, kFrames - 1, 2), 0.1);
    EXPECT_EQ(gsl_matrix_get(table.data, 70000, 3 * 31 + 1), -((70000 + 94) % 10) / 10.0);
}

}  // namespace
}  // namespace kinovo
