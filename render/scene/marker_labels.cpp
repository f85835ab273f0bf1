#include "render/scene/marker_labels.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

namespace kinovo {

namespace {

// The labels' size on a picture kFontReferenceHeight pixels high; larger pictures scale it.
constexpr int kLabelPixels = 11;

}  // namespace

void PaintMarkerLabels(QPainter& painter, const SceneFrame& scene, const CCamera& camera,
                       const Matrix4& projection, const QRectF& target) {
    if (!scene.display.m_bShowMarkers || !scene.display.m_bShowMarkerLabels) {
        return;
    }
    // The picture's clip space, then its pixels, stretched over the target as the picture is.
    const Matrix4 toClip =
        MatrixScaling(kCentimetre, kCentimetre, kCentimetre) * camera.m_mView * projection;
    painter.setPen(QColor(0xF0, 0xF0, 0xF0));
    QFont font = painter.font();
    font.setPixelSize(kLabelPixels);
    painter.setFont(font);
    const auto label = [&](const Vector3& p, const std::string& name) {
        const Vector4 clip = Vec4Transform({p.x, p.y, p.z, 1.0f}, toClip);
        if (clip.w <= 0.0f) {
            return;  // behind the eye
        }
        const double x = target.left() + (clip.x / clip.w + 1.0) * 0.5 * target.width();
        const double y = target.top() + (1.0 - clip.y / clip.w) * 0.5 * target.height();
        painter.drawText(QPointF(x + 6, y - 4), QString::fromStdString(name));
    };
    // Roles without a view of their own are drawn from the marker table.
    if (scene.roles.view == nullptr && scene.markers != nullptr &&
        scene.frame < scene.markers->FrameCount()) {
        for (int k = 0; k < kMarkerCount; ++k) {
            const auto role = static_cast<MarkerId>(k);
            label(MarkerPoint(*scene.markers, role, scene.frame), std::string(MarkerName(role)));
        }
    }
    for (const MarkerSet& set : {scene.roles, scene.others}) {
        if (set.view == nullptr || scene.frame >= set.view->FrameCount()) {
            continue;
        }
        for (std::size_t k = 0; k < set.view->MarkerCount(); ++k) {
            Point3d p;
            if (!set.Shows(k) || !set.view->Read(scene.frame, k, p)) {
                continue;
            }
            // In single precision, as the markers are drawn.
            label({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)},
                  set.view->Name(k));
        }
    }
}

}  // namespace kinovo
