// The video of a take, decoded with the same FFmpeg libraries: its frame count, size and rate, a
// frame against the renderer's own picture of it, a chosen rate and size, and the exports that
// must leave no file behind (cancelled, failing) and never touch the file already at the target.
#include <QDir>
#include <QTemporaryDir>
#include <fstream>

#include <gtest/gtest.h>

#include "core/take_loading.h"
#include "render/scene/scene_composition.h"
#include "render/scene/scene_video.h"
#include "render/video/video_writer.h"
#include "resources/shipped_takes.h"
#include "tests/support/video_reader.h"

namespace kinovo {
namespace {

using testing::CountDifferentPixels;
using testing::DecodeVideo;
using testing::MeanAbsoluteDifference;

// H.264 at its quality setting and 4:2:0 colour leave about half a level on average (of 255),
// a little more around the red markers' edges.
constexpr double kMeanDifference = 1.5;
constexpr int kClearlyDifferent = 48;

// Take 130 reconstructed once, and the camera kinovo-render's README pictures use.
class SceneVideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterShippedTakes();
        s_take = new Take;
        Result<LoadedTake> loaded = LoadTake(TakeSource::BuiltIn(130));
        ASSERT_TRUE(loaded) << loaded.Message();
        s_take->take = std::move(loaded).Value();
        s_take->camera.ApplyPreset(2);
        s_take->camera.Zoom(3.5f - s_take->camera.Distance());
        s_take->camera.Pan({0.0f, 0.9f, 0.0f});
    }
    static void TearDownTestSuite() {
        delete s_take;
        s_take = nullptr;
    }

    SceneVideoSource Source() const {
        SceneVideoSource source;
        source.take = &s_take->take;
        source.camera = &s_take->camera;
        return source;
    }
    SceneVideoRequest Request(const char* name, std::uint32_t first, std::uint32_t end) const {
        SceneVideoRequest request;
        request.path = m_dir.filePath(name).toStdString();
        request.first = first;
        request.end = end;
        request.files.effect = KINOVO_SHADER_PATH;
        // As the view shows a take at first; the frame-rate figure is never filmed.
        request.display = DisplaySettings{};
        return request;
    }
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    // The renderer's picture of frame f of the take at size, drawn as the export draws it.
    static QImage Picture(std::uint32_t f, QSize size) {
        CSceneRenderer renderer;
        SceneFiles files;
        files.effect = KINOVO_SHADER_PATH;
        EXPECT_EQ(renderer.Setup(1.0f, files, size), S_OK);
        renderer.RefreshViewInverse(s_take->camera);
        const LoadedTake& take = s_take->take;
        ApplyMotionFrame(*take.solution.figure, *take.solution.motion, f);
        DisplaySettings display;
        display.m_bShowFrameRate = false;
        renderer.RenderScene(ComposeScene(take, take.solution.figure.get(), f, f, display),
                             s_take->camera, false, 0);
        return renderer.PresentedImage();
    }

    struct Take {
        LoadedTake take;
        CCamera camera{1.0f};
    };
    static inline Take* s_take = nullptr;
    QTemporaryDir m_dir;
};

TEST_F(SceneVideoTest, EveryFrameOfTheRangeAtTheTakesRateMatchesTheRenderersPicture) {
    const SceneVideoRequest request = Request("forehand.mp4", 600, 700);
    std::uint32_t calls = 0;
    const Status filmed =
        ExportSceneVideo(Source(), request, [&](std::uint32_t done, std::uint32_t total) {
            EXPECT_EQ(done, ++calls);
            EXPECT_EQ(total, 100u);
            return true;
        });
    ASSERT_TRUE(filmed) << filmed.Message();
    EXPECT_EQ(Files(), QStringList{"forehand.mp4"});
    const auto video = DecodeVideo(request.path, [](std::uint32_t i) { return i == 0 || i == 50; });
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.codec, "h264");
    EXPECT_EQ(video.width, 640);
    EXPECT_EQ(video.height, 480);
    EXPECT_DOUBLE_EQ(video.frameRate, 100.0);
    EXPECT_EQ(video.frameCount, 100u);
    ASSERT_EQ(video.frames.size(), 2u);
    // Frame 50 of the file is frame 650 of the take: close to its picture everywhere, where the
    // picture of the frame the file starts with differs from it where the subject moved.
    const QImage own = Picture(650, QSize(640, 480));
    const QImage start = Picture(600, QSize(640, 480));
    const double difference = MeanAbsoluteDifference(video.frames[1], own);
    const int off = CountDifferentPixels(video.frames[1], own, kClearlyDifferent);
    const int moved = CountDifferentPixels(video.frames[1], start, kClearlyDifferent);
    std::printf("mean absolute difference %.3f; pixels clearly off: %d, %d against frame 600\n",
                difference, off, moved);
    EXPECT_LT(difference, kMeanDifference);
    EXPECT_LT(10 * off, moved);
    EXPECT_LT(MeanAbsoluteDifference(video.frames[0], start), kMeanDifference);
}

