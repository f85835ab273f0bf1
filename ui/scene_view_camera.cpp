// The scene view's camera switches: framing the subject, following it, the floor grid and the
// sharp picture. The geometry is the scene layer's (render/scene/subject_framing.h); here are the
// switches, their saved state and when each acts.
#include <QAction>
#include <QSettings>

#include "render/scene/subject_framing.h"
#include "ui/scene_view.h"

namespace kinovo {

namespace {

constexpr const char* kFrameOnLoadKey = "View/frameOnLoad";
constexpr const char* kFollowKey = "View/follow";
constexpr const char* kFloorKey = "View/floor";
constexpr const char* kSharpKey = "View/sharp";

// The picture the renderer draws when it is not sharp.
constexpr QSize kFixedPicture{640, 480};

}  // namespace

void CSceneView::RestoreCameraSwitches() {
    const QSettings settings;
    m_bFrameOnLoad = settings.value(kFrameOnLoadKey, true).toBool();
    m_bFollow = settings.value(kFollowKey, false).toBool();
    m_display.m_bShowFloor = settings.value(kFloorKey, false).toBool();
    m_display.m_bSharp = settings.value(kSharpKey, false).toBool();
}

void CSceneView::SaveSwitch(const char* key, bool on) {
    QSettings().setValue(key, on);
}

void CSceneView::OnViewFrameSubject() {
    if (m_pRenderer && m_pRenderer->IsReady()) {
        // Nothing to frame (no take yet) leaves the camera as it is.
        FrameSceneSubject(Scene(), m_pRenderer->LightPosition(), m_pRenderer->Projection(),
                          *m_pCamera);
    }
    RefreshViewInverse();
}

void CSceneView::OnViewFrameOnLoad() {
    m_bFrameOnLoad = !m_bFrameOnLoad;
    SaveSwitch(kFrameOnLoadKey, m_bFrameOnLoad);
}

void CSceneView::OnViewFollow() {
    m_bFollow = !m_bFollow;
    m_bTicking = false;
    SaveSwitch(kFollowKey, m_bFollow);
}

void CSceneView::OnViewFloor() {
    m_display.m_bShowFloor = !m_display.m_bShowFloor;
    SaveSwitch(kFloorKey, m_display.m_bShowFloor);
}

void CSceneView::OnViewSharp() {
    m_display.m_bSharp = !m_display.m_bSharp;
    SaveSwitch(kSharpKey, m_display.m_bSharp);
    FitPictureToWindow(size());
    SendRenderScene(0);
}

void CSceneView::FitPictureToWindow(QSize area) {
    if (!m_pRenderer || !m_pRenderer->IsReady()) {
        return;
    }
    if (m_display.m_bSharp) {
        const QSize pixels = (QSizeF(area) * devicePixelRatioF()).toSize();
        // A window too small or too large for a picture keeps the last one.
        m_pRenderer->Resize(pixels);
        return;
    }
    if (m_pRenderer->PictureSize() != kFixedPicture) {
        m_pRenderer->Resize(kFixedPicture);
    }
    m_pRenderer->SetProjection(ScreenPixelAspect(), area.width(), area.height());
}

void CSceneView::FollowTick(std::uint32_t nowMs) {
    // The first tick after a start, a new take or the switch only notes the time.
    const std::uint32_t elapsed = m_bTicking ? nowMs - m_nLastTickMs : 0;
    m_nLastTickMs = nowMs;
    m_bTicking = true;
    if (elapsed > 0 && FollowSceneSubject(Scene(), elapsed, *m_pCamera) && m_pRenderer) {
        m_pRenderer->RefreshViewInverse(*m_pCamera);
    }
}

void CSceneView::OnUpdateViewFrameOnLoad(QAction* item) const {
    item->setChecked(m_bFrameOnLoad);
}
void CSceneView::OnUpdateViewFollow(QAction* item) const {
    item->setChecked(m_bFollow);
}
void CSceneView::OnUpdateViewFloor(QAction* item) const {
    item->setChecked(m_display.m_bShowFloor);
}
void CSceneView::OnUpdateViewSharp(QAction* item) const {
    item->setChecked(m_display.m_bSharp);
}

}  // namespace kinovo
