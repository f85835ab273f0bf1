// Capture > "Assign markers...": a file whose labels name no complete marker set is completed by
// hand, by the lists and by a click on a marker in the view, then solved; the mapping saved is used
// for every file of the same labels, "Chosen by the labels" goes back from it, and a mapping the
// user deleted is forgotten quietly.
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTranslator>

#include "core/capture/marker_view.h"
#include "core/landmarks/hand_assignment.h"
#include "core/mapping/label_digest.h"
#include "core/mapping/role_mapping.h"
#include "tests/support/drifting_capture.h"
#include "tests/support/hand_assigned_capture.h"
#include "tests/ui/scene_fixture.h"
#include "ui/assign_markers_dialog.h"
#include "ui/assigned_mappings.h"
#include "ui/capture_menu.h"
#include "ui/landmark_texts.h"
#include "ui/marker_highlight.h"

namespace kinovo {
namespace {

using namespace testing;

// A kana or a kanji: the text speaks Japanese.
bool HasJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3040 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff);
    });
}

class AssignMarkersTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RemoveMappings();
    }
    void TearDown() override {
        RemoveMappings();
        SceneFixture::TearDown();
    }

    // The test's files are named after the process: the English and Japanese runs share the
    // application's data folder.
    static std::string Stem() {
        return "assign_" + std::to_string(QCoreApplication::applicationPid());
    }
    static void RemoveMappings() {
        QDir folder(AssignedMappingsFolder());
        for (const QString& name :
             folder.entryList({QString::fromStdString(Stem()) + QStringLiteral("*")})) {
            folder.remove(name);
        }
    }

    CCaptureMenu* Menu() const { return Frame()->findChild<CCaptureMenu*>(); }
    QAction* ByTheLabels() const {
        for (QAction* action : Menu()->AssignedChoice()->actionGroup()->actions()) {
            if (action->text() == Ui("ラベルから判断", "Chosen by the labels")) {
                return action;
            }
        }
        return nullptr;
    }

    // The index of a label among the positions of the capture on show.
    std::size_t LabelIndex(const std::string& label) const {
        const std::vector<std::string> labels = PositionLabels(Doc()->Take().capture->points);
        return static_cast<std::size_t>(std::find(labels.begin(), labels.end(), label) -
                                        labels.begin());
    }
    std::string Chosen(QComboBox* list) const {
        const qlonglong label = list->currentData().toLongLong();
        return label < 0 ? std::string() : PositionLabels(Doc()->Take().capture->points)[label];
    }
    void Choose(QComboBox* list, const std::string& label) const {
        const int index = list->findData(static_cast<qlonglong>(LabelIndex(label)));
        ASSERT_GE(index, 0) << label;
        list->setCurrentIndex(index);
    }

    // Where the view shows a label's marker at the frame on show, in the view's pixels.
    QPointF ShownAt(const std::string& label) const {
        const MarkerView positions(Doc()->Take().capture->points);
        const Point3d p = positions.Point(Doc()->Frame(), LabelIndex(label));
        const QPointF pixel = Project(
            Vector3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
        return {pixel.x() * View()->width() / 640.0, pixel.y() * View()->height() / 480.0};
    }

    // The pixels of the bones and their shadows.
    int SkeletonPixels() {
        Show(false, true, false);
        View()->m_display.m_bShowFrameRate = false;
        const int count = CountPixels(Render(), [](QRgb pixel) { return !IsBackground(pixel); });
        Show(true, true, false);
        return count;
    }
};

