// The motion as a glTF animation: one key per kept frame at its time at the take's own rate
// (frame k at k / rate seconds, so the keys stay on the take's timeline), the root's translation
// and the rotation of every joint that has joints below it; the end sites' rotations move
// nothing and are left out. Frames left unsolved get no key: an animation tool then runs from the
// last solved pose to the next one instead of showing a held pose as if it had been measured.
// All keys share one time accessor; consecutive rotation keys of a joint lie in one hemisphere,
// so tools that interpolate the four numbers rather than the rotation turn the short way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/io/gltf_buffer.h"
#include "core/io/gltf_skeleton.h"
#include "core/io/json_writer.h"
#include "core/motion_data.h"
#include "core/result.h"

namespace kinovo {

struct GltfMotionAccessors {
    std::uint32_t times = 0;
    std::uint32_t rootTranslations = 0;
    std::vector<std::pair<std::size_t, std::uint32_t>> rotations;  // (joint, accessor)
};

// The frames that get a key: every frame where solved says 1, or every frame for an empty
// solved. The caller has checked that solved is empty or covers the motion.
std::vector<std::uint32_t> KeyedFrames(std::uint32_t frameCount,
                                       std::span<const std::uint8_t> solved);

// Appends the keys of frames (increasing, at least one) to buffer. Fails when the take is so long
// that two keys' times round to the same single-precision number, which glTF's times are.
Result<GltfMotionAccessors> AddMotionKeys(CGltfBuffer& buffer, const std::vector<GltfJoint>& joints,
                                          const CJoint& root, const CMotionData& motion,
                                          std::span<const std::uint32_t> frames);

// The "animations" member: one animation of the keys, its channels driving the joints' nodes
// (node j is joint j).
void WriteAnimations(CJsonWriter& json, const GltfMotionAccessors& keys);

}  // namespace kinovo
