// Putting the subject in view: the camera framed on what a frame shows of the subject and the
// shadows it casts, and a follow tick toward the subject's pelvis. Both move the camera only
// through its own Pan and Zoom (render/camera/framing.h), so its presets and glides are untouched.
// The view calls these on load, on its Frame command, on a digit key when the presets turn around
// the subject and on every playback tick while following; kinovo-render frames over all the
// frames it draws with SubjectBounds.
#pragma once

#include <cstdint>
#include <optional>

#include "core/math3d.h"
#include "render/camera/camera.h"
#include "render/camera/framing.h"
#include "render/scene/scene_renderer.h"

namespace kinovo {

// The box around what the frame shows of the subject and where its points' shadows fall from the
// light (the renderer's LightPosition); nothing when the frame shows no point.
std::optional<Bounds3> SubjectBounds(const SceneFrame& scene, const Vector4& light);

// Aims the camera at the middle of the frame's subject and shadows and backs it off until they
// fit a picture drawn with the projection (the renderer's Projection, whose aspect is the shape of
// the area shown), with kFramingMargin to spare, from the direction the camera looks now. False,
// with the camera left as it was, when there is nothing to frame or the projection's aspect cannot
// be read (AspectOf).
bool FrameSceneSubject(const SceneFrame& scene, const Vector4& light, const Matrix4& projection,
                       CCamera& camera);

// A preset's viewpoint turned on the subject: the preset's direction, aimed at the middle of the
// frame's subject and shadows, from the distance at which they fit the projection's picture (as
// FrameSceneSubject frames them from that direction).
struct AimedViewpoint {
    Matrix4 frame;  // the eye frame: the preset's orientation, the target in its translation row
    float distance = 1.0f;
};

// The camera's preset `preset` aimed at the frame's subject; nothing for an index outside 0 to 9,
// when there is nothing to frame or the projection's aspect cannot be read.
std::optional<AimedViewpoint> PresetAroundSubject(const SceneFrame& scene, const Vector4& light,
                                                  const Matrix4& projection, const CCamera& camera,
                                                  int preset);

// One playback tick of following: the camera's target moves toward the subject's anchor (the
// pelvis, else the markers' middle) by the share elapsedMs closes (FollowFraction). False, with
// the camera left as it was, when the frame has no anchor.
bool FollowSceneSubject(const SceneFrame& scene, std::uint32_t elapsedMs, CCamera& camera);

}  // namespace kinovo
