// A take's load tells how far it is and can be cancelled while it reads and while it solves: the
// fractions rise from 0 to 1, a cancel at any point fails the load as cancelled and keeps nothing,
// and a take text read from a mapped file whose memory is given back as it goes reads the same as
// from memory.
#include "core/take_loading.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stop_token>
#include <string>
#include <vector>

#include "core/io/take_texts.h"
#include "tests/support/drifting_capture.h"
#include "tests/support/drifting_take.h"

namespace kinovo {
namespace {

// Long enough to be read and given back in several blocks, and solved in many.
constexpr std::size_t kFrames = 12000;

std::vector<std::byte> AsBytes(const std::string& text) {
    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
    return {begin, begin + text.size()};
}

class TakeLoadProgressTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_text = testing::DriftingTakeText(kFrames);
        // A file of this process's own: the suite's tests run side by side, each setting it up.
        s_path = testing::WriteTestFile("progress_take_" + std::to_string(getpid()) + ".txt",
                                        AsBytes(s_text));
    }

    static std::string s_text;
    static std::string s_path;
};

std::string TakeLoadProgressTest::s_text;
std::string TakeLoadProgressTest::s_path;

TEST_F(TakeLoadProgressTest, FractionsRiseThroughReadingAndSolvingToOne) {
    TakeLoadOptions options;
    options.threads = 2;
    std::vector<double> told;
    options.progress = [&told](double fraction) {
        told.push_back(fraction);
        return true;
    };
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(s_path), options);
    ASSERT_TRUE(loaded) << loaded.Message();
    ASSERT_TRUE(loaded.Value().HasMotion());
    ASSERT_GE(told.size(), 4u);
    EXPECT_GE(told.front(), 0.0);
    EXPECT_LT(told.front(), 0.5);  // told while reading, not only once it is done
    EXPECT_EQ(told.back(), 1.0);
    for (std::size_t i = 1; i < told.size(); ++i) {
        EXPECT_LE(told[i - 1], told[i]) << i;
    }
    // Told while solving, before the end.
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](double f) { return f > 0.5 && f < 1.0; }));
}

// Cancelled by the progress's answer at its n-th call, or by a stop requested then (from the
// progress, as another thread would at that moment), or before the load begins.
struct CancelCase {
    const char* name;
    bool fromFile;       // a take text from disk, else a C3D file
    double cancelAfter;  // the first fraction at or past this cancels
    bool byStop;         // by the stop token rather than the progress's answer
};

TEST_F(TakeLoadProgressTest, ACancelFailsTheLoadAsCancelledWhereverItComes) {
    const std::string c3d = testing::WriteTestFile(
        "progress_take_" + std::to_string(getpid()) + ".c3d", testing::DriftingC3d(kFrames / 4));
    const CancelCase cases[] = {
        {"take text, while reading", true, 0.0, false},
        {"take text, while reading, by a stop", true, 0.0, true},
        {"take text, while solving", true, 0.6, false},
        {"take text, while solving, by a stop", true, 0.6, true},
        {"take text, at the very end", true, 1.0, false},
        {"C3D file, once read", false, 0.0, false},
        {"C3D file, while solving, by a stop", false, 0.6, true},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::stop_source stop;
        TakeLoadOptions options;
        options.threads = 2;
        options.stop = stop.get_token();
        double lastTold = -1.0;
        int toldAfterCancel = 0;
        options.progress = [&](double fraction) {
            toldAfterCancel += stop.stop_requested() || lastTold >= c.cancelAfter ? 1 : 0;
            lastTold = fraction;
            if (fraction < c.cancelAfter) {
                return true;
            }
            if (c.byStop) {
                stop.request_stop();
                return true;
            }
            return false;
        };
        const Result<LoadedTake> loaded =
            LoadTake(TakeSource::File(c.fromFile ? s_path : c3d), options);
        ASSERT_FALSE(loaded);
        EXPECT_TRUE(IsCancelledLoad(loaded.GetStatus()));
        EXPECT_EQ(loaded.Message(), kCancelledLoadMessage);
        EXPECT_EQ(toldAfterCancel, 0);  // the load stops at the cancel
    }
}

TEST_F(TakeLoadProgressTest, AStopRequestedBeforehandLoadsNothing) {
    std::stop_source stop;
    stop.request_stop();
    TakeLoadOptions options;
    options.stop = stop.get_token();
    bool told = false;
    options.progress = [&told](double) { return told = true; };
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(s_path), options);
    EXPECT_TRUE(IsCancelledLoad(loaded.GetStatus()));
    EXPECT_FALSE(told);
    // Other failures are not cancels.
    EXPECT_FALSE(IsCancelledLoad(LoadTake(TakeSource::File(s_path + ".missing")).GetStatus()));
    EXPECT_FALSE(IsCancelledLoad(Status::Ok()));
}

// The file is mapped and given back block by block as it is read; what is read is what the text
// in memory gives, sample for sample.
TEST_F(TakeLoadProgressTest, AMappedTakeGivenBackReadsAsFromMemory) {
    std::vector<std::pair<std::size_t, std::size_t>> passed;
    const TextProgress progress = [&passed](std::size_t begin, std::size_t end, double) {
        passed.emplace_back(begin, end);
        return true;
    };
    const TakeTextReading fromFile =
        ReadTake(TakeSource::File(s_path), TakeTextMarkers::all, progress);
    const TakeTextReading fromMemory = ReadTakeText(s_text, TakeTextMarkers::all);
    ASSERT_TRUE(fromFile.result) << fromFile.result.Message();
    ASSERT_TRUE(fromMemory.result) << fromMemory.result.Message();
    ASSERT_EQ(fromFile.data.FrameCount(), kFrames);
    ASSERT_EQ(fromFile.data.MarkerCount(), fromMemory.data.MarkerCount());
    for (std::size_t f = 0; f < kFrames; ++f) {
        ASSERT_EQ(std::memcmp(fromFile.data.FrameSamples(f), fromMemory.data.FrameSamples(f),
                              fromMemory.data.MarkerCount() * sizeof(Sample3f)),
                  0)
            << "frame " << f;
    }
    // Both passes went over the whole text, more than one block each.
    ASSERT_GE(passed.size(), 4u);
    EXPECT_EQ(passed.back().second, s_text.size());
}

// The reader itself, stopped: no data, and the cancelled status with its message.
TEST_F(TakeLoadProgressTest, AStoppedReadingGivesNoData) {
    for (const int stopAt : {1, 3}) {
        int calls = 0;
        const TakeTextReading reading = ReadTakeText(
            s_text, TakeTextMarkers::all,
            [&calls, stopAt](std::size_t, std::size_t, double) { return ++calls < stopAt; });
        EXPECT_EQ(reading.result.status, TakeLoadStatus::cancelled);
        EXPECT_EQ(reading.result.Message(), kCancelledLoadMessage);
        EXPECT_EQ(reading.data.FrameCount(), 0u);
        EXPECT_EQ(calls, stopAt);
    }
}

}  // namespace
}  // namespace kinovo
