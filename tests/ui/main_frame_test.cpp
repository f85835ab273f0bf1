// The main window as a user meets it: caption, menus and their check marks, accelerators with the
// focus in an edit, the status bar, the docked player bar, opening take files, the about box.
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>
#include <map>

#include "tests/support/app_fixture.h"
#include "ui/command_ids.h"
#include "ui/lock_keys.h"

namespace kinovo {
namespace {

using MainFrameTest = testing::AppFixture;

QStringList MenuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    return texts;
}

TEST_F(MainFrameTest, CaptionStaysUntitledWhenATakeLoads) {
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - Kinovo");
    Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();
    EXPECT_EQ(Doc()->FrameCount(), 200u);
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - Kinovo");
}

TEST_F(MainFrameTest, NoTwoMenuCommandsShareAnId) {
    // Commands are found by their ids: two that share one would be each other's.
    std::map<int, QString> seen;
    for (QAction* menu : Frame()->menuBar()->actions()) {
        std::vector<QMenu*> menus = {menu->menu()};
        while (!menus.empty()) {
            QMenu* current = menus.back();
            menus.pop_back();
            for (QAction* item : current->actions()) {
                if (item->menu() != nullptr) {
                    menus.push_back(item->menu());
                }
                bool number = false;
                const int id = item->data().toInt(&number);
                if (!number || item->data().typeId() != QMetaType::Int) {
                    continue;
                }
                const auto [at, fresh] = seen.emplace(id, item->text());
                EXPECT_TRUE(fresh) << id << ": " << at->second.toStdString() << " and "
                                   << item->text().toStdString();
            }
        }
    }
    EXPECT_GT(seen.size(), 30u);
}

TEST_F(MainFrameTest, MenusHoldTheirTextsAndCommandIds) {
    // The classic menus in their order, the viewer's own between View and Help.
    QList<QAction*> menus = Frame()->menuBar()->actions();
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[2]->text(), Ui("キャプチャ", "Capture"));
    EXPECT_EQ(menus[3]->text(), Ui("再構成", "Reconstruction"));
    menus.removeAt(3);
    menus.removeAt(2);
    EXPECT_EQ(menus[0]->text(), Ui("ファイル(&F)", "&File"));
    EXPECT_EQ(menus[1]->text(), Ui("表示(&V)", "&View"));
    EXPECT_EQ(menus[2]->text(), Ui("ヘルプ(&H)", "&Help"));
    // The built-in takes carry their numbers by default.
    const QStringList takes =
        Japanese() ? QStringList{"フォアハンド - その1 (130)", "フォアハンド - その2 (131)",
                                 "バックハンド - その1 (132)", "バックハンド - その2 (133)",
                                 "ボレー - その1 (134)",       "ボレー - その2 (135)",
                                 "スマッシュ - その1 (136)",   "スマッシュ - その2 (137)",
                                 "サーブ - その1 (138)",       "サーブ - その2 (139)"}
                   : QStringList{"Forehand 1 (130)", "Forehand 2 (131)", "Backhand 1 (132)",
                                 "Backhand 2 (133)", "Volley 1 (134)",   "Volley 2 (135)",
                                 "Smash 1 (136)",    "Smash 2 (137)",    "Serve 1 (138)",
                                 "Serve 2 (139)"};
    EXPECT_EQ(
        MenuTexts(menus[0]->menu()),
        (takes + QStringList{"---", Ui("開く(&O)...", "&Open..."),
                             Ui("BVH 形式で保存(&S)...", "&Save as BVH..."),
                             Ui("関節角度を書き出す (CSV)...", "Export joint angles (CSV)..."),
                             Ui("動画を書き出す...", "Export video..."),
                             Ui("glTF 形式でエクスポート...", "Export glTF..."),
                             Ui("アプリケーションの終了(&X)", "E&xit")}));
    // The View menu's own items as they have always stood; the viewer's further switches follow
    // them, after a separator.
    const QStringList view = MenuTexts(menus[1]->menu());
    EXPECT_EQ(view.mid(0, 6), (QStringList{Ui("マーカー(&M)", "&Markers"),
                                           Ui("スケルトン(&B)", "Skeleton (&Bones)"),
                                           Ui("スキン(&G)", "Skin (&Geometry)"), "---",
                                           Ui("ステータス バー(&S)", "&Status Bar"),
                                           Ui("プレーヤーバー(&P)", "&Player Bar")}));
    EXPECT_EQ(view.mid(6),
              (QStringList{"---",
                           Ui("すべてのマーカー", "All markers"),
                           Ui("マーカー名", "Marker labels"),
                           Ui("モデル点", "Model points"),
                           Ui("フレームレート", "Frame rate"),
                           "---",
                           Ui("全身を収める", "Frame"),
                           Ui("読み込み時に合わせる", "Frame on load"),
                           Ui("追従", "Follow"),
                           Ui("被験者を中心にした視点", "Presets around the subject"),
                           Ui("床のグリッド", "Floor grid"),
                           Ui("床を足の高さに", "Floor at the feet"),
                           Ui("精細な画像", "Sharp picture"),
                           Ui("Shift なしでドラッグ", "Drag without Shift"),
                           Ui("フォースプレート", "Force plates"),
                           Ui("力のスケール...", "Force scale..."),
                           "---",
                           Ui("ファイル メニューにテイク番号", "Take numbers in the File menu"),
                           Ui("グラフ", "Plots"),
                           Ui("言語 (Language)", "Language")}));
    EXPECT_EQ(MenuTexts(menus[2]->menu()),
              (QStringList{Ui("バージョン情報 Kinovo(&A)...", "&About Kinovo..."), "---",
                           Ui("キーとマウス", "Keys and mouse")}));
    const struct {
        int id;
        const char* japanese;
        const char* english;
    } commands[] = {
        {32789, "マーカー(&M)", "&Markers"},
        {32790, "スケルトン(&B)", "Skeleton (&Bones)"},
        {32791, "スキン(&G)", "Skin (&Geometry)"},
        {59393, "ステータス バー(&S)", "&Status Bar"},
        {32779, "プレーヤーバー(&P)", "&Player Bar"},
        {57664, "バージョン情報 Kinovo(&A)...", "&About Kinovo..."},
        {57665, "アプリケーションの終了(&X)", "E&xit"},
        {57601, "開く(&O)...", "&Open..."},
    };
    for (const auto& c : commands) {
        ASSERT_NE(Frame()->Action(c.id), nullptr) << c.id;
        EXPECT_EQ(Frame()->Action(c.id)->text(), Ui(c.japanese, c.english)) << c.id;
        EXPECT_EQ(Frame()->Action(c.id)->data().toInt(), c.id);
    }
    EXPECT_EQ(Frame()->Action(ID_FILE_OPEN)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Frame()->Action(ID_FILE_SAVE)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

// The open dialog lists the formats of the one list of readers: all of them, then each.
TEST_F(MainFrameTest, TheOpenDialogListsEveryFormatTheProgramsRead) {
    const QStringList filters = CMainFrame::CaptureFileFilters().split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 5);
    EXPECT_EQ(filters[0], Ui("キャプチャ ファイル (*.c3d *.trc *.txt *.take)",
                             "Capture files (*.c3d *.trc *.txt *.take)"));
    EXPECT_EQ(filters[1], Ui("C3D ファイル (*.c3d)", "C3D files (*.c3d)"));
    EXPECT_EQ(filters[3], Ui("テイク テキスト (*.txt *.take)", "Take texts (*.txt *.take)"));
    EXPECT_EQ(filters[4], Ui("すべてのファイル (*)", "All files (*)"));
}

TEST_F(MainFrameTest, WithoutTakeNumbersTheTakesKeepTheirOwnNames) {
    QAction* numbers = Frame()->Action(ID_VIEW_TAKE_NUMBERS);
    ASSERT_TRUE(numbers->isChecked());
    numbers->trigger();
    const struct {
        int id;
        const char* japanese;
        const char* english;
    } takes[] = {
        {32806, "フォアハンド - その1", "Forehand 1"},
        {32811, "ボレー - その2", "Volley 2"},
        {32815, "サーブ - その2", "Serve 2"},
    };
    for (const auto& t : takes) {
        EXPECT_EQ(Frame()->Action(t.id)->text(), Ui(t.japanese, t.english)) << t.id;
        EXPECT_EQ(Frame()->Action(t.id)->data().toInt(), t.id);
    }
    EXPECT_FALSE(QSettings().value("View/takeNumbers").toBool());  // remembered
    numbers->trigger();
    EXPECT_EQ(Frame()->Action(32806)->text(), Ui("フォアハンド - その1 (130)", "Forehand 1 (130)"));
}

TEST_F(MainFrameTest, EveryTextOfTheEnglishInterfaceIsEnglish) {
    if (Japanese()) {
        GTEST_SKIP() << "the English interface only";
    }
    const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (QAction* action : Frame()->findChildren<QAction*>()) {
        for (const QString& text : {action->text(), action->statusTip(), action->toolTip(),
                                    action->whatsThis(), action->iconText()}) {
            // The language menu names Japanese in Japanese, as language menus do.
            if (text != QStringLiteral("日本語")) {
                EXPECT_FALSE(text.contains(japanese)) << text.toStdString();
            }
        }
    }
    EXPECT_EQ(Frame()->MessagePane()->text(), "Ready");
}

TEST_F(MainFrameTest, TheLanguageChoiceIsSavedForTheNextStart) {
    QMenu* language = nullptr;
    for (QAction* item : Frame()->menuBar()->actions()[1]->menu()->actions()) {
        if (item->menu() != nullptr) {
            language = item->menu();
        }
    }
    ASSERT_NE(language, nullptr);
    const QList<QAction*> choices = language->actions();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[1]->text(), "English");
    EXPECT_EQ(choices[2]->text(), QStringLiteral("日本語"));
    EXPECT_TRUE(choices[0]->isChecked());  // as the system, at first
    // The other language is saved and comes with the next start; this one stays meanwhile.
    QAction* other = choices[Japanese() ? 1 : 2];
    other->trigger();
    EXPECT_TRUE(other->isChecked());
    EXPECT_FALSE(choices[0]->isChecked());
    EXPECT_EQ(SavedLanguageChoice(),
              Japanese() ? LanguageChoice::english : LanguageChoice::japanese);
    EXPECT_EQ(InterfaceLanguage(SavedLanguageChoice()), Japanese() ? "en" : "ja");
    EXPECT_EQ(Frame()->m_wndStatusBar->currentMessage(),
              Ui("言語は Kinovo の次回起動時に切り替わります。",
                 "The language changes when Kinovo starts again."));
    // Back to the language on show: nothing to wait for.
    choices[0]->trigger();
    EXPECT_EQ(SavedLanguageChoice(), LanguageChoice::system);
    EXPECT_EQ(Frame()->m_wndStatusBar->currentMessage(), "");
}

