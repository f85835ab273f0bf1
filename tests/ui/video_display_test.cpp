// The video export shows what the screen shows: one display-settings value decides both, so a frame
// drawn through the view and the same frame drawn as the video draws it (before encoding) are the
// same picture, a capture file's other markers and the floor grid included, and both carry the
// markers' names when the labels are on.
#include <QPainter>
#include <QScreen>

#include "render/scene/scene_video.h"
#include "tests/support/drifting_capture.h"
#include "tests/ui/scene_fixture.h"

namespace kinovo {
namespace {

using namespace testing;

int DifferentPixels(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return different;
}

class VideoDisplayTest : public SceneFixture {
protected:
    // The window's picture with what it paints over it, painted into an image as the video's
    // frames are.
    QImage Shown() {
        QImage shown(View()->size(), QImage::Format_RGB32);
        View()->render(&shown);
        return shown;
    }
    // The frame as the video draws it with the view's display settings, before it is encoded.
    QImage Filmed(std::uint32_t frame) {
        SceneVideoSource source;
        source.take = &Doc()->Take();
        source.camera = View()->m_pCamera.get();
        source.light = View()->Renderer()->LightPosition();
        SceneVideoRequest request;
        request.display = View()->m_display;
        request.display.size = QSize(640, 480);
        request.files.effect = KINOVO_EFFECT_FILE;
        CSceneRenderer renderer;
        EXPECT_TRUE(SetUpVideoRenderer(renderer, source, request));
        // A file has square pixels; the screen's may not be quite square, and the view's
        // projection takes its shape. What is drawn is compared, not the pixels' shape.
        const QScreen* screen = View()->screen();
        renderer.SetProjection(
            PixelAspect(screen->size().width(), screen->size().height(),
                        screen->physicalSize().width(), screen->physicalSize().height()),
            View()->width(), View()->height());
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(renderer.Projection()(r, c), View()->Renderer()->Projection()(r, c));
            }
        }
        VideoFigures figures;
        CopyFigures(Doc()->Take(), figures);
        return DrawVideoFrame(renderer, source, request.display, figures, frame)
            .convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(VideoDisplayTest, AFrameThroughTheViewAndThroughTheVideoIsTheSamePicture) {
    const std::string path = WriteTestFile("video_display.c3d", DriftingC3d(120));
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    View()->resize(640, 480);
    DisplaySettings& display = View()->m_display;
    display.m_bShowFloor = true;
    display.m_bShowFrameRate = false;  // the one switch the video never shows
    FrameTheSubject();
    const std::uint32_t frame = 70;
    Doc()->SeekFrame(frame);
    const QImage shown = Shown();
    const QImage filmed = Filmed(frame);
    ASSERT_EQ(shown.size(), QSize(640, 480));
    ASSERT_EQ(filmed.size(), shown.size());
    // The other marker (the racket's, blue) and the floor are in both.
    EXPECT_GT(CountPixels(filmed, [](QRgb p) { return qBlue(p) > 170 && qBlue(p) > qRed(p) + 60; }),
              0);
    EXPECT_EQ(DifferentPixels(shown, filmed), 0);

    // The names: painted by the same function over both. Text is laid out for the device it is
    // painted on, so the two differ in a few antialiased pixels; each carries as much text.
    display.m_bShowMarkerLabels = true;
    const int shownText = DifferentPixels(Shown(), shown);
    const int filmedText = DifferentPixels(Filmed(frame), filmed);
    EXPECT_GT(shownText, 500);
    EXPECT_NEAR(filmedText, shownText, shownText / 10);
}

}  // namespace
}  // namespace kinovo
