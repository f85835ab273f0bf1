// Hostile capture files: broken and extreme C3D and TRC files a user could open, each with the
// outcome it must have: a refusal whose message names the problem, or a load that keeps what the
// file holds and marks the rest missing. Nothing may crash, hang, or allocate what the file's
// size cannot justify (the sanitizer build runs these too).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/c3d_reader.h"
#include "core/io/trc_reader.h"
#include "tests/support/c3d_writer.h"

namespace kinovo {
namespace {

using testing::C3dSample;
using testing::C3dWriter;

const std::string kCorpus = KINOVO_HOSTILE_CORPUS;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A small regular file: two points, three frames, floats, Intel.
C3dWriter SmallC3d() {
    C3dWriter writer;
    writer.labels = {"LASI", "RASI"};
    writer.frames = 3;
    writer.sample = [](std::size_t f, std::size_t k) {
        return C3dSample{100.0 + f, 200.0 + k, 900.0, 1.0};
    };
    return writer;
}

void SetHeaderWord(std::vector<std::byte>& bytes, std::size_t number, std::uint16_t value) {
    bytes[2 * (number - 1)] = std::byte(value & 0xff);
    bytes[2 * (number - 1) + 1] = std::byte(value >> 8);
}

// Where the offset word of the parameter record named name lies in a file's bytes.
std::size_t RecordOffsetAt(const std::vector<std::byte>& bytes, const std::string& name) {
    for (std::size_t at = 512; at + 2 + name.size() < bytes.size(); ++at) {
        if (std::to_integer<std::size_t>(bytes[at]) == name.size() &&
            std::equal(name.begin(), name.end(),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 2),
                       [](char c, std::byte b) { return std::byte(c) == b; })) {
            return at + 2 + name.size();
        }
    }
    ADD_FAILURE() << "no record " << name;
    return 0;
}

// Expected: a refusal whose message holds refusal, or (refusal empty) a load with this many
// missing samples, whose notes hold note.
struct HostileCase {
    const char* what;
    std::function<std::vector<std::byte>()> bytes;
    const char* refusal;
    std::size_t missing = 0;
    const char* note = "";
};

void ExpectOutcome(const Result<Capture>& result, const char* refusal, std::size_t missing,
                   const char* note) {
    if (*refusal != '\0') {
        ASSERT_FALSE(result) << "loaded where a refusal was expected";
        EXPECT_NE(result.Message().find(refusal), std::string::npos) << result.Message();
        return;
    }
    ASSERT_TRUE(result) << result.Message();
    const MarkerData& data = result.Value().points;
    EXPECT_EQ(data.MissingSampleCount(), missing);
    EXPECT_EQ(data.Names().size(), data.MarkerCount());
    EXPECT_GT(data.FrameRate(), 0.0);
    bool noted = *note == '\0';
    for (const std::string& n : result.Value().info.notes) {
        noted = noted || n.find(note) != std::string::npos;
    }
    EXPECT_TRUE(noted) << "no note holds \"" << note << "\"";
}

TEST(HostileCapture, BrokenC3dFilesAreRefusedOrLoadWhatTheyHold) {
    const HostileCase cases[] = {
        {"empty", [] { return std::vector<std::byte>(); }, "0 bytes long, too short"},
        {"header cut short",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             bytes.resize(300);
             return bytes;
         },
         "300 bytes long, too short"},
        {"parameter section past the end",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             bytes[0] = std::byte{200};
             return bytes;
         },
         "block 200 for the parameter section, past the end"},
        {"parameter section in the header",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             bytes[0] = std::byte{1};
             return bytes;
         },
         "it must come after the header"},
        {"unknown processor",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             bytes[512 + 3] = std::byte{90};
             return bytes;
         },
         "processor type 90"},
        {"2 GB of frames declared in a small file",
         [] {
             C3dWriter writer = SmallC3d();
             writer.saturateHeaderFrames = true;
             writer.AddFloats("POINT", "FRAMES", {2.0e9});
             return writer.Bytes();
         },
         "declares 2000000000 frames of 32 bytes"},
        {"header frame range past the data",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             SetHeaderWord(bytes, 5, 60000);
             return bytes;
         },
         "declares 60000 frames"},
        {"negative POINT:USED (read as 65531), the header's count fits the file",
         [] {
             C3dWriter writer = SmallC3d();
             writer.AddIntegers("POINT", "USED", {-5});
             return writer.Bytes();
         },
         "", 0, "POINT:USED (65531) and the header (2) disagree; the header's count is taken"},
        {"POINT:USED and the header both too large for the file",
         [] {
             C3dWriter writer = SmallC3d();
             writer.AddIntegers("POINT", "USED", {-5});
             std::vector<std::byte> bytes = writer.Bytes();
             SetHeaderWord(bytes, 2, 40000);
             return bytes;
         },
         "declares 3 frames of 1048496 bytes"},
        {"POINT:USED of 0, the header's two points fill the file",
         [] {
             C3dWriter writer = SmallC3d();
             writer.AddIntegers("POINT", "USED", {0});
             return writer.Bytes();
         },
         "", 0, "the header's count is taken, as the file's size and labels agree with it"},
        {"POINT:USED right, the header's count wrong",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             SetHeaderWord(bytes, 2, 7);
             return bytes;
         },
         "", 0, "POINT:USED (2) and the header (7) disagree; POINT:USED is taken"},
        {"every point listed as a model's angles",
         [] {
             C3dWriter writer = SmallC3d();
             writer.AddStrings("POINT", "ANGLES", {"LASI", "RASI"});
             return writer.Bytes();
         },
         "All 2 of the file's points are a model's outputs listed under POINT:ANGLES"},
        {"no points",
         [] {
             C3dWriter writer = SmallC3d();
             writer.labels.clear();
             return writer.Bytes();
         },
         "holds no 3-D points"},
        {"a parameter record of no known type between readable ones",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             bytes[RecordOffsetAt(bytes, "SCALE") + 2] = std::byte{3};
             return bytes;
         },
         "", 0, "1 parameter records could not be read"},
        {"a parameter record pointing backwards between readable ones",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             const std::size_t at = RecordOffsetAt(bytes, "SCALE");
             bytes[at] = std::byte{0xf0};
             bytes[at + 1] = std::byte{0xff};
             return bytes;
         },
         "", 0, "\"SCALE\" points backwards; the next record is read where this one ends"},
        {"a parameter record pointing into its own values",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             const std::size_t at = RecordOffsetAt(bytes, "SCALE");
             bytes[at] = std::byte{5};
             bytes[at + 1] = std::byte{0};
             return bytes;
         },
         "", 0, "\"SCALE\" points at no record; the next record is read where this one ends"},
        {"data section past the end",
         [] {
             C3dWriter writer = SmallC3d();
             writer.AddIntegers("POINT", "DATA_START", {4000});
             return writer.Bytes();
         },
         "block 4000, past the end"},
        {"data section in the header",
         [] {
             C3dWriter writer = SmallC3d();
             writer.AddIntegers("POINT", "DATA_START", {1});
             std::vector<std::byte> bytes = writer.Bytes();
             SetHeaderWord(bytes, 9, 1);
             return bytes;
         },
         "inside the header or the parameter section"},
        {"empty frame range, no count in the parameters",
         [] {
             C3dWriter writer = SmallC3d();
             writer.omit.insert("POINT:FRAMES");
             std::vector<std::byte> bytes = writer.Bytes();
             SetHeaderWord(bytes, 4, 10);
             SetHeaderWord(bytes, 5, 5);
             return bytes;
         },
         "frame range (10 to 5) is empty"},
        {"unknown unit",
         [] {
             C3dWriter writer = SmallC3d();
             writer.units = "furlong";
             return writer.Bytes();
         },
         "\"furlong\" is not one this program reads"},
        {"zero frame rate everywhere",
         [] {
             C3dWriter writer = SmallC3d();
             writer.frameRate = 0.0;
             return writer.Bytes();
         },
         "", 0, "no usable frame rate"},
        {"garbage labels",
         [] {
             C3dWriter writer = SmallC3d();
             writer.labels = {"\x01\x02", "\xff\xfe\x7f"};
             return writer.Bytes();
         },
         "", 0, ""},
        {"every residual -1",
         [] {
             C3dWriter writer = SmallC3d();
             writer.sample = [](std::size_t, std::size_t) {
                 return C3dSample{100.0, 200.0, 900.0, -1.0};
             };
             return writer.Bytes();
         },
         "", 6, "6 of the 6 samples are missing"},
        {"ANALOG:USED far beyond the data",
         [] {
             C3dWriter writer = SmallC3d();
             writer.AddIntegers("ANALOG", "USED", {65535});
             return writer.Bytes();
         },
         "", 0, "disagree on the analog values"},
        {"parameter records pointing backwards (the header is all there is)",
         [] {
             std::vector<std::byte> bytes = SmallC3d().Bytes();
             const std::size_t dataStart = std::to_integer<std::size_t>(bytes[16]);
             std::fill(bytes.begin() + 516, bytes.begin() + (dataStart - 1) * 512, std::byte{0xff});
             return bytes;
         },
         "", 0, "points backwards"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::byte> bytes = c.bytes();
        ExpectOutcome(ReadC3d(bytes), c.refusal, c.missing, c.note);
    }
}

