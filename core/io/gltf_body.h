// The body mesh a glTF export carries, bound to the skeleton: what the skin code hands the core
// writer, still in marker space. The vertices stand in the rest pose (every rotation the
// identity) relative to the root, in centimetres, the frame the skin's palette starts from; each
// names up to four joints of the figure by their index and their weights. Triangles are three
// indices each, front faces clockwise as seen in marker space; a part is a range of them with
// one material.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/math3d.h"

namespace kinovo {

struct GltfBodyPart {
    std::string name;
    std::uint32_t firstIndex = 0;  // into GltfBody::indices, a multiple of 3
    std::uint32_t indexCount = 0;  // a multiple of 3
    std::array<float, 4> baseColor = {1.0f, 1.0f, 1.0f, 1.0f};  // linear RGBA, 0 to 1
    float roughness = 1.0f;                                     // 0 (mirror) to 1 (matte)
};

struct GltfBody {
    std::vector<Vector3> positions;  // cm, marker space, rest pose, relative to the root
    std::vector<Vector3> normals;    // unit, out of the body
    std::vector<std::array<std::uint8_t, 4>> joints;  // figure joint indices
    std::vector<std::array<float, 4>> weights;        // each vertex's sum to 1
    std::vector<std::uint32_t> indices;
    std::vector<GltfBodyPart> parts;
};

}  // namespace kinovo
