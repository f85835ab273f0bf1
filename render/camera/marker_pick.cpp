#include "render/camera/marker_pick.h"

#include <cmath>

namespace kinovo {

std::optional<PicturePoint> ProjectToPicture(const Vector3& point, const CCamera& camera,
                                             const Matrix4& projection, const PictureArea& area) {
    // Row vectors: the point goes through the view, then the projection.
    const Vector4 clip =
        Vec4Transform({point.x, point.y, point.z, 1.0f}, camera.m_mView * projection);
    if (!(clip.w > 0.0f)) {
        return std::nullopt;  // behind the eye, or on its plane
    }
    // Clip space runs from -1 to 1, y upward; the window's pixels run downward.
    return PicturePoint{area.left + (clip.x / clip.w + 1.0) * 0.5 * area.width,
                        area.top + (1.0 - clip.y / clip.w) * 0.5 * area.height};
}

std::optional<std::size_t> PickMarker(std::span<const PickCandidate> candidates,
                                      const CCamera& camera, const Matrix4& projection,
                                      const PictureArea& area, PicturePoint click,
                                      float sphereRadius) {
    // The sphere's drawn radius: its centre against a point on its rim toward the screen's top.
    const Vector3 up = camera.UpDirection() * sphereRadius;
    std::optional<std::size_t> nearest;
    double nearestDistance = 0.0;
    for (const PickCandidate& candidate : candidates) {
        const std::optional<PicturePoint> centre =
            ProjectToPicture(candidate.point, camera, projection, area);
        const std::optional<PicturePoint> rim =
            ProjectToPicture(candidate.point + up, camera, projection, area);
        if (!centre || !rim) {
            continue;
        }
        const double radius =
            std::max(kPickPixels, std::hypot(rim->x - centre->x, rim->y - centre->y));
        const double distance = std::hypot(click.x - centre->x, click.y - centre->y);
        if (distance <= radius && (!nearest || distance < nearestDistance)) {
            nearest = candidate.id;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace kinovo
