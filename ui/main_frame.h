// The main window: the menus and accelerators, the status bar with its key-state panes, the player
// bar docked at the bottom, and the scene view as the client area. It turns the player bar's
// messages into calls on the document, owns the playback clock, and listens to the document for
// the caption, the position pane and the messages the user must see.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

#include "core/io/bvh_export.h"
#include "core/take_loading.h"
#include "document/document_listener.h"
#include "ui/player_bar.h"

class QDockWidget;
class QLabel;
class QMenu;
class QStatusBar;

namespace kinovo {

class CAnalysisCommands;
class CCaptureMenu;
class CReconstructionMenu;
class CMainDoc;
class CPlaybackClock;
class CSceneView;

class CMainFrame : public QMainWindow, public IPlayerBarOwner, public IDocumentListener {
    Q_OBJECT
public:
    explicit CMainFrame(CMainDoc* document);
    ~CMainFrame() override;

    // Creates the view, the status bar, the player bar, the menus and the accelerators.
    void OnCreate();

    // Once the view is set up: the playback clock starts ticking.
    void StartPlaybackClock();
    CPlaybackClock* PlaybackClock() const { return m_pClock; }

    long OnPlayerMessage(unsigned message) override;
    long OnPlayerSeek();
    long OnPlayerSeekStep();
    long OnPlayerPlay();
    long OnPlayerStop();

    void OnViewPlayerBar();
    void OnUpdateViewPlayerBar(QAction* item) const;

    // Opens a take text, C3D or TRC file through the same path as a built-in take (File > Open
    // and the command line), with the up axis chosen for it (nothing: as the file says). A file
    // that cannot be used leaves the take on show as it was.
    bool OpenTakeFile(const QString& path, std::optional<UpAxis> upAxis = std::nullopt);
    // Opens the file on show again with the choices now in force (a new marker set, say).
    void ReopenTakeFile();

    // Writes the motion on show as a BVH file (File > Save as BVH): whole or not at all. False,
    // with the reason shown, when there is no motion or the file cannot be written.
    bool SaveMotionAsBvh(const QString& path);
    // Where the BVH save dialog starts: beside the take's file, named after it ("take_130.bvh" in
    // the home folder for a built-in take).
    QString SuggestedBvhPath() const;
    // The units the BVH is written in: as the save dialog last chose them, centimetres at first.
    static BvhUnits BvhUnitsChoice();

    // The document's news: the caption follows its title, the position pane its frame, and its
    // failures are shown.
    void OnMotionLoaded(const CMainDoc& document) override;
    void OnPositionShown(std::uint32_t frame) override;
    void OnPlaybackTick(std::uint32_t nowMs) override;
    void OnTitleChanged(const std::string& title) override;
    void OnMessage(const Message& message) override;

    // The action of a menu or accelerator command, for the command's id.
    QAction* Action(int commandId) const;

    CSceneView* View() const { return m_pView; }
    // The plots pane and the exports of the angles and the video.
    CAnalysisCommands* Analysis() const { return m_pAnalysis; }
    QDockWidget* PlayerDock() const { return m_pPlayerDock; }
    QLabel* MessagePane() const { return m_pMessagePane; }
    QLabel* LockPane(int index) const { return m_pLockPanes[index]; }
    QLabel* FramePane() const { return m_pFramePane; }

    // The position pane's text: "120 / 1899  1.20 s" (frame, last frame, time at the take's
    // frame rate), empty without a take.
    static QString FramePaneText(std::uint32_t frame, std::uint32_t frameCount, double frameRate);

    // What the status bar says after a load: a take that plays its markers only and why, or the
    // gaps filled and the frames left unsolved; empty when there is nothing to say.
    static QString TakeNote(const TakeSummary& summary);
    // The open dialog's list of formats, from the one list of readers.
    static QString CaptureFileFilters();

    QStatusBar* m_wndStatusBar = nullptr;
    CPlayerBar* m_wndPlayerBar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddCommand(int commandId, const QString& text);
    void CreateMenus();
    // A View switch the scene view carries: its command toggles it, its update sets the check.
    void AddViewSwitch(QMenu* menu, int commandId, const QString& text,
                       void (CSceneView::*command)(), void (CSceneView::*update)(QAction*) const);
    // View > "Take numbers in the File menu" (on unless switched off, remembered).
    void AddCameraCommands(QMenu* view);
    void AddForcePlateCommands(QMenu* view);
    void AddTakeNumbersSwitch(QMenu* view);
    // View > Language: as the system, English or Japanese; saved for the next start.
    void AddLanguageMenu(QMenu* view);
    void CreateAccelerators();
    void CreateStatusBar();
    void CreatePlayerBar();
    void RefreshLockPanes();
    void RefreshFramePane();
    void UpdateCaption();
    void OnPlayToggle();
    void OnStepFrames(int frames);
    void OnFileOpen();
    void OnFileSaveBvh();
    void OnFileNew();
    void OnAppAbout();

    CMainDoc* m_pDocument;
    CSceneView* m_pView = nullptr;
    CAnalysisCommands* m_pAnalysis = nullptr;
    CPlaybackClock* m_pClock = nullptr;
    CCaptureMenu* m_pCaptureMenu = nullptr;
    CReconstructionMenu* m_pReconstructionMenu = nullptr;
    QDockWidget* m_pPlayerDock = nullptr;
    QLabel* m_pMessagePane = nullptr;
    QLabel* m_pFramePane = nullptr;
    QLabel* m_pLockPanes[3] = {};
    QTimer m_lockTimer;
    std::map<int, QAction*> m_actions;
};

}  // namespace kinovo
