// The viewer's analysis commands, kept apart from the main frame so that the frame only hooks them
// in: the plots pane in a dock (on the right, hidden until View > Plots shows it; where the user
// leaves it is kept with the window's layout), and the File menu's exports of the take on show:
// its joint angles as a CSV table, its video as an MP4 file, drawn as the view shows it, with a
// progress dialog that can cancel, and a glTF scene (the skeleton as a skin, the motion, the
// fitted body) for animation tools. Each is greyed while there is no motion, starts its dialog
// beside the take with a name of its own (ui/export_paths.h), and says in the status bar what it
// wrote. Failures are shown through the messages; a cancelled or failed export leaves no file.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QSize>
#include <QString>

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;

namespace kinovo {

class CMainDoc;
class CPlotsPane;
class CSceneView;

class CAnalysisCommands : public QObject {
    Q_OBJECT
public:
    // Makes the plots pane and its dock on frame; view is what the video films.
    CAnalysisCommands(CMainDoc* document, QMainWindow* frame, CSceneView* view);

    // Appends "Export joint angles (CSV)...", "Export video..." and "Export glTF..." to the File
    // menu, greyed until EnableExports.
    void AddFileCommands(QMenu* file);
    // Whether the take on show has a motion to export.
    void EnableExports(bool motion);
    // Appends the "Plots" switch to the View menu.
    void AddViewCommands(QMenu* view);

    // Writes the joint angles of the take on show to path. False, with the reason shown, when
    // there is no take or the file cannot be written.
    bool ExportAngles(const QString& path);
    // Films the take on show into path at size and frameRate (0: the take's own), with a progress
    // dialog whose Cancel stops it. False when cancelled, or with the reason shown on failure.
    bool ExportVideo(const QString& path, QSize size, double frameRate);
    // Writes the take on show as a glTF scene to path, with the fitted body where the body files
    // are found. False, with the reason shown, when there is no motion or the file cannot be
    // written.
    bool ExportGltf(const QString& path);

    QDockWidget* PlotsDock() const { return m_pDock; }
    CPlotsPane* Plots() const { return m_pPlots; }
    QAction* PlotsAction() const;
    QAction* ExportAnglesAction() const { return m_pExportAngles; }
    QAction* ExportVideoAction() const { return m_pExportVideo; }
    QAction* ExportGltfAction() const { return m_pExportGltf; }
    // The running video export's progress dialog, or null.
    QProgressDialog* Progress() const { return m_pProgress; }

private:
    void OnExportAngles();
    void OnExportVideo();
    void OnExportGltf();
    // The status bar's word on a finished export.
    void TellSaved(const QString& path, std::size_t frames);

    CMainDoc* m_pDocument;
    QMainWindow* m_pFrame;
    CSceneView* m_pView;
    QDockWidget* m_pDock;
    CPlotsPane* m_pPlots;
    QAction* m_pExportAngles = nullptr;
    QAction* m_pExportVideo = nullptr;
    QAction* m_pExportGltf = nullptr;
    QPointer<QProgressDialog> m_pProgress;
};

}  // namespace kinovo
