#include "ui/analysis_commands.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QProgressDialog>
#include <QStatusBar>
#include <limits>

#include "core/io/angles_csv.h"
#include "document/main_doc.h"
#include "render/export/gltf_take_export.h"
#include "render/scene/scene_files.h"
#include "render/scene/scene_renderer.h"
#include "render/scene/scene_video.h"
#include "ui/command_ids.h"
#include "ui/export_paths.h"
#include "ui/messages.h"
#include "ui/plots_pane.h"
#include "ui/scene_view.h"
#include "ui/video_export_dialog.h"
#include "ui/wait_cursor.h"

namespace kinovo {

namespace {

constexpr const char* kNoTake = QT_TRANSLATE_NOOP(
    "kinovo::CAnalysisCommands", "There is no motion to export: choose a take first.");

}  // namespace

CAnalysisCommands::CAnalysisCommands(CMainDoc* document, QMainWindow* frame, CSceneView* view)
    : QObject(frame), m_pDocument(document), m_pFrame(frame), m_pView(view) {
    m_pDock = new QDockWidget(tr("Plots"), frame);
    // The name under which the window's layout keeps where the user left the dock.
    m_pDock->setObjectName(QStringLiteral("PlotsPane"));
    m_pDock->setAllowedAreas(Qt::AllDockWidgetAreas);
    m_pPlots = new CPlotsPane(document, nullptr, m_pDock);
    m_pDock->setWidget(m_pPlots);
    frame->addDockWidget(Qt::RightDockWidgetArea, m_pDock);
    m_pDock->hide();
}

QAction* CAnalysisCommands::PlotsAction() const {
    return m_pDock->toggleViewAction();
}

void CAnalysisCommands::AddFileCommands(QMenu* file) {
    m_pExportAngles = file->addAction(tr("Export joint angles (CSV)..."));
    connect(m_pExportAngles, &QAction::triggered, this, &CAnalysisCommands::OnExportAngles);
    m_pExportVideo = file->addAction(tr("Export video..."));
    connect(m_pExportVideo, &QAction::triggered, this, &CAnalysisCommands::OnExportVideo);
    m_pExportGltf = file->addAction(tr("Export glTF..."));
    m_pExportGltf->setData(ID_FILE_EXPORT_GLTF);
    connect(m_pExportGltf, &QAction::triggered, this, &CAnalysisCommands::OnExportGltf);
    EnableExports(m_pDocument->HasMotion());
}

void CAnalysisCommands::EnableExports(bool motion) {
    for (QAction* action : {m_pExportAngles, m_pExportVideo, m_pExportGltf}) {
        if (action != nullptr) {
            action->setEnabled(motion);
        }
    }
}

void CAnalysisCommands::TellSaved(const QString& path, std::size_t frames) {
    m_pFrame->statusBar()->showMessage(SavedMessage(path, frames));
}

void CAnalysisCommands::AddViewCommands(QMenu* view) {
    view->addAction(PlotsAction());
}

namespace {

// Asks for the file of an export in a save dialog that starts at suggested; empty when cancelled.
QString AskExportPath(QWidget* parent, const QString& suggested, const QString& filter,
                      const QString& extension) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    PrepareSaveDialog(dialog, suggested, extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

}  // namespace

void CAnalysisCommands::OnExportAngles() {
    if (!m_pDocument->HasMotion()) {
        ShowMessage(tr(kNoTake));
        return;
    }
    const QString path = AskExportPath(
        m_pFrame,
        SuggestedExportPath(*m_pDocument, QStringLiteral("_angles"), QStringLiteral("csv")),
        tr("CSV table (*.csv);;All files (*)"), QStringLiteral("csv"));
    if (!path.isEmpty()) {
        ExportAngles(path);
    }
}

bool CAnalysisCommands::ExportAngles(const QString& path) {
    if (!m_pDocument->HasMotion()) {
        ShowMessage(tr(kNoTake));
        return false;
    }
    ScopedWaitCursor waitCursor;
    const Status written = WriteAnglesCsv(path.toStdString(), *m_pDocument->Motion(), 0,
                                          std::numeric_limits<std::uint32_t>::max(),
                                          &m_pDocument->Take().solution.solved);
    if (!written) {
        ShowMessage(written.GetMessage());
        return false;
    }
    TellSaved(path, m_pDocument->Motion()->frameCount);
    return true;
}

void CAnalysisCommands::OnExportVideo() {
    if (!m_pDocument->HasMotion()) {
        ShowMessage(tr(kNoTake));
        return;
    }
    CVideoExportDialog dialog(m_pView->size(), m_pDocument->FrameRate(),
                              SuggestedExportPath(*m_pDocument, QString(), QStringLiteral("mp4")),
                              m_pFrame);
    if (dialog.exec() == QDialog::Accepted) {
        ExportVideo(dialog.Path(), dialog.PictureSize(), dialog.FrameRate());
    }
}

void CAnalysisCommands::OnExportGltf() {
    if (!m_pDocument->HasMotion()) {
        ShowMessage(tr(kNoTake));
        return;
    }
    const QString path =
        AskExportPath(m_pFrame, SuggestedExportPath(*m_pDocument, QString(), QStringLiteral("glb")),
                      tr("glTF scene (*.glb);;All files (*)"), QStringLiteral("glb"));
    if (!path.isEmpty()) {
        ExportGltf(path);
    }
}

bool CAnalysisCommands::ExportGltf(const QString& path) {
    if (!m_pDocument->HasMotion()) {
        ShowMessage(tr(kNoTake));
        return false;
    }
    ScopedWaitCursor waitCursor;
    const Solution& solution = m_pDocument->Take().solution;
    // The body template where the view finds its own.
    const SceneFiles files =
        LocateSceneFiles(SceneFileFolders(QCoreApplication::applicationDirPath().toStdString()));
    const BodyFiles body{files.landmarks, files.mesh};
    const Result<GltfExportReport> written =
        ExportTakeGltf(path.toStdString(), *solution.figure, *solution.motion, solution.body,
                       solution.solved.FrameFlags(solution.motion->frameCount), &body);
    if (!written) {
        ShowMessage(written.GetStatus().GetMessage());
        return false;
    }
    TellSaved(path, solution.motion->frameCount);
    return true;
}

bool CAnalysisCommands::ExportVideo(const QString& path, QSize size, double frameRate) {
    if (m_pDocument->Figure() == nullptr || !m_pDocument->HasMotion()) {
        ShowMessage(tr(kNoTake));
        return false;
    }
    // The take as the view shows it: its display settings, camera and light.
    SceneVideoSource source;
    source.take = &m_pDocument->Take();
    source.camera = m_pView->m_pCamera.get();
    source.reactions = &m_pView->Reactions();
    if (m_pView->Renderer() != nullptr) {
        source.light = m_pView->Renderer()->LightPosition();
    }
    SceneVideoRequest request;
    request.path = path.toStdString();
    request.display = m_pView->m_display;
    request.display.size = size;
    request.frameRate = frameRate;

    QProgressDialog progress(tr("Exporting the video..."), tr("Cancel"), 0, 1, m_pFrame);
    progress.setWindowTitle(tr("Export video"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    m_pProgress = &progress;
    bool cancelled = false;
    const Status filmed =
        ExportSceneVideo(source, request, [&](std::uint32_t done, std::uint32_t total) {
            progress.setMaximum(static_cast<int>(total));
            progress.setLabelText(tr("Exporting the video: frame %1 of %2").arg(done).arg(total));
            // Lets the dialog show itself and hear its Cancel button.
            progress.setValue(static_cast<int>(done));
            QApplication::processEvents();
            cancelled = progress.wasCanceled();
            return !cancelled;
        });
    m_pProgress = nullptr;
    if (!filmed && !cancelled) {
        ShowMessage(filmed.GetMessage());
    }
    if (filmed) {
        TellSaved(path, static_cast<std::size_t>(progress.maximum()));
    }
    return filmed.Succeeded();
}

}  // namespace kinovo