TEST_F(MainFrameTest, ViewSwitchesShowTheirStateAsCheckMarks) {
    QMenu* view = Frame()->menuBar()->actions()[1]->menu();
    const struct {
        int id;
        bool* flag;
        bool initially;
    } switches[] = {
        {ID_VIEW_MARKER, &View()->m_display.m_bShowMarkers, true},
        {ID_VIEW_SKELETON, &View()->m_display.m_bShowSkeleton, true},
        {ID_VIEW_SKIN, &View()->m_display.m_bShowSkin, false},
        {ID_VIEW_FRAME_RATE, &View()->m_display.m_bShowFrameRate, true},
    };
    for (const auto& s : switches) {
        QAction* item = Frame()->Action(s.id);
        EXPECT_EQ(*s.flag, s.initially);
        EXPECT_EQ(item->isChecked(), s.initially);
        const auto renders = View()->RenderCount();
        item->trigger();
        EXPECT_EQ(*s.flag, !s.initially);
        EXPECT_EQ(item->isChecked(), !s.initially);
        EXPECT_EQ(View()->RenderCount(), renders);  // the picture changes with the next frame
        *s.flag = s.initially;  // changed elsewhere: the menu follows on opening
        emit view->aboutToShow();
        EXPECT_EQ(item->isChecked(), s.initially);
    }
}

