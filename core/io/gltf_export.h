// Export of a reconstructed motion as a glTF 2.0 binary file (.glb), the scene format animation
// tools and engines read: the skeleton as a skin, the motion as an animation at the take's own
// rate, and, where the skin code hands one over, the fitted body mesh bound to the skeleton.
//
// The file is in metres, y up and right-handed, as glTF is; marker space is mirrored in z on the
// way (core/io/gltf_frame.h), so the figure keeps its anatomy and faces +z. Node j is joint j of
// the figure (core/io/gltf_skeleton.h); the nodes stand in the rest pose at the first kept
// frame's root position, and the skin's inverse bind matrices bind the body in the rest pose
// with the root at the origin. Frames left unsolved get no key (core/io/gltf_animation.h).
//
// Layout: the scene holds the root joint's node and, with a body, the node "Body" with the mesh
// and the skin; without a body the skin is written all the same, so that tools make an armature
// of the joints.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/io/gltf_body.h"
#include "core/motion_data.h"
#include "core/result.h"
#include "core/skeleton.h"

namespace kinovo {

// The bytes of the .glb for motion on figure's skeleton. solved, where not empty, gives one flag
// per frame (1: solved) and only the solved frames get keys; empty: every frame is kept. body,
// where given, is bound to the skeleton. Reads everything and changes nothing. Fails with a
// message for the user when the motion does not fit the figure or has no frame rate, when solved
// does not cover the motion or no frame is solved, when the body is inconsistent, or when the
// file would pass what glTF can hold.
Result<std::string> ExportGltf(const CFigure& figure, const CMotionData& motion,
                               std::span<const std::uint8_t> solved = {},
                               const GltfBody* body = nullptr);

// The same written to path, whole or not at all.
Status WriteGltfFile(const std::string& path, const CFigure& figure, const CMotionData& motion,
                     std::span<const std::uint8_t> solved = {}, const GltfBody* body = nullptr);

}  // namespace kinovo