TEST_F(AssignMarkersTest, AFileCompletedByTheListsAndAClickIsSolvedAndItsLabelsKeepTheMapping) {
    const std::string path = WriteTestFile(Stem() + ".c3d", PartlyUnknownC3d(120));
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    ASSERT_FALSE(Doc()->HasMotion());  // no pelvis among the labels recognised
    const int bonesBefore = SkeletonPixels();
    ASSERT_TRUE(Menu()->AssignAction()->isEnabled());
    EXPECT_EQ(Menu()->AssignAction()->text(), Ui("マーカーを割り当てる...", "Assign markers..."));
    Menu()->AssignAction()->trigger();
    auto* dialog = Frame()->findChild<CAssignMarkersDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->windowTitle(), Ui("マーカーの割り当て", "Assign markers"));

    // The lists start from what the labels were recognised as, and say where each marker is.
    EXPECT_EQ(Chosen(dialog->LabelList("knee_centre.right")), "knee_right");
    EXPECT_EQ(Chosen(dialog->LabelList("pelvis_centre")), "");
    QComboBox* pelvis = dialog->LabelList("pelvis_centre");
    const int becken = pelvis->findData(static_cast<qlonglong>(LabelIndex("Becken Mitte")));
    EXPECT_TRUE(pelvis->itemText(becken).startsWith(QStringLiteral("Becken Mitte   (")))
        << pelvis->itemText(becken).toStdString();

    // The pelvis and the left leg by the lists, the left foot's marker by a click on it.
    for (const RenamedMarker& renamed : kRenamedMarkers) {
        if (renamed.role != MarkerId::foot_left) {
            Choose(dialog->LabelList(renamed.landmark), renamed.label);
        }
    }
    QApplication::setActiveWindow(dialog);
    QComboBox* foot = dialog->LabelList("mt2_head.left");
    foot->setFocus();
    const std::string footLabel = PartlyUnknownLabel(MarkerId::foot_left);
    const QPointF footShown = ShownAt(footLabel);
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, footShown.toPoint());
    EXPECT_EQ(Chosen(foot), footLabel);
    // The marker chosen is ringed in the view.
    EXPECT_EQ(dialog->HighlightedLabel(), LabelIndex(footLabel));
    const QImage shown = View()->grab().toImage();
    EXPECT_TRUE(AnyNear(shown, footShown, CMarkerHighlight::kRadius + 2, [](QRgb pixel) {
        return (pixel | 0xFF000000) == CMarkerHighlight::kColour;
    }));

    const QString saved = dialog->MappingPath();
    EXPECT_TRUE(saved.startsWith(AssignedMappingsFolder()));
    EXPECT_TRUE(saved.endsWith(QString::fromStdString(Stem()) + QStringLiteral(".txt")));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();

    // Solved with the mapping saved, and told so.
    ASSERT_TRUE(Doc()->HasMotion()) << Shown(Doc()->Summary().methodFailure);
    EXPECT_EQ(Doc()->Summary().assignedMapping, saved.toStdString());
    EXPECT_GT(SkeletonPixels(), bonesBefore + 500);
    EXPECT_TRUE(Frame()->m_wndStatusBar->currentMessage().startsWith(
        Ui("手で割り当てたマーカーを使用しています (", "Markers assigned by hand, from ") + saved))
        << Frame()->m_wndStatusBar->currentMessage().toStdString();
    EXPECT_TRUE(Menu()->AssignedChoice()->isVisible());
    EXPECT_TRUE(Menu()->AssignedChoice()->isChecked());
    const Result<MarkerMapping> mapping = LoadMarkerMappingFile(saved.toStdString());
    ASSERT_TRUE(mapping) << mapping.Message();
    const std::vector<std::string> labels = PositionLabels(Doc()->Take().capture->points);
    EXPECT_TRUE(MissingRoles(mapping.Value(), labels).empty());
    EXPECT_TRUE(messages.empty());

    // Another recording with the same labels opens with it.
    const std::string again = WriteTestFile(Stem() + "_again.c3d", PartlyUnknownC3d(80, 1.0f));
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(again)));
    EXPECT_TRUE(Doc()->HasMotion());
    EXPECT_EQ(Doc()->Summary().assignedMapping, saved.toStdString());
    // The dialog opened again starts from the assignment saved, and saves over it.
    CAssignMarkersDialog* reopened = Menu()->AssignMarkers();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Chosen(reopened->LabelList("pelvis_centre")), "Becken Mitte");
    EXPECT_EQ(Chosen(reopened->LabelList("mt2_head.left")), footLabel);
    EXPECT_EQ(reopened->MappingPath(), saved);
    reopened->reject();
}

