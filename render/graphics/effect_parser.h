// Reads the text of an effect file into an EffectDescription. The format, by example:
//
//   // comments as in C++, anywhere outside the GLSL blocks (inside them they are GLSL's own)
//   float4x4 g_mWorld;
//   float4   g_vLightPosG = { 0, 200, 50, 1 };
//   float4x4 g_mMatrixPallet[50];
//   glsl common { ...GLSL functions every stage may call... }
//   technique PhongShader {
//       pass P0 {
//           state { depth_test = on; depth_write = on; blend = off; stencil = off; cull = back; }
//           vertex   { ...GLSL 330 core with main()... }
//           fragment { ...GLSL 330 core with main()... }
//       }
//   }
//
// Parameter types are float, float2, float3, float4 and float4x4, optionally arrays; an initial
// value lists every float (matrices row by row). The states and their values: depth_test and
// depth_write on|off, blend off|alpha, stencil off|once, cull none|back|front; an omitted state
// keeps its default (depth test and write on, no blending, no stencil, back faces culled). A GLSL
// block runs to its matching closing brace.
//
// The parser is a pure function of the text: it allocates in proportion to the input, never
// recurses, and on any input either succeeds or reports the first error with its line number.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/graphics/effect_description.h"

namespace kinovo {

struct EffectParseError {
    int line = 0;
    std::string message;
};

// Largest accepted parameter array; the matrix palette needs 50.
inline constexpr std::uint32_t kMaxEffectArraySize = 1024;

// Fills *description and returns true, or returns false with *error set and *description
// unspecified.
bool ParseEffectText(std::string_view text, EffectDescription* description,
                     EffectParseError* error);

// What the description lacks of the techniques and parameters its user looks up by name, said
// for a message: "it has no technique 'BodyShader' and no parameter 'g_vEyePos'", or for a file
// that declares nothing at all, that it is empty and what it needs. Empty when nothing is missing.
std::string DescribeMissingEffectNames(const EffectDescription& description,
                                       std::span<const std::string_view> techniques,
                                       std::span<const std::string_view> parameters);

}  // namespace kinovo
