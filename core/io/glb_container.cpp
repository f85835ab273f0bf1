#include "core/io/glb_container.h"

#include <limits>

namespace kinovo {

namespace {

constexpr std::uint64_t Padded(std::uint64_t bytes) {
    return (bytes + 3) / 4 * 4;
}

// Little-endian, whatever the machine's own order.
void AppendUint32(std::string& file, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        file += static_cast<char>((value >> shift) & 0xFF);
    }
}

}  // namespace

std::uint64_t GlbFileBytes(std::uint64_t jsonBytes, std::uint64_t binaryBytes) {
    std::uint64_t bytes = kGlbHeaderBytes + kGlbChunkHeaderBytes + Padded(jsonBytes);
    if (binaryBytes > 0) {
        bytes += kGlbChunkHeaderBytes + Padded(binaryBytes);
    }
    return bytes;
}

Result<std::string> PackGlb(std::string_view json, std::span<const std::byte> binary) {
    const std::uint64_t total = GlbFileBytes(json.size(), binary.size());
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        return Status::Failure(MessageId::gltfFileTooLarge, total / (1024 * 1024));
    }
    std::string file;
    file.reserve(total);
    AppendUint32(file, kGlbMagic);
    AppendUint32(file, kGlbVersion);
    AppendUint32(file, static_cast<std::uint32_t>(total));

    AppendUint32(file, static_cast<std::uint32_t>(Padded(json.size())));
    AppendUint32(file, kGlbJsonChunk);
    file += json;
    file.append(Padded(json.size()) - json.size(), ' ');

    if (!binary.empty()) {
        AppendUint32(file, static_cast<std::uint32_t>(Padded(binary.size())));
        AppendUint32(file, kGlbBinaryChunk);
        file.append(reinterpret_cast<const char*>(binary.data()), binary.size());
        file.append(Padded(binary.size()) - binary.size(), '\0');
    }
    return file;
}

}  // namespace kinovo
