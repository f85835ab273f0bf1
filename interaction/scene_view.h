// The scene view: the client area of the main window. It draws the scene on every render request,
// owns the playback timer, and carries the View switches (markers, skeleton, skin) and Edit-Copy.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "document_links.h"

class QAction;

namespace kinovo {

class CMainDoc;

class CSceneView : public QWidget, public ISceneView {
    Q_OBJECT
public:
    // Playback advances once per tick of this timer: at step 1 a 100 Hz take plays in real time.
    static constexpr int kTimerPeriodMs = 10;

    explicit CSceneView(CMainDoc* document, QWidget* parent = nullptr);
    ~CSceneView() override;

    CMainDoc* GetDocument() const { return m_pDocument; }

    // Once the window and the document exist: registers with the document, starts the timer.
    void OnInitialUpdate();

    void OnUpdate() override;
    long SendRenderScene(unsigned wParam) override;
    long OnRenderScene(unsigned wParam, long lParam);

    // One tick of the playback timer.
    void OnTimer();
    void OnEditCopy();

    void OnViewMarker() { m_bShowMarkers = !m_bShowMarkers; }
    void OnViewSkeleton() { m_bShowSkeleton = !m_bShowSkeleton; }
    void OnViewSkin() { m_bShowSkin = !m_bShowSkin; }
    void OnUpdateViewMarker(QAction* item) const;
    void OnUpdateViewSkeleton(QAction* item) const;
    void OnUpdateViewSkin(QAction* item) const;

    // The back buffer's size: at first the picture is shown pixel for pixel.
    QSize sizeHint() const override { return {640, 480}; }

    bool IsTimerRunning() const { return m_timer.isActive(); }
    // Frames rendered so far, and how many of them were copied to the clipboard.
    std::uint64_t RenderCount() const { return m_nRenderCount; }
    std::uint64_t CopyCount() const { return m_nCopyCount; }

    bool m_bShowMarkers = true;
    bool m_bShowSkeleton = true;
    bool m_bShowSkin = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CMainDoc* m_pDocument;
    QTimer m_timer;
    std::uint64_t m_nRenderCount = 0;
    std::uint64_t m_nCopyCount = 0;
};

}  // namespace kinovo
