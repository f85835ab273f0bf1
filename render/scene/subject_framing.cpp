#include "render/scene/subject_framing.h"

#include <vector>

#include "render/camera/camera_follow.h"
#include "render/scene/subject_points.h"

namespace kinovo {

std::optional<Bounds3> SubjectBounds(const SceneFrame& scene, const Vector4& light) {
    std::vector<Vector3> points = SubjectPoints(scene);
    AppendShadowPoints(light, points, kCentimetre * scene.display.FloorLevel());
    return BoundsOf(points);
}

bool FrameSceneSubject(const SceneFrame& scene, const Vector4& light, const Matrix4& projection,
                       CCamera& camera) {
    const std::optional<Bounds3> box = SubjectBounds(scene, light);
    if (!box) {
        return false;
    }
    const std::optional<Framing> framing = FrameBounds(*box, camera, AspectOf(projection));
    if (!framing) {
        return false;
    }
    ApplyFraming(camera, *framing);
    return true;
}

std::optional<AimedViewpoint> PresetAroundSubject(const SceneFrame& scene, const Vector4& light,
                                                  const Matrix4& projection, const CCamera& camera,
                                                  int preset) {
    // The preset's direction, as the camera would look once it got there.
    CCamera probe = camera;
    if (!probe.ApplyPreset(preset)) {
        return std::nullopt;
    }
    const std::optional<Bounds3> box = SubjectBounds(scene, light);
    if (!box) {
        return std::nullopt;
    }
    const std::optional<Framing> framing = FrameBounds(*box, probe, AspectOf(projection));
    if (!framing) {
        return std::nullopt;
    }
    AimedViewpoint aimed{probe.m_mEyeFrame, framing->distance};
    // The eye frame's origin is the target.
    aimed.frame.SetRow(3, framing->target, 1.0f);
    return aimed;
}

bool FollowSceneSubject(const SceneFrame& scene, std::uint32_t elapsedMs, CCamera& camera) {
    const std::optional<Vector3> anchor = SubjectAnchor(scene);
    if (!anchor) {
        return false;
    }
    FollowStep(camera, *anchor, FollowFraction(elapsedMs));
    return true;
}

}  // namespace kinovo