TEST_F(MainFrameTest, BarsDockHideAndShowWithTheirMenuItems) {
    QDockWidget* dock = Frame()->PlayerDock();
    EXPECT_EQ(dock->windowTitle(), Ui("プレーヤー", "Player"));
    EXPECT_EQ(Frame()->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
    EXPECT_TRUE(dock->features() & QDockWidget::DockWidgetFloatable);
    QAction* playerItem = Frame()->Action(ID_VIEW_PLAYERBAR);
    EXPECT_TRUE(playerItem->isChecked());
    playerItem->trigger();
    EXPECT_TRUE(dock->isHidden());
    EXPECT_FALSE(playerItem->isChecked());
    playerItem->trigger();
    EXPECT_FALSE(dock->isHidden());
    EXPECT_TRUE(playerItem->isChecked());

    dock->setFloating(true);
    EXPECT_EQ(dock->windowTitle(), Ui("プレーヤー", "Player"));

    QAction* statusItem = Frame()->Action(ID_VIEW_STATUS_BAR);
    statusItem->trigger();
    EXPECT_TRUE(Frame()->m_wndStatusBar->isHidden());
    EXPECT_FALSE(statusItem->isChecked());
    statusItem->trigger();
    EXPECT_FALSE(Frame()->m_wndStatusBar->isHidden());
}

TEST_F(MainFrameTest, StatusBarShowsReadyPromptsAndLockKeys) {
    EXPECT_EQ(Frame()->MessagePane()->text(), Ui("レディ", "Ready"));
    const struct {
        int id;
        const char* japanese;
        const char* english;
    } prompts[] = {
        {ID_APP_ABOUT, "プログラム情報、バージョン、著作権を表示します。",
         "Show the program's information, version and copyright."},
        {ID_APP_EXIT, "アプリケーションを終了し、ファイルの保存を指示\\終了",
         "Quit the application, prompting to save files"},
        {ID_VIEW_STATUS_BAR, "ステータス バーの 表示/非表示", "Show or hide the status bar"},
        {ID_TAKE_FOREHAND_1, "", ""},
        {ID_VIEW_MARKER, "", ""},
    };
    for (const auto& p : prompts) {
        // What highlighting the item in its menu does.
        Frame()->Action(p.id)->showStatusText(Frame());
        EXPECT_EQ(Frame()->m_wndStatusBar->currentMessage(), Ui(p.japanese, p.english)) << p.id;
    }
    const LockKeyState keys = ReadLockKeys();
    EXPECT_TRUE(keys.known);  // the X keyboard extension answers on the test display
    EXPECT_EQ(Frame()->LockPane(0)->text(), keys.caps ? "CAP" : "");
    EXPECT_EQ(Frame()->LockPane(1)->text(), keys.num ? "NUM" : "");
    EXPECT_EQ(Frame()->LockPane(2)->text(), keys.scroll ? "SCRL" : "");
}

TEST_F(MainFrameTest, AcceleratorsActBeforeAFocusedEdit) {
    Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();
    QLineEdit* edit = Bar()->m_editFrame;
    Frame()->activateWindow();
    edit->setFocus();
    edit->setText("42");
    edit->selectAll();
    const auto copies = View()->CopyCount();

    // Copy puts the picture on the clipboard, not the edit's text.
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(View()->CopyCount(), copies + 1);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(640, 480));
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(View()->CopyCount(), copies + 2);

    QApplication::clipboard()->setText("77");
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_X, Qt::ControlModifier},
          std::pair{Qt::Key_Z, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier},
          std::pair{Qt::Key_Delete, Qt::ShiftModifier}}) {
        QTest::keyClick(edit, key, modifiers);
        EXPECT_EQ(edit->text(), "42") << key;
    }
    EXPECT_EQ(QApplication::clipboard()->text(), "77");  // nothing was cut or copied as text
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainFrameTest, ExitClosesTheWindow) {
    Frame()->Action(ID_APP_EXIT)->trigger();
    EXPECT_FALSE(Frame()->isVisible());
}

