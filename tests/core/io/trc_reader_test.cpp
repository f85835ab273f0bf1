// The TRC reader: the header, names and coordinate lines, the values of a y-up room in marker
// space, gaps, and the layouts exporters vary in (line ends, extra tabs, column numbers).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/trc_reader.h"

namespace kinovo {
namespace {

// A TRC text as OpenSim writes it: two markers, the rows given.
std::string TrcText(const std::vector<std::string>& rows, const std::string& units = "mm",
                    const std::string& numFrames = "3") {
    std::string text =
        "PathFileType\t4\t(X/Y/Z)\twalk.trc\n"
        "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\tOrigDataRate\tOrigDataStartFrame\t"
        "OrigNumFrames\n"
        "60\t60\t" +
        numFrames + "\t2\t" + units +
        "\t60\t1\t3\n"
        "Frame#\tTime\tLASI\t\t\tRASI\t\t\n"
        "\t\tX1\tY1\tZ1\tX2\tY2\tZ2\n"
        "\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

const std::vector<std::string> kRows = {
    "1\t0.000\t100\t900\t-50\t-120\t905\t-40",
    "2\t0.017\t110\t901\t-51\t\t\t",  // RASI not seen
    "3\t0.033\t120\t902\t-52\tNaN\tNaN\tNaN",
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The same recording written the ways exporters differ: each must read exactly as the plain one.
TEST(TrcReader, ReadsTheRecordingWhateverTheLayout) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string plain = TrcText(kRows);
    const Case cases[] = {
        {"as OpenSim writes it", plain},
        {"CRLF line ends", Replace(plain, "\n", "\r\n")},
        {"extra tabs after every line", Replace(plain, "\n", "\t\t\n")},
        {"column numbers of dropped markers",
         Replace(Replace(Replace(plain, "X2", "X7"), "Y2", "Y7"), "Z2", "Z7")},
        {"no blank line after the header", Replace(plain, "Z2\n\n", "Z2\n")},
        {"a byte-order mark", "\xEF\xBB\xBF" + plain},
        {"CR-only line ends", Replace(plain, "\n", "\r")},
        {"spaces between fields, one stray tab in the header",
         Replace(Replace(Replace(plain, "\t\t\t\n3\t", "\tNaN\tNaN\tNaN\n3\t"), "\t", " "),
                 "DataRate CameraRate", "DataRate\tCameraRate")},
        {"runs of tabs between the header's keys and between its values",
         Replace(
             Replace(plain, "DataRate\tCameraRate\tNumFrames", "DataRate\t\tCameraRate\tNumFrames"),
             "60\t60\t3\t2\tmm", "60\t60\t\t\t3\t2\tmm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<Capture> result = ReadTrc(c.text);
        ASSERT_TRUE(result) << result.Message();
        const MarkerData& data = result.Value().points;
        EXPECT_EQ(data.FrameRate(), 60.0);
        ASSERT_EQ(data.FrameCount(), 3u);
        EXPECT_EQ(data.Names(), (std::vector<std::string>{"LASI", "RASI"}));
        EXPECT_EQ(result.Value().info.format, "TRC");
        EXPECT_EQ(result.Value().info.units, "mm");
        EXPECT_EQ(result.Value().info.upAxis, 'y');
        // Y up: (X, Y, Z) mm -> (-X, Y, Z) cm.
        const Point3d lasi = data.Point(2, 0);
        EXPECT_DOUBLE_EQ(lasi.x, -12.0);
        EXPECT_DOUBLE_EQ(lasi.y, 90.2);
        EXPECT_DOUBLE_EQ(lasi.z, -5.2);
        EXPECT_DOUBLE_EQ(data.Point(0, 1).x, 12.0);
        EXPECT_TRUE(data.IsValid(0, 1));
        EXPECT_FALSE(data.IsValid(1, 1));  // empty fields
        EXPECT_FALSE(data.IsValid(2, 1));  // NaN
        EXPECT_EQ(data.MissingSampleCount(), 2u);
    }
}

// Units as exporters write them, the usual spellings and the shortened or run-on ones (these
// with a note saying what they are taken for).
TEST(TrcReader, ScalesUnitsAndTakesTheUpAxisAskedFor) {
    struct Case {
        const char* units;
        std::optional<UpAxis> up;
        Point3d expected;  // of room (100, 900, -50) in the file's unit
        const char* note = nullptr;
    };
    const Case cases[] = {
        {"mm", std::nullopt, {-10.0, 90.0, -5.0}},
        {"m", std::nullopt, {-10000.0, 90000.0, -5000.0}},
        {"cm", UpAxis::z, {-100.0, -50.0, -900.0}},
        {"mm", UpAxis::x, {-90.0, 10.0, 5.0}},
        {"Millimetres", std::nullopt, {-10.0, 90.0, -5.0}},
        {"METERS", std::nullopt, {-10000.0, 90000.0, -5000.0}},
        {"milli", std::nullopt, {-10.0, 90.0, -5.0}, "Units: The unit \"milli\" is taken for mm."},
        {"mete",
         std::nullopt,
         {-10000.0, 90000.0, -5000.0},
         "Units: The unit \"mete\" is taken for m."},
        {"mm.", std::nullopt, {-10.0, 90.0, -5.0}, "Units: The unit \"mm.\" is taken for mm."},
        {"cm(cal)",
         std::nullopt,
         {-100.0, 900.0, -50.0},
         "Units: The unit \"cm(cal)\" is taken for cm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        CaptureReadOptions options;
        options.upAxis = c.up;
        const Result<Capture> result = ReadTrc(TrcText(kRows, c.units), options);
        ASSERT_TRUE(result) << result.Message();
        const Point3d p = result.Value().points.Point(0, 0);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9);
        EXPECT_NEAR(p.y, c.expected.y, 1e-9);
        EXPECT_NEAR(p.z, c.expected.z, 1e-9);
        EXPECT_EQ(result.Value().info.upAxis, c.up ? AxisLetter(*c.up) : 'y');
        const std::vector<std::string>& notes = result.Value().info.notes;
        const bool noted = std::any_of(notes.begin(), notes.end(), [](const std::string& note) {
            return note.starts_with("Units:");
        });
        if (c.note != nullptr) {
            EXPECT_NE(std::find(notes.begin(), notes.end(), c.note), notes.end());
        } else {
            EXPECT_FALSE(noted);
        }
    }
    // A unit that is none of these is refused rather than guessed.
    for (const char* units : {"in", "mmx", "furlong", "mi"}) {
        SCOPED_TRACE(units);
        EXPECT_FALSE(ReadTrc(TrcText(kRows, units)));
    }
}

TEST(TrcReader, CountsTheRowsThereAreAndSaysWhereTheHeaderDiffers) {
    const Result<Capture> result = ReadTrc(TrcText(kRows, "mm", "500"));
    ASSERT_TRUE(result) << result.Message();
    EXPECT_EQ(result.Value().points.FrameCount(), 3u);
    const std::vector<std::string>& notes = result.Value().info.notes;
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "The header declares \"500\" frames; the file holds 3."),
              notes.end());
}

TEST(TrcReader, RecognisesTrcText) {
    EXPECT_TRUE(LooksLikeTrc(TrcText(kRows)));
    EXPECT_TRUE(LooksLikeTrc("\xEF\xBB\xBFPathFileType\t4"));
    EXPECT_FALSE(LooksLikeTrc("Field Time 20070727:root:X"));
    EXPECT_FALSE(LooksLikeTrc(""));
}

}  // namespace
}  // namespace kinovo

namespace kinovo {
namespace {

// A long recording tells how its reading goes, over ever more of the text up to all of it, and
// can be stopped in either pass: then nothing is read and the load is reported cancelled.
TEST(TrcReader, TellsProgressAndCanBeStopped) {
    std::vector<std::string> rows;
    for (int f = 1; f <= 20000; ++f) {
        rows.push_back(std::to_string(f) + "\t0\t100\t900\t-50\t-120\t905\t-40");
    }
    const std::string text = TrcText(rows, "mm", "20000");
    std::vector<double> fractions;
    std::size_t lastEnd = 0;
    const Result<Capture> read =
        ReadTrc(text, {}, [&](std::size_t begin, std::size_t end, double fraction) {
            EXPECT_LE(begin, end);
            EXPECT_LE(end, text.size());
            lastEnd = end;
            fractions.push_back(fraction);
            return true;
        });
    ASSERT_TRUE(read) << read.GetStatus().Message();
    EXPECT_EQ(read.Value().points.FrameCount(), 20000u);
    ASSERT_GE(fractions.size(), 8u);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_EQ(fractions.back(), 1.0);
    EXPECT_EQ(lastEnd, text.size());

    for (const std::size_t stopAt : {std::size_t{1}, fractions.size() - 1}) {
        std::size_t calls = 0;
        const Result<Capture> stopped =
            ReadTrc(text, {}, [&](std::size_t, std::size_t, double) { return ++calls < stopAt; });
        ASSERT_FALSE(stopped);
        EXPECT_EQ(stopped.GetStatus().Message(), kCancelledLoadMessage);
        EXPECT_EQ(calls, stopAt);
    }
}

}  // namespace
}  // namespace kinovo
