// A gait recording with force plates and events in the viewer, as a user meets it, in either
// language: View > "Force plates" draws the plates' arrows (real pixels of the picture) and is
// remembered; the player bar's slider carries a tick per event with its label as the tooltip; the
// plots pane draws the events as lines, any analog channel or plate's force against time, and in
// its "Gait cycle" mode every chosen angle over the left and right cycles with their means, bands
// and foot offs. Skipped, with a message, where the real recordings are not beside the project.
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineSeries>
#include <QSettings>
#include <QSlider>
#include <QToolButton>
#include <filesystem>

#include "render/scene/force_plate_lines.h"
#include "tests/support/app_fixture.h"
#include "ui/analysis_commands.h"
#include "ui/command_ids.h"
#include "ui/event_ticks.h"
#include "ui/plot_chart_view.h"
#include "ui/plots_pane.h"

namespace kinovo {
namespace {

const std::string kWalk = std::string(KINOVO_REALDATA_DIR) + "/vicon_plugingait_flatfoot.c3d";
// A frame of the walk where the left foot stands on the first plate with about 480 N.
constexpr std::uint32_t kStanceFrame = 154;

std::size_t CountColour(const QImage& image, QRgb colour) {
    std::size_t n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

class KineticsViewTest : public testing::AppFixture {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kWalk)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
        AppFixture::SetUp();
        Frame()->resize(1200, 760);
        ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(kWalk)))
            << (messages.empty() ? "" : messages.front());
        QApplication::processEvents();
    }
    void TearDown() override {
        if (std::filesystem::exists(kWalk)) {
            Dock()->hide();
            AppFixture::TearDown();
        }
    }

    QDockWidget* Dock() const { return Frame()->Analysis()->PlotsDock(); }
    CPlotsPane* Pane() const { return Frame()->Analysis()->Plots(); }

    QImage PictureAt(std::uint32_t frame) {
        Doc()->SeekFrame(frame);
        QApplication::processEvents();
        View()->SendRenderScene(0);
        return View()->LastImage();
    }
};

TEST_F(KineticsViewTest, ForcePlatesShowTheirArrowsUntilSwitchedOffAndAreRemembered) {
    QAction* plates = Frame()->Action(ID_VIEW_FORCE_PLATES);
    ASSERT_NE(plates, nullptr);
    EXPECT_EQ(plates->text(), Ui("フォースプレート", "Force plates"));
    EXPECT_TRUE(View()->m_display.m_bShowForcePlates);  // on at a first start
    const QImage on = PictureAt(kStanceFrame);
    EXPECT_GT(CountColour(on, kForceArrowColor), 30u);
    EXPECT_GT(CountColour(on, kPlateOutlineColor), 30u);
    // Frame 0: neither foot on a plate; the outlines stay, the arrows go.
    EXPECT_EQ(CountColour(PictureAt(0), kForceArrowColor), 0u);

    plates->trigger();
    const QImage off = PictureAt(kStanceFrame);
    EXPECT_EQ(CountColour(off, kForceArrowColor), 0u);
    EXPECT_EQ(CountColour(off, kPlateOutlineColor), 0u);
    EXPECT_FALSE(QSettings().value("View/forcePlates").toBool());
    plates->trigger();

    // A longer scale draws a longer arrow, and is remembered.
    const std::size_t normal = CountColour(PictureAt(kStanceFrame), kForceArrowColor);
    View()->SetForceScale(2.0f);
    EXPECT_GT(CountColour(PictureAt(kStanceFrame), kForceArrowColor), normal);
    EXPECT_DOUBLE_EQ(QSettings().value("View/forceScale").toDouble(), 2.0);
}

TEST_F(KineticsViewTest, TheSliderCarriesATickPerEventWithItsLabelAsTooltip) {
    const CEventTicks* ticks = Bar()->m_pEventTicks;
    ASSERT_EQ(ticks->Ticks().size(), 12u);
    for (const EventTick& tick : ticks->Ticks()) {
        const QString text = ticks->TextNear(ticks->PositionOf(tick.frame));
        EXPECT_TRUE(text.contains(QStringLiteral("Foot Strike")) ||
                    text.contains(QStringLiteral("Foot Off")))
            << text.toStdString();
    }
    // The ticks are painted over the slider in their side's colour.
    const QImage slider = Bar()->m_sliderFrame->grab().toImage();
    const EventTick& first = ticks->Ticks().front();
    const int x = static_cast<int>(ticks->PositionOf(first.frame) * slider.devicePixelRatio());
    bool painted = false;
    for (int y = 0; y < 4 * slider.devicePixelRatio(); ++y) {
        painted = painted || QColor(slider.pixel(x, y)) == first.colour;
    }
    EXPECT_TRUE(painted);
    EXPECT_TRUE(ticks->TextNear(-100).isEmpty());
}

