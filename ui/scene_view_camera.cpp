// The scene view's camera and picture switches: framing the subject, following it, the presets
// around it, the floor grid and the floor at the feet, the sharp picture, the model points and
// plain drags. The geometry is the scene layer's (render/scene/subject_framing.h, take_framing.h,
// feet_level.h); here are the switches, their saved state and when each acts.
#include <QAction>
#include <QSettings>

#include "document/main_doc.h"
#include "render/scene/feet_level.h"
#include "render/scene/scene_composition.h"
#include "render/scene/subject_framing.h"
#include "render/scene/take_framing.h"
#include "ui/scene_view.h"

namespace kinovo {

namespace {

constexpr const char* kFrameOnLoadKey = "View/frameOnLoad";
constexpr const char* kFollowKey = "View/follow";
constexpr const char* kFloorKey = "View/floor";
constexpr const char* kModelPointsKey = "View/modelPoints";
constexpr const char* kDragWithoutShiftKey = "View/dragWithoutShift";

// The picture the renderer draws when it is not sharp.
constexpr QSize kFixedPicture{640, 480};

}  // namespace

void CSceneView::RestoreCameraSwitches() {
    const QSettings settings;
    m_bFrameOnLoad = settings.value(kFrameOnLoadKey, true).toBool();
    m_bFollow = settings.value(kFollowKey, false).toBool();
    m_display.m_bShowFloor = settings.value(kFloorKey, false).toBool();
    m_display.m_bShowModelPoints = settings.value(kModelPointsKey, false).toBool();
    m_bDragWithoutShift = settings.value(kDragWithoutShiftKey, false).toBool();
    // Before the first take, as for a take text.
    m_display.m_bSharp = m_sharp.IsOn();
    m_bPresetsAroundSubject = m_presetsAroundSubject.IsOn();
    m_display.m_bFloorAtFeet = m_floorAtFeet.IsOn();
}

void CSceneView::FitSwitchesToTake(const CMainDoc& document) {
    const LoadedTake& take = document.Take();
    const bool captureFile = IsCaptureFile(take);
    const std::optional<FeetLevel> feet = FeetLevelOf(take);
    m_display.m_fFeetLevel = feet ? feet->level : 0.0f;
    m_display.m_bFloorAtFeet = m_floorAtFeet.Show(captureFile, feet && feet->MissesTheFloor());
    m_bPresetsAroundSubject = m_presetsAroundSubject.Show(captureFile);
    if (m_sharp.Show(captureFile) != m_display.m_bSharp) {
        m_display.m_bSharp = m_sharp.IsOn();
        FitPictureToWindow(size());
    }
    emit SwitchesChanged();
}

void CSceneView::FrameOnLoad(const CMainDoc& document) {
    // A capture file's subject may cross the room: the whole take is framed, so that it stays in
    // the picture. A take text is framed as it stands at its first frame.
    if (IsCaptureFile(document.Take()) && m_pRenderer && m_pRenderer->IsReady() &&
        FrameTakeSubject(document.Take(), m_display, m_pRenderer->LightPosition(),
                         m_pRenderer->Projection(), *m_pCamera)) {
        RefreshViewInverse();
        return;
    }
    OnViewFrameSubject();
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
    m_display.m_bSharp = m_sharp.Toggle();
    FitPictureToWindow(size());
    SendRenderScene(0);
}

void CSceneView::OnViewPresetsAroundSubject() {
    m_bPresetsAroundSubject = m_presetsAroundSubject.Toggle();
}

void CSceneView::OnViewFloorAtFeet() {
    m_display.m_bFloorAtFeet = m_floorAtFeet.Toggle();
}

void CSceneView::OnViewModelPoints() {
    m_display.m_bShowModelPoints = !m_display.m_bShowModelPoints;
    SaveSwitch(kModelPointsKey, m_display.m_bShowModelPoints);
}

void CSceneView::OnViewDragWithoutShift() {
    m_bDragWithoutShift = !m_bDragWithoutShift;
    SaveSwitch(kDragWithoutShiftKey, m_bDragWithoutShift);
}

void CSceneView::GlideToPreset(int preset) {
    std::optional<AimedViewpoint> aimed;
    if (m_bPresetsAroundSubject && !m_storedPresets.test(preset) && m_pRenderer &&
        m_pRenderer->IsReady()) {
        aimed = PresetAroundSubject(Scene(), m_pRenderer->LightPosition(),
                                    m_pRenderer->Projection(), *m_pCamera, preset);
    }
    for (int n = 0; n < kBlendFrames; ++n) {
        const float t = static_cast<float>(n) / kBlendFrames;
        if (aimed) {
            m_pCamera->BlendToViewpoint(aimed->frame, aimed->distance, t);
        } else {
            m_pCamera->BlendToPreset(preset, t);
        }
        SendRenderScene(0);
    }
    if (aimed) {
        m_pCamera->ApplyViewpoint(aimed->frame, aimed->distance);
    } else {
        m_pCamera->ApplyPreset(preset);
    }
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
void CSceneView::OnUpdateViewPresetsAroundSubject(QAction* item) const {
    item->setChecked(m_bPresetsAroundSubject);
}
void CSceneView::OnUpdateViewFloorAtFeet(QAction* item) const {
    item->setChecked(m_display.m_bFloorAtFeet);
}
void CSceneView::OnUpdateViewModelPoints(QAction* item) const {
    item->setChecked(m_display.m_bShowModelPoints);
}
void CSceneView::OnUpdateViewDragWithoutShift(QAction* item) const {
    item->setChecked(m_bDragWithoutShift);
}

}  // namespace kinovo
