// The C3D reader: on files the test writer makes (every processor and storage, the room-to-marker
// mappings, labels past 255, saturated frame counts, analog samples between the frames, what real
// exporters leave out) and on real recordings from other laboratories.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/capture/marker_view.h"
#include "core/io/c3d_numbers.h"
#include "core/io/c3d_reader.h"
#include "core/io/file_bytes.h"
#include "tests/support/c3d_writer.h"

namespace kinovo {
namespace {

using testing::C3dSample;
using testing::C3dWriter;

Result<Capture> Read(const C3dWriter& writer, const CaptureReadOptions& options = {}) {
    return ReadC3d(writer.Bytes(), options);
}

::testing::AssertionResult PointNear(const Point3d& a, const Point3d& b, double tolerance) {
    const double d = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    if (d <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

bool HasNote(const Capture& capture, const std::string& part) {
    for (const std::string& note : capture.info.notes) {
        if (note.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

double Determinant(const Point3d& a, const Point3d& b, const Point3d& c) {
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
           a.z * (b.x * c.y - b.y * c.x);
}

// A room point through each way a file (or the caller) names the up axis. The subject's head,
// 1.8 m up the up axis, must come out 180 cm up marker space's y; the three room axes must map to
// a reflection (determinant -1), so a left foot stays a left foot.
struct AxisCase {
    const char* what;
    std::optional<std::string> yScreen;
    std::optional<UpAxis> asked;
    double head[3];  // room, mm
    Point3d expected;
    char axis;
};

TEST(C3dReader, MapsTheRoomIntoMarkerSpaceByTheUpAxis) {
    const AxisCase cases[] = {
        {"no screen axes: z up",
         std::nullopt,
         std::nullopt,
         {100, 200, 1800},
         {-10, 180, -20},
         'z'},
        {"+Z", "+Z", std::nullopt, {100, 200, 1800}, {-10, 180, -20}, 'z'},
        {"+Y", "+Y", std::nullopt, {100, 1800, 200}, {-10, 180, 20}, 'y'},
        {"blank-padded lower case", " y ", std::nullopt, {100, 1800, 200}, {-10, 180, 20}, 'y'},
        {"+X", "+X", std::nullopt, {1800, 200, 100}, {-20, 180, -10}, 'x'},
        {"-Z: the up axis points down", "-Z", std::nullopt, {100, 200, -1800}, {-10, 180, 20}, 'z'},
        {"-Y", "-Y", std::nullopt, {100, -1800, 200}, {10, 180, 20}, 'y'},
        {"y asked for over +Z", "+Z", UpAxis::y, {100, 1800, 200}, {-10, 180, 20}, 'y'},
        {"x asked for", std::nullopt, UpAxis::x, {1800, 200, 100}, {-20, 180, -10}, 'x'},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        C3dWriter writer;
        writer.labels = {"HEAD", "EX", "EY", "EZ"};
        writer.yScreen = c.yScreen;
        writer.sample = [&](std::size_t, std::size_t k) {
            const double unit[4][3] = {
                {c.head[0], c.head[1], c.head[2]}, {1000, 0, 0}, {0, 1000, 0}, {0, 0, 1000}};
            return C3dSample{unit[k][0], unit[k][1], unit[k][2], 1.0};
        };
        CaptureReadOptions options;
        options.upAxis = c.asked;
        const Result<Capture> result = Read(writer, options);
        ASSERT_TRUE(result) << result.Message();
        const Capture& capture = result.Value();
        const MarkerData& data = capture.points;
        EXPECT_TRUE(PointNear(data.Point(0, 0), c.expected, 1e-4));
        EXPECT_NEAR(Determinant(data.Point(0, 1), data.Point(0, 2), data.Point(0, 3)), -1.0e6,
                    1e-3);
        EXPECT_EQ(capture.info.upAxis, c.axis);
    }
}

// Every processor's byte order and float format, in both storages, with analog samples between
// the frames: the same samples must come back, the gaps as missing samples.
struct StorageCase {
    C3dProcessor processor;
    bool floats;
};

std::string StorageName(const StorageCase& c) {
    const C3dProcessor p = c.processor;
    return std::string(p == C3dProcessor::intel ? "Intel"
                       : p == C3dProcessor::dec ? "Dec"
                                                : "Mips") +
           (c.floats ? "Float" : "Integer");
}

void PrintTo(const StorageCase& c, std::ostream* out) {
    *out << StorageName(c);
}

class C3dStorage : public ::testing::TestWithParam<StorageCase> {};

TEST_P(C3dStorage, ReadsTheSamePointsAndGaps) {
    C3dWriter writer;
    writer.processor = GetParam().processor;
    writer.floats = GetParam().floats;
    writer.scale = 0.25;  // every value below is a whole number of steps
    writer.frameRate = 250.0;
    writer.labels = {"A", "B", "C"};
    writer.frames = 4;
    writer.analogChannels = 2;
    writer.analogSamples = 3;
    const auto room = [](std::size_t f, std::size_t k) {
        return C3dSample{10.0 * f + k + 0.5, -20.0 * f - 3.25, 1000.0 + 1.5 * f, 2.0};
    };
    writer.sample = [&](std::size_t f, std::size_t k) {
        C3dSample s = room(f, k);
        if (f == 2 && k == 1) {
            s.residual = -1.0;  // not seen
        }
        if (f == 3 && k == 2) {
            s = {0.0, 0.0, 0.0, 0.0};  // a gap written at the origin
        }
        if (f == 1 && k == 0 && GetParam().floats) {
            s.x = std::numeric_limits<double>::quiet_NaN();
        }
        return s;
    };

    const Result<Capture> result = Read(writer);
    ASSERT_TRUE(result) << result.Message();
    const Capture& capture = result.Value();
    const MarkerData& data = capture.points;
    ASSERT_EQ(data.FrameCount(), 4u);
    ASSERT_EQ(data.MarkerCount(), 3u);
    EXPECT_EQ(data.FrameRate(), 250.0);
    EXPECT_EQ(capture.info.format, "C3D");
    for (std::size_t f = 0; f < 4; ++f) {
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE("frame " + std::to_string(f) + ", point " + std::to_string(k));
            const bool gap =
                (f == 2 && k == 1) || (f == 3 && k == 2) || (f == 1 && k == 0 && GetParam().floats);
            EXPECT_EQ(data.IsValid(f, k), !gap);
            if (!gap) {
                const C3dSample s = room(f, k);
                EXPECT_TRUE(PointNear(data.Point(f, k), {-s.x / 10, s.z / 10, -s.y / 10}, 1e-5));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProcessor, C3dStorage,
                         ::testing::Values(StorageCase{C3dProcessor::intel, true},
                                           StorageCase{C3dProcessor::intel, false},
                                           StorageCase{C3dProcessor::dec, true},
                                           StorageCase{C3dProcessor::dec, false},
                                           StorageCase{C3dProcessor::mips, true},
                                           StorageCase{C3dProcessor::mips, false}),
                         [](const auto& info) { return StorageName(info.param); });

// Intel floats are read by the fast path for axes only permuted and signed, big-endian floats by
// the general one: the same values, special ones among them, must give the same samples bit for
// bit and the same gaps, whichever way up the room is.
TEST(C3dReader, TheFastFloatPathGivesTheGeneralPathsSamplesBitForBit) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::vector<C3dSample> values = {
        {1.5, -2.25, 900.0, 1.0}, {0.0, -0.0, 5.0, 1.0},         {-0.0, -0.0, -0.0, 1.0},
        {0.0, 0.0, 0.0, 0.0},     {1.0, kNaN, 2.0, 1.0},         {1.0, 2.0, kInf, 1.0},
        {-kInf, 2.0, 3.0, 1.0},   {4.0, 5.0, 6.0, -1.0},         {4.0, 5.0, 6.0, -0.0},
        {4.0, 5.0, 6.0, kNaN},    {3.0e38, -3.0e38, 1e-40, 0.5}, {-7.0, 0.0, 0.0, 2.0},
    };
    for (const char* up : {"+Z", "-Z", "+Y", "-Y", "+X", "-X"}) {
        SCOPED_TRACE(up);
        std::vector<std::vector<std::uint32_t>> bits;
        std::vector<std::vector<bool>> seen;
        for (const C3dProcessor processor : {C3dProcessor::intel, C3dProcessor::mips}) {
            C3dWriter writer;
            writer.processor = processor;
            writer.yScreen = up;
            writer.labels.assign(values.size(), "P");
            for (std::size_t k = 0; k < values.size(); ++k) {
                writer.labels[k] += std::to_string(k);
            }
            writer.frames = 3;
            writer.sample = [&](std::size_t, std::size_t k) { return values[k]; };
            const Result<Capture> result = Read(writer);
            ASSERT_TRUE(result) << result.Message();
            const MarkerData& data = result.Value().points;
            bits.emplace_back();
            seen.emplace_back();
            for (std::size_t f = 0; f < data.FrameCount(); ++f) {
                for (std::size_t k = 0; k < data.MarkerCount(); ++k) {
                    const Sample3f& sample = data.FrameSamples(f)[k];
                    for (const float c : {sample.x, sample.y, sample.z}) {
                        bits.back().push_back(std::bit_cast<std::uint32_t>(c));
                    }
                    seen.back().push_back(data.IsValid(f, k));
                }
            }
        }
        EXPECT_EQ(bits[0], bits[1]);
        EXPECT_EQ(seen[0], seen[1]);
        // Only the finite points away from the origin with a residual of 0 or more are seen.
        const std::vector<bool> expected = {true,  true,  false, false, false, false,
                                            false, false, true,  false, true,  true};
        EXPECT_EQ(std::vector<bool>(seen[0].begin(), seen[0].begin() + 12), expected);
    }
}

// VAX floats written by hand, bytes as they lie in a DEC file: the word with sign and exponent
// first, each word little-endian.
TEST(C3dNumbers, ReadsVaxFloats) {
    struct Case {
        std::uint8_t bytes[4];
        float value;
    };
    const Case cases[] = {
        {{0x80, 0x40, 0x00, 0x00}, 1.0f},
        {{0x80, 0xc0, 0x00, 0x00}, -1.0f},
        {{0x00, 0x40, 0x00, 0x00}, 0.5f},
        {{0x40, 0x41, 0x00, 0x00}, 3.0f},
        {{0x80, 0x40, 0x01, 0x00}, 1.0f + 0x1p-23f},  // the second word holds the low bits
        {{0x00, 0x00, 0x00, 0x00}, 0.0f},
        {{0x80, 0x00, 0x00, 0x00}, 0x1p-128f},        // the smallest exponent: an IEEE denormal
        {{0xff, 0x7f, 0xff, 0xff}, 0x1.fffffep126f},  // the largest VAX float
    };
    for (const Case& c : cases) {
        const std::byte bytes[4] = {std::byte(c.bytes[0]), std::byte(c.bytes[1]),
                                    std::byte(c.bytes[2]), std::byte(c.bytes[3])};
        EXPECT_EQ(ReadC3dFloat(bytes, C3dProcessor::dec), c.value) << c.value;
    }
    const std::byte reserved[4] = {std::byte{0x00}, std::byte{0x80}, std::byte{0}, std::byte{0}};
    EXPECT_TRUE(std::isnan(ReadC3dFloat(reserved, C3dProcessor::dec)));
}

TEST(C3dReader, JoinsLabelsPast255InOrder) {
    C3dWriter writer;
    for (int k = 0; k < 300; ++k) {
        writer.labels.push_back("M" + std::to_string(k));
    }
    writer.sample = [](std::size_t, std::size_t k) {
        return C3dSample{static_cast<double>(k + 1), 0.0, 0.0, 1.0};
    };
    const Result<Capture> result = Read(writer);
    ASSERT_TRUE(result) << result.Message();
    const Capture& capture = result.Value();
    const MarkerData& data = capture.points;
    ASSERT_EQ(data.MarkerCount(), 300u);
    for (const std::size_t k : {0u, 254u, 255u, 299u}) {
        EXPECT_EQ(data.Name(k), "M" + std::to_string(k));
        EXPECT_NEAR(data.Point(0, k).x, -static_cast<double>(k + 1) / 10, 1e-6);
    }
}

// Beyond 65535 frames the header's 16-bit last frame saturates; the count is in the parameters.
TEST(C3dReader, TakesLongFrameCountsFromTheParameters) {
    constexpr std::size_t kFrames = 70000;
    struct Case {
        const char* what;
        bool trial;
    };
    for (const Case c : {Case{"POINT:FRAMES as a float", false}, Case{"TRIAL fields", true}}) {
        SCOPED_TRACE(c.what);
        C3dWriter writer;
        writer.labels = {"A"};
        writer.frames = kFrames;
        writer.saturateHeaderFrames = true;
        writer.sample = [](std::size_t f, std::size_t) {
            return C3dSample{static_cast<double>(f + 1), 0.0, 0.0, 1.0};
        };
        if (c.trial) {
            writer.omit.insert("POINT:FRAMES");
            writer.AddIntegers("TRIAL", "ACTUAL_START_FIELD", {1, 0});
            writer.AddIntegers("TRIAL", "ACTUAL_END_FIELD", {kFrames & 0xffff, kFrames >> 16});
        }
        const Result<Capture> result = Read(writer);
        ASSERT_TRUE(result) << result.Message();
        ASSERT_EQ(result.Value().points.FrameCount(), kFrames);
        EXPECT_NEAR(result.Value().points.Point(kFrames - 1, 0).x,
                    -static_cast<double>(kFrames) / 10, 1e-3);
    }
}

TEST(C3dReader, KeepsDuplicatedPrefixedAndEmptyLabelsDistinct) {
    C3dWriter writer;
    writer.labels = {"LASI", "Derrick:LASI", "", "LASI", "  "};
    writer.points = 6;  // one more point than labels
    writer.sample = [](std::size_t, std::size_t k) {
        return C3dSample{static_cast<double>(10 * (k + 1)), 0.0, 0.0, 1.0};
    };
    const Result<Capture> result = Read(writer);
    ASSERT_TRUE(result) << result.Message();
    const Capture& capture = result.Value();
    const MarkerData& data = capture.points;
    const std::vector<std::string> expected = {"LASI", "Derrick:LASI", "(point 3)",
                                               "LASI", "(point 5)",    "(point 6)"};
    EXPECT_EQ(data.Names(), expected);
    EXPECT_EQ(data.FindMarker("LASI"), 0u);
    EXPECT_NEAR(data.Point(0, 3).x, -4.0, 1e-6);  // the second LASI keeps its own samples
    EXPECT_TRUE(HasNote(
        capture,
        "Points without a label: 3 of 6; they are named by their number, as \"(point 3)\"."));
}

// Modelling software lists its angles, forces, moments and powers under POINT: not positions.
TEST(C3dReader, LeavesOutThePointsThatAreNotPositions) {
    C3dWriter writer;
    writer.labels = {"LASI", "LKneeAngles", "RASI", "LHipPower", "LKneeForce"};
    writer.AddStrings("POINT", "ANGLES", {"LKneeAngles", "RKneeAngles"});
    writer.AddStrings("POINT", "POWERS", {"LHipPower"});
    writer.AddStrings("POINT", "FORCES", {"LKneeForce"});
    writer.frames = 3;
    writer.sample = [](std::size_t f, std::size_t k) {
        return C3dSample{static_cast<double>(10 * (k + 1)), 0.0, 0.0, f == 1 ? -1.0 : 1.0};
    };
    const Result<Capture> result = Read(writer);
    ASSERT_TRUE(result) << result.Message();
    const Capture& capture = result.Value();
    const MarkerData& data = capture.points;
    // Kept, and marked: a view of the markers leaves them out.
    EXPECT_EQ(data.MarkerCount(), 5u);
    EXPECT_EQ(data.Kind(1), PointKind::modelOutput);
    EXPECT_EQ(data.Kind(2), PointKind::marker);
    const MarkerView markers(data);
    EXPECT_EQ(markers.Names(), (std::vector<std::string>{"LASI", "RASI"}));
    EXPECT_NEAR(markers.Point(0, 1).x, -3.0, 1e-6);  // RASI keeps its own samples and gaps
    EXPECT_FALSE(markers.IsValid(1, 1));
    EXPECT_TRUE(markers.IsValid(2, 1));
    EXPECT_TRUE(HasNote(capture,
                        "3 points the file lists as angles, forces, moments, powers or other "
                        "scalars are not marker positions; they are left out."));
    EXPECT_TRUE(HasNote(capture, "2 of the 6 samples are missing."));
}

// What real exporters write that the reader must take: parameters left out (the header's values
// or defaults, with a note), a data section far from the parameters, a file not padded to a block.
TEST(C3dReader, FallsBackWhereTheFileLeavesThingsOut) {
    struct Case {
        const char* what;
        void (*change)(C3dWriter&, std::vector<std::byte>&);
        double rate;
        const char* note;
    };
    const Case cases[] = {
        {"no POINT:RATE",
         [](C3dWriter& w, std::vector<std::byte>&) { w.omit.insert("POINT:RATE"); }, 250.0,
         "the header's rate of 250 Hz"},
        {"no rate at all",
         [](C3dWriter& w, std::vector<std::byte>& bytes) {
             w.omit.insert("POINT:RATE");
             bytes = w.Bytes();
             std::fill(bytes.begin() + 20, bytes.begin() + 24, std::byte{0});
         },
         kC3dDefaultFrameRate, "no usable frame rate"},
        {"no POINT:SCALE",
         [](C3dWriter& w, std::vector<std::byte>&) { w.omit.insert("POINT:SCALE"); }, 250.0,
         "POINT:SCALE"},
        {"no POINT:UNITS",
         [](C3dWriter& w, std::vector<std::byte>&) { w.omit.insert("POINT:UNITS"); }, 250.0,
         "millimetres"},
        {"no DATA_START, data at block 200",
         [](C3dWriter& w, std::vector<std::byte>&) {
             w.omit.insert("POINT:DATA_START");
             w.dataStartBlock = 200;
         },
         250.0, "DATA_START"},
        {"not padded", [](C3dWriter& w, std::vector<std::byte>&) { w.padToBlock = false; }, 250.0,
         "integer storage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C3dWriter writer;
        writer.floats = false;  // the scale matters
        writer.scale = 0.5;
        writer.frameRate = 250.0;
        writer.labels = {"A", "B"};
        writer.frames = 3;
        writer.sample = [](std::size_t f, std::size_t k) {
            return C3dSample{100.0 * (k + 1), 50.0 * f, 1000.0, 1.0};
        };
        std::vector<std::byte> bytes;
        c.change(writer, bytes);
        if (bytes.empty()) {
            bytes = writer.Bytes();
        }
        const Result<Capture> result = ReadC3d(bytes);
        ASSERT_TRUE(result) << result.Message();
        const Capture& capture = result.Value();
        const MarkerData& data = capture.points;
        EXPECT_EQ(data.FrameRate(), c.rate);
        EXPECT_TRUE(HasNote(capture, c.note));
        ASSERT_EQ(data.FrameCount(), 3u);
        EXPECT_TRUE(PointNear(data.Point(2, 1), {-20.0, 100.0, -10.0}, 1e-9));
    }
}

TEST(C3dReader, ScalesEachUnitToCentimetres) {
    struct Case {
        const char* written;
        double x;  // marker-space x of room X = 2
        const char* kept;
        const char* note = nullptr;
    };
    // A unit cut short or run on is taken for the one it begins like, with a note.
    const Case cases[] = {
        {"mm", -0.2, "mm"},
        {"cm", -2.0, "cm"},
        {"m", -200.0, "m"},
        {" MM ", -0.2, "MM"},
        {"Millimeters", -0.2, "Millimeters"},
        {"mete", -200.0, "mete", "POINT:UNITS: The unit \"mete\" is taken for m."},
        {"Milli", -0.2, "Milli", "POINT:UNITS: The unit \"Milli\" is taken for mm."},
        {"mm\x01", -0.2, "mm?", "is taken for mm."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        C3dWriter writer;
        writer.units = c.written;
        writer.labels = {"A"};
        writer.sample = [](std::size_t, std::size_t) { return C3dSample{2.0, 1.0, 1.0, 1.0}; };
        const Result<Capture> result = Read(writer);
        ASSERT_TRUE(result) << result.Message();
        EXPECT_NEAR(result.Value().points.Point(0, 0).x, c.x, 1e-9);
        EXPECT_EQ(result.Value().info.units, c.kept);
        EXPECT_EQ(HasNote(result.Value(), "POINT:UNITS: "), c.note != nullptr);
        if (c.note != nullptr) {
            EXPECT_TRUE(HasNote(result.Value(), c.note));
        }
    }
}

TEST(C3dReader, TellsTheSoftwareAndTheSubjectsMeasurements) {
    C3dWriter writer;
    writer.labels = {"A"};
    writer.AddStrings("MANUFACTURER", "COMPANY", {"Vicon"});
    writer.AddStrings("MANUFACTURER", "SOFTWARE", {"Vicon Nexus"});
    writer.AddStrings("MANUFACTURER", "VERSION_LABEL", {"1.4.116"});
    writer.AddFloats("PROCESSING", "LKneeWidth", {105.0});
    writer.AddIntegers("PROCESSING", "MarkerDiameter", {14});
    writer.AddStrings("PROCESSING", "Model", {"PiG"});  // not a number: left out
    const Result<Capture> result = Read(writer);
    ASSERT_TRUE(result) << result.Message();
    const CaptureInfo& info = result.Value().info;
    EXPECT_EQ(info.software, "Vicon Nexus 1.4.116");
    std::vector<std::pair<std::string, double>> numbers;
    for (const SubjectParameter& parameter : result.Value().subjectParameters) {
        numbers.emplace_back(parameter.name, parameter.value);
        EXPECT_EQ(parameter.group, "PROCESSING");
    }
    const std::vector<std::pair<std::string, double>> expected = {{"LKneeWidth", 105.0},
                                                                  {"MarkerDiameter", 14.0}};
    EXPECT_EQ(numbers, expected);
}

TEST(C3dReader, RecognisesC3dBytes) {
    for (const C3dProcessor processor :
         {C3dProcessor::intel, C3dProcessor::dec, C3dProcessor::mips}) {
        C3dWriter writer;
        writer.processor = processor;
        writer.labels = {"A"};
        EXPECT_TRUE(LooksLikeC3d(writer.Bytes())) << C3dProcessorName(processor);
    }
    C3dWriter writer;
    writer.labels = {"A"};
    std::vector<std::byte> bytes = writer.Bytes();
    EXPECT_FALSE(LooksLikeC3d(std::span(bytes).first(511)));
    bytes[512 + 3] = std::byte{83};  // no processor
    EXPECT_FALSE(LooksLikeC3d(bytes));
    const std::string text = "PathFileType\t4\t(X/Y/Z)\twalk.trc\n" + std::string(600, ' ');
    EXPECT_FALSE(LooksLikeC3d(std::as_bytes(std::span(text))));
}

// Real recordings: Vicon Nexus Plug-in Gait (with model outputs, analog channels and a real gap),
// a 52-marker walking trial with EMG and force plates, and an HDM05 trial with subject prefixes.
struct RealFile {
    const char* file;
    double rate;
    std::size_t frames;
    std::size_t markers;
    std::size_t firstMarker;  // its index
    const char* firstName;
    const char* head;  // a marker high on the subject
    const char* foot;  // one at the floor
};

std::optional<Capture> LoadReal(const char* file) {
    const std::filesystem::path path = std::filesystem::path(KINOVO_REALDATA_DIR) / file;
    const Result<FileBytes> bytes = FileBytes::Read(path.string());
    EXPECT_TRUE(bytes) << bytes.Message();
    if (!bytes) {
        return std::nullopt;
    }
    Result<Capture> result = ReadC3d(bytes.Value().Bytes());
    EXPECT_TRUE(result) << file << ": " << result.Message();
    if (!result) {
        return std::nullopt;
    }
    return std::move(result).Value();
}

class RealRecordings : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(KINOVO_REALDATA_DIR)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
    }
};

// Mean marker-space height of a marker over the frames it was seen in.
double MeanHeight(const MarkerData& data, std::size_t marker) {
    double sum = 0.0;
    std::size_t seen = 0;
    for (std::size_t f = 0; f < data.FrameCount(); ++f) {
        if (data.IsValid(f, marker)) {
            sum += data.Point(f, marker).y;
            ++seen;
        }
    }
    return seen > 0 ? sum / seen : std::numeric_limits<double>::quiet_NaN();
}

TEST_F(RealRecordings, OpenWithTheirRatesFramesLabelsUnitsAndUpAxis) {
    const RealFile files[] = {
        // Of its 193 points, 80 are the model's angles, forces, moments and powers.
        {"vicon_plugingait_flatfoot.c3d", 100.0, 315, 113, 0, "RFHD", "RFHD", "LTOE"},
        {"rehazenter_2014001_c1_01.c3d", 100.0, 387, 52, 0, "L_IAS", "CV7", "L_FM1"},
        {"hdm05_dg_06-03_03_120.c3d", 120.0, 202, 44, 3, "Daniel:LFHD", "Daniel:LFHD",
         "Daniel:LTOE"},
    };
    for (const RealFile& real : files) {
        SCOPED_TRACE(real.file);
        const std::optional<Capture> capture = LoadReal(real.file);
        ASSERT_TRUE(capture);
        const MarkerData* data = &capture->points;
        EXPECT_EQ(data->FrameRate(), real.rate);
        EXPECT_EQ(data->FrameCount(), real.frames);
        EXPECT_EQ(data->PositionCount(), real.markers);
        EXPECT_EQ(data->Name(real.firstMarker), real.firstName);
        EXPECT_EQ(capture->info.units, "mm");
        EXPECT_EQ(capture->info.upAxis, 'z');
        // Z up into y up: the head some 1.2 m or more above the toes, which are near the floor.
        const std::optional<std::size_t> head = data->FindMarker(real.head);
        const std::optional<std::size_t> foot = data->FindMarker(real.foot);
        ASSERT_TRUE(head && foot);
        EXPECT_GT(MeanHeight(*data, *head) - MeanHeight(*data, *foot), 120.0);
        EXPECT_LT(std::fabs(MeanHeight(*data, *foot)), 20.0);
    }
}

TEST_F(RealRecordings, ViconGapOnLfhdIsMissing) {
    const std::optional<Capture> capture = LoadReal("vicon_plugingait_flatfoot.c3d");
    ASSERT_TRUE(capture);
    const MarkerData* data = &capture->points;
    const std::optional<std::size_t> lfhd = data->FindMarker("LFHD");
    const std::optional<std::size_t> lasi = data->FindMarker("LASI");
    ASSERT_TRUE(lfhd && lasi);
    std::vector<std::size_t> missing;
    for (std::size_t f = 0; f < data->FrameCount(); ++f) {
        if (!data->IsValid(f, *lfhd)) {
            missing.push_back(f);
        }
        EXPECT_TRUE(data->IsValid(f, *lasi)) << f;
    }
    ASSERT_EQ(missing.size(), 30u);
    EXPECT_EQ(missing.back() - missing.front(), 29u);  // one gap
    EXPECT_EQ(capture->info.software, "Vicon Nexus 1.4.116.45512");
    const auto& parameters = capture->subjectParameters;
    const auto knee = std::find_if(parameters.begin(), parameters.end(),
                                   [](const auto& p) { return p.name == "LKneeWidth"; });
    ASSERT_NE(knee, parameters.end());
    EXPECT_EQ(knee->value, 105.0);
}

TEST_F(RealRecordings, HdmUnlabelledPointsKeepTheirNames) {
    const std::optional<Capture> capture = LoadReal("hdm05_dg_06-03_03_120.c3d");
    ASSERT_TRUE(capture);
    const MarkerData* data = &capture->points;
    EXPECT_EQ(data->Name(0), "*0");
    EXPECT_EQ(data->Name(2), "*2");
    EXPECT_EQ(data->MissingSampleCount(), 0u);
}

}  // namespace
}  // namespace kinovo
