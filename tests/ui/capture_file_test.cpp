// Capture files in the viewer: every marker drawn (the roles red, the others blue), names beside
// them on request, the file's own rate in the status bar, held poses greyed, and a marker set that
// cannot be solved playing its markers only with a note saying why.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>

#include <fstream>

#include "tests/support/drifting_capture.h"
#include "tests/ui/scene_fixture.h"
#include "ui/capture_menu.h"

namespace kinovo {
namespace {

using namespace testing;

bool IsOtherMarkerBlue(QRgb pixel) {
    return qBlue(pixel) > 170 && qBlue(pixel) > qRed(pixel) + 60;
}

// The grey pixels clearly brighter than the background, below the frame-rate figure: the lit
// bones.
int LitGreyPixels(const QImage& image) {
    int count = 0;
    for (int y = kFrameRateArea.bottom() + 1; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            count += std::abs(r - g) < 8 && std::abs(g - b) < 8 && r > 0x60 ? 1 : 0;
        }
    }
    return count;
}

class CaptureFileTest : public SceneFixture {
protected:
    // The window as shown below the frame-rate figure: the picture and what is drawn over it.
    QImage ShownPicture() { return View()->grab().toImage().copy(0, 150, View()->width(), 300); }
};

TEST_F(CaptureFileTest, EveryMarkerIsDrawnAndTheFilesRateDrivesTheTime) {
    const std::string path =
        WriteTestFile("viewer_drift.c3d", DriftingC3d(240, {{"ankle_right", {100, 160}}}));
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path))) << messages.front();
    EXPECT_EQ(Frame()->windowTitle(), "viewer_drift.c3d - Kinovo");
    EXPECT_EQ(Doc()->FrameRate(), 120.0);
    FrameTheSubject(4.0f);
    Show(true, false, false);
    const QImage markers = Render();
    EXPECT_GT(CountPixels(markers, IsMarkerRed), 0);
    EXPECT_GT(CountPixels(markers, IsOtherMarkerBlue), 0);  // the racket's marker
    // 60 frames at 120 a second are half a second.
    Doc()->SeekFrame(60);
    EXPECT_EQ(Frame()->FramePane()->text(), "60 / 239  0.50 s");
    // The load says what it did with the ankle's half-second gap.
    EXPECT_EQ(Frame()->m_wndStatusBar->currentMessage(),
              Ui("0 サンプルを補間、60 フレームは未解決 "
                 "(解決された関節のないフレームはマーカーのみ表示)。",
                 "0 samples filled; 60 frames unsolved (a frame without a solved joint shows its "
                 "markers only)."));

    // A frame the method did not solve draws no skeleton beside its markers.
    Show(false, true, false);
    Doc()->SeekFrame(99);
    EXPECT_FALSE(Doc()->IsPoseHeld());
    const int solved = LitGreyPixels(Render());
    Doc()->SeekFrame(130);
    EXPECT_TRUE(Doc()->IsPoseHeld());
    EXPECT_LT(LitGreyPixels(Render()), solved / 2);
}

TEST_F(CaptureFileTest, ATakeTextShowsItsOtherMarkersOnlyWhenAskedAndNamesOnRequest) {
    LoadTake();
    FrameTheSubject();
    Show(true, false, false);
    EXPECT_EQ(CountPixels(Render(), IsOtherMarkerBlue), 0);
    const QImage plain = ShownPicture();
    Frame()->Action(ID_VIEW_MARKER_LABELS)->trigger();
    EXPECT_NE(ShownPicture(), plain);  // the names stand beside the markers
    Frame()->Action(ID_VIEW_MARKER_LABELS)->trigger();
    EXPECT_EQ(ShownPicture(), plain);
}

