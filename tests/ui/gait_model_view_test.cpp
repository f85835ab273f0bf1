// A Plug-in Gait recording in the viewer, in either language: it is solved by the gait model, the
// Reconstruction menu's report shows the model's parameters and its comparison with the file's own
// outputs, and the plots pane's Angles menu offers the model's angles under its own names beside
// Kinovo's, drawn at the frames the model solved and kept in the settings. Skipped, with a
// message, where the real recordings are not beside the project.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "core/cgm/gait_model_result.h"
#include "tests/support/app_fixture.h"
#include "ui/analysis_commands.h"
#include "ui/gait_model_curves.h"
#include "ui/plot_chart_view.h"
#include "ui/plots_pane.h"

namespace kinovo {
namespace {

const std::string kWalk = std::string(KINOVO_REALDATA_DIR) + "/vicon_plugingait_flatfoot.c3d";

class GaitModelViewTest : public testing::AppFixture {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kWalk)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
        AppFixture::SetUp();
        ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(kWalk)))
            << (messages.empty() ? "" : messages.front());
        QApplication::processEvents();
    }
    void TearDown() override {
        if (std::filesystem::exists(kWalk)) {
            AppFixture::TearDown();
        }
    }

    QMenu* ReconstructionMenu() const { return Frame()->menuBar()->actions()[3]->menu(); }
    CPlotsPane* Pane() const { return Frame()->Analysis()->Plots(); }

    static std::vector<QLineSeries*> Series(CPlotChartView* view) {
        std::vector<QLineSeries*> lines;
        for (QAbstractSeries* series : view->chart()->series()) {
            lines.push_back(static_cast<QLineSeries*>(series));
        }
        return lines;
    }
    static QLineSeries* Named(CPlotChartView* view, const QString& name) {
        for (QLineSeries* series : Series(view)) {
            if (series->name() == name) {
                return series;
            }
        }
        return nullptr;
    }
};

TEST_F(GaitModelViewTest, TheReportShowsTheModelsParametersAndItsComparison) {
    EXPECT_EQ(Doc()->Method(), "cgm");
    QMenu* menu = ReconstructionMenu();
    emit menu->aboutToShow();
    QAction* report = menu->actions()[5];
    ASSERT_TRUE(report->isEnabled());
    QString text;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        text = dialog->findChild<QPlainTextEdit*>()->toPlainText();
        dialog->reject();
    });
    report->trigger();
    EXPECT_EQ(text.toStdString(), Doc()->ResidualReportText());
    EXPECT_TRUE(text.startsWith("Conventional Gait Model")) << text.toStdString();
    EXPECT_TRUE(text.contains("LKneeWidth 105 mm (from the file)"));
    EXPECT_TRUE(text.contains("Against the model's outputs in the file"));
}

TEST_F(GaitModelViewTest, TheAnglesMenuOffersTheModelsAnglesBesideKinovosOwn) {
    const auto& model = Doc()->Take().solution.gaitModel;
    ASSERT_TRUE(model);
    QMenu* angles = Pane()->AnglesButton()->menu();
    QMenu* modelMenu = nullptr;
    for (QAction* action : angles->actions()) {
        if (action->menu() != nullptr &&
            action->text() == Ui("歩行モデル (CGM)", "Gait model (CGM)")) {
            modelMenu = action->menu();
        }
    }
    ASSERT_NE(modelMenu, nullptr);
    ASSERT_EQ(modelMenu->actions().size(), static_cast<qsizetype>(cgm::kAngleCount));
    EXPECT_EQ(modelMenu->actions()[4]->text(), "LKneeAngles");
    QAction* knee = modelMenu->actions()[4]->menu()->actions()[0];
    EXPECT_EQ(knee->text(), "LKneeAngles.x");
    const std::size_t kinovoCurves = Pane()->AngleChannels().size();
    knee->trigger();
    const std::size_t channel = GaitModelChannel(cgm::Angle::LKneeAngles, 0);
    EXPECT_EQ(Pane()->GaitModelChannels(), std::vector<std::size_t>{channel});
    EXPECT_EQ(Series(Pane()->AnglesView()).size(), kinovoCurves + 1);
    QLineSeries* series = Named(Pane()->AnglesView(), "LKneeAngles.x");
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->count(), 315);
    EXPECT_DOUBLE_EQ(series->at(154).y(), model->frames[154].Of(cgm::Angle::LKneeAngles).x());
    EXPECT_DOUBLE_EQ(series->at(154).x(), 1.54);
    // The head's angles only where the model solved the head (its markers miss 30 frames).
    Pane()->SetGaitModelChannels({GaitModelChannel(cgm::Angle::LHeadAngles, 2)});
    ASSERT_NE(Named(Pane()->AnglesView(), "LHeadAngles.z"), nullptr);
    EXPECT_EQ(Named(Pane()->AnglesView(), "LHeadAngles.z")->count(), 285);
    EXPECT_EQ(Named(Pane()->AnglesView(), "LKneeAngles.x"), nullptr);
}

TEST_F(GaitModelViewTest, TheChosenModelAnglesComeBackFromTheSettings) {
    QTemporaryDir dir;
    const QString file = dir.filePath("plots.ini");
    const std::vector<std::size_t> chosen = {GaitModelChannel(cgm::Angle::RHipAngles, 1),
                                             GaitModelChannel(cgm::Angle::LPelvisAngles, 0)};
    {
        QSettings settings(file, QSettings::IniFormat);
        CPlotsPane pane(Doc(), &settings);
        pane.SetGaitModelChannels(chosen);
    }
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("Plots/gaitModelAngles").toStringList(),
              (QStringList{"LPelvisAngles.x", "RHipAngles.y"}));
    CPlotsPane pane(Doc(), &settings);
    EXPECT_EQ(pane.GaitModelChannels(),
              (std::vector<std::size_t>{chosen[1], chosen[0]}));  // in channel order
    EXPECT_NE(Named(pane.AnglesView(), "RHipAngles.y"), nullptr);
}

}  // namespace
}  // namespace kinovo
