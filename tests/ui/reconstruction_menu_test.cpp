// The Reconstruction menu: automatic at first, a method chosen for every take and remembered, the
// take on show solved again with it, and the refined method's report in a dialog.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>

#include "tests/support/app_fixture.h"
#include "ui/command_ids.h"

namespace kinovo {
namespace {

class ReconstructionMenuTest : public testing::AppFixture {
protected:
    QMenu* Menu() const { return Frame()->menuBar()->actions()[3]->menu(); }
    QAction* Item(int index) const { return Menu()->actions()[index]; }
    // The text of the report dialog, opened from the menu and closed again.
    QString ReportShown() {
        QString text;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* page = dialog->findChild<QPlainTextEdit*>();
            text = page->toPlainText();
            // The report is a table: its lines are never wrapped.
            EXPECT_EQ(page->lineWrapMode(), QPlainTextEdit::NoWrap);
            dialog->reject();
        });
        emit Menu()->aboutToShow();
        Item(5)->trigger();
        return text;
    }
};

TEST_F(ReconstructionMenuTest, AChosenMethodSolvesTheTakeAgainAndIsRemembered) {
    EXPECT_EQ(Menu()->title(), Ui("再構成", "Reconstruction"));
    ASSERT_EQ(Menu()->actions().size(), 6);
    EXPECT_EQ(Item(1)->text(), Ui("クラシック", "Classic"));
    EXPECT_EQ(Item(2)->text(), Ui("精密", "Refined"));
    EXPECT_EQ(Item(3)->text(), Ui("歩行モデル (CGM)", "Gait model (CGM)"));
    EXPECT_TRUE(Item(0)->isChecked());  // automatic at first
    // A take text of skin markers: the classic method, unless told otherwise.
    ASSERT_TRUE(Frame()->OpenTakeFile(KINOVO_SKIN_TAKES_DIR "/take_130.txt"));
    EXPECT_EQ(Doc()->Method(), "classic");
    emit Menu()->aboutToShow();
    EXPECT_FALSE(Item(5)->isEnabled());  // no report from the classic method

    Doc()->SeekFrame(50);
    Item(2)->trigger();
    EXPECT_TRUE(Item(2)->isChecked());
    EXPECT_EQ(QSettings().value("Reconstruction/method").toString(), "refined");
    EXPECT_EQ(Doc()->Method(), "refined") << Doc()->Summary().methodFailure;
    EXPECT_EQ(Doc()->Frame(), 50u);  // solved again where it was
    const QString report = ReportShown();
    EXPECT_FALSE(report.isEmpty());
    EXPECT_EQ(report.toStdString(), Doc()->ResidualReportText());

    Item(1)->trigger();
    EXPECT_EQ(Doc()->Method(), "classic");
    EXPECT_EQ(QSettings().value("Reconstruction/method").toString(), "classic");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReconstructionMenuTest, ATakeTheRefinedMethodCannotSolveSaysWhyAndPlaysItsMarkers) {
    Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();  // no waist markers on this one
    Item(2)->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Shown(Doc()->Summary().methodFailure));
    EXPECT_FALSE(Doc()->HasMotion());
    EXPECT_EQ(Doc()->FrameCount(), 200u);
}

}  // namespace
}  // namespace kinovo
