#include "core/io/gltf_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kinovo {

// The buffer holds the numbers as the machine stores them; glTF's are little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

const char* AccessorType(int components) {
    switch (components) {
        case 1:
            return "SCALAR";
        case 2:
            return "VEC2";
        case 3:
            return "VEC3";
        case 4:
            return "VEC4";
        default:
            return "MAT4";
    }
}

}  // namespace

std::uint32_t CGltfBuffer::AddView(const void* data, std::size_t bytes, GltfTarget target) {
    const std::size_t offset = m_vBytes.size();
    m_vBytes.resize(offset + (bytes + 3) / 4 * 4);
    std::memcpy(m_vBytes.data() + offset, data, bytes);
    m_vViews.push_back({offset, bytes, target});
    return static_cast<std::uint32_t>(m_vViews.size() - 1);
}

std::uint32_t CGltfBuffer::AddAccessor(Accessor accessor) {
    m_vAccessors.push_back(std::move(accessor));
    return static_cast<std::uint32_t>(m_vAccessors.size() - 1);
}

std::uint32_t CGltfBuffer::AddFloats(std::span<const float> values, int components,
                                     GltfTarget target, bool withBounds) {
    Accessor accessor;
    accessor.view = AddView(values.data(), values.size_bytes(), target);
    accessor.component = GltfComponent::kFloat;
    accessor.count = values.size() / components;
    accessor.components = components;
    if (withBounds && accessor.count > 0) {
        accessor.min.assign(values.begin(), values.begin() + components);
        accessor.max = accessor.min;
        for (std::size_t i = 0; i < values.size(); ++i) {
            double& low = accessor.min[i % components];
            double& high = accessor.max[i % components];
            low = std::min<double>(low, values[i]);
            high = std::max<double>(high, values[i]);
        }
    }
    return AddAccessor(std::move(accessor));
}

std::uint32_t CGltfBuffer::AddUnsignedBytes(std::span<const std::uint8_t> values, int components,
                                            GltfTarget target) {
    Accessor accessor;
    accessor.view = AddView(values.data(), values.size_bytes(), target);
    accessor.component = GltfComponent::kUnsignedByte;
    accessor.count = values.size() / components;
    accessor.components = components;
    return AddAccessor(std::move(accessor));
}

std::uint32_t CGltfBuffer::AddIndices(std::span<const std::uint32_t> indices) {
    Accessor accessor;
    accessor.view = AddView(indices.data(), indices.size_bytes(), GltfTarget::kIndices);
    accessor.component = GltfComponent::kUnsignedInt;
    accessor.count = indices.size();
    return AddAccessor(std::move(accessor));
}

void CGltfBuffer::WriteJson(CJsonWriter& json) const {
    json.Key("buffers");
    json.BeginArray();
    json.BeginObject();
    json.Member("byteLength", std::uint64_t{m_vBytes.size()});
    json.EndObject();
    json.EndArray();

    json.Key("bufferViews");
    json.BeginArray();
    for (const View& view : m_vViews) {
        json.BeginObject();
        json.Member("buffer", std::uint64_t{0});
        json.Member("byteOffset", std::uint64_t{view.offset});
        json.Member("byteLength", std::uint64_t{view.length});
        if (view.target != GltfTarget::kNone) {
            json.Member("target", static_cast<std::uint64_t>(view.target));
        }
        json.EndObject();
    }
    json.EndArray();

    json.Key("accessors");
    json.BeginArray();
    for (const Accessor& accessor : m_vAccessors) {
        json.BeginObject();
        json.Member("bufferView", accessor.view);
        json.Member("componentType", static_cast<std::uint64_t>(accessor.component));
        json.Member("count", std::uint64_t{accessor.count});
        json.Member("type", AccessorType(accessor.components));
        if (!accessor.min.empty()) {
            json.Member("min", accessor.min);
            json.Member("max", accessor.max);
        }
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace kinovo
