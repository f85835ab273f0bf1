// The subject in view in the window: framed when a take loads (or on Home), left alone when that
// switch is off, followed during playback on request, a floor grid, and a sharp picture at the
// window's own size.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSettings>
#include <cstring>

#include "tests/ui/scene_fixture.h"

namespace kinovo {
namespace {

using namespace testing;

class SubjectViewTest : public SceneFixture {
protected:
    // The box of every pixel that is not background, below the frame-rate figure.
    static QRect DrawnArea(const QImage& image) {
        QRect area;
        for (int y = kFrameRateArea.bottom() + 1; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!IsBackground(image.pixel(x, y))) {
                    area |= QRect(x, y, 1, 1);
                }
            }
        }
        return area;
    }
    static bool SameView(const CCamera& a, const CCamera& b) {
        return std::memcmp(&a.m_mView, &b.m_mView, sizeof(Matrix4)) == 0;
    }
};

TEST_F(SubjectViewTest, TheFirstTakeIsFramedWholeAndHomeFramesItAgain) {
    const CCamera startUp = *View()->m_pCamera;
    Show(true, true, false);
    LoadTake();
    const CCamera framed = *View()->m_pCamera;
    EXPECT_FALSE(SameView(framed, startUp));
    // The whole subject and its shadow, clear of every edge of the picture.
    const QRect drawn = DrawnArea(Render());
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_GT(drawn.left(), 4);
    EXPECT_LT(drawn.right(), 640 - 5);
    EXPECT_LT(drawn.bottom(), 480 - 5);
    EXPECT_GT(drawn.height(), 480 / 3);  // not a speck in the distance

    // Wheeled in until the body fills the picture; Home brings the framed view back.
    View()->OnMouseWheel(-3 * 120);
    EXPECT_FALSE(SameView(*View()->m_pCamera, framed));
    Frame()->Action(ID_VIEW_FRAME_SUBJECT)->trigger();
    EXPECT_EQ(Frame()->Action(ID_VIEW_FRAME_SUBJECT)->shortcut(), QKeySequence(Qt::Key_Home));
    EXPECT_EQ(DrawnArea(Render()), drawn);
}

TEST_F(SubjectViewTest, WithFrameOnLoadOffATakeLeavesTheCameraWhereItIs) {
    QAction* frameOnLoad = Frame()->Action(ID_VIEW_FRAME_ON_LOAD);
    ASSERT_TRUE(frameOnLoad->isChecked());
    frameOnLoad->trigger();
    EXPECT_FALSE(frameOnLoad->isChecked());
    EXPECT_FALSE(QSettings().value("View/frameOnLoad").toBool());
    const CCamera startUp = *View()->m_pCamera;
    LoadTake();
    EXPECT_TRUE(SameView(*View()->m_pCamera, startUp));
    EXPECT_FLOAT_EQ(View()->m_pCamera->Distance(), 1.0f);  // the start-up camera, 1 m out
}

TEST_F(SubjectViewTest, FollowMovesTheCameraOnlyWhileSwitchedOn) {
    LoadTake();
    Doc()->Play();
    const auto tick = [this](std::uint32_t ms) { View()->OnPlaybackTick(ms); };
    const CCamera before = *View()->m_pCamera;
    for (std::uint32_t ms = 0; ms < 400; ms += 40) {
        Doc()->Tick(ms);
        tick(ms);
    }
    EXPECT_TRUE(SameView(*View()->m_pCamera, before));

    Frame()->Action(ID_VIEW_FOLLOW)->trigger();
    EXPECT_TRUE(QSettings().value("View/follow").toBool());
    Doc()->SeekFrame(150);  // the subject has moved from where it was framed
    for (std::uint32_t ms = 400; ms < 1000; ms += 40) {
        tick(ms);
    }
    EXPECT_FALSE(SameView(*View()->m_pCamera, before));
    EXPECT_FLOAT_EQ(View()->m_pCamera->Distance(), before.Distance());  // it keeps its distance
    Doc()->Stop();
}

TEST_F(SubjectViewTest, TheFloorGridIsDrawnOnlyWhenSwitchedOn) {
    LoadTake();
    View()->m_display.m_bShowFrameRate = false;  // its figure changes with the machine's load
    const QImage plain = Render();
    Frame()->Action(ID_VIEW_FLOOR)->trigger();
    EXPECT_NE(Render(), plain);
    Frame()->Action(ID_VIEW_FLOOR)->trigger();
    EXPECT_EQ(Render(), plain);
}

TEST_F(SubjectViewTest, TheSharpPictureIsDrawnAndCopiedAtTheWindowsSize) {
    LoadTake();
    Frame()->resize(1100, 900);
    QApplication::processEvents();
    EXPECT_EQ(Render().size(), QSize(640, 480));
    QAction* sharp = Frame()->Action(ID_VIEW_SHARP);
    sharp->trigger();
    const QSize window = (QSizeF(View()->size()) * View()->devicePixelRatioF()).toSize();
    EXPECT_EQ(Render().size(), window);
    View()->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->image().size(), window);
    // A resize follows the window.
    Frame()->resize(900, 800);
    QApplication::processEvents();
    EXPECT_EQ(Render().size(), (QSizeF(View()->size()) * View()->devicePixelRatioF()).toSize());
    sharp->trigger();
    EXPECT_EQ(Render().size(), QSize(640, 480));
}

}  // namespace
}  // namespace kinovo
