// The plots pane in the viewer as a user meets it: hidden until the View menu shows it, curves
// built once per take, a cursor (real red pixels) that follows seeks and playback ticks, clicks
// and drags that seek, the wheel's zoom of both time axes, the chosen curves kept in the
// settings, and the File menu's exports of the angles and the video.
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <fstream>

#include "core/io/angles_csv.h"
#include "tests/support/app_fixture.h"
#include "tests/support/video_reader.h"
#include "ui/analysis_commands.h"
#include "ui/command_ids.h"
#include "ui/plot_chart_view.h"
#include "ui/plots_pane.h"
#include "ui/video_export_dialog.h"

namespace kinovo {
namespace {

// The cursor's pen: clearly red, unlike any curve's colour.
bool IsCursorRed(QRgb c) {
    return qRed(c) > 170 && qGreen(c) < 70 && qBlue(c) < 70;
}

// The column of the chart's picture with the most cursor-red pixels, or -1 without any.
int CursorColumn(CPlotChartView* view) {
    const QImage image = view->viewport()->grab().toImage();
    int best = -1, bestCount = 0;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            count += IsCursorRed(image.pixel(x, y)) ? 1 : 0;
        }
        if (count > bestCount) {
            best = x;
            bestCount = count;
        }
    }
    return bestCount > 20 ? best : -1;
}

std::vector<QLineSeries*> Series(CPlotChartView* view) {
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* series : view->chart()->series()) {
        lines.push_back(static_cast<QLineSeries*>(series));
    }
    return lines;
}

class PlotsPaneTest : public testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Frame()->resize(1200, 760);
        Dock()->show();
        Frame()->resizeDocks({Dock()}, {600}, Qt::Horizontal);
        // The drifting subject of 200 frames at 100 frames a second.
        Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The layout the application keeps for the next start has the pane hidden again.
        Dock()->hide();
        AppFixture::TearDown();
    }

    CAnalysisCommands* Analysis() const { return Frame()->Analysis(); }
    QDockWidget* Dock() const { return Analysis()->PlotsDock(); }
    CPlotsPane* Pane() const { return Analysis()->Plots(); }
};

using PlotsPaneMenuTest = testing::AppFixture;

TEST_F(PlotsPaneMenuTest, IsHiddenUntilTheViewMenuShowsIt) {
    QDockWidget* dock = Frame()->Analysis()->PlotsDock();
    QAction* item = Frame()->Analysis()->PlotsAction();
    EXPECT_TRUE(dock->isHidden());
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(dock->isHidden());
}

TEST_F(PlotsPaneTest, CurvesAreBuiltOncePerTakeNotPerSeekOrTick) {
    const std::uint64_t built = Pane()->BuildCount();
    EXPECT_EQ(Series(Pane()->AnglesView()).size(), Pane()->AngleChannels().size());
    for (QLineSeries* series : Series(Pane()->AnglesView())) {
        EXPECT_EQ(series->count(), 200);
    }
    // The right hand's speed by default: the subject drifts 1 cm a frame, 100 cm/s.
    Pane()->SetTrace(CPlotsPane::Trace::jointSpeed, MarkerId::head, kRightHandSite);
    const std::uint64_t withTrace = Pane()->BuildCount();
    const auto speed = Series(Pane()->TraceView());
    ASSERT_EQ(speed.size(), 1u);
    ASSERT_EQ(speed[0]->count(), 200);
    EXPECT_NEAR(speed[0]->at(100).y(), 100.0, 0.01);
    EXPECT_NEAR(speed[0]->at(100).x(), 1.0, 1e-9);

    Doc()->Play();
    for (std::uint32_t f = 0; f < 30; ++f) {
        Doc()->SeekFrame(f * 5);
        Doc()->Tick(f);
    }
    Doc()->Stop();
    EXPECT_EQ(Pane()->BuildCount(), withTrace);
    EXPECT_GT(withTrace, built);

    Frame()->Action(ID_TAKE_FOREHAND_2)->trigger();  // 60 frames
    EXPECT_GT(Pane()->BuildCount(), withTrace);
    EXPECT_EQ(Series(Pane()->TraceView())[0]->count(), 60);
    EXPECT_DOUBLE_EQ(Pane()->TimeRange().second, 0.59);
}

