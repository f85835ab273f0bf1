// Mappings written as text: labels bare or quoted as the reader needs them, every built-in mapping
// and awkward weights read back to the same entries, and the fingerprint of a file's labels.
#include "core/mapping/mapping_writing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/mapping/built_in_mappings.h"
#include "core/mapping/label_digest.h"

namespace kinovo {
namespace {

// The same targets with the same labels and weights, to the last bit, in the same order.
void ExpectSameEntries(const MarkerMapping& read, const MarkerMapping& written) {
    ASSERT_EQ(read.entries.size(), written.entries.size()) << written.name;
    for (std::size_t e = 0; e < written.entries.size(); ++e) {
        const MappingEntry& a = read.entries[e];
        const MappingEntry& b = written.entries[e];
        EXPECT_EQ(a.target, b.target);
        ASSERT_EQ(a.terms.size(), b.terms.size()) << b.target;
        for (std::size_t t = 0; t < b.terms.size(); ++t) {
            EXPECT_EQ(a.terms[t].label, b.terms[t].label) << b.target;
            EXPECT_EQ(a.terms[t].weight, b.terms[t].weight) << b.target;
        }
    }
}

struct LabelCase {
    std::string label;
    std::optional<std::string> written;
};

TEST(MappingLabels, StandBareWhereTheyReadAsOneLabelAndQuotedElsewhere) {
    const LabelCase cases[] = {
        {"LASI", "LASI"},
        {"Derrick:LASI", "Derrick:LASI"},
        {"L.ASI", "L.ASI"},
        {"Hüfte", "Hüfte"},  // UTF-8 reads as letters
        {"mid", "mid"},      // a bare mid is a label where no '(' follows
        {"Left knee", "\"Left knee\""},
        {"*12", "\"*12\""},
        {"1st toe", "\"1st toe\""},
        {"Fuß \"links\"", "\"Fuß \"\"links\"\"\""},
        {"#5", "\"#5\""},
        {" padded ", "\" padded \""},
        {"", std::nullopt},
        {"two\nlines", std::nullopt},
        {"carriage\rreturn", "\"carriage\rreturn\""},  // read as written inside quotes
    };
    for (const LabelCase& c : cases) {
        EXPECT_EQ(FormatMappingLabel(c.label), c.written) << c.label;
        if (c.written) {
            EXPECT_EQ(ReadMappingLabel(*c.written), c.label) << *c.written;
            EXPECT_EQ(ReadMappingLabel("  " + *c.written + "  # a comment"), c.label);
        }
    }
    EXPECT_EQ(ReadMappingLabel("A B"), std::nullopt);
    EXPECT_EQ(ReadMappingLabel("mid(A, B)"), std::nullopt);
    EXPECT_EQ(ReadMappingLabel("A\nroot = B"), std::nullopt);
}

TEST(MappingWriting, EveryBuiltInMappingReadsBackToTheSameEntries) {
    for (const BuiltInMappingText& builtIn : BuiltInMappingTexts()) {
        const Result<MarkerMapping> mapping = FindBuiltInMarkerMapping(builtIn.name);
        ASSERT_TRUE(mapping) << mapping.Message();
        const Result<std::string> text = FormatMarkerMapping(mapping.Value());
        ASSERT_TRUE(text) << text.Message();
        const Result<MarkerMapping> read = ParseMarkerMapping(text.Value(), "again");
        ASSERT_TRUE(read) << read.Message() << "\n" << text.Value();
        ExpectSameEntries(read.Value(), mapping.Value());
    }
}

TEST(MappingWriting, WritesWeightsExactlyAndAwkwardLabelsQuoted) {
    MarkerMapping mapping;
    mapping.entries = {
        {"root", {{"A", 1.0 / 3}, {"B B", 1.0 / 3}, {"C\"", 1.0 / 3}}, 1},
        {"knee_left_in", {{"Knie links", 2.0}, {"Knie:außen", -1.0}}, 2},
        {"head", {{"x", -0.5}, {"y", 1.5}}, 3},
        {"hip_left", {{"mid", 1.0}}, 4},
    };
    const Result<std::string> text = FormatMarkerMapping(mapping);
    ASSERT_TRUE(text) << text.Message();
    EXPECT_EQ(text.Value(),
              "root = 0.3333333333333333*A + 0.3333333333333333*\"B B\" + "
              "0.3333333333333333*\"C\"\"\"\n"
              "knee_left_in = 2*\"Knie links\" - Knie:außen\n"
              "head = -0.5*x + 1.5*y\n"
              "hip_left = mid\n");
    const Result<MarkerMapping> read = ParseMarkerMapping(text.Value(), "again");
    ASSERT_TRUE(read) << read.Message();
    ExpectSameEntries(read.Value(), mapping);

    mapping.entries.back().terms.front().label = "two\nlines";
    EXPECT_EQ(FormatMarkerMapping(mapping).Message(),
              "The label \"two\nlines\" cannot be written in a marker mapping: it is empty or "
              "holds a line break.");
}

TEST(LabelDigest, IsTheSameForTheSameLabelsInAnyOrderAndDiffersOtherwise) {
    const std::vector<std::string> labels = {"LASI", "RASI"};
    const std::vector<std::string> reordered = {"RASI", "LASI"};
    // Stored in the settings: the value must never change between versions.
    EXPECT_EQ(LabelDigest(labels), "5acf1043b8efaaa3");
    EXPECT_EQ(LabelDigest({}), "cbf29ce484222325");
    EXPECT_EQ(LabelDigest(reordered), LabelDigest(labels));
    const std::vector<std::vector<std::string>> others = {
        {"LASI"},          {"LASI", "RASI", "RASI"},
        {"lasi", "RASI"},  {"LASIR", "ASI"},  // the same bytes run together
        {"LASI", "RASI "},
    };
    for (const std::vector<std::string>& other : others) {
        EXPECT_NE(LabelDigest(other), LabelDigest(labels)) << other.front();
    }
}

}  // namespace
}  // namespace kinovo
