// Which marker a click on the picture means. Each marker is projected through the camera's view and
// the projection onto the picture as it is shown (stretched over an area of the window, as the
// view stretches its fixed-size picture), and the nearest one whose drawn sphere, or a few pixels
// around its centre, holds the click is the one picked. Plain math, so it is tested without a
// window; the scene view's click hands it the window's pixel.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "core/math3d.h"
#include "render/camera/camera.h"

namespace kinovo {

// A click this close to a marker's centre picks it, however small the marker is drawn.
inline constexpr double kPickPixels = 6.0;

// The part of the window the picture is stretched over, in the window's pixels.
struct PictureArea {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct PicturePoint {
    double x = 0.0;
    double y = 0.0;
};

// Where a point of the scene (scene units) appears in the area; nothing behind the eye.
std::optional<PicturePoint> ProjectToPicture(const Vector3& point, const CCamera& camera,
                                             const Matrix4& projection, const PictureArea& area);

// A marker that can be picked: what the caller calls it, and where it is drawn (scene units).
struct PickCandidate {
    std::size_t id = 0;
    Vector3 point;
};

// The id of the candidate nearest the click among those within kPickPixels of it, or within their
// sphere of that radius (scene units) as drawn, where that is larger; nothing when none is.
std::optional<std::size_t> PickMarker(std::span<const PickCandidate> candidates,
                                      const CCamera& camera, const Matrix4& projection,
                                      const PictureArea& area, PicturePoint click,
                                      float sphereRadius);

}  // namespace kinovo