TEST_F(MainFrameTest, AboutBoxShowsNameAndVersion) {
    QString caption, text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            text += label->text();
        }
        box->accept();
    });
    Frame()->Action(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(caption, Ui("バージョン情報 Kinovo", "About Kinovo"));
    EXPECT_TRUE(text.startsWith("Kinovo Version 1.0")) << text.toStdString();
    EXPECT_TRUE(text.contains("MIT")) << text.toStdString();
    // The libraries as loaded, their versions read at run time.
    EXPECT_TRUE(text.contains(QStringLiteral("Qt %1, GSL ").arg(qVersion()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Assimp \\d+\\.\\d+\\.\\d+")));
}

TEST_F(MainFrameTest, KeysAndMouseListEveryControlAndEveryViewSwitch) {
    QString page;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        page = box->findChild<QTextBrowser*>()->toPlainText();
        box->reject();
    });
    Frame()->Action(ID_HELP_KEYS)->trigger();
    const std::pair<const char*, const char*> controls[] = {
        {"Shift + 左ドラッグ", "Shift + left drag"},
        {"Shift + 右ドラッグ", "Shift + right drag"},
        {"Shift + 中ドラッグ", "Shift + middle drag"},
        {"ホイール", "Wheel"},
        {"0 ～ 9", "0 to 9"},
        {"Ctrl + 0 ～ 9", "Ctrl + 0 to 9"},
        {"スペース", "Space"},
        {"← →", "Left and Right arrows"},
        {"Home", "Home"}};
    for (const auto& [japanese, english] : controls) {
        EXPECT_TRUE(page.contains(Ui(japanese, english))) << english;
    }
    // Every switch of the View menu is there with what it does.
    QMenu* view = Frame()->menuBar()->actions()[1]->menu();
    for (QAction* item : view->actions()) {
        if (item->isCheckable()) {
            EXPECT_FALSE(item->whatsThis().isEmpty()) << item->text().toStdString();
            EXPECT_TRUE(page.contains(item->whatsThis())) << item->text().toStdString();
        }
    }
}

std::string WriteFile(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

TEST_F(MainFrameTest, OpeningATakeFileShowsItOrSaysWhyNot) {
    Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();
    ASSERT_EQ(Doc()->FrameCount(), 200u);

    // The last record loses its last value.
    std::string shortRecord = testing::DriftingTakeText(50);
    const std::size_t lastValueEnd = shortRecord.size() - 3;
    const std::size_t lastValueStart = shortRecord.rfind(' ', lastValueEnd - 1);
    shortRecord.erase(lastValueStart, lastValueEnd - lastValueStart);
    std::string noHandLeft = testing::DriftingTakeText(50);
    for (std::size_t at; (at = noHandLeft.find(":hand_left:")) != std::string::npos;) {
        noHandLeft.replace(at, 11, ":hand_lft:");
    }
    const struct {
        std::string path;
        Message message;
        std::string english;
    } bad[] = {
        {::testing::TempDir() + "no_such_take.txt",
         MakeMessage(MessageId::fileMissing, "\"" + ::testing::TempDir() + "no_such_take.txt\""),
         "The file \"" + ::testing::TempDir() + "no_such_take.txt\" does not exist."},
        {WriteFile("garbage.bin", std::string("\x7f"
                                              "ELF\x02\x01\x01\xff\xfe",
                                              9)),
         MakeMessage(MessageId::takeNoRecords),
         "The take holds no frame records: it is empty or not a take."},
        {WriteFile("short.txt", shortRecord), MakeMessage(MessageId::takeShortRecord, 49),
         "Data lackness is detected at 49-th row!"},
        {WriteFile("no_hand.txt", noHandLeft),
         MakeMessage(MessageId::takeMissingMarker, "hand_left"),
         "The take has no columns for the marker \"hand_left\"."},
        {WriteFile("few.txt", testing::DriftingTakeText(12)),
         MakeMessage(MessageId::takeTooFewFrames, 12, 41),
         "The take holds only 12 frames; at least 41 are needed."},
    };
    for (const auto& b : bad) {
        messages.clear();
        EXPECT_FALSE(Frame()->OpenTakeFile(QString::fromStdString(b.path)));
        ASSERT_EQ(messages.size(), 1u) << b.path;
        EXPECT_EQ(FormatMessage(b.message), b.english);
        EXPECT_EQ(messages[0], Shown(b.message));
        EXPECT_EQ(Doc()->FrameCount(), 200u);  // the take on show stays
        EXPECT_EQ(Frame()->windowTitle(), "Untitled - Kinovo");
    }

    const std::string good = WriteFile("walk.txt", testing::DriftingTakeText(80));
    messages.clear();
    EXPECT_TRUE(Frame()->OpenTakeFile(QString::fromStdString(good)));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Doc()->FrameCount(), 80u);
    EXPECT_EQ(Bar()->m_sliderFrame->maximum(), 79);
    EXPECT_EQ(Frame()->windowTitle(), "walk.txt - Kinovo");
}

TEST_F(MainFrameTest, SavingAsBvhWritesTheWholeMotionOrSaysWhyNot) {
    const std::string path = ::testing::TempDir() + "saved_motion.bvh";
    std::remove(path.c_str());
    EXPECT_FALSE(Frame()->SaveMotionAsBvh(QString::fromStdString(path)));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(QString::fromStdString(messages[0]),
              Ui("保存するモーションがありません。先にテイクを選んでください。",
                 "There is no motion to save: choose a take first."));
    EXPECT_FALSE(Frame()->Action(ID_FILE_SAVE)->isEnabled());

    Frame()->Action(ID_TAKE_FOREHAND_1)->trigger();
    EXPECT_TRUE(Frame()->Action(ID_FILE_SAVE)->isEnabled());
    EXPECT_EQ(Frame()->SuggestedBvhPath(), QDir::home().filePath("take_130.bvh"));
    EXPECT_TRUE(Frame()->SaveMotionAsBvh(QString::fromStdString(path)));
    std::ifstream saved(path);
    std::string first;
    std::getline(saved, first);
    EXPECT_EQ(first, "HIERARCHY");
    std::string line;
    int frames = 0;
    while (std::getline(saved, line)) {
        if (line.rfind("Frames:", 0) == 0) {
            frames = std::stoi(line.substr(7));
        }
    }
    EXPECT_EQ(frames, 200);

    // A folder where the file should go: nothing written, the reason told.
    messages.clear();
    const std::string folder = ::testing::TempDir() + "no_such_folder/motion.bvh";
    EXPECT_FALSE(Frame()->SaveMotionAsBvh(QString::fromStdString(folder)));
    ASSERT_EQ(messages.size(), 1u);
    const std::string cannotWrite =
        Shown(MakeMessage(MessageId::cannotWrite, "\"" + folder + "\"", "x"));
    EXPECT_EQ(messages[0].rfind(cannotWrite.substr(0, cannotWrite.size() - 1), 0), 0u)
        << messages[0];
}

TEST_F(MainFrameTest, TheBvhDialogStartsBesideTheTakeAndAddsTheExtension) {
    const QString folder = QString::fromStdString(::testing::TempDir()) + "bvh_dialog";
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString take = folder + "/walk.take.txt";
    { std::ofstream(take.toStdString()) << testing::DriftingTakeText(60); }
    ASSERT_TRUE(Frame()->OpenTakeFile(take)) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(Frame()->SuggestedBvhPath(), folder + "/walk.take.bvh");

    // The user types a bare name into the real dialog and accepts.
    QString shownFolder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        dialog->selectFile(QStringLiteral("mine"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Frame()->Action(ID_FILE_SAVE)->trigger();
    EXPECT_EQ(shownFolder, QDir(folder).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(folder + "/mine.bvh"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/mine"));
    QDir(folder).removeRecursively();
}

}  // namespace
}  // namespace kinovo
