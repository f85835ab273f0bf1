#include "cli/render_camera.h"

#include <algorithm>

#include "render/camera/framing.h"
#include "render/scene/feet_level.h"
#include "render/scene/scene_composition.h"
#include "render/scene/subject_framing.h"

namespace kinovo {

namespace {

// The frames drawn: first <= f < end, every step-th, within the take.
std::uint32_t EndFrame(const RenderOptions& options, const LoadedTake& take) {
    return std::min(options.end, static_cast<std::uint32_t>(take.FrameCount()));
}

// The box around the subject and its shadows (from the renderer's light) over every frame drawn;
// nothing when no frame shows a point.
std::optional<Bounds3> SubjectBoundsOverFrames(const RenderOptions& options, LoadedTake& take) {
    std::optional<Bounds3> all;
    const DisplaySettings display = RenderDisplay(options, take);
    for (std::uint32_t f = options.first; f < EndFrame(options, take); f += options.step) {
        const SceneFrame scene = SceneFor(display, take, f);
        const std::optional<Bounds3> box = SubjectBounds(scene, kInitialLight);
        if (box && all) {
            all->Extend(*box);
        } else if (box) {
            all = box;
        }
    }
    return all;
}

}  // namespace

DisplaySettings RenderDisplay(const RenderOptions& options, const LoadedTake& take) {
    DisplaySettings display;
    display.m_bShowMarkers = options.markers;
    display.m_bShowSkeleton = options.skeleton;
    display.m_bShowSkin = options.skin;
    display.m_bShowFloor = options.floor;
    display.m_bShowModelPoints = options.modelPoints;
    display.m_bShowForcePlates = options.forces;
    display.m_fForceScale = options.forceScale;
    display.m_bShowFrameRate = false;
    display.size = QSize(options.pictureWidth, options.pictureHeight);
    const std::optional<FeetLevel> feet = FeetLevelOf(take);
    display.m_fFeetLevel = feet ? feet->level : 0.0f;
    display.m_bFloorAtFeet = options.floorAtFeet.value_or(FloorAtFeetByDefault(take, feet));
    return display;
}

SceneFrame SceneFor(const DisplaySettings& display, LoadedTake& take, std::uint32_t f,
                    const GroundReactions* reactions) {
    PoseBodies(take, f);
    return ComposeScene(take, take.solution.figure.get(), f, f, display, reactions);
}

CCamera RenderCamera(const RenderOptions& options, LoadedTake& take, float aspect) {
    CCamera camera(kDefaultDistance);
    camera.ApplyPreset(options.preset);
    if (!options.FramesSubject()) {
        camera.Zoom(options.distance.value_or(kDefaultDistance) - camera.Distance());
        camera.Pan({0.0f, options.height.value_or(0.0f), 0.0f});
        return camera;
    }
    if (const std::optional<Bounds3> box = SubjectBoundsOverFrames(options, take)) {
        if (const std::optional<Framing> framing = FrameBounds(*box, camera, aspect)) {
            ApplyFraming(camera, *framing);
        }
    }
    return camera;
}

}  // namespace kinovo