TEST_F(SceneVideoTest, AChosenRateAndSizeGiveTheirFramesAndPictures) {
    SceneVideoRequest request = Request("small.mp4", 1000, 1100);
    request.display.size = QSize(320, 180);
    request.frameRate = 25.0;
    ASSERT_TRUE(ExportSceneVideo(Source(), request));
    const auto video = DecodeVideo(request.path, [](std::uint32_t i) { return i == 10; });
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 180);
    EXPECT_DOUBLE_EQ(video.frameRate, 25.0);
    EXPECT_EQ(video.frameCount, 25u);
    // At 25 frames a second, frame 10 is 0.4 s in: the take's frame 1040.
    ASSERT_EQ(video.frames.size(), 1u);
    EXPECT_LT(MeanAbsoluteDifference(video.frames[0], Picture(1040, QSize(320, 180))),
              kMeanDifference);
}

TEST(SceneVideoFrames, CoverTheTakesTimeEachShowingTheFrameAtOrBeforeIt) {
    struct Case {
        std::uint32_t source;
        double takeRate, videoRate;
        std::uint32_t count;
        std::uint32_t i, shows;
    };
    const Case cases[] = {
        {100, 100, 100, 100, 37, 37},  // the take's own rate: frame for frame
        {100, 100, 25, 25, 3, 12},     // every fourth
        {101, 100, 25, 26, 25, 100},   // a partial last period still gets its frame
        {10, 100, 30, 3, 2, 6},        // 2 / 30 s = 6.67 frames in
        {4, 100, 250, 10, 9, 3},       // faster than the take: frames repeat, never overrun
        {0, 100, 25, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoFrameCount(c.source, c.takeRate, c.videoRate), c.count) << c.source;
        EXPECT_EQ(VideoSourceFrame(c.i, c.source, c.takeRate, c.videoRate), c.shows) << c.source;
    }
}

TEST_F(SceneVideoTest, ACancelledOrFailedExportLeavesTheTargetAsItWas) {
    const std::string target = m_dir.filePath("kept.mp4").toStdString();
    std::ofstream(target) << "an older video";
    SceneVideoRequest request = Request("kept.mp4", 0, 200);
    const Status cancelled = ExportSceneVideo(
        Source(), request, [](std::uint32_t done, std::uint32_t) { return done < 5; });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(cancelled.Message(), "The video export was cancelled.");

    struct Case {
        const char* name;
        QSize size;
        std::uint32_t first, end;
        std::string path;
        const char* says;
    };
    const Case failures[] = {
        {"odd size", QSize(321, 240), 0, 10, target, "even"},
        {"no frames", QSize(640, 480), 5000, 6000, target, "outside the take"},
        {"no folder", QSize(640, 480), 0, 10, m_dir.filePath("none/kept.mp4").toStdString(),
         "Cannot write the video"},
    };
    for (const Case& c : failures) {
        request.display.size = c.size;
        request.first = c.first;
        request.end = c.end;
        request.path = c.path;
        const Status failed = ExportSceneVideo(Source(), request);
        EXPECT_FALSE(failed) << c.name;
        EXPECT_NE(failed.Message().find(c.says), std::string::npos)
            << c.name << ": " << failed.Message();
    }
    EXPECT_EQ(Files(), QStringList{"kept.mp4"});
    std::ifstream file(target);
    std::string content;
    std::getline(file, content);
    EXPECT_EQ(content, "an older video");
}

}  // namespace
}  // namespace kinovo
