// The body template made ready for a glTF export: read as the viewer reads it ("low.x" with its
// landmarks "low_land.txt"), bound to the palette, refitted to the subject and given smooth
// normals from the fitted shape, then handed over as the core writer's GltfBody. Each palette
// slot follows one joint of the skeleton (core/figure_builder.h), which is what the vertex names
// in the file; the vertices stay in the fitted rest pose, the frame the palette starts from, so
// glTF's skinning poses them exactly as the renderer's palette does.
#pragma once

#include <array>
#include <string>

#include "core/body_metrics.h"
#include "core/figure_builder.h"
#include "core/io/gltf_body.h"
#include "core/result.h"
#include "render/skin/palette_slots.h"
#include "render/skin/skin_mesh_data.h"

namespace kinovo {

// The paths of the body template's two files, found as the scene finds its own
// (render/scene/scene_files.h: LocateSceneFiles gives them as SceneFiles::landmarks and ::mesh).
struct BodyFiles {
    std::string landmarks = "low_land.txt";
    std::string mesh = "low.x";
};

// The joint each palette slot follows: the last joint of its chain in the palette.
inline constexpr std::array<JointIndex, kPaletteSlotCount> kSlotJoints = {
    kAbdomen,     kChest,     kHead,       kRightUpArm, kRightLowArm,
    kRightHand,   kLeftUpArm, kLeftLowArm, kLeftHand,   kRightUpLeg,
    kRightLowLeg, kRightFoot, kLeftUpLeg,  kLeftLowLeg, kLeftFoot,
};

// The fitted body from its files. Fails, with a message saying which file could not be used,
// when the landmarks are missing or incomplete or the mesh cannot be read, and when the subject
// was never measured (all-zero metrics would fold the body to a point).
Result<GltfBody> LoadGltfBody(const BodyFiles& files, const BodyMetrics& metrics);

// A loaded mesh whose vertices are bound and fitted, as GltfBody: palette slots turned into
// joints, one part per material. A slot past the fifteenth, which no binding writes, goes to the
// root.
GltfBody GltfBodyFromSkin(const SkinMeshData& mesh);

// sRGB-encoded colour to the linear value glTF's base colour is given in.
float SrgbToLinear(float c);

}  // namespace kinovo
