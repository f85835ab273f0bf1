// The one list of readers: a file goes to the reader its content looks like, else to the one its
// extension names, else to the take-text reader; a damaged file reports its own format's reason,
// never another's.
#include "core/io/capture_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/c3d_writer.h"
#include "tests/support/take_text_builder.h"

namespace kinovo {
namespace {

std::span<const std::byte> Bytes(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

const char* kTrc =
    "PathFileType\t4\t(X/Y/Z)\twalk.trc\n"
    "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\tOrigDataRate\n"
    "60\t60\t1\t1\tmm\t60\n"
    "Frame#\tTime\tLASI\t\t\n"
    "\t\tX1\tY1\tZ1\n"
    "\n"
    "1\t0\t1\t2\t3\n";

TEST(CaptureReaders, AFileGoesToTheReaderItsContentOrElseItsExtensionCallsFor) {
    testing::C3dWriter writer;
    writer.labels = {"A"};
    const std::vector<std::byte> c3d = writer.Bytes();
    const std::string garbage(600, 'x');
    std::string take = testing::TakeTextBuilder().Text();
    struct Case {
        const char* what;
        std::span<const std::byte> bytes;
        const char* path;
        const char* reader;
    } cases[] = {
        {"a C3D file under any name", c3d, "walk.txt", "C3D"},
        {"a TRC file under any name", Bytes(kTrc), "walk.c3d", "TRC"},
        {"a take text under any name", Bytes(take), "walk.c3d", "take text"},
        {"no signature, a C3D name", Bytes(garbage), "walk.C3D", "C3D"},
        {"no signature, a TRC name", Bytes(garbage), "/data/walk.trc", "TRC"},
        {"no signature, any other name", Bytes(garbage), "walk.dat", "take text"},
        {"no signature, no name", Bytes(garbage), "", "take text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseCaptureReader(c.bytes, c.path).Name(), c.reader) << c.what;
    }
}

TEST(CaptureReaders, ADamagedFileSaysWhatIsWrongWithItAsTheFormatItWasMeantToBe) {
    const std::string garbage(600, 'x');
    const Result<Capture> c3d = ReadCapture(Bytes(garbage), "walk.c3d");
    ASSERT_FALSE(c3d);
    EXPECT_NE(c3d.Message().find("parameter section"), std::string::npos) << c3d.Message();
    const Result<Capture> trc = ReadCapture(Bytes(garbage), "walk.trc");
    ASSERT_FALSE(trc);
    EXPECT_NE(trc.Message().find("TRC"), std::string::npos) << trc.Message();
    const Result<Capture> take = ReadCapture(Bytes(garbage), "walk.dat");
    ASSERT_FALSE(take);
    EXPECT_NE(take.Message().find("take"), std::string::npos) << take.Message();
    EXPECT_EQ(c3d.Message().find("take"), std::string::npos) << c3d.Message();
}

TEST(CaptureReaders, TheListNamesEveryFormatOnce) {
    EXPECT_EQ(CaptureFormatList(), "a C3D file, a TRC file or a take text");
    std::vector<std::string_view> extensions;
    for (const ICaptureReader* reader : CaptureReaders()) {
        EXPECT_FALSE(reader->FileKind().empty());
        for (const std::string_view extension : reader->Extensions()) {
            EXPECT_EQ(std::count(extensions.begin(), extensions.end(), extension), 0) << extension;
            extensions.push_back(extension);
        }
    }
    EXPECT_EQ(CaptureReaders().size(), 3u);
}

}  // namespace
}  // namespace kinovo
