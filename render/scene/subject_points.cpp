#include "render/scene/subject_points.h"

#include <cmath>

#include "render/camera/framing.h"

namespace kinovo {

namespace {

Vector3 Metres(const Vector3& centimetres) {
    return kCentimetre * centimetres;
}

// Where the renderer puts the origin of joint j: the root's frame carries the figure to its place
// in the room; every other joint sits at its offset in its parent's frame.
Vector3 JointOrigin(const CFigure& figure, std::size_t j) {
    return j == 0 ? Vec3TransformCoord({0.0f, 0.0f, 0.0f}, figure.root->GetLocalMatrix())
                  : figure.GetJointPosition(j);
}

bool HasPose(const CFigure* figure) {
    return figure != nullptr && figure->root != nullptr && figure->JointCount() > 0;
}

void AppendMarkerPoints(const SceneFrame& scene, std::vector<Vector3>& points) {
    if (scene.roles.view != nullptr) {
        AppendMarkerSetPoints(scene.roles, scene.frame, points);
    } else if (scene.markers != nullptr) {
        AppendTablePoints(*scene.markers, scene.frame, points);
    }
    AppendMarkerSetPoints(scene.others, scene.frame, points);
}

}  // namespace

void AppendFigurePoints(const CFigure& figure, std::vector<Vector3>& points) {
    if (!figure.root) {
        return;
    }
    for (std::size_t j = 0; j < figure.JointCount(); ++j) {
        points.push_back(Metres(JointOrigin(figure, j)));
    }
}

void AppendTablePoints(const CMatrix& markers, std::uint32_t frame, std::vector<Vector3>& points) {
    if (markers.data == nullptr || frame >= markers.FrameCount()) {
        return;
    }
    const int columns = static_cast<int>(markers.data->size2 / 3);
    for (int k = 0; k < columns && k < kMarkerCount; ++k) {
        const Vector3 p = MarkerPoint(markers, static_cast<MarkerId>(k), frame);
        if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f) {
            points.push_back(Metres(p));
        }
    }
}

void AppendMarkerSetPoints(const MarkerSet& set, std::uint32_t frame,
                           std::vector<Vector3>& points) {
    if (set.view == nullptr || frame >= set.view->FrameCount()) {
        return;
    }
    for (std::size_t k = 0; k < set.view->MarkerCount(); ++k) {
        Point3d p;
        if (!set.Shows(k) || !set.view->Read(frame, k, p)) {
            continue;
        }
        // In single precision, as the renderer draws it.
        points.push_back(
            Metres({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}));
    }
}

void AppendSubjectPoints(const SceneFrame& scene, std::vector<Vector3>& points) {
    if ((scene.display.m_bShowSkeleton || scene.display.m_bShowSkin) && HasPose(scene.figure)) {
        AppendFigurePoints(*scene.figure, points);
    }
    if (scene.display.m_bShowMarkers) {
        AppendMarkerPoints(scene, points);
    }
}

std::vector<Vector3> SubjectPoints(const SceneFrame& scene) {
    std::vector<Vector3> points;
    AppendSubjectPoints(scene, points);
    return points;
}

void AppendShadowPoints(const Vector4& light, std::vector<Vector3>& points, float floor) {
    const std::size_t count = points.size();
    // Flattened onto the floor as the shaders flatten onto y = 0: everything moved down by the
    // floor's height first, and back up after.
    const Vector4 lifted = {light.x, light.y - floor * light.w, light.z, light.w};
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = points[i] - Vector3{0.0f, floor, 0.0f};
        // The ray from the light through p meets the floor at (L.y p - p.y L) in homogeneous
        // form, as the shaders compute it; its w is positive only for p below the light.
        const float w = lifted.y - p.y * lifted.w;
        if (!(w > 0.0f)) {
            continue;
        }
        const Vector3 shadow = {(lifted.y * p.x - p.y * lifted.x) / w, floor,
                                (lifted.y * p.z - p.y * lifted.z) / w};
        if (std::isfinite(shadow.x) && std::isfinite(shadow.z)) {
            points.push_back(shadow);
        }
    }
}

std::optional<Vector3> SubjectAnchor(const SceneFrame& scene) {
    if (HasPose(scene.figure)) {
        return Metres(JointOrigin(*scene.figure, 0));
    }
    std::vector<Vector3> markers;
    AppendMarkerPoints(scene, markers);
    const std::optional<Bounds3> box = BoundsOf(markers);
    if (!box) {
        return std::nullopt;
    }
    return box->Centre();
}

}  // namespace kinovo
