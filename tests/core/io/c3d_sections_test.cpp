// What a C3D file holds beyond its points, as the capture keeps it: every analog channel with its
// scale and offset and every sample raw as stored (signed or unsigned words, floats, every byte
// order), the force platforms with their channels, corners, origins and calibration, the events
// of the EVENT group and of the header, the subject's numbers and the whole parameter table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/io/c3d_reader.h"
#include "tests/support/c3d_writer.h"

namespace kinovo {
namespace {

using testing::C3dHeaderEvent;
using testing::C3dWriter;

// Channel c's raw value at analog sample s: distinct everywhere, negative for some.
double RawValue(std::size_t s, std::size_t c) {
    return 100.0 * static_cast<double>(c) + static_cast<double>(s) - 7.0;
}

TEST(C3dAnalog, KeepsEveryChannelsSamplesRawAndGivesTheirValuesInTheirUnits) {
    struct Case {
        const char* what;
        C3dProcessor processor;
        bool floats;
        bool unsignedWords;
    } cases[] = {
        {"Intel floats", C3dProcessor::intel, true, false},
        {"DEC signed words", C3dProcessor::dec, false, false},
        {"SGI unsigned words", C3dProcessor::mips, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C3dWriter writer;
        writer.processor = c.processor;
        writer.floats = c.floats;
        writer.labels = {"A"};
        writer.frames = 4;
        writer.frameRate = 50.0;
        writer.analogChannels = 2;
        writer.analogSamples = 3;
        // Unsigned words hold no negative values: the offset sits in the middle of their range.
        const double bias = c.unsignedWords ? 32768.0 : 0.0;
        writer.analog = [&](std::size_t f, std::size_t value) {
            return RawValue(3 * f + value / 2, value % 2) + bias;
        };
        writer.AddStrings("ANALOG", "LABELS", {"Fz1", "EMG"});
        writer.AddStrings("ANALOG", "UNITS", {"N", "V"});
        writer.AddFloats("ANALOG", "SCALE", {0.5, -2.0});
        writer.AddIntegers("ANALOG", "OFFSET", {bias == 0.0 ? 10.0 : 32768.0, 0.0});
        writer.AddFloats("ANALOG", "GEN_SCALE", {3.0});
        if (c.unsignedWords) {
            writer.AddStrings("ANALOG", "FORMAT", {"UNSIGNED"});
        }
        const Result<Capture> read = ReadC3d(writer.Bytes());
        ASSERT_TRUE(read) << read.Message();
        const AnalogData& analog = read.Value().analog;
        ASSERT_EQ(analog.ChannelCount(), 2u);
        EXPECT_EQ(analog.channels[0].label, "Fz1");
        EXPECT_EQ(analog.channels[1].units, "V");
        EXPECT_EQ(analog.samplesPerFrame, 3u);
        EXPECT_EQ(analog.rate, 150.0);
        ASSERT_EQ(analog.SampleCount(), 12u);
        for (std::size_t s = 0; s < 12; ++s) {
            EXPECT_EQ(analog.Raw(s, 1), RawValue(s, 1) + bias) << s;
            // (raw - offset) x scale x general scale
            const double offset = c.unsignedWords ? 32768.0 : 10.0;
            EXPECT_DOUBLE_EQ(analog.Value(s, 0), (RawValue(s, 0) + bias - offset) * 0.5 * 3.0);
            EXPECT_DOUBLE_EQ(analog.Value(s, 1), (RawValue(s, 1) + bias) * -2.0 * 3.0);
        }
        // The points are read past the analog samples as before.
        EXPECT_EQ(read.Value().points.FrameCount(), 4u);
    }
}

TEST(C3dAnalog, AnAnalogBlockWithoutItsChannelCountIsLeftOutWithANote) {
    C3dWriter writer;
    writer.labels = {"A"};
    writer.frames = 2;
    writer.analogChannels = 3;
    writer.analogSamples = 1;
    writer.omit.insert("ANALOG:USED");
    const Result<Capture> read = ReadC3d(writer.Bytes());
    ASSERT_TRUE(read) << read.Message();
    EXPECT_TRUE(read.Value().analog.IsEmpty());
    EXPECT_EQ(read.Value().points.FrameCount(), 2u);
    bool noted = false;
    for (const std::string& note : read.Value().info.notes) {
        noted = noted || note.find("analog data is left out") != std::string::npos;
    }
    EXPECT_TRUE(noted);
}

TEST(C3dForcePlatforms, KeepTypeChannelsCornersOriginAndCalibration) {
    C3dWriter writer;
    writer.labels = {"A"};
    writer.frames = 2;
    writer.analogChannels = 12;
    writer.analogSamples = 1;
    writer.AddIntegers("FORCE_PLATFORM", "USED", {3.0});
    writer.AddIntegers("FORCE_PLATFORM", "TYPE", {2.0, 4.0, 2.0});
    // Plate 3 names a channel the file does not have.
    writer.AddIntegers("FORCE_PLATFORM", "CHANNEL",
                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 13}, {6, 3});
    std::vector<double> corners;
    for (int plate = 0; plate < 3; ++plate) {
        for (int corner = 0; corner < 4; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                corners.push_back(1000.0 * plate + 10.0 * corner + axis);
            }
        }
    }
    writer.AddFloats("FORCE_PLATFORM", "CORNERS", corners, {3, 4, 3});
    writer.AddFloats("FORCE_PLATFORM", "ORIGIN", {1, 2, -40, 3, 4, -41, 5, 6, -42}, {3, 3});
    std::vector<double> calibration(36 * 3, 0.0);
    for (int plate = 0; plate < 3; ++plate) {
        for (int i = 0; i < 6; ++i) {
            calibration[36 * plate + 7 * i] = 1.0 + plate;  // the diagonal
        }
    }
    writer.AddFloats("FORCE_PLATFORM", "CAL_MATRIX", calibration, {6, 6, 3});
    writer.AddIntegers("FORCE_PLATFORM", "ZERO", {1.0, 10.0});
    const Result<Capture> read = ReadC3d(writer.Bytes());
    ASSERT_TRUE(read) << read.Message();
    const ForcePlatforms& platforms = read.Value().forcePlatforms;
    ASSERT_EQ(platforms.plates.size(), 3u);
    const ForcePlatform& second = platforms.plates[1];
    EXPECT_EQ(second.type, 4);
    EXPECT_TRUE(second.channelsValid);
    EXPECT_EQ(second.channels, (std::vector<std::size_t>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(second.corners[2].x, 1020.0);
    EXPECT_EQ(second.corners[2].z, 1022.0);
    EXPECT_EQ(second.origin.z, -41.0);
    ASSERT_EQ(second.calibrationRows, 6u);
    EXPECT_EQ(second.calibration[7], 2.0);
    EXPECT_EQ(second.calibration[1], 0.0);
    EXPECT_FALSE(platforms.plates[2].channelsValid);
    ASSERT_TRUE(platforms.zero);
    EXPECT_EQ(*platforms.zero, std::make_pair(1, 10));
}

TEST(C3dEvents, KeepTheEventGroupsAndTheHeadersEvents) {
    C3dWriter writer;
    writer.labels = {"A"};
    writer.AddIntegers("EVENT", "USED", {3.0});
    writer.AddStrings("EVENT", "CONTEXTS", {"Left", "Right", "General"});
    writer.AddStrings("EVENT", "LABELS", {"Foot Strike", "Foot Off", "Event"});
    writer.AddStrings("EVENT", "SUBJECTS", {"Ann", "Ann", ""});
    writer.AddFloats("EVENT", "TIMES", {0.0, 1.25, 0.0, 2.5, 1.0, 0.5}, {2, 3});
    writer.headerEvents = {C3dHeaderEvent{"RHS", 0.75f, true}, C3dHeaderEvent{"LTO", 1.5f, false}};
    const Result<Capture> read = ReadC3d(writer.Bytes());
    ASSERT_TRUE(read) << read.Message();
    const CaptureEvents& events = read.Value().events;
    ASSERT_EQ(events.events.size(), 3u);
    EXPECT_EQ(events.events[0].context, "Left");
    EXPECT_EQ(events.events[1].label, "Foot Off");
    EXPECT_EQ(events.events[1].time, 2.5);
    EXPECT_EQ(events.events[2].time, 60.5);  // minutes and seconds
    EXPECT_EQ(events.events[0].subject, "Ann");
    ASSERT_EQ(events.header.size(), 2u);
    EXPECT_EQ(events.header[0].label, "RHS");
    EXPECT_FLOAT_EQ(static_cast<float>(events.header[1].time), 1.5f);
    EXPECT_FALSE(events.header[1].displayed);
}

TEST(C3dParameters, TheWholeTableAndTheSubjectsNumbersAreKept) {
    C3dWriter writer;
    writer.labels = {"Ann:LASI", "Ann:RASI", "Bob:LASI"};
    writer.AddFloats("PROCESSING", "Bodymass", {72.5});
    writer.AddFloats("SUBJECTS", "IS_STATIC", {0.0});
    writer.AddStrings("SUBJECTS", "NAMES", {"Ann", "Bob"});
    const Result<Capture> read = ReadC3d(writer.Bytes());
    ASSERT_TRUE(read) << read.Message();
    const Capture& capture = read.Value();
    ASSERT_EQ(capture.subjectParameters.size(), 2u);
    EXPECT_EQ(capture.subjectParameters[0].name, "Bodymass");
    EXPECT_EQ(capture.subjectParameters[0].group, "PROCESSING");
    EXPECT_EQ(capture.subjectParameters[1].group, "SUBJECTS");
    EXPECT_EQ(capture.parameters.Strings("subjects", "names"),
              (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(capture.parameters.Number("POINT", "RATE"), 100.0);
    EXPECT_EQ(capture.parameters.Find("POINT", "NO_SUCH"), nullptr);
    ASSERT_EQ(capture.subjects.size(), 2u);
    EXPECT_EQ(capture.subjects[1].name, "Bob");
    EXPECT_EQ(capture.subjects[1].points, std::vector<std::size_t>{2});
    // Room coordinates in millimetres land in marker space in centimetres, Z up.
    const Point3d p = capture.room.Apply({100.0, 200.0, 300.0});
    EXPECT_DOUBLE_EQ(p.x, -10.0);
    EXPECT_DOUBLE_EQ(p.y, 30.0);
    EXPECT_DOUBLE_EQ(p.z, -20.0);
}

}  // namespace
}  // namespace kinovo

namespace kinovo {
namespace {

using testing::C3dWriter;

bool HasNote(const Capture& capture, const std::string& text) {
    for (const std::string& note : capture.info.notes) {
        if (note.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(C3dAnalog, ARateThatIsNoWholeMultipleOfThePointRateIsRefusedNamingBoth) {
    C3dWriter writer;
    writer.labels = {"A"};
    writer.frames = 3;
    writer.analogChannels = 2;
    writer.analogSamples = 10;
    writer.AddFloats("ANALOG", "RATE", {1234.0});
    const Result<Capture> read = ReadC3d(writer.Bytes());
    ASSERT_TRUE(read) << read.Message();
    EXPECT_TRUE(read.Value().analog.IsEmpty());
    EXPECT_TRUE(HasNote(read.Value(),
                        "ANALOG:RATE (1234 Hz) is not a whole multiple of the point "
                        "rate (100 Hz)"));
    EXPECT_EQ(read.Value().points.FrameCount(), 3u);
}

TEST(C3dAnalog, ABlockThatDisagreesWithTheChannelsIsReadAsFarAsItGoes) {
    // Seven values a frame for three channels: two whole samples of each, the seventh skipped.
    // Enough frames that only seven values a frame fill the data section.
    C3dWriter writer;
    writer.labels = {"A"};
    writer.frames = 200;
    writer.analogChannels = 7;
    writer.analogSamples = 1;
    writer.analog = [](std::size_t f, std::size_t v) { return 10.0 * f + v; };
    writer.extra.push_back({"ANALOG", "USED", C3dParameterType::integers, {}, {3.0}});
    writer.AddFloats("ANALOG", "RATE", {200.0});
    const Result<Capture> read = ReadC3d(writer.Bytes());
    ASSERT_TRUE(read) << read.Message();
    const AnalogData& analog = read.Value().analog;
    ASSERT_EQ(analog.ChannelCount(), 3u);
    EXPECT_EQ(analog.samplesPerFrame, 2u);
    ASSERT_EQ(analog.SampleCount(), 400u);
    EXPECT_EQ(analog.Raw(1, 0), 3.0f);   // frame 0, value 3
    EXPECT_EQ(analog.Raw(2, 2), 12.0f);  // frame 1, value 2
    EXPECT_TRUE(HasNote(read.Value(), "do not divide"));
}

}  // namespace
}  // namespace kinovo