TEST(HostileCapture, GarbageLabelsBecomePrintableNames) {
    C3dWriter writer = SmallC3d();
    writer.labels = {"\x01\x02", "\xff\xfe\x7f"};
    const Result<Capture> result = ReadC3d(writer.Bytes());
    ASSERT_TRUE(result) << result.Message();
    EXPECT_EQ(result.Value().points.Names(), (std::vector<std::string>{"??", "\xff\xfe?"}));
}

std::string Trc(const std::string& rate, const std::string& units, const std::string& nameLine,
                const std::vector<std::string>& rows) {
    std::string text =
        "PathFileType\t4\t(X/Y/Z)\twalk.trc\n"
        "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\tOrigDataRate\n" +
        rate + "\t" + rate + "\t2\t2\t" + units + "\t" + rate + "\n" + nameLine +
        "\n\t\tX1\tY1\tZ1\tX2\tY2\tZ2\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text;
}

const std::string kNames = "Frame#\tTime\tLASI\t\t\tRASI\t\t";
const std::vector<std::string> kRows = {"1\t0\t1\t2\t3\t4\t5\t6", "2\t0.01\t1\t2\t3\t4\t5\t6"};

TEST(HostileCapture, BrokenTrcFilesAreRefusedOrLoadWhatTheyHold) {
    struct TrcCase {
        const char* what;
        std::string text;
        const char* refusal;
        std::size_t missing = 0;
        const char* note = "";
    };
    // Many coordinate columns over many rows of almost nothing: the samples they declare could
    // not fit in the text.
    std::string wide = "PathFileType\t4\nDataRate\tUnits\n100\tmm\nFrame#\tTime\n\t";
    for (int k = 0; k < 2000; ++k) {
        wide += "\tX\tY\tZ";
    }
    wide += "\n";
    for (int f = 0; f < 20000; ++f) {
        wide += "1\n";
    }
    const TrcCase cases[] = {
        {"empty", "", "Line 1 does not start with PathFileType"},
        {"first line only", "PathFileType\t4\t(X/Y/Z)\n", "ends before its header"},
        {"zero rate", Trc("0", "mm", kNames, kRows), "gives no frame rate: DataRate is \"0\""},
        {"junk rate", Trc("fast", "mm", kNames, kRows), "DataRate is \"fast\""},
        {"unknown unit", Trc("100", "furlong", kNames, kRows), "\"furlong\" on line 3"},
        {"no names line", Trc("100", "mm", "1\t0\t1\t2\t3", kRows), "Line 4 should name"},
        {"no frames", Trc("100", "mm", kNames, {"", "  "}), "no frames after its header"},
        {"junk number", Trc("100", "mm", kNames, {kRows[0], "2\t0.01\t1.2.3\t2\t3"}),
         "Line 7, column 3: \"1.2.3\" is not a number."},
        {"a plus sign before a minus sign", ReadFile(kCorpus + "/trc_plus_minus.trc"),
         "Line 7, column 3: \"+-1\" is not a number."},
        {"two plus signs", Trc("100", "mm", kNames, {kRows[0], "2\t0.01\t1\t++2\t3"}),
         "Line 7, column 4: \"++2\" is not a number."},
        {"a plus sign alone is fine",
         Trc("100", "mm", kNames, {kRows[0], "+2\t0.01\t+1\t+2\t+3\t+4\t+5\t+6"}), "", 0, ""},
        {"junk frame number", Trc("100", "mm", kNames, {"abc\t0\t1\t2\t3"}),
         "Line 6: the frame number \"abc\""},
        {"more samples than bytes", wide, "would need more values than its"},
        {"short rows", Trc("100", "mm", kNames, {"1\t0\t1\t2\t3", "2\t0.01\t1\t2"}), "", 3,
         "3 of the 4 samples are missing"},
        {"infinities and huge numbers", Trc("100", "mm", kNames, {"1\t0\tinf\t2\t3\t1e400\t5\t6"}),
         "", 2, ""},
        {"declared frames far from the rows", Trc("100", "mm", kNames, {kRows[0]}), "", 0,
         "the file holds 1"},
    };
    for (const TrcCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectOutcome(ReadTrc(c.text), c.refusal, c.missing, c.note);
    }
}

}  // namespace
}  // namespace kinovo
