#include "ui/scene_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>
#include <cstdio>
#include <string>

#include "core/geometry.h"
#include "core/marker_table.h"
#include "document/main_doc.h"
#include "render/scene/marker_labels.h"
#include "render/scene/scene_composition.h"
#include "render/scene/scene_files.h"
#include "render/scene/scene_renderer.h"
#include "ui/local_message.h"
#include "ui/messages.h"
#include "ui/mouse_flags.h"

namespace kinovo {

CSceneView::CSceneView(CMainDoc* document, QWidget* parent)
    : QWidget(parent), m_pCamera(std::make_unique<CCamera>(1.0f)), m_pDocument(document) {
    setFocusPolicy(Qt::StrongFocus);
    RestoreCameraSwitches();
    RestoreForceSwitches();
    // The whole area is painted from the rendered image: Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CSceneView::~CSceneView() {
    OnDestroy();
}

void CSceneView::OnDestroy() {
    m_pDocument->RemoveListener(this);
    // The renderer gives up the skin, font, sphere, effect and device, in that order.
    m_pRenderer.reset();
    m_pCamera.reset();
}

float CSceneView::ScreenPixelAspect() const {
    const QScreen* display = screen();
    if (display == nullptr) {
        return 1.0f;
    }
    return PixelAspect(display->size().width(), display->size().height(),
                       display->physicalSize().width(), display->physicalSize().height());
}

HRESULT CSceneView::OnInitialUpdate() {
    m_pRenderer = std::make_unique<CSceneRenderer>();
    const HRESULT hr = m_pRenderer->Setup(
        ScreenPixelAspect(),
        LocateSceneFiles(SceneFileFolders(QCoreApplication::applicationDirPath().toStdString())));
    if (FAILED(hr)) {
        ShowMessage(QString::fromLatin1(ResultName(hr)));
        return hr;
    }
    if (!m_pRenderer->SkinStatus()) {
        ReportOnce(m_pRenderer->SkinStatus().GetMessage());
    }
    FitPictureToWindow(size());
    // From here on the document's render requests reach the view.
    m_pDocument->AddListener(this);
    return S_OK;
}

void CSceneView::OnMotionLoaded(const CMainDoc& document) {
    ComputeTakeForces();
    if (m_pRenderer && document.Figure() != nullptr) {
        m_pRenderer->FitSkin(document.Body());
    }
    m_bTicking = false;
    FitSwitchesToTake(document);
    if (m_bFrameOnLoad) {
        FrameOnLoad(document);  // draws too
        return;
    }
    SendRenderScene(0);
}

void CSceneView::OnRenderRequested() {
    SendRenderScene(0);
}

void CSceneView::OnPlaybackTick(std::uint32_t nowMs) {
    if (m_pRenderer) {
        m_pRenderer->SetLightPosition(kPlaybackLight);
    }
    if (m_bFollow) {
        FollowTick(nowMs);
    }
    Render(0, nowMs);
}

long CSceneView::SendRenderScene(unsigned wParam) {
    return OnRenderScene(wParam, 0);
}

long CSceneView::OnRenderScene(unsigned wParam, long /*lParam*/) {
    return Render(wParam, SteadyMilliseconds());
}

SceneFrame CSceneView::Scene() const {
    return ComposeScene(m_pDocument->Take(), m_pDocument->Figure(), m_pDocument->Frame(),
                        m_pDocument->PosedFrame(), m_display, &m_reactions);
}

long CSceneView::Render(unsigned wParam, std::uint32_t nowMs) {
    if (!m_pRenderer) {
        return -1;
    }
    const SceneFrame scene = Scene();
    const FrameOutcome outcome = m_pRenderer->RenderScene(scene, *m_pCamera, wParam == 1, nowMs);
    if (FAILED(outcome.drawing)) {
        ReportOnce(MakeMessage(MessageId::pictureNotDrawn, ResultName(outcome.drawing)));
    }
    if (wParam == 1 && FAILED(outcome.copy)) {
        ReportOnce(MakeMessage(MessageId::pictureNotCopied));
    }
    if (!outcome.drawn) {
        return -1;
    }
    ++m_nRenderCount;
    if (wParam == 1) {
        ++m_nCopyCount;
    }
    // Shown before the request returns; inside a paint the paint itself shows it.
    if (!m_bPainting) {
        m_bPainting = true;
        repaint();
        m_bPainting = false;
    }
    emit FrameRendered();
    return 0;
}

void CSceneView::ReportOnce(const Message& message) {
    const std::string english = FormatMessage(message);
    if (!m_reported.insert(english).second) {
        return;
    }
    std::fprintf(stderr, "kinovo: %s\n", english.c_str());
    emit DrawingProblem(LocalMessage(message));
}

QImage CSceneView::LastImage() const {
    return m_pRenderer ? m_pRenderer->PresentedImage() : QImage();
}

void CSceneView::paintEvent(QPaintEvent*) {
    // A paint the window system asks for renders afresh; the repaint that shows a frame just
    // rendered only draws its image.
    if (!m_bPainting) {
        m_bPainting = true;
        SendRenderScene(0);
        m_bPainting = false;
    }
    QPainter painter(this);
    const QImage image = LastImage();
    if (image.isNull()) {
        painter.fillRect(rect(), QColor(0x40, 0x40, 0x3C));
    } else {
        painter.drawImage(rect(), image);
        PaintMarkerLabels(painter);
    }
}

void CSceneView::PaintMarkerLabels(QPainter& painter) const {
    // The picture is stretched over the whole window.
    kinovo::PaintMarkerLabels(painter, Scene(), *m_pCamera, m_pRenderer->Projection(),
                              QRectF(rect()));
}

void CSceneView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitPictureToWindow(event->size());
}

