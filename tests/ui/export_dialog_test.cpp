// The exports as the user meets them: greyed without a motion, each dialog starting beside the
// take with a name of its own, a name typed without an extension getting the export's, the status
// bar saying what was written, and a write that fails saying why and leaving no file.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "tests/support/app_fixture.h"
#include "tests/support/c3d_writer.h"
#include "tests/support/drifting_capture.h"
#include "ui/analysis_commands.h"
#include "ui/command_ids.h"
#include "ui/export_paths.h"
#include "ui/video_export_dialog.h"

namespace kinovo {
namespace {

using namespace testing;

class ExportDialogTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        m_folder = QString::fromStdString(::testing::TempDir()) + "export_dialogs";
        QDir(m_folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    void TearDown() override {
        QDir(m_folder).removeRecursively();
        AppFixture::TearDown();
    }

    // A take file of 60 frames in the test's folder, opened.
    void OpenTakeFile() {
        const QString take = m_folder + "/walk.take.txt";
        { std::ofstream(take.toStdString()) << DriftingTakeText(60); }
        ASSERT_TRUE(Frame()->OpenTakeFile(take)) << (messages.empty() ? "" : messages[0]);
    }

    std::vector<QAction*> Exports() const {
        CAnalysisCommands* analysis = Frame()->Analysis();
        return {Frame()->Action(ID_FILE_SAVE), analysis->ExportAnglesAction(),
                analysis->ExportVideoAction(), analysis->ExportGltfAction()};
    }

    QString m_folder;
};

TEST_F(ExportDialogTest, EveryExportIsGreyedWithoutAMotion) {
    for (QAction* action : Exports()) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    OpenTakeFile();
    for (QAction* action : Exports()) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
    // A marker set that gives no skeleton plays its markers: nothing to export.
    C3dWriter writer;
    writer.labels = {"LFHD", "RFHD"};
    writer.frames = 30;
    writer.sample = [](std::size_t f, std::size_t k) {
        return C3dSample{100.0 * k, 50.0 * f, 1000.0, 1.0};
    };
    const std::string markers = WriteTestFile("export_markers_only.c3d", writer.Bytes());
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(markers)));
    ASSERT_FALSE(Doc()->HasMotion());
    for (QAction* action : Exports()) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
}

TEST_F(ExportDialogTest, EachDialogStartsBesideTheTakeWithItsNameAndAddsItsExtension) {
    // A built-in take's exports start in the home folder, named after the take.
    Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();
    const struct {
        int action;  // index into Exports()
        const char* suffix;
        const char* extension;
    } exports[] = {{0, "", "bvh"}, {1, "_angles", "csv"}, {3, "", "glb"}};
    for (const auto& e : exports) {
        EXPECT_EQ(
            SuggestedExportPath(*Doc(), e.suffix, e.extension),
            QDir::home().filePath(QStringLiteral("take_130%1.%2").arg(e.suffix, e.extension)));
    }

    OpenTakeFile();
    for (const auto& e : exports) {
        SCOPED_TRACE(e.extension);
        const QString name = QStringLiteral("walk.take%1.%2").arg(e.suffix, e.extension);
        QString shownFolder, shownName;
        // The user reads what the dialog offers, types a bare name and accepts.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownFolder = dialog->directory().absolutePath();
            if (auto* field = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                shownName = field->text();
            }
            dialog->selectFile(QStringLiteral("mine"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Exports()[e.action]->trigger();
        EXPECT_EQ(shownFolder, QDir(m_folder).absolutePath());
        EXPECT_EQ(shownName, name);
        const QString written = m_folder + "/mine." + e.extension;
        EXPECT_TRUE(QFileInfo::exists(written));
        EXPECT_FALSE(QFileInfo::exists(m_folder + "/mine"));
        EXPECT_EQ(
            Frame()->m_wndStatusBar->currentMessage(),
            Ui("mine.%1 を保存しました: 60 フレーム", "Saved mine.%1: 60 frames").arg(e.extension));
    }

    // The video's dialog has a field of its own.
    QString shownPath;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CVideoExportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownPath = dialog->PathEdit()->text();
        dialog->PathEdit()->setText(m_folder + "/mine");
        dialog->WidthBox()->setValue(64);
        dialog->HeightBox()->setValue(48);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Exports()[2]->trigger();
    EXPECT_EQ(shownPath, m_folder + "/walk.take.mp4");
    EXPECT_TRUE(QFileInfo::exists(m_folder + "/mine.mp4"));
    EXPECT_TRUE(Frame()->m_wndStatusBar->currentMessage().startsWith(
        Ui("mine.mp4 を保存しました: ", "Saved mine.mp4: ")))
        << Frame()->m_wndStatusBar->currentMessage().toStdString();
}

TEST_F(ExportDialogTest, AWriteThatFailsSaysWhyAndLeavesNoFile) {
    OpenTakeFile();
    CAnalysisCommands* analysis = Frame()->Analysis();
    const QString nowhere = m_folder + "/no_such_folder/mine";
    const struct {
        const char* extension;
        std::function<bool(const QString&)> write;
    } exports[] = {
        {"bvh", [this](const QString& p) { return Frame()->SaveMotionAsBvh(p); }},
        {"csv", [analysis](const QString& p) { return analysis->ExportAngles(p); }},
        {"glb", [analysis](const QString& p) { return analysis->ExportGltf(p); }},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.extension);
        messages.clear();
        const QString path = nowhere + "." + e.extension;
        EXPECT_FALSE(e.write(path));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find((nowhere + "." + e.extension).toStdString()), std::string::npos)
            << messages[0];
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST_F(ExportDialogTest, TheBvhDialogsUnitsAreRememberedAndWrittenInTheFile) {
    OpenTakeFile();
    EXPECT_EQ(CMainFrame::BvhUnitsChoice(), BvhUnits::centimetres);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* units = dialog->findChild<QComboBox*>("bvhUnits");
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(units->currentIndex(), 0);  // centimetres, as before
        units->setCurrentIndex(1);
        dialog->selectFile(QStringLiteral("metres"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Frame()->Action(ID_FILE_SAVE)->trigger();
    EXPECT_EQ(CMainFrame::BvhUnitsChoice(), BvhUnits::metres);
    // A later save, without the dialog, keeps them.
    ASSERT_TRUE(Frame()->SaveMotionAsBvh(m_folder + "/again.bvh"));
    for (const char* file : {"/metres.bvh", "/again.bvh"}) {
        // The abdomen's offset is zero; the chest's, a quarter of a metre, is the first above it.
        std::ifstream bvh((m_folder + file).toStdString());
        std::string line;
        double chest = 0.0;
        while (chest == 0.0 && std::getline(bvh, line)) {
            if (const std::size_t at = line.find("OFFSET"); at != std::string::npos) {
                double x = 0.0;
                std::istringstream(line.substr(at + 6)) >> x >> chest;
            }
        }
        EXPECT_GT(chest, 0.05) << file;
        EXPECT_LT(chest, 0.5) << file;
    }
}

}  // namespace
}  // namespace kinovo
