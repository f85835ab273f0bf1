#include "render/graphics/effect_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/render/graphics/render_fixture.h"

namespace kinovo {
namespace {

using test::ShippedEffectText;

const EffectParameterDesc* FindParameter(const EffectDescription& d, const std::string& name) {
    for (const EffectParameterDesc& p : d.parameters) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const EffectTechniqueDesc* FindTechnique(const EffectDescription& d, const std::string& name) {
    for (const EffectTechniqueDesc& t : d.techniques) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

EffectParseError ExpectError(const std::string& text) {
    EffectDescription description;
    EffectParseError error;
    EXPECT_FALSE(ParseEffectText(text, &description, &error)) << text;
    EXPECT_FALSE(error.message.empty());
    return error;
}

constexpr const char* kMinimalPass = R"(
    pass P0 {
        vertex { void main() { gl_Position = vec4(0.0); } }
        fragment { out vec4 c; void main() { c = vec4(1.0); } }
    }
)";

TEST(EffectParser, ReadsTheShippedEffect) {
    EffectDescription d;
    EffectParseError error;
    ASSERT_TRUE(ParseEffectText(ShippedEffectText(), &d, &error))
        << error.line << ": " << error.message;
    EXPECT_EQ(d.parameters.size(), 11u);
    for (const char* name : {"g_mWorld", "g_mWorldI", "g_mWorldViewProj", "g_mWorldViewIT",
                             "g_mViewProj", "g_mMatrixPallet"}) {
        const EffectParameterDesc* p = FindParameter(d, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->type, EffectParameterType::kFloat4x4) << name;
    }
    for (const char* name :
         {"g_vEyePos", "g_vLightPosL", "g_vLightPosG", "g_vAmbiColor", "g_vDiffColor"}) {
        const EffectParameterDesc* p = FindParameter(d, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->type, EffectParameterType::kFloat4) << name;
    }
    EXPECT_EQ(FindParameter(d, "g_mMatrixPallet")->arraySize, 50u);
    EXPECT_EQ(FindParameter(d, "g_vLightPosG")->initialValue,
              (std::vector<float>{0.0f, 200.0f, 50.0f, 1.0f}));

    EXPECT_EQ(d.techniques.size(), 4u);
    for (const char* name :
         {"PhongShader", "PlaneShadowShader", "BodyShader", "BodyShadowShader"}) {
        ASSERT_NE(FindTechnique(d, name), nullptr) << name;
    }
    for (const char* name : {"PhongShader", "BodyShader"}) {
        const PassState& s = FindTechnique(d, name)->passes.at(0).state;
        EXPECT_TRUE(s.depthTest && s.depthWrite) << name;
        EXPECT_EQ(s.blend, BlendMode::kOff) << name;
        EXPECT_EQ(s.cull, CullMode::kBack) << name;
    }
    for (const char* name : {"PlaneShadowShader", "BodyShadowShader"}) {
        const PassState& s = FindTechnique(d, name)->passes.at(0).state;
        EXPECT_TRUE(s.depthTest) << name;
        EXPECT_FALSE(s.depthWrite) << name;
        EXPECT_EQ(s.blend, BlendMode::kAlpha) << name;
        EXPECT_EQ(s.stencil, StencilMode::kOnce) << name;
    }
}

TEST(EffectParser, ReadsTypesArraysInitialValuesAndStates) {
    const std::string text = std::string(R"(// a comment
float  a = 0.5;
float2 b = { +1, -2.5e1 };
float3 c[2] = { 1, 2, 3, 4, 5, 6, };
/* block
   comment */ float4x4 m = { 1,0,0,0, 0,1,0,0, 0,0,1,0, 7,8,9,1 };
technique T {
    pass First {
        state { depth_test = off; depth_write = off; blend = alpha; stencil = once; cull = front; }
        vertex { void main() { gl_Position = vec4(0.0); } }
        fragment { out vec4 c; void main() { c = vec4(1.0); } }
    }
)") + kMinimalPass + "}\n";
    EffectDescription d;
    EffectParseError error;
    ASSERT_TRUE(ParseEffectText(text, &d, &error)) << error.line << ": " << error.message;
    ASSERT_EQ(d.parameters.size(), 4u);
    EXPECT_EQ(d.parameters[0].initialValue, std::vector<float>{0.5f});
    EXPECT_EQ(d.parameters[1].initialValue, (std::vector<float>{1.0f, -25.0f}));
    EXPECT_EQ(d.parameters[2].arraySize, 2u);
    EXPECT_EQ(d.parameters[2].initialValue.size(), 6u);
    EXPECT_EQ(d.parameters[3].line, 6);  // after the block comment
    EXPECT_EQ(d.parameters[3].initialValue[12], 7.0f);
    ASSERT_EQ(d.techniques.size(), 1u);
    ASSERT_EQ(d.techniques[0].passes.size(), 2u);
    const PassState& s = d.techniques[0].passes[0].state;
    EXPECT_FALSE(s.depthTest);
    EXPECT_FALSE(s.depthWrite);
    EXPECT_EQ(s.blend, BlendMode::kAlpha);
    EXPECT_EQ(s.stencil, StencilMode::kOnce);
    EXPECT_EQ(s.cull, CullMode::kFront);
    // Omitted states keep the defaults.
    const PassState& defaults = d.techniques[0].passes[1].state;
    EXPECT_TRUE(defaults.depthTest && defaults.depthWrite);
    EXPECT_EQ(defaults.cull, CullMode::kBack);
    EXPECT_EQ(defaults.stencil, StencilMode::kOff);
}

TEST(EffectParser, GlslBlocksRunToTheirMatchingBraceAndKeepTheirLine) {
    const std::string text =
        "technique T {\n"
        "  pass P {\n"
        "    vertex {\n"
        "      void main() { /* } */ // }\n"
        "        gl_Position = vec4(0.0); }\n"
        "    }\n"
        "    fragment { void main() { if (true) { } } }\n"
        "  }\n"
        "}\n";
    EffectDescription d;
    EffectParseError error;
    ASSERT_TRUE(ParseEffectText(text, &d, &error)) << error.line << ": " << error.message;
    const EffectPassDesc& pass = d.techniques.at(0).passes.at(0);
    EXPECT_EQ(pass.vertex.line, 3);
    EXPECT_NE(pass.vertex.code.find("gl_Position = vec4(0.0); }"), std::string::npos);
    EXPECT_EQ(pass.fragment.line, 7);
    EXPECT_EQ(pass.fragment.code, " void main() { if (true) { } } ");
}

TEST(EffectParser, AParameterDeclaredTwiceIsAnError) {
    const EffectParseError error = ExpectError(
        "float4 g_vEyePos;\n"
        "float4x4 g_mWorld;\n"
        "\n"
        "float4 g_vEyePos = { 1, 2, 3, 4 };\n");
    EXPECT_EQ(error.line, 4);
    EXPECT_NE(error.message.find("g_vEyePos"), std::string::npos);
    EXPECT_NE(error.message.find("twice"), std::string::npos);
}

TEST(EffectParser, ErrorsNameTheirLine) {
    struct Case {
        std::string text;
        int line;
    };
    const std::string pass = kMinimalPass;
    const std::vector<Case> cases = {
        {"float4 a;\nmatrix b;\n", 2},
        {"float4 a = { 1, 2, 3 };\n", 1},
        {"float4 a = { 1, 2, 3, 4, 5 };\n", 1},
        {"float a = ;\n", 1},
        {"float4 a\n", 2},
        {"float4 a[0];\n", 1},
        {"float4 a[99999999999999999999999];\n", 1},
        {"float4 a = { 1e99, 0, 0, 0 };\n", 1},
        // A plus sign and a minus sign: no number, where dropping the plus read -1.
        {"float a;\nfloat b = +-1;\n", 2},
        {"float2 a = { 1, ++1 };\n", 1},
        {"\n\n/* never closed\n\n", 3},
        {"technique T {\n}\n", 1},
        {"technique T {" + pass + "}\ntechnique T {" + pass + "}\n", 7},
        {"technique T {\n pass P {\n  vertex { void main() { }\n\n", 3},
        {"technique T {\n pass P {\n  vertex { }\n }\n}\n", 2},
        {"technique T {\n pass P {\n  state { blend = additive; }\n", 3},
        {"technique T {\n pass P {\n  state { depth_test = on }\n", 3},
        {"glsl common { }\nglsl common { }\n", 2},
        {"glsl vertex { }\n", 1},
        {std::string("float4 a;\n\x01", 11), 2},
        {std::string("float4 a;\n\0", 11), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpectError(c.text).line, c.line);
    }
}

// Mutations of the shipped file: any input must end in a result, never a crash or a hang, and an
// error must point inside the text.
TEST(EffectParser, SurvivesMangledInput) {
    const std::string original = ShippedEffectText();
    ASSERT_FALSE(original.empty());
    const int lines = static_cast<int>(std::count(original.begin(), original.end(), '\n')) + 1;
    auto check = [lines](const std::string& text) {
        EffectDescription d;
        EffectParseError error;
        if (!ParseEffectText(text, &d, &error)) {
            EXPECT_GE(error.line, 1);
            EXPECT_LE(error.line, lines + 64);
            EXPECT_FALSE(error.message.empty());
        }
    };
    for (std::size_t length = 0; length <= original.size(); length += 13) {
        check(original.substr(0, length));
    }
    std::mt19937 random(20240611u);
    const std::string alphabet = "{}[]=;,/*\n \"f0.-eglsl";
    for (int round = 0; round < 1500; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
                case 0:
                    text.erase(at, 1 + random() % 20);
                    break;
                case 1:
                    text.insert(at, 1, alphabet[random() % alphabet.size()]);
                    break;
                case 2:
                    text[at] = static_cast<char>(random() % 256);
                    break;
                default:
                    text.insert(at, text.substr(random() % text.size(), random() % 40));
                    break;
            }
        }
        check(text);
    }
}

}  // namespace
}  // namespace kinovo
