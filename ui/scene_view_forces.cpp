// The scene view's force platforms: View > "Force plates" shows each plate's outline and its
// force as an arrow, and View > "Force scale..." sets the arrow's millimetres per newton; both
// are remembered. The take's ground reactions are computed once when it is loaded, at the
// default threshold, for the view and its video export.
#include <QAction>
#include <QInputDialog>
#include <QSettings>

#include "document/main_doc.h"
#include "ui/scene_view.h"

namespace kinovo {

namespace {

constexpr const char* kForcePlatesKey = "View/forcePlates";
constexpr const char* kForceScaleKey = "View/forceScale";
// The scales the setting offers, in millimetres per newton.
constexpr double kLeastForceScale = 0.05;
constexpr double kMostForceScale = 20.0;

}  // namespace

void CSceneView::RestoreForceSwitches() {
    const QSettings settings;
    m_display.m_bShowForcePlates = settings.value(kForcePlatesKey, true).toBool();
    const double scale = settings.value(kForceScaleKey, 1.0).toDouble();
    m_display.m_fForceScale =
        scale >= kLeastForceScale && scale <= kMostForceScale ? static_cast<float>(scale) : 1.0f;
}

void CSceneView::ComputeTakeForces() {
    const LoadedTake& take = m_pDocument->Take();
    m_reactions = take.capture && !take.capture->forcePlatforms.plates.empty()
                      ? ComputeGroundReactions(*take.capture)
                      : GroundReactions{};
}

void CSceneView::OnViewForcePlates() {
    m_display.m_bShowForcePlates = !m_display.m_bShowForcePlates;
    SaveSwitch(kForcePlatesKey, m_display.m_bShowForcePlates);
    SendRenderScene(0);
}

void CSceneView::SetForceScale(float millimetresPerNewton) {
    m_display.m_fForceScale = millimetresPerNewton;
    QSettings().setValue(kForceScaleKey, static_cast<double>(millimetresPerNewton));
    SendRenderScene(0);
}

void CSceneView::OnViewForceScale() {
    bool accepted = false;
    const double scale =
        QInputDialog::getDouble(this, tr("Force scale"), tr("Millimetres of arrow per newton:"),
                                static_cast<double>(m_display.m_fForceScale), kLeastForceScale,
                                kMostForceScale, 2, &accepted);
    if (accepted) {
        SetForceScale(static_cast<float>(scale));
    }
}

void CSceneView::OnUpdateViewForcePlates(QAction* item) const {
    item->setChecked(m_display.m_bShowForcePlates);
}

}  // namespace kinovo
