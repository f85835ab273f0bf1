// The binary data of a glTF scene and its description: one buffer (the .glb's binary chunk), cut
// into one view per accessor, each accessor a typed array the scene's meshes, skins and
// animations refer to by index. Views start on 4-byte boundaries, so every component is aligned
// and the vertex attributes meet the 4-byte rule of vertex buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/io/json_writer.h"

namespace kinovo {

// What a view's data is bound as on a graphics device, where a viewer needs to know.
enum class GltfTarget : std::uint32_t {
    kNone = 0,
    kVertices = 34962,  // ARRAY_BUFFER
    kIndices = 34963,   // ELEMENT_ARRAY_BUFFER
};

// The component types this writer uses, by their glTF codes.
enum class GltfComponent : std::uint32_t {
    kUnsignedByte = 5121,
    kUnsignedInt = 5125,
    kFloat = 5126,
};

class CGltfBuffer {
public:
    // Makes room for bytes of data at once, so a long motion's data is not moved as it grows.
    void Reserve(std::size_t bytes) { m_vBytes.reserve(bytes); }

    // Appends values as an accessor of elements of `components` floats (1: SCALAR, 3: VEC3,
    // 4: VEC4, 16: MAT4) and returns its index. withBounds writes each component's minimum and
    // maximum, which positions and animation times must carry.
    std::uint32_t AddFloats(std::span<const float> values, int components, GltfTarget target,
                            bool withBounds);
    // Appends values as an accessor of elements of `components` unsigned bytes.
    std::uint32_t AddUnsignedBytes(std::span<const std::uint8_t> values, int components,
                                   GltfTarget target);
    // Appends triangle indices (unsigned 32-bit) as an index accessor.
    std::uint32_t AddIndices(std::span<const std::uint32_t> indices);

    // The members "buffers", "bufferViews" and "accessors" of the scene description, into the
    // object json is writing.
    void WriteJson(CJsonWriter& json) const;

    std::span<const std::byte> Bytes() const { return m_vBytes; }

private:
    struct View {
        std::size_t offset = 0;
        std::size_t length = 0;
        GltfTarget target = GltfTarget::kNone;
    };
    struct Accessor {
        std::uint32_t view = 0;
        GltfComponent component = GltfComponent::kFloat;
        std::size_t count = 0;
        int components = 1;
        std::vector<double> min;  // empty: no bounds written
        std::vector<double> max;
    };

    std::uint32_t AddView(const void* data, std::size_t bytes, GltfTarget target);
    std::uint32_t AddAccessor(Accessor accessor);

    std::vector<std::byte> m_vBytes;
    std::vector<View> m_vViews;
    std::vector<Accessor> m_vAccessors;
};

}  // namespace kinovo
