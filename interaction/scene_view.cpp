#include "scene_view.h"

#include <QAction>
#include <QPainter>

#include "main_doc.h"

namespace kinovo {

CSceneView::CSceneView(CMainDoc* document, QWidget* parent)
    : QWidget(parent), m_pDocument(document) {
    setFocusPolicy(Qt::StrongFocus);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTimerPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &CSceneView::OnTimer);
    m_pDocument->AddView(this);
}

CSceneView::~CSceneView() {
    m_timer.stop();
    m_pDocument->RemoveView(this);
}

void CSceneView::OnInitialUpdate() {
    OnUpdate();
    m_pDocument->m_pView = this;
    m_timer.start();
}

void CSceneView::OnUpdate() {
    SendRenderScene(0);
}

long CSceneView::SendRenderScene(unsigned wParam) {
    return OnRenderScene(wParam, 0);
}

long CSceneView::OnRenderScene(unsigned wParam, long /*lParam*/) {
    ++m_nRenderCount;
    if (wParam == 1) {
        ++m_nCopyCount;
    }
    return 0;
}

void CSceneView::OnTimer() {
    if (m_pDocument->m_bPlaying) {
        m_pDocument->StepFrame();
        SendRenderScene(0);
    }
}

void CSceneView::OnEditCopy() {
    SendRenderScene(1);
}

void CSceneView::OnUpdateViewMarker(QAction* item) const {
    item->setChecked(m_bShowMarkers);
}
void CSceneView::OnUpdateViewSkeleton(QAction* item) const {
    item->setChecked(m_bShowSkeleton);
}
void CSceneView::OnUpdateViewSkin(QAction* item) const {
    item->setChecked(m_bShowSkin);
}

void CSceneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x40, 0x40, 0x3C));
    SendRenderScene(0);
}

}  // namespace kinovo