void CSceneView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton ||
        event->button() == Qt::RightButton) {
        OnButtonDown(event->position().toPoint());
    }
    QWidget::mousePressEvent(event);
}

void CSceneView::mouseMoveEvent(QMouseEvent* event) {
    // The mouse is not captured: moves outside the window do not reach the view.
    const QPoint point = event->position().toPoint();
    if (!rect().contains(point)) {
        return;
    }
    OnMouseMove(MouseKeyFlags(event->buttons(), event->modifiers()), point);
}

void CSceneView::wheelEvent(QWheelEvent* event) {
    OnMouseWheel(event->angleDelta().y());
    event->accept();
}

void CSceneView::keyPressEvent(QKeyEvent* event) {
    OnKeyDown(event->key(), event->modifiers());
}

void CSceneView::OnButtonDown(QPoint point) {
    m_ptLast = point;
    m_bHinted = false;
}

QString CSceneView::NavigationHintText() {
    return tr("Hold Shift and drag to orbit (right button: pan, middle: zoom)");
}

void CSceneView::OnMouseMove(unsigned flags, QPoint point) {
    // A drag with one button and neither Shift nor Ctrl: a gesture of its own when plain drags
    // navigate, else a hint (once a drag) and nothing moved.
    const unsigned buttons = flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    const bool plainDrag =
        (flags & (MK_SHIFT | MK_CONTROL)) == 0 &&
        (buttons == MK_LBUTTON || buttons == MK_RBUTTON || buttons == MK_MBUTTON);
    if (plainDrag && m_bDragWithoutShift) {
        flags |= MK_SHIFT;
    } else if (plainDrag && !m_bHinted) {
        m_bHinted = true;
        emit NavigationHint(NavigationHintText());
    }
    // Each quotient comes from the integer pixel difference, in double, rounded to float.
    const int dx = point.x() - m_ptLast.x();
    const int dy = point.y() - m_ptLast.y();
    switch (flags) {
        case MK_LBUTTON | MK_SHIFT:  // orbit, 0.01 radian per pixel
            m_pCamera->Rotate(EulerRotationYZX(static_cast<float>(dx / 100.0),
                                               static_cast<float>(dy / 100.0), 0.0f));
            break;
        case MK_RBUTTON | MK_SHIFT:  // pan, 0.02 units per pixel
            m_pCamera->Pan({0.0f, static_cast<float>(dy / 50.0), static_cast<float>(-dx / 50.0)});
            break;
        case MK_MBUTTON | MK_SHIFT:  // zoom: moving up moves the eye away
            m_pCamera->Zoom(static_cast<float>((m_ptLast.y() - point.y()) / 30.0));
            break;
        default:  // any other combination moves nothing and keeps the last point
            return;
    }
    m_ptLast = point;
    RefreshViewInverse();
}

void CSceneView::OnMouseWheel(int zDelta) {
    // One notch (120) moves the eye one unit; finer wheels move it in proportion.
    m_pCamera->Zoom(static_cast<float>(zDelta / 120.0));
    RefreshViewInverse();
}

void CSceneView::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Space) {
        emit PlayToggleRequested();
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        emit StepRequested(key == Qt::Key_Left ? -1 : 1);
        return;
    }
    // Only the digits of the main keyboard choose a preset; the keypad's do nothing.
    if (key < Qt::Key_0 || key > Qt::Key_9 || modifiers.testFlag(Qt::KeypadModifier)) {
        return;
    }
    const int preset = key - Qt::Key_0;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        m_pCamera->StorePreset(preset);
        m_storedPresets.set(preset);
    } else {
        GlideToPreset(preset);
    }
    RefreshViewInverse();
}

void CSceneView::OnEditCopy() {
    SendRenderScene(1);
}

void CSceneView::RefreshViewInverse() {
    if (m_pRenderer) {
        m_pRenderer->RefreshViewInverse(*m_pCamera);
    }
    SendRenderScene(0);
}

void CSceneView::OnUpdateViewAllMarkers(QAction* item) const {
    item->setChecked(m_display.m_bShowAllMarkers);
}
void CSceneView::OnUpdateViewMarkerLabels(QAction* item) const {
    item->setChecked(m_display.m_bShowMarkerLabels);
}
void CSceneView::OnUpdateViewFrameRate(QAction* item) const {
    item->setChecked(m_display.m_bShowFrameRate);
}
void CSceneView::OnUpdateViewMarker(QAction* item) const {
    item->setChecked(m_display.m_bShowMarkers);
}
void CSceneView::OnUpdateViewSkeleton(QAction* item) const {
    item->setChecked(m_display.m_bShowSkeleton);
}
void CSceneView::OnUpdateViewSkin(QAction* item) const {
    item->setChecked(m_display.m_bShowSkin);
}

}  // namespace kinovo
