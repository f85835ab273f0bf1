#include "ui/analysis_commands.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QProgressDialog>
#include <limits>

#include "core/io/angles_csv.h"
#include "document/main_doc.h"
#include "render/scene/scene_renderer.h"
#include "render/scene/scene_video.h"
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
}

void CAnalysisCommands::AddViewCommands(QMenu* view) {
    view->addAction(PlotsAction());
}

void CAnalysisCommands::OnExportAngles() {
    // The dialog asks before it lets an existing file be chosen.
    const QString path = QFileDialog::getSaveFileName(m_pFrame, QString(), QString(),
                                                      tr("CSV table (*.csv);;All files (*)"));
    if (!path.isEmpty()) {
        ExportAngles(path);
    }
}

bool CAnalysisCommands::ExportAngles(const QString& path) {
    if (m_pDocument->Motion() == nullptr || m_pDocument->FrameCount() == 0) {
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
    return true;
}

void CAnalysisCommands::OnExportVideo() {
    if (m_pDocument->FrameCount() == 0) {
        ShowMessage(tr(kNoTake));
        return;
    }
    CVideoExportDialog dialog(m_pView->size(), m_pDocument->FrameRate(), m_pFrame);
    if (dialog.exec() == QDialog::Accepted) {
        ExportVideo(dialog.Path(), dialog.PictureSize(), dialog.FrameRate());
    }
}

bool CAnalysisCommands::ExportVideo(const QString& path, QSize size, double frameRate) {
    if (m_pDocument->Figure() == nullptr || m_pDocument->Motion() == nullptr ||
        m_pDocument->FrameCount() == 0) {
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
    return filmed.Succeeded();
}

}  // namespace kinovo
