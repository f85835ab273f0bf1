// Hostile effect files: the parser refuses each with a message naming a line of the file.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "render/graphics/effect_parser.h"

namespace kinovo {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(HostileEffect, AParameterDeclaredTwiceIsRefused) {
    EffectDescription description;
    EffectParseError error;
    EXPECT_FALSE(
        ParseEffectText(ReadFile(std::string(KINOVO_HOSTILE_CORPUS) + "/effect_parameter_twice.fx"),
                        &description, &error));
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.message, "parameter 'g_mWorld' is declared twice (first on line 1)");
}

TEST(HostileEffect, AnEmptyFileDescribesAnEmptyEffectThatSaysWhatItLacks) {
    // The parse accepts it as an effect with nothing in it; what it lacks is said by name.
    EffectDescription description;
    description.parameters.resize(1);
    EffectParseError error;
    ASSERT_TRUE(ParseEffectText(ReadFile(std::string(KINOVO_HOSTILE_CORPUS) + "/effect_empty.fx"),
                                &description, &error));
    EXPECT_TRUE(description.parameters.empty());
    EXPECT_TRUE(description.techniques.empty());
    constexpr std::string_view kTechniques[] = {"T1", "T2"};
    constexpr std::string_view kParameters[] = {"a", "b", "c"};
    EXPECT_EQ(DescribeMissingEffectNames(description, kTechniques, kParameters),
              "the effect is empty: it declares no technique and no parameter, and needs the "
              "techniques 'T1' and 'T2', and the parameters 'a', 'b' and 'c'");

    // Declared in part: only what is missing is named.
    ASSERT_TRUE(ParseEffectText("float4 b;\nfloat a;\n", &description, &error));
    EXPECT_EQ(DescribeMissingEffectNames(description, kTechniques, kParameters),
              "the effect lacks the techniques 'T1' and 'T2', and the parameter 'c'");
    EXPECT_EQ(DescribeMissingEffectNames(description, {}, std::span(kParameters).first(2)), "");
}

TEST(HostileEffect, BrokenFilesAreRefusedWithALineOfTheirOwn) {
    std::string garbage(1 << 16, '\0');
    std::uint32_t state = 99;
    for (char& b : garbage) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<char>(state >> 24);
    }
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"NUL bytes", std::string(1024, '\0')},
        {"binary garbage", garbage},
        {"an unclosed GLSL block", "glsl common {" + std::string(100000, '{')},
        {"an unclosed comment", "float4 a; /*"},
        {"an array beyond the limit", "float4 a[4294967296];"},
        {"an initial value too short", "float4 a = { 1, 2, 3 };"},
        {"an initial value of 1e400", "float a = { 1e400 };"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EffectDescription description;
        EffectParseError error;
        EXPECT_FALSE(ParseEffectText(c.text, &description, &error));
        EXPECT_FALSE(error.message.empty());
        EXPECT_GE(error.line, 1);
        EXPECT_LE(error.line, 1 + std::count(c.text.begin(), c.text.end(), '\n'));
    }
}

}  // namespace
}  // namespace kinovo
