#include "ui/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>

#include "core/io/atomic_file.h"
#include "core/io/bvh_export.h"
#include "core/io/capture_readers.h"
#include "core/unsolved_gaps.h"
#include "document/main_doc.h"
#include "document/take_catalog.h"
#include "render/scene/scene_composition.h"
#include "ui/about_dlg.h"
#include "ui/analysis_commands.h"
#include "ui/background_load.h"
#include "ui/capture_menu.h"
#include "ui/command_ids.h"
#include "ui/export_paths.h"
#include "ui/keys_help.h"
#include "ui/language.h"
#include "ui/local_message.h"
#include "ui/lock_keys.h"
#include "ui/messages.h"
#include "ui/playback_clock.h"
#include "ui/reconstruction_menu.h"
#include "ui/scene_view.h"
#include "ui/take_menu.h"
#include "ui/wait_cursor.h"
#include "ui/window_messages.h"

namespace kinovo {

namespace {

constexpr const char* kIdleMessage = QT_TRANSLATE_NOOP("kinovo::CMainFrame", "レディ");

// The units the BVH save dialog last chose ("cm" or "m").
constexpr const char* kBvhUnitsKey = "Export/bvhUnits";

// The first lines of the prompts of the commands that have one; no other command shows a prompt.
const std::map<int, const char*> kPrompts = {
    {ID_APP_ABOUT,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame", "プログラム情報、バージョン、著作権を表示します。")},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                                    "アプリケーションを終了し、ファイルの保存を指示\\終了")},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("kinovo::CMainFrame", "ステータス バーの 表示/非表示")},
    {ID_EDIT_COPY,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame", "選択範囲をコピーしてクリップボードに保存")},
};

// Accelerators that have no menu item. They act in every window of the application, the floating
// player bar's too, and before a focused edit sees the key.
struct Accelerator {
    int commandId;
    QKeySequence keys;
};

const Accelerator kAccelerators[] = {
    {ID_EDIT_COPY, QKeySequence(Qt::CTRL | Qt::Key_C)},
    {ID_EDIT_COPY, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
    {ID_FILE_NEW, QKeySequence(Qt::CTRL | Qt::Key_N)},
    {ID_EDIT_UNDO, QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {ID_EDIT_UNDO, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
    {ID_EDIT_CUT, QKeySequence(Qt::CTRL | Qt::Key_X)},
    {ID_EDIT_CUT, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
    {ID_EDIT_PASTE, QKeySequence(Qt::CTRL | Qt::Key_V)},
    {ID_EDIT_PASTE, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
    {ID_NEXT_PANE, QKeySequence(Qt::Key_F6)},
    {ID_PREV_PANE, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
};

// What each View switch does, for Help > "Keys and mouse".
const std::map<int, const char*> kSwitchHelp = {
    {ID_VIEW_MARKER, QT_TRANSLATE_NOOP("kinovo::CMainFrame", "The markers as spheres")},
    {ID_VIEW_SKELETON, QT_TRANSLATE_NOOP("kinovo::CMainFrame", "The bones and their shadows")},
    {ID_VIEW_SKIN, QT_TRANSLATE_NOOP("kinovo::CMainFrame", "The body, skinned over the skeleton")},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("kinovo::CMainFrame", "The status bar")},
    {ID_VIEW_PLAYERBAR, QT_TRANSLATE_NOOP("kinovo::CMainFrame", "The player bar")},
    {ID_VIEW_ALL_MARKERS,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                       "A take text's markers beyond the ones it is solved from")},
    {ID_VIEW_MARKER_LABELS,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame", "Each marker's name beside it")},
    {ID_VIEW_FRAME_RATE,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame", "The frames drawn per second, top left")},
    {ID_VIEW_TAKE_NUMBERS,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame", "Each built-in take's number beside its stroke")},
    {ID_VIEW_FRAME_ON_LOAD,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                       "Each take loaded is framed; off, the camera stays where it is")},
    {ID_VIEW_FOLLOW,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                       "During playback the camera follows the pelvis, keeping its distance")},
    {ID_VIEW_FLOOR,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame", "A metre grid on the floor and the room's axes")},
    {ID_VIEW_FORCE_PLATES,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                       "Each force plate's outline and its force as an arrow from the centre of "
                       "pressure")},
    {ID_VIEW_SHARP,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                       "The picture drawn at the window's own size; off, 640 x 480 stretched (on "
                       "at first for capture files)")},
    {ID_VIEW_MODEL_POINTS,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                       "A file's model points (segment origins and axes, joint centres) beside "
                       "its markers")},
    {ID_VIEW_PRESETS_AROUND_SUBJECT,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                       "The digit keys' viewpoints aimed at the subject from the distance that "
                       "frames it; off, fixed viewpoints (on at first for capture files)")},
    {ID_VIEW_FLOOR_AT_FEET,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame",
                       "The floor grid and the shadows at the take's lowest foot (on by itself "
                       "for capture files whose feet never come within 5 cm of their floor)")},
    {ID_VIEW_DRAG_WITHOUT_SHIFT,
     QT_TRANSLATE_NOOP("kinovo::CMainFrame", "Plain drags orbit, pan and zoom as Shift-drags do")},
};

}  // namespace

CMainFrame::CMainFrame(CMainDoc* document) : m_pDocument(document) {}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    m_pDocument->SetTakeLoader({});
    m_pDocument->RemoveListener(this);
    m_pDocument->RemoveListener(m_wndPlayerBar);
}

void CMainFrame::OnCreate() {
    m_pView = new CSceneView(m_pDocument, this);
    // Files load off the window's thread; a long load shows its progress and can be cancelled.
    m_pDocument->SetTakeLoader([this](const TakeSource& source, const TakeLoadOptions& options) {
        return LoadInBackground(this, source, options);
    });
    setCentralWidget(m_pView);
    CreateStatusBar();
    CreatePlayerBar();
    m_pAnalysis = new CAnalysisCommands(m_pDocument, this, m_pView);
    CreateMenus();
    CreateAccelerators();
    qApp->installEventFilter(this);
    connect(m_pView, &CSceneView::PlayToggleRequested, this, &CMainFrame::OnPlayToggle);
    connect(m_pView, &CSceneView::StepRequested, this, &CMainFrame::OnStepFrames);
    connect(m_pView, &CSceneView::DrawingProblem, this,
            [this](const QString& text) { m_wndStatusBar->showMessage(text); });
    connect(m_pView, &CSceneView::NavigationHint, this,
            [this](const QString& text) { m_wndStatusBar->showMessage(text); });
    m_pClock = new CPlaybackClock(m_pDocument, this);
    m_pDocument->AddListener(this);
    UpdateCaption();
}

void CMainFrame::StartPlaybackClock() {
    m_pClock->Start();
}

QAction* CMainFrame::AddCommand(int commandId, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(commandId);
    const auto prompt = kPrompts.find(commandId);
    if (prompt != kPrompts.end()) {
        action->setStatusTip(tr(prompt->second));
    }
    m_actions[commandId] = action;
    return action;
}

QAction* CMainFrame::Action(int commandId) const {
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateMenus() {
    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    const bool takeNumbers = QSettings().value(kTakeNumbersKey, true).toBool();
    for (const TakeEntry& take : kTakeCatalog) {
        QAction* action = AddCommand(take.commandId, TakeMenuText(take, takeNumbers));
        connect(action, &QAction::triggered, this, [this, id = take.commandId] {
            ScopedWaitCursor waitCursor;
            m_pDocument->OnTakeCommand(id);
        });
        file->addAction(action);
    }
    file->addSeparator();
    QAction* open = AddCommand(ID_FILE_OPEN, tr("開く(&O)..."));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setShortcutContext(Qt::ApplicationShortcut);
    connect(open, &QAction::triggered, this, &CMainFrame::OnFileOpen);
    file->addAction(open);
    QAction* save = AddCommand(ID_FILE_SAVE, tr("BVH 形式で保存(&S)..."));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setShortcutContext(Qt::ApplicationShortcut);
    connect(save, &QAction::triggered, this, &CMainFrame::OnFileSaveBvh);
    save->setEnabled(m_pDocument->HasMotion());  // greyed until there is a motion to save
    file->addAction(save);
    m_pAnalysis->AddFileCommands(file);
    QAction* exit = AddCommand(ID_APP_EXIT, tr("アプリケーションの終了(&X)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    file->addAction(exit);

    QMenu* view = menuBar()->addMenu(tr("表示(&V)"));
    AddViewSwitch(view, ID_VIEW_MARKER, tr("マーカー(&M)"), &CSceneView::OnViewMarker,
                  &CSceneView::OnUpdateViewMarker);
    AddViewSwitch(view, ID_VIEW_SKELETON, tr("スケルトン(&B)"), &CSceneView::OnViewSkeleton,
                  &CSceneView::OnUpdateViewSkeleton);
    AddViewSwitch(view, ID_VIEW_SKIN, tr("スキン(&G)"), &CSceneView::OnViewSkin,
                  &CSceneView::OnUpdateViewSkin);
    view->addSeparator();
    QAction* statusBarItem = AddCommand(ID_VIEW_STATUS_BAR, tr("ステータス バー(&S)"));
    statusBarItem->setCheckable(true);
    connect(statusBarItem, &QAction::triggered, this, [this, statusBarItem] {
        m_wndStatusBar->setVisible(!m_wndStatusBar->isVisible());
        statusBarItem->setChecked(m_wndStatusBar->isVisible());
    });
    QAction* playerBarItem = AddCommand(ID_VIEW_PLAYERBAR, tr("プレーヤーバー(&P)"));
    playerBarItem->setCheckable(true);
    connect(playerBarItem, &QAction::triggered, this, [this, playerBarItem] {
        OnViewPlayerBar();
        OnUpdateViewPlayerBar(playerBarItem);
    });
    connect(view, &QMenu::aboutToShow, this, [this, statusBarItem, playerBarItem] {
        statusBarItem->setChecked(!m_wndStatusBar->isHidden());
        OnUpdateViewPlayerBar(playerBarItem);
    });
    statusBarItem->setChecked(true);
    playerBarItem->setChecked(true);
    view->addAction(statusBarItem);
    view->addAction(playerBarItem);
    // The viewer's own switches, after the classic ones.
    view->addSeparator();
    AddViewSwitch(view, ID_VIEW_ALL_MARKERS, tr("All markers"), &CSceneView::OnViewAllMarkers,
                  &CSceneView::OnUpdateViewAllMarkers);
    AddViewSwitch(view, ID_VIEW_MARKER_LABELS, tr("Marker labels"), &CSceneView::OnViewMarkerLabels,
                  &CSceneView::OnUpdateViewMarkerLabels);
    AddViewSwitch(view, ID_VIEW_MODEL_POINTS, tr("Model points"), &CSceneView::OnViewModelPoints,
                  &CSceneView::OnUpdateViewModelPoints);
    AddViewSwitch(view, ID_VIEW_FRAME_RATE, tr("Frame rate"), &CSceneView::OnViewFrameRate,
                  &CSceneView::OnUpdateViewFrameRate);
    AddCameraCommands(view);
    AddTakeNumbersSwitch(view);
    m_pAnalysis->AddViewCommands(view);
    AddLanguageMenu(view);

    m_pCaptureMenu = new CCaptureMenu(m_pDocument, this, m_pView);
    m_pCaptureMenu->Restore();
    connect(m_pCaptureMenu, &CCaptureMenu::ReopenRequested, this, &CMainFrame::ReopenTakeFile);
    menuBar()->addMenu(m_pCaptureMenu->Menu());
    m_pReconstructionMenu = new CReconstructionMenu(m_pDocument, this);
    m_pReconstructionMenu->Restore();
    menuBar()->addMenu(m_pReconstructionMenu->Menu());

    QMenu* help = menuBar()->addMenu(tr("ヘルプ(&H)"));
    QAction* about = AddCommand(ID_APP_ABOUT, tr("バージョン情報 Kinovo(&A)..."));
    connect(about, &QAction::triggered, this, &CMainFrame::OnAppAbout);
    help->addAction(about);
    help->addSeparator();
    QAction* keys = AddCommand(ID_HELP_KEYS, tr("Keys and mouse"));
    keys->setShortcut(QKeySequence(Qt::Key_F1));
    keys->setShortcutContext(Qt::ApplicationShortcut);
    connect(keys, &QAction::triggered, this, [this, view] {
        CKeysHelpDlg dialog(view->actions(), this);
        dialog.exec();
    });
    help->addAction(keys);

    for (const auto& [id, text] : kSwitchHelp) {
        Action(id)->setWhatsThis(tr(text));
    }
    m_pAnalysis->PlotsAction()->setWhatsThis(tr("The plots of the joint angles and speeds"));
}

void CMainFrame::AddCameraCommands(QMenu* view) {
    view->addSeparator();
    QAction* frame = AddCommand(ID_VIEW_FRAME_SUBJECT, tr("Frame"));
    frame->setShortcut(QKeySequence(Qt::Key_Home));
    frame->setWhatsThis(tr("The whole body in view: the camera aims at it and backs off"));
    connect(frame, &QAction::triggered, m_pView, &CSceneView::OnViewFrameSubject);
    view->addAction(frame);
    AddViewSwitch(view, ID_VIEW_FRAME_ON_LOAD, tr("Frame on load"), &CSceneView::OnViewFrameOnLoad,
                  &CSceneView::OnUpdateViewFrameOnLoad);
    AddViewSwitch(view, ID_VIEW_FOLLOW, tr("Follow"), &CSceneView::OnViewFollow,
                  &CSceneView::OnUpdateViewFollow);
    AddViewSwitch(view, ID_VIEW_PRESETS_AROUND_SUBJECT, tr("Presets around the subject"),
                  &CSceneView::OnViewPresetsAroundSubject,
                  &CSceneView::OnUpdateViewPresetsAroundSubject);
    AddViewSwitch(view, ID_VIEW_FLOOR, tr("Floor grid"), &CSceneView::OnViewFloor,
                  &CSceneView::OnUpdateViewFloor);
    AddViewSwitch(view, ID_VIEW_FLOOR_AT_FEET, tr("Floor at the feet"),
                  &CSceneView::OnViewFloorAtFeet, &CSceneView::OnUpdateViewFloorAtFeet);
    AddViewSwitch(view, ID_VIEW_SHARP, tr("Sharp picture"), &CSceneView::OnViewSharp,
                  &CSceneView::OnUpdateViewSharp);
    AddViewSwitch(view, ID_VIEW_DRAG_WITHOUT_SHIFT, tr("Drag without Shift"),
                  &CSceneView::OnViewDragWithoutShift, &CSceneView::OnUpdateViewDragWithoutShift);
    AddForcePlateCommands(view);
    view->addSeparator();
}

void CMainFrame::AddForcePlateCommands(QMenu* view) {
    AddViewSwitch(view, ID_VIEW_FORCE_PLATES, tr("Force plates"), &CSceneView::OnViewForcePlates,
                  &CSceneView::OnUpdateViewForcePlates);
    QAction* scale = AddCommand(ID_VIEW_FORCE_SCALE, tr("Force scale..."));
    scale->setWhatsThis(tr("The force arrows' length: millimetres per newton"));
    connect(scale, &QAction::triggered, m_pView, &CSceneView::OnViewForceScale);
    view->addAction(scale);
}

void CMainFrame::AddTakeNumbersSwitch(QMenu* view) {
    QAction* numbers = AddCommand(ID_VIEW_TAKE_NUMBERS, tr("Take numbers in the File menu"));
    numbers->setCheckable(true);
    numbers->setChecked(QSettings().value(kTakeNumbersKey, true).toBool());
    connect(numbers, &QAction::toggled, this, [this](bool on) {
        QSettings().setValue(kTakeNumbersKey, on);
        for (const TakeEntry& take : kTakeCatalog) {
            Action(take.commandId)->setText(TakeMenuText(take, on));
        }
    });
    view->addAction(numbers);
}

void CMainFrame::AddLanguageMenu(QMenu* view) {
    QMenu* languages = view->addMenu(tr("Language"));
    auto* group = new QActionGroup(languages);
    const struct {
        int id;
        QString text;
        LanguageChoice choice;
    } items[] = {
        {ID_VIEW_LANGUAGE_SYSTEM, tr("As the system"), LanguageChoice::system},
        // Each language is named in itself, so that a user who reads only one finds it.
        {ID_VIEW_LANGUAGE_ENGLISH, QStringLiteral("English"), LanguageChoice::english},
        {ID_VIEW_LANGUAGE_JAPANESE, QStringLiteral("日本語"), LanguageChoice::japanese},
    };
    const LanguageChoice saved = SavedLanguageChoice();
    for (const auto& item : items) {
        QAction* action = AddCommand(item.id, item.text);
        action->setCheckable(true);
        action->setChecked(item.choice == saved);
        group->addAction(action);
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, choice = item.choice] {
            SaveLanguageChoice(choice);
            // The menus are built once; the language they are built in changes at the next start.
            m_wndStatusBar->showMessage(InterfaceLanguage(choice) == CurrentLanguage()
                                            ? QString()
                                            : tr("The language changes when Kinovo starts again."));
        });
    }
}

void CMainFrame::AddViewSwitch(QMenu* menu, int commandId, const QString& text,
                               void (CSceneView::*command)(),
                               void (CSceneView::*update)(QAction*) const) {
    QAction* action = AddCommand(commandId, text);
    action->setCheckable(true);
    CSceneView* sceneView = m_pView;
    connect(action, &QAction::triggered, sceneView, [sceneView, command, update, action] {
        (sceneView->*command)();
        (sceneView->*update)(action);
    });
    connect(menu, &QMenu::aboutToShow, sceneView,
            [sceneView, update, action] { (sceneView->*update)(action); });
    connect(sceneView, &CSceneView::SwitchesChanged, action,
            [sceneView, update, action] { (sceneView->*update)(action); });
    (sceneView->*update)(action);
    menu->addAction(action);
}

void CMainFrame::CreateAccelerators() {
    for (const Accelerator& accelerator : kAccelerators) {
        QAction* action = Action(accelerator.commandId);
        if (action == nullptr) {
            action = AddCommand(accelerator.commandId, QString());
            addAction(action);
            action->setShortcutContext(Qt::ApplicationShortcut);
            if (accelerator.commandId == ID_EDIT_COPY) {
                connect(action, &QAction::triggered, m_pView, &CSceneView::OnEditCopy);
            } else if (accelerator.commandId == ID_FILE_NEW) {
                connect(action, &QAction::triggered, this, &CMainFrame::OnFileNew);
            }
            // Undo, cut, paste and the pane keys have no handler: they do nothing.
        }
        QList<QKeySequence> keys = action->shortcuts();
        keys.append(accelerator.keys);
        action->setShortcuts(keys);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // A focused edit claims keys such as Ctrl+C and Ctrl+V for itself. The accelerators come
    // first: the edit is not asked, so the shortcut fires instead.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched) != nullptr) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const Accelerator& accelerator : kAccelerators) {
            if (accelerator.keys == pressed) {
                event->ignore();
                return true;
            }
        }
        for (int command : {ID_FILE_OPEN, ID_FILE_SAVE}) {
            if (Action(command)->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        RefreshLockPanes();
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::CreateStatusBar() {
    m_wndStatusBar = statusBar();
    m_pMessagePane = new QLabel(tr(kIdleMessage), m_wndStatusBar);
    m_wndStatusBar->addWidget(m_pMessagePane, 1);
    m_pFramePane = new QLabel(m_wndStatusBar);
    m_pFramePane->setFrameShape(QFrame::Panel);
    m_pFramePane->setFrameShadow(QFrame::Sunken);
    m_pFramePane->setMinimumWidth(m_pFramePane->fontMetrics().horizontalAdvance(
        QStringLiteral("00000 / 00000  000.00 s  ") + tr("not solved")));
    m_wndStatusBar->addPermanentWidget(m_pFramePane);
    const char* names[3] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        m_pLockPanes[i] = new QLabel(m_wndStatusBar);
        m_pLockPanes[i]->setFrameShape(QFrame::Panel);
        m_pLockPanes[i]->setFrameShadow(QFrame::Sunken);
        m_pLockPanes[i]->setAlignment(Qt::AlignCenter);
        m_pLockPanes[i]->setMinimumWidth(
            m_pLockPanes[i]->fontMetrics().horizontalAdvance(QString::fromLatin1(names[i])) + 8);
        m_pLockPanes[i]->setProperty("indicator", QString::fromLatin1(names[i]));
        m_wndStatusBar->addPermanentWidget(m_pLockPanes[i]);
    }
    // The lock keys can change while another window has the keyboard: look again now and then.
    m_lockTimer.setInterval(250);
    connect(&m_lockTimer, &QTimer::timeout, this, &CMainFrame::RefreshLockPanes);
    m_lockTimer.start();
    RefreshLockPanes();
}

void CMainFrame::RefreshLockPanes() {
    const LockKeyState state = ReadLockKeys();
    const bool on[3] = {state.caps, state.num, state.scroll};
    for (int i = 0; i < 3; ++i) {
        m_pLockPanes[i]->setText(on[i] ? m_pLockPanes[i]->property("indicator").toString()
                                       : QString());
    }
}

void CMainFrame::CreatePlayerBar() {
    m_wndPlayerBar = new CPlayerBar();
    m_wndPlayerBar->Create(this);
    m_pPlayerDock = new QDockWidget(tr("Player"), this);
    m_pPlayerDock->setObjectName(QStringLiteral("PlayerBar"));
    // The bar keeps its laid-out size; a window narrower than the bar scrolls it instead of
    // cutting its right-hand controls off.
    auto* scroller = new QScrollArea(m_pPlayerDock);
    scroller->setWidget(m_wndPlayerBar);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setMinimumHeight(m_wndPlayerBar->height());
    scroller->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_pPlayerDock->setWidget(scroller);
    m_pPlayerDock->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_pPlayerDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::BottomDockWidgetArea, m_pPlayerDock);
    m_pDocument->AddListener(m_wndPlayerBar);
}

QString CMainFrame::FramePaneText(std::uint32_t frame, std::uint32_t frameCount, double frameRate) {
    if (frameCount == 0 || !(frameRate > 0.0)) {
        return {};
    }
    return QStringLiteral("%1 / %2  %3 s")
        .arg(frame)
        .arg(frameCount - 1)
        .arg(frame / frameRate, 0, 'f', 2);
}

void CMainFrame::RefreshFramePane() {
    QString text =
        FramePaneText(m_pDocument->Frame(), m_pDocument->FrameCount(), m_pDocument->FrameRate());
    // The picture shows the markers only: say why the skeleton is gone.
    if (IsNothingSolvedAt(m_pDocument->Take(), m_pDocument->PosedFrame())) {
        text += QStringLiteral("  ") + tr("not solved");
    }
    m_pFramePane->setText(text);
}

void CMainFrame::OnMotionLoaded(const CMainDoc& document) {
    RefreshFramePane();
    Action(ID_FILE_SAVE)->setEnabled(document.HasMotion());
    m_pAnalysis->EnableExports(document.HasMotion());
    const QString note = TakeNote(document.Summary());
    if (!note.isEmpty()) {
        m_wndStatusBar->showMessage(note);
    }
}

QString CMainFrame::TakeNote(const TakeSummary& summary) {
    QStringList notes;
    // The markers the user assigned by hand to these labels, and where they are kept.
    if (!summary.assignedMapping.empty()) {
        notes << tr("Markers assigned by hand, from %1.")
                     .arg(QString::fromStdString(summary.assignedMapping));
    } else if (!summary.assignedMappingFailure.IsEmpty()) {
        notes << tr("The markers assigned by hand could not be used, the labels chose: %1")
                     .arg(LocalMessage(summary.assignedMappingFailure));
    }
    // Without a method the file plays its markers, and the note says why: the method's own
    // reason where one tried and failed (the landmarks it needed), else the roles the mapping
    // does not give. The refined method solves sets with roles missing, from the markers they
    // have.
    if (summary.method.empty() && !summary.methodFailure.IsEmpty()) {
        notes
            << tr("Markers only, no skeleton or body: %1").arg(LocalMessage(summary.methodFailure));
        return notes.join(QLatin1Char(' '));
    }
    if (summary.method.empty() && !summary.missingRoles.empty()) {
        notes << tr("Markers only, no skeleton or body: the %1 mapping gives no %2.")
                     .arg(QString::fromStdString(summary.mapping),
                          QString::fromStdString(RoleNames(summary.missingRoles)));
        return notes.join(QLatin1Char(' '));
    }
    if (!summary.methodReason.IsEmpty() && !summary.method.empty()) {
        notes << tr("Solved by the %1 method of the %2 marker set: %3.")
                     .arg(QString::fromStdString(summary.method),
                          QString::fromStdString(summary.mapping),
                          LocalMessage(summary.methodReason));
    }
    if (!summary.method.empty() && (summary.filledSamples > 0 || summary.unsolvedFrames > 0)) {
        notes
            << tr("%1 samples filled; %2 frames unsolved (a frame without a solved joint shows its "
                  "markers only).")
                   .arg(summary.filledSamples)
                   .arg(summary.unsolvedFrames);
    }
    return notes.join(QLatin1Char(' '));
}

void CMainFrame::OnPositionShown(std::uint32_t) {
    RefreshFramePane();
}

void CMainFrame::OnPlaybackTick(std::uint32_t) {
    RefreshFramePane();
}

void CMainFrame::OnTitleChanged(const std::string&) {
    UpdateCaption();
}

void CMainFrame::OnMessage(const Message& message) {
    ShowMessage(message);
}

void CMainFrame::OnPlayToggle() {
    OnPlayerMessage(m_pDocument->IsPlaying() ? WM_PLAYER_STOP : WM_PLAYER_PLAY);
}

void CMainFrame::OnStepFrames(int frames) {
    // As if the frame had been chosen on the player bar, within the take.
    const std::uint32_t count = m_pDocument->FrameCount();
    if (count == 0) {
        return;
    }
    const std::int64_t target =
        std::clamp<std::int64_t>(std::int64_t{m_pDocument->Frame()} + frames, 0, count - 1);
    m_pDocument->SeekFrame(static_cast<std::uint32_t>(target));
}

long CMainFrame::OnPlayerMessage(unsigned message) {
    switch (message) {
        case WM_PLAYER_SEEK:
            return OnPlayerSeek();
        case WM_PLAYER_SEEK_STEP:
            return OnPlayerSeekStep();
        case WM_PLAYER_PLAY:
            return OnPlayerPlay();
        case WM_PLAYER_STOP:
            return OnPlayerStop();
        case WM_PLAYER_FRAME_BACK:
        case WM_PLAYER_FRAME_FORWARD:
            OnStepFrames(message == WM_PLAYER_FRAME_BACK ? -1 : 1);
            return 0;
        case WM_PLAYER_SPEED:
            m_pDocument->SetSpeed(m_wndPlayerBar->Speed());
            return 0;
        case WM_PLAYER_LOOP:
            m_pDocument->SetLoop(m_wndPlayerBar->Loops());
            return 0;
        default:
            return 0;
    }
}

long CMainFrame::OnPlayerSeek() {
    m_pDocument->SeekFrame(m_wndPlayerBar->Frame());
    return 0;
}

long CMainFrame::OnPlayerSeekStep() {
    m_pDocument->SeekFrame(m_wndPlayerBar->Frame());
    m_pDocument->SetStep(m_wndPlayerBar->Step());
    return 0;
}

long CMainFrame::OnPlayerPlay() {
    m_pDocument->Play();
    return 0;
}

long CMainFrame::OnPlayerStop() {
    m_pDocument->Stop();
    return 0;
}

void CMainFrame::OnViewPlayerBar() {
    m_pPlayerDock->setVisible(m_pPlayerDock->isHidden());
}

void CMainFrame::OnUpdateViewPlayerBar(QAction* item) const {
    item->setChecked(!m_pPlayerDock->isHidden());
}

bool CMainFrame::OpenTakeFile(const QString& path, std::optional<UpAxis> upAxis) {
    ScopedWaitCursor waitCursor;
    TakeLoadOptions options = m_pDocument->LoadOptions();
    options.capture.upAxis = upAxis;
    m_pDocument->SetLoadOptions(options);
    return m_pDocument->LoadMotionFromFile(path.toStdString());
}

void CMainFrame::ReopenTakeFile() {
    if (!m_pDocument->FilePath().empty()) {
        OpenTakeFile(QString::fromStdString(m_pDocument->FilePath()),
                     m_pDocument->LoadOptions().capture.upAxis);
    }
}

QString CMainFrame::CaptureFileFilters() {
    // The formats the programs read, from the one list of readers: every one together first,
    // then each on its own.
    QStringList every;
    QStringList each;
    for (const ICaptureReader* reader : CaptureReaders()) {
        QStringList patterns;
        for (const std::string_view extension : reader->Extensions()) {
            patterns << QStringLiteral("*.") +
                            QString::fromLatin1(extension.data(),
                                                static_cast<qsizetype>(extension.size()));
        }
        every << patterns;
        each << QStringLiteral("%1 (%2)").arg(
            QCoreApplication::translate("kinovo::CaptureFormat",
                                        std::string(reader->FileKind()).c_str()),
            patterns.join(QLatin1Char(' ')));
    }
    return tr("Capture files (%1)").arg(every.join(QLatin1Char(' '))) + QStringLiteral(";;") +
           each.join(QStringLiteral(";;")) + QStringLiteral(";;") + tr("All files (*)");
}

void CMainFrame::OnFileOpen() {
    // Qt's own dialog, so that it can carry the choice of the up axis for the file.
    QFileDialog dialog(this, QString(), QString(), CaptureFileFilters());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* up = new QComboBox(&dialog);
    up->addItems(
        {tr("As the file says"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(tr("Up axis:"), &dialog), row, 0);
        grid->addWidget(up, row, 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const std::optional<UpAxis> axes[] = {std::nullopt, UpAxis::x, UpAxis::y, UpAxis::z};
    OpenTakeFile(dialog.selectedFiles().front(), axes[up->currentIndex()]);
}

void CMainFrame::OnFileSaveBvh() {
    if (!m_pDocument->HasMotion()) {
        // Reached only by a caller that ignores the greyed command: told before any dialog.
        SaveMotionAsBvh(QString());
        return;
    }
    // Qt's own dialog, so that it can carry the choice of the units.
    QFileDialog dialog(this, QString(), QString(), tr("BVH motion (*.bvh);;All files (*)"));
    PrepareSaveDialog(dialog, SuggestedBvhPath(), QStringLiteral("bvh"));
    auto* units = new QComboBox(&dialog);
    units->setObjectName(QStringLiteral("bvhUnits"));
    units->addItems({tr("Centimetres"), tr("Metres (as animation tools import)")});
    units->setCurrentIndex(BvhUnitsChoice() == BvhUnits::metres ? 1 : 0);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(tr("Units:"), &dialog), row, 0);
        grid->addWidget(units, row, 1);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        QSettings().setValue(kBvhUnitsKey, units->currentIndex() == 1 ? "m" : "cm");
        SaveMotionAsBvh(dialog.selectedFiles().front());
    }
}

BvhUnits CMainFrame::BvhUnitsChoice() {
    return ParseBvhUnits(QSettings().value(kBvhUnitsKey).toString().toStdString())
        .value_or(BvhUnits::centimetres);
}

QString CMainFrame::SuggestedBvhPath() const {
    return SuggestedExportPath(*m_pDocument, QString(), QStringLiteral("bvh"));
}

bool CMainFrame::SaveMotionAsBvh(const QString& path) {
    if (m_pDocument->Figure() == nullptr || !m_pDocument->HasMotion()) {
        ShowMessage(tr("There is no motion to save: choose a take first."));
        return false;
    }
    ScopedWaitCursor waitCursor;
    const CMotionData& motion = *m_pDocument->Motion();
    // Short unsolved gaps are bridged over as long a gap as the load fills in the markers.
    const UnsolvedGaps gaps =
        FindUnsolvedGaps(m_pDocument->Take().solution.solved, motion.frameCount, motion.jointCount,
                         m_pDocument->Summary().gapFrames);
    const std::string text =
        ExportBvh(*m_pDocument->Figure(), motion,
                  {BvhUnitsChoice(), &gaps, &m_pDocument->Take().solution.solved});
    const Status written = WriteFileAtomically(path.toStdString(), text);
    if (!written) {
        ShowMessage(written.GetMessage());
        return false;
    }
    m_wndStatusBar->showMessage(SavedMessage(path, motion.frameCount));
    return true;
}

void CMainFrame::OnFileNew() {
    // A new document only takes a fresh title; the take on show stays.
    m_pDocument->OnNewDocument();
}

void CMainFrame::OnAppAbout() {
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::UpdateCaption() {
    setWindowTitle(QString::fromStdString(m_pDocument->Title()) + QStringLiteral(" - Kinovo"));
}

}  // namespace kinovo