TEST_F(KineticsViewTest, ThePlotsShowEventsAnalogChannelsAndPlateForcesAgainstTime) {
    Dock()->show();
    QApplication::processEvents();
    EXPECT_EQ(Pane()->TraceView()->Marks().size(), 12u);
    EXPECT_EQ(Pane()->AnglesView()->Marks().size(), 12u);
    Pane()->SetTraceSignal(CPlotsPane::Trace::plateForce, 0);
    EXPECT_EQ(Pane()->TraceItemBox()->currentText(), Ui("フォースプレート 1", "Force plate 1"));
    const auto series = Pane()->TraceView()->chart()->series();
    ASSERT_EQ(series.size(), 3);
    double peak = 0.0;
    for (const QPointF& p : static_cast<QLineSeries*>(series[2])->points()) {
        peak = std::max(peak, p.y());
    }
    EXPECT_GT(peak, 450.0);  // the walk's vertical force
    EXPECT_EQ(Pane()->TraceView()->ValueAxis()->titleText(), Ui("力 (N)", "Force (N)"));

    Pane()->SetTraceSignal(CPlotsPane::Trace::analogChannel, 2);
    EXPECT_EQ(Pane()->TraceItemBox()->currentText(), QStringLiteral("Fz1"));
    ASSERT_EQ(Pane()->TraceView()->chart()->series().size(), 1);
    EXPECT_GT(static_cast<QLineSeries*>(Pane()->TraceView()->chart()->series()[0])->count(), 1000);
    // The choice comes back at the next start.
    EXPECT_EQ(QSettings().value("Plots/trace").toString(), QStringLiteral("analog"));
}

TEST_F(KineticsViewTest, TheGaitCycleModeOverlaysEachSidesCyclesWithTheirMeanAndFootOff) {
    Dock()->show();
    Pane()->SetAngleChannels({kLeftKneeFlexion});
    Pane()->GaitCycleButton()->click();
    QApplication::processEvents();
    ASSERT_TRUE(Pane()->GaitCycleMode());
    EXPECT_EQ(Pane()->GaitCycleButton()->text(), Ui("歩行周期", "Gait cycle"));
    EXPECT_EQ(Pane()->AnglesView()->TimeAxis()->titleText(), Ui("歩行周期 (%)", "Gait cycle (%)"));
    EXPECT_DOUBLE_EQ(Pane()->AnglesView()->TimeAxis()->min(), 0.0);
    EXPECT_DOUBLE_EQ(Pane()->AnglesView()->TimeAxis()->max(), 100.0);
    EXPECT_FALSE(Pane()->AnglesView()->IsTimeline());
    // Two left and three right cycles: per side a band, its cycles and its mean.
    std::size_t red = 0;
    std::size_t green = 0;
    for (QAbstractSeries* s : Pane()->AnglesView()->chart()->series()) {
        if (s->type() != QAbstractSeries::SeriesTypeLine) {
            continue;
        }
        const auto* line = static_cast<QLineSeries*>(s);
        // 101 percents, fewer where frames of a cycle were left unsolved.
        EXPECT_LE(line->count(), 101);
        EXPECT_GT(line->count(), 50);
        red += line->color().red() > 150 && line->color().green() < 100 ? 1 : 0;
        green += line->color().green() > 150 && line->color().red() < 100 ? 1 : 0;
    }
    EXPECT_EQ(red, 2u + 1u);
    EXPECT_EQ(green, 3u + 1u);
    // Stance and swing part at each side's mean foot off, in percent of the cycle.
    const std::vector<ChartMark>& offs = Pane()->AnglesView()->Marks();
    ASSERT_EQ(offs.size(), 2u);
    for (const ChartMark& off : offs) {
        EXPECT_GT(off.x, 50.0);
        EXPECT_LT(off.x, 75.0);
        EXPECT_TRUE(off.dashed);
    }
    const QString legend = Pane()->AnglesLegend()->text();
    EXPECT_TRUE(legend.contains(Ui("左", "Left"))) << legend.toStdString();
    // Back on the time line the angles follow the take's time again.
    Pane()->GaitCycleButton()->click();
    EXPECT_TRUE(Pane()->AnglesView()->IsTimeline());
    EXPECT_EQ(Pane()->AnglesView()->Marks().size(), 12u);
}

}  // namespace
}  // namespace kinovo
