// The names of the markers a frame draws, painted beside them over the picture: the viewer paints
// them over its window, and the video export and kinovo-render over their pictures, the same way.
#pragma once

#include <QPainter>
#include <QRectF>

#include "core/math3d.h"
#include "render/camera/camera.h"
#include "render/scene/scene_renderer.h"

namespace kinovo {

// Paints each recorded marker's name (roles, then the others) at its place on a picture drawn
// with the camera and projection, the picture stretched over `target` of the painter. Nothing is
// painted when the frame shows no markers or asks for no labels.
void PaintMarkerLabels(QPainter& painter, const SceneFrame& scene, const CCamera& camera,
                       const Matrix4& projection, const QRectF& target);

}  // namespace kinovo