TEST_F(AssignMarkersTest, TheLabelsChooseAgainOnRequestAndADeletedMappingIsForgotten) {
    const std::string path = WriteTestFile(Stem() + ".c3d", PartlyUnknownC3d(60));
    ASSERT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(path)));
    const std::vector<std::string> labels = PositionLabels(Doc()->Take().capture->points);
    std::vector<landmarks::LandmarkAssignment> assignment;
    for (const RenamedMarker& renamed : kRenamedMarkers) {
        assignment.push_back(
            {*landmarks::ParseLandmarkReference(renamed.landmark), LabelIndex(renamed.label)});
    }
    const std::vector<landmarks::LandmarkAssignment> recognised =
        landmarks::AssignmentOf(landmarks::RecogniseLabels(labels).subjects.front());
    assignment.insert(assignment.end(), recognised.begin(), recognised.end());
    const QString saved = QDir(AssignedMappingsFolder())
                              .filePath(QString::fromStdString(Stem()) + QStringLiteral(".txt"));
    QDir().mkpath(AssignedMappingsFolder());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(landmarks::FormatAssignedMappingFile(assignment, labels, "x").Value().c_str());
    file.close();
    const std::string digest = LabelDigest(labels);
    RememberAssignedMapping(digest, saved);
    Menu()->SetMapping(QString());  // the labels choose, with what was assigned to them
    ASSERT_TRUE(Doc()->HasMotion());
    EXPECT_TRUE(Menu()->AssignedChoice()->isChecked());

    ByTheLabels()->trigger();
    EXPECT_FALSE(Doc()->HasMotion());
    EXPECT_TRUE(Doc()->Summary().assignedMapping.empty());
    EXPECT_TRUE(ByTheLabels()->isChecked());
    EXPECT_TRUE(Menu()->AssignedChoice()->isVisible());  // it can be chosen again
    EXPECT_EQ(AssignedMappingLookup()(labels), "");
    Menu()->AssignedChoice()->trigger();
    EXPECT_TRUE(Doc()->HasMotion());
    EXPECT_EQ(Doc()->Summary().assignedMapping, saved.toStdString());

    // The user deleted the file: the labels choose again, without a word, and it is forgotten.
    ASSERT_TRUE(QFile::remove(saved));
    Frame()->ReopenTakeFile();
    EXPECT_FALSE(Doc()->HasMotion());
    EXPECT_TRUE(Doc()->Summary().assignedMappingFailure.IsEmpty());
    EXPECT_FALSE(Menu()->AssignedChoice()->isVisible());
    EXPECT_FALSE(QSettings().contains(
        QStringLiteral("AssignedMappings/%1/file").arg(QString::fromStdString(digest))));
    EXPECT_TRUE(messages.empty());
}

// Every landmark of the core's table is named in both languages, the interface's English being the
// core's description word for word.
TEST_F(AssignMarkersTest, EveryLandmarkIsNamedInBothLanguages) {
    QTranslator japanese;
    ASSERT_TRUE(japanese.load(QStringLiteral(":/i18n/kinovo_ja.qm")));
    const auto table = landmarks::Landmarks();
    const auto named = LandmarkDescriptions();
    ASSERT_EQ(named.size(), table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE(std::string(table[k].id));
        EXPECT_EQ(named[k].id, table[k].id);
        EXPECT_EQ(std::string_view(named[k].text.source), table[k].description);
        const QString translated =
            japanese.translate(kLandmarkContext, named[k].text.source, named[k].text.key);
        EXPECT_TRUE(HasJapanese(translated)) << translated.toStdString();
    }
    for (const landmarks::AssignableLandmark& a : landmarks::AssignableLandmarks()) {
        const QString text = LandmarkText(a.ref);
        EXPECT_EQ(HasJapanese(text), Japanese()) << text.toStdString();
        EXPECT_EQ(HasJapanese(BodyPartText(a.part)), Japanese());
    }
    EXPECT_EQ(LandmarkText(*landmarks::ParseLandmarkReference("thigh_cluster.right.1")),
              Ui("大腿クラスターの番号付きマーカー (右、1 番)",
                 "Numbered marker of a thigh cluster (right, no. 1)"));
}

}  // namespace
}  // namespace kinovo