TEST_F(PlotsPaneTest, TheCursorFollowsASeekAndAPlaybackTick) {
    CPlotChartView* angles = Pane()->AnglesView();
    CPlotChartView* trace = Pane()->TraceView();
    Doc()->SeekFrame(50);
    EXPECT_EQ(Pane()->CursorFrame(), 50u);
    EXPECT_NEAR(CursorColumn(angles), angles->PositionOf(0.5), 2);
    EXPECT_NEAR(CursorColumn(trace), trace->PositionOf(0.5), 2);
    // Both charts share their time axis: the cursors stand one above the other.
    EXPECT_EQ(angles->PositionOf(0.5), trace->PositionOf(0.5));

    Doc()->SetStep(40);
    Doc()->Play();
    Doc()->Tick(10);
    Doc()->Stop();
    EXPECT_EQ(Doc()->Frame(), 90u);
    EXPECT_EQ(Pane()->CursorFrame(), 90u);
    EXPECT_NEAR(CursorColumn(angles), angles->PositionOf(0.9), 2);
    EXPECT_GT(angles->PositionOf(0.9) - angles->PositionOf(0.5), 50);
}

TEST_F(PlotsPaneTest, AClickOrADragInAChartSeeks) {
    CPlotChartView* angles = Pane()->AnglesView();
    const int middle = angles->viewport()->height() / 3;
    QTest::mouseClick(angles->viewport(), Qt::LeftButton, {},
                      QPoint(angles->PositionOf(1.2), middle));
    EXPECT_NEAR(Doc()->Frame(), 120.0, 1.0);
    EXPECT_EQ(Pane()->CursorFrame(), Doc()->Frame());
    EXPECT_EQ(Bar()->Frame(), Doc()->Frame());

    CPlotChartView* trace = Pane()->TraceView();
    const int y = trace->viewport()->height() / 3;
    QTest::mousePress(trace->viewport(), Qt::LeftButton, {}, QPoint(trace->PositionOf(0.3), y));
    EXPECT_NEAR(Doc()->Frame(), 30.0, 1.0);
    QMouseEvent drag(QEvent::MouseMove, QPointF(trace->PositionOf(1.5), y),
                     trace->viewport()->mapToGlobal(QPointF(trace->PositionOf(1.5), y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(trace->viewport(), &drag);
    EXPECT_NEAR(Doc()->Frame(), 150.0, 1.0);
    QTest::mouseRelease(trace->viewport(), Qt::LeftButton, {}, QPoint(trace->PositionOf(1.5), y));
    // Beyond the plot's end: the last frame.
    QTest::mouseClick(angles->viewport(), Qt::LeftButton, {},
                      QPoint(angles->viewport()->width() - 2, middle));
    EXPECT_EQ(Doc()->Frame(), 199u);
}

TEST_F(PlotsPaneTest, TheWheelZoomsBothTimeAxesAboutThePointer) {
    CPlotChartView* angles = Pane()->AnglesView();
    const QPoint at(angles->PositionOf(1.5), angles->viewport()->height() / 3);
    const double before = angles->TimeAt(at);
    QWheelEvent wheel(at, angles->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(angles->viewport(), &wheel);
    const auto [min, max] = Pane()->TimeRange();
    EXPECT_NEAR(max - min, 0.8 * 1.99, 1e-9);
    EXPECT_NEAR(angles->TimeAt(at), before, 0.01);
    EXPECT_DOUBLE_EQ(Pane()->TraceView()->TimeAxis()->min(), min);
    EXPECT_DOUBLE_EQ(Pane()->TraceView()->TimeAxis()->max(), max);
    // Never narrower than ten frames, never beyond the take.
    for (int i = 0; i < 40; ++i) {
        Pane()->ZoomTime(0.5, 1.95);
    }
    EXPECT_NEAR(Pane()->TimeRange().second - Pane()->TimeRange().first, 0.1, 1e-9);
    EXPECT_LE(Pane()->TimeRange().second, 1.99);
    // A cursor outside the range is not drawn.
    Doc()->SeekFrame(10);
    EXPECT_EQ(CursorColumn(angles), -1);
    Pane()->findChild<QPushButton*>()->click();  // Whole take
    EXPECT_DOUBLE_EQ(Pane()->TimeRange().first, 0.0);
    EXPECT_DOUBLE_EQ(Pane()->TimeRange().second, 1.99);
}

TEST_F(PlotsPaneTest, TheChosenCurvesComeBackFromTheSettings) {
    QTemporaryDir dir;
    const QString file = dir.filePath("plots.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        CPlotsPane pane(Doc(), &settings);
        pane.SetAngleChannels({kLeftKneeFlexion, kPelvisRotation});
        pane.SetTrace(CPlotsPane::Trace::markerPosition, MarkerId::head, kHips);
        // A choice made in the Angles menu is kept too.
        for (QAction* action : pane.AnglesButton()->menu()->actions()) {
            if (action->text() == "Right elbow flexion") {
                action->trigger();
            }
        }
    }
    QSettings settings(file, QSettings::IniFormat);
    CPlotsPane pane(Doc(), &settings);
    EXPECT_EQ(pane.AngleChannels(),
              (std::vector<AngleChannel>{kPelvisRotation, kLeftKneeFlexion, kRightElbowFlexion}));
    EXPECT_EQ(pane.TraceKind(), CPlotsPane::Trace::markerPosition);
    EXPECT_EQ(pane.TraceMarker(), MarkerId::head);
    EXPECT_EQ(pane.TraceKindBox()->currentText(), Ui("マーカー位置", "Marker position"));
    EXPECT_EQ(pane.TraceItemBox()->currentText(), "head");
    QStringList names;
    for (QLineSeries* series : Series(pane.TraceView())) {
        names << series->name();
    }
    EXPECT_EQ(names, (QStringList{"head x", "head y", "head z"}));
    EXPECT_EQ(Series(pane.AnglesView()).size(), 3u);
    int checked = 0;
    for (QAction* action : pane.AnglesButton()->menu()->actions()) {
        checked += action->isChecked() ? 1 : 0;
    }
    EXPECT_EQ(checked, 3);
}

TEST_F(PlotsPaneTest, TheExportsWriteTheTakeOnShow) {
    QTemporaryDir dir;
    const QString angles = dir.filePath("angles.csv");
    ASSERT_TRUE(Analysis()->ExportAngles(angles));
    std::ifstream csv(angles.toStdString());
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line + "\n", AnglesCsvHeader());
    int rows = 0;
    while (std::getline(csv, line)) {
        ++rows;
    }
    EXPECT_EQ(rows, 200);

    const QString video = dir.filePath("take.mp4");
    ASSERT_TRUE(Analysis()->ExportVideo(video, QSize(160, 120), 25.0));
    const auto decoded =
        testing::DecodeVideo(video.toStdString(), [](std::uint32_t) { return false; });
    EXPECT_EQ(decoded.frameCount, 50u);
    EXPECT_EQ(decoded.width, 160);
    EXPECT_EQ(decoded.height, 120);
    EXPECT_TRUE(messages.empty());

    EXPECT_FALSE(Analysis()->ExportAngles(dir.filePath("none/angles.csv")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("none/angles.csv"), std::string::npos);
}

TEST_F(PlotsPaneTest, CancellingTheVideoLeavesNoFile) {
    QTemporaryDir dir;
    const QString video = dir.filePath("take.mp4");
    QTimer canceller;
    int framesSeen = 0;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (QProgressDialog* progress = Analysis()->Progress()) {
            framesSeen = progress->value();
            progress->cancel();
        }
    });
    canceller.start(20);
    EXPECT_FALSE(Analysis()->ExportVideo(video, QSize(320, 240), 0.0));
    canceller.stop();
    EXPECT_GT(framesSeen, 0);
    EXPECT_LT(framesSeen, 200);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.empty());  // a cancel is no failure to report
}

TEST(VideoExportDialog, StartsAtTheViewsSizeMadeEvenAndTheTakesRate) {
    CVideoExportDialog dialog(QSize(641, 481), 100.0, QString());
    EXPECT_EQ(dialog.PictureSize(), QSize(640, 480));
    EXPECT_DOUBLE_EQ(dialog.FrameRate(), 100.0);
    const auto buttons = dialog.findChildren<QPushButton*>();
    QPushButton* exportButton = nullptr;
    for (QPushButton* button : buttons) {
        // In the interface language, whichever an earlier test installed.
        if (button->text() == QCoreApplication::translate("kinovo::CVideoExportDialog", "Export")) {
            exportButton = button;
        }
    }
    ASSERT_NE(exportButton, nullptr);
    EXPECT_FALSE(exportButton->isEnabled());
    dialog.PathEdit()->setText("out.mp4");
    EXPECT_TRUE(exportButton->isEnabled());
    // A name typed without an extension gets the video's; another extension stays.
    dialog.PathEdit()->setText("out");
    EXPECT_EQ(dialog.Path(), "out.mp4");
    dialog.PathEdit()->setText("out.mkv");
    EXPECT_EQ(dialog.Path(), "out.mkv");
    dialog.WidthBox()->setValue(1281);
    EXPECT_EQ(dialog.PictureSize().width() % 2, 0);
}

}  // namespace
}  // namespace kinovo
