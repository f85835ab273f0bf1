// The binary container of glTF 2.0 (.glb): a 12-byte header ("glTF", version 2, total length),
// then the scene description as a JSON chunk and the scene's data as one binary chunk. Every
// length is a 32-bit little-endian count and every chunk starts on a 4-byte boundary: the JSON is
// padded with spaces, the binary data with zeros.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"

namespace kinovo {

inline constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
inline constexpr std::uint32_t kGlbVersion = 2;
inline constexpr std::uint32_t kGlbJsonChunk = 0x4E4F534A;    // "JSON"
inline constexpr std::uint32_t kGlbBinaryChunk = 0x004E4942;  // "BIN\0"
inline constexpr std::size_t kGlbHeaderBytes = 12;
inline constexpr std::size_t kGlbChunkHeaderBytes = 8;

// The whole file. An empty binary gives a file with the JSON chunk alone. Fails when the file
// would pass the 4 GiB its 32-bit lengths can count.
Result<std::string> PackGlb(std::string_view json, std::span<const std::byte> binary);

// The bytes a file of that JSON and binary length takes, padding included.
std::uint64_t GlbFileBytes(std::uint64_t jsonBytes, std::uint64_t binaryBytes);

}  // namespace kinovo
