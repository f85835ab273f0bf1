// What an effect file says, as plain data: its parameters with their types and initial values, the
// GLSL shared by every stage, and its techniques with their passes, each pass with render states
// and the GLSL of its two stages. The parser fills it from text; the effect compiles it on the
// device. Nothing here touches OpenGL, so the format can be tested and fuzzed without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kinovo {

enum class EffectParameterType { kFloat, kFloat2, kFloat3, kFloat4, kFloat4x4 };

// Floats in one element of the type: 1, 2, 3, 4 or 16.
int ComponentCount(EffectParameterType type);

struct EffectParameterDesc {
    std::string name;
    EffectParameterType type = EffectParameterType::kFloat4;
    // 0 for a single value, otherwise the number of array elements.
    std::uint32_t arraySize = 0;
    // Either empty (all zero) or every float of every element, matrices row by row.
    std::vector<float> initialValue;
    int line = 0;

    std::uint32_t ElementCount() const { return arraySize == 0 ? 1 : arraySize; }
    std::size_t FloatCount() const {
        return static_cast<std::size_t>(ElementCount()) * ComponentCount(type);
    }
};

enum class BlendMode { kOff, kAlpha };
// kOnce: a pixel is drawn only while its stencil value is 0, and drawing it increments the value,
// so overlapping geometry of several draws covers each pixel once until the next clear.
enum class StencilMode { kOff, kOnce };
// Which faces are discarded; front faces are those clockwise on screen.
enum class CullMode { kNone, kBack, kFront };

struct PassState {
    bool depthTest = true;
    bool depthWrite = true;
    BlendMode blend = BlendMode::kOff;
    StencilMode stencil = StencilMode::kOff;
    CullMode cull = CullMode::kBack;
};

// A piece of GLSL and the file line its first character is on, so compiler messages can point into
// the effect file.
struct GlslBlock {
    std::string code;
    int line = 0;
};

struct EffectPassDesc {
    std::string name;
    PassState state;
    GlslBlock vertex;
    GlslBlock fragment;
    int line = 0;
};

struct EffectTechniqueDesc {
    std::string name;
    std::vector<EffectPassDesc> passes;
    int line = 0;
};

struct EffectDescription {
    std::vector<EffectParameterDesc> parameters;
    GlslBlock common;
    std::vector<EffectTechniqueDesc> techniques;
};

}  // namespace kinovo
