// The body mesh in a glTF file: its vertices in glTF's frame (metres, z mirrored), in the rest
// pose the skin is bound in, one primitive per part of the body sharing the vertex attributes,
// and one material per part. The mirror reverses each triangle so that front faces stay front
// faces (counter-clockwise, as glTF has them). Each vertex's weights are summed per joint and
// scaled to a sum of 1, as glTF requires.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/io/gltf_body.h"
#include "core/io/gltf_buffer.h"
#include "core/io/json_writer.h"
#include "core/result.h"

namespace kinovo {

struct GltfMeshAccessors {
    std::uint32_t positions = 0;
    std::uint32_t normals = 0;
    std::uint32_t joints = 0;
    std::uint32_t weights = 0;
    struct Primitive {
        std::uint32_t indices = 0;
        std::size_t part = 0;  // its material
    };
    std::vector<Primitive> primitives;  // the parts that have triangles
};

// Checks body against a figure of jointCount joints, then appends its data to buffer. Fails,
// with buffer unchanged, when the arrays differ in length, an index names no vertex, a part
// lies outside the indices or cuts a triangle, a weight names no joint or is negative, a vertex
// has no weight at all, or no part has a triangle.
Result<GltfMeshAccessors> AddBodyMesh(CGltfBuffer& buffer, const GltfBody& body,
                                      std::size_t jointCount);

// The "meshes" and "materials" members for the body.
void WriteBodyMesh(CJsonWriter& json, const GltfBody& body, const GltfMeshAccessors& mesh);

}  // namespace kinovo
