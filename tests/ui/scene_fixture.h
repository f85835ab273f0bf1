// The viewer with a take on show and a camera that frames the subject, for tests of its pictures.
#pragma once

#include <QClipboard>

#include "core/figure_builder.h"
#include "render/scene/scene_renderer.h"
#include "tests/support/app_fixture.h"
#include "tests/support/scene_probe.h"
#include "ui/command_ids.h"

namespace kinovo::testing {

class SceneFixture : public AppFixture {
protected:
    void LoadTake() { Frame()->Action(ID_TAKE_FOREHAND_1)->trigger(); }

    // Where the subject stands on the floor (metres), or the origin without a take.
    Vector3 SubjectOnFloor() const {
        if (!Doc()->Figure() || !Doc()->Figure()->root) {
            return {};
        }
        const Vector3 hips = Metres(Doc()->Figure()->GetJointPosition(kHips));
        return {hips.x, 0.0f, hips.z};
    }
    // From the front (preset 2), backed off and aimed at the subject's middle. The camera's own
    // axes there: x toward the eye is world -z, y is up, z (screen right) is world +x.
    void FrameTheSubject(float distance = 3.5f, float raise = 0.9f) {
        CCamera& camera = *View()->m_pCamera;
        camera.ApplyPreset(2);
        camera.Zoom(distance - camera.Distance());
        const Vector3 floor = SubjectOnFloor();
        camera.Pan({-floor.z, raise, floor.x});
        View()->RefreshViewInverse();
    }
    // Looking straight down (preset 5) on the floor around the subject: screen up is world +z,
    // screen right world +x.
    void LookDown(float distance = 4.0f) {
        CCamera& camera = *View()->m_pCamera;
        camera.ApplyPreset(5);
        camera.Zoom(distance - camera.Distance());
        const Vector3 floor = SubjectOnFloor();
        camera.Pan({0.0f, floor.z, floor.x});
        View()->RefreshViewInverse();
    }
    void Show(bool markers, bool skeleton, bool skin) {
        View()->m_display.m_bShowMarkers = markers;
        View()->m_display.m_bShowSkeleton = skeleton;
        View()->m_display.m_bShowSkin = skin;
    }
    QImage Render() {
        EXPECT_EQ(View()->SendRenderScene(0), 0);
        return View()->LastImage();
    }
    QPointF Project(const Vector3& centimetres) const {
        return ProjectToPixel(*View()->m_pCamera, View()->Renderer()->Projection(),
                              Metres(centimetres));
    }
    QPointF ProjectJoint(std::size_t joint) const {
        return Project(Doc()->Figure()->GetJointPosition(joint));
    }
};

// Whether some pixel within radius of point passes test.
inline bool AnyNear(const QImage& image, QPointF point, int radius,
                    const std::function<bool(QRgb)>& test) {
    const QRect area(static_cast<int>(point.x()) - radius, static_cast<int>(point.y()) - radius,
                     2 * radius + 1, 2 * radius + 1);
    return CountPixels(image, test, area) > 0;
}

}  // namespace kinovo::testing