TEST_F(CaptureFileTest, AMarkerSetWithoutEveryRolePlaysItsMarkersOnly) {
    C3dWriter writer;
    writer.labels = {"Derrick:LFHD", "Derrick:RFHD", "Derrick:LASI", "Derrick:RASI"};
    writer.frames = 30;
    writer.sample = [](std::size_t f, std::size_t k) {
        return C3dSample{100.0 * k, 50.0 * f, 1000.0, 1.0};
    };
    const std::string path = WriteTestFile("viewer_head.c3d", writer.Bytes());
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    EXPECT_FALSE(Doc()->HasMotion());
    EXPECT_EQ(Doc()->FrameCount(), 30u);
    EXPECT_TRUE(Frame()->m_wndStatusBar->currentMessage().startsWith(
        Ui("マーカーのみ表示します (スケルトンと体なし): 対応づけ plug-in-gait には root, chest",
           "Markers only, no skeleton or body: the plug-in-gait mapping gives no root, chest")))
        << Frame()->m_wndStatusBar->currentMessage().toStdString();
    // It plays: the frame moves, wraps, and no pose is asked of a motion it does not have.
    Doc()->SetStep(7);
    Doc()->Play();
    for (int tick = 0; tick < 5; ++tick) {
        Doc()->Tick(static_cast<std::uint32_t>(10 * tick));
    }
    EXPECT_EQ(Doc()->Frame(), 0u);  // 35 passed the end of 30 frames
    Doc()->Stop();

    // Where a method tried and failed, the note gives its reason instead: every role on one
    // marker gives a body of no size.
    std::string onePoint;
    for (int k = 0; k < kMarkerCount; ++k) {
        onePoint += std::string(MarkerName(static_cast<MarkerId>(k))) + " = Derrick:LFHD\n";
    }
    TakeLoadOptions options = Doc()->LoadOptions();
    options.mapping = ::testing::TempDir() + "viewer_one_point.map";
    std::ofstream(options.mapping) << onePoint;
    Doc()->SetLoadOptions(options);
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    EXPECT_FALSE(Doc()->HasMotion()) << DescribeTake(Doc()->Take().summary);
    EXPECT_TRUE(Frame()->m_wndStatusBar->currentMessage().startsWith(
        Ui("マーカーのみ表示します (スケルトンと体なし): 体を計測できません",
           "Markers only, no skeleton or body: The body cannot be measured")))
        << Frame()->m_wndStatusBar->currentMessage().toStdString();
}

// A recording of two people: both are drawn, each with its own skeleton.
TEST_F(CaptureFileTest, EverySubjectOfARecordingIsDrawn) {
    const std::string path = WriteTestFile("viewer_two.c3d", TwoSubjectC3d(60));
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    ASSERT_EQ(Doc()->Take().otherBodies.size(), 1u);
    Show(false, true, false);
    View()->m_display.m_bShowFrameRate = false;
    FrameTheSubject(6.0f);
    const int both = LitGreyPixels(Render());
    TakeLoadOptions options = Doc()->LoadOptions();
    options.subject = "Ann";
    Doc()->SetLoadOptions(options);
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    ASSERT_TRUE(Doc()->Take().otherBodies.empty());
    FrameTheSubject(6.0f);
    const int one = LitGreyPixels(Render());
    EXPECT_GT(one, 200);
    EXPECT_GT(both, one + one / 2);
}

TEST_F(CaptureFileTest, TheCaptureMenuChoosesTheMarkerSetAndTheGapsAndReopensTheFile) {
    const std::string path =
        WriteTestFile("viewer_menu.c3d", DriftingC3d(240, {{"hand_left", {50, 70}}}));
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    EXPECT_EQ(Doc()->Summary().mapping, "kinovo");
    EXPECT_EQ(Doc()->Summary().filledSamples, 20u);
    QMenu* capture = Frame()->menuBar()->actions()[2]->menu();
    QMenu* sets = capture->actions()[0]->menu();
    const auto choose = [sets](const QString& text) {
        for (QAction* action : sets->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << text.toStdString();
    };
    choose("plug-in-gait");  // this file's names are Kinovo's: nothing to map, markers only
    EXPECT_EQ(Doc()->Summary().mapping, "plug-in-gait");
    EXPECT_FALSE(Doc()->HasMotion());
    EXPECT_EQ(QSettings().value("Capture/mapping").toString(), "plug-in-gait");
    choose(Ui("ラベルから判断", "Chosen by the labels"));
    EXPECT_EQ(Doc()->Summary().mapping, "kinovo");
    EXPECT_TRUE(Doc()->HasMotion());

    Frame()->findChild<CCaptureMenu*>()->SetFillSeconds(0.1);  // the hand's gap stays open
    EXPECT_EQ(Doc()->Summary().filledSamples, 0u);
    EXPECT_EQ(Doc()->Summary().unsolvedFrames, 20u);
    Frame()->findChild<CCaptureMenu*>()->SetFillSeconds(0.25);

    // The up axis chosen in the open dialog, for this file.
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path), UpAxis::y));
    EXPECT_EQ(Doc()->Summary().capture.upAxis, 'y');
}

}  // namespace
}  // namespace kinovo
