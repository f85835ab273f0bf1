#include "render/scene/take_framing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/scene/scene_composition.h"
#include "render/scene/subject_points.h"

namespace kinovo {

namespace {

// The values at the trimmed ends of one axis: the kTakeFramingTrim share of the values below the
// first and above the second.
std::pair<float, float> TrimmedRange(std::vector<float>& values) {
    const std::size_t last = values.size() - 1;
    const auto cut = static_cast<std::size_t>(kTakeFramingTrim * static_cast<double>(last));
    std::nth_element(values.begin(), values.begin() + cut, values.end());
    const float low = values[cut];
    std::nth_element(values.begin(), values.begin() + (last - cut), values.end());
    return {low, values[last - cut]};
}

}  // namespace

std::optional<Bounds3> TakeSubjectBounds(const LoadedTake& take, const DisplaySettings& display,
                                         const Vector4& light) {
    const std::size_t frames = take.FrameCount();
    if (frames == 0) {
        return std::nullopt;
    }
    // Where the subject is, whether its markers are drawn or not; the skeleton stays inside them.
    DisplaySettings measured = display;
    measured.m_bShowMarkers = true;
    const std::size_t samples = std::min(frames, kTakeFramingFrames);
    std::vector<Vector3> points;
    for (std::size_t i = 0; i < samples; ++i) {
        const std::size_t f = samples == 1 ? 0 : i * (frames - 1) / (samples - 1);
        const auto frame = static_cast<std::uint32_t>(f);
        AppendSubjectPoints(ComposeScene(take, nullptr, frame, frame, measured), points);
    }
    AppendShadowPoints(light, points, kCentimetre * display.FloorLevel());
    std::vector<float> axes[3];
    for (const Vector3& p : points) {
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) {
            axes[0].push_back(p.x);
            axes[1].push_back(p.y);
            axes[2].push_back(p.z);
        }
    }
    if (axes[0].empty()) {
        return std::nullopt;
    }
    const auto [x0, x1] = TrimmedRange(axes[0]);
    const auto [y0, y1] = TrimmedRange(axes[1]);
    const auto [z0, z1] = TrimmedRange(axes[2]);
    return Bounds3{{x0, y0, z0}, {x1, y1, z1}};
}

bool FrameTakeSubject(const LoadedTake& take, const DisplaySettings& display, const Vector4& light,
                      const Matrix4& projection, CCamera& camera) {
    const std::optional<Bounds3> box = TakeSubjectBounds(take, display, light);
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

}  // namespace kinovo
