// The mapping text: what each kind of line means as labels and weights, every kind of refusal with
// the line it names, and mapping files from disk.
#include "core/mapping/marker_mapping.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/mapping_lines.h"

namespace kinovo {
namespace {

struct ReadCase {
    const char* name;
    std::string text;
    const char* target;
    std::vector<MappingTerm> terms;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Nested(int depth, const std::string& inner) {
    return std::string(depth, '(') + inner + std::string(depth, ')');
}

const ReadCase kReadCases[] = {
    {"plain label", "root = LASI", "root", {{"LASI", 1}}},
    {"label with a subject prefix, no blanks", "root=Derrick:LASI", "root", {{"Derrick:LASI", 1}}},
    {"mid, then a comment",
     "root = mid(LASI, RASI, LPSI, RPSI)  # pelvis centre",
     "root",
     {{"LASI", 0.25}, {"RASI", 0.25}, {"LPSI", 0.25}, {"RPSI", 0.25}}},
    {"reflection through a joint centre",
     "knee_left_in = 2*LFEO - LKNE",
     "knee_left_in",
     {{"LFEO", 2}, {"LKNE", -1}}},
    {"weights", "root = 0.5*LASI + 0.5*RASI", "root", {{"LASI", 0.5}, {"RASI", 0.5}}},
    {"weight after the label, fraction without a leading zero",
     "root = LASI*0.25 + RASI*.75",
     "root",
     {{"LASI", 0.25}, {"RASI", 0.75}}},
    {"parentheses and division",
     "root = (LASI + RASI) / 2",
     "root",
     {{"LASI", 0.5}, {"RASI", 0.5}}},
    {"mid inside a combination", "root = 2*mid(A, B) - C", "root", {{"A", 1}, {"B", 1}, {"C", -1}}},
    {"repeated label merged", "root = mid(A, A, B, B, B)", "root", {{"A", 0.4}, {"B", 0.6}}},
    {"cancelled label left out", "root = A + B - B", "root", {{"A", 1}}},
    {"signs and an exponent", "root = -(-1e0*A)", "root", {{"A", 1}}},
    {"quoted label", "root = \"*12\"", "root", {{"*12", 1}}},
    {"a quote inside a quoted label, written twice",
     "root = \"the \"\"big\"\" toe\" # comment",
     "root",
     {{"the \"big\" toe", 1}}},
    {"a label of one quote", "root = \"\"\"\"", "root", {{"\"", 1}}},
    {"a bare mid is a label", "root = mid", "root", {{"mid", 1}}},
    {"tabs and a carriage return", "\troot\t=\tLASI\r", "root", {{"LASI", 1}}},
    {"as deep as allowed", "root = " + Nested(32, "LASI"), "root", {{"LASI", 1}}},
};

class MappingTextReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MappingTextReads, AsTheLabelsAndWeightsItMeans) {
    const ReadCase& c = GetParam();
    const Result<MarkerMapping> mapping = ParseMarkerMapping(c.text, "test");
    ASSERT_TRUE(mapping) << mapping.Message();
    ASSERT_EQ(mapping.Value().entries.size(), 1u);
    const MappingEntry& entry = mapping.Value().entries[0];
    EXPECT_EQ(entry.target, c.target);
    EXPECT_EQ(entry.line, 1u);
    ASSERT_EQ(entry.terms.size(), c.terms.size());
    for (std::size_t i = 0; i < c.terms.size(); ++i) {
        EXPECT_EQ(entry.terms[i].label, c.terms[i].label);
        EXPECT_NEAR(entry.terms[i].weight, c.terms[i].weight, 1e-15) << entry.terms[i].label;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, MappingTextReads, ::testing::ValuesIn(kReadCases));

TEST(MappingText, KeepsEntriesInOrderWithTheirLines) {
    const Result<MarkerMapping> mapping = ParseMarkerMapping(
        "# Two entries.\n\nhip_left = LFEP\r\n   # indented comment\nwaist_back_left = LPSI\n",
        "two");
    ASSERT_TRUE(mapping) << mapping.Message();
    const MarkerMapping& m = mapping.Value();
    EXPECT_EQ(m.name, "two");
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[0].target, "hip_left");
    EXPECT_EQ(m.entries[0].line, 3u);
    EXPECT_EQ(m.entries[1].target, "waist_back_left");  // not a role, but a Kinovo marker
    EXPECT_EQ(m.entries[1].line, 5u);
    EXPECT_EQ(m.Find("waist_back_left"), &m.entries[1]);
    EXPECT_EQ(m.Find("root"), nullptr);
}

struct RefusalCase {
    const char* name;
    std::string text;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusalCase kRefusals[] = {
    {"unknown target", "root = LASI\nfoo = LASI",
     "test, line 2: unknown target 'foo': a target is a Kinovo marker name such as root or "
     "knee_left_in."},
    {"target given twice", "# pelvis\nroot = LASI\n\nroot = RASI",
     "test, line 4: 'root' is given twice (first on line 2)."},
    {"weights add up to 2", "root = LASI + RASI", "test, line 1: the weights add up to 2, not 1."},
    {"weights just outside the tolerance", "root = 0.5*LASI + 0.499999998*RASI",
     "test, line 1: the weights add up to 0.999999998, not 1."},
    {"weights cancel to nothing", "root = LASI - LASI",
     "test, line 1: the weights add up to 0, not 1."},
    {"a number", "root = 1", "test, line 1: the expression is a number, not a marker."},
    {"a number added to a marker", "root = LASI + 5",
     "test, line 1: a number cannot be added to a marker."},
    {"markers multiplied", "root = LASI * RASI", "test, line 1: two markers cannot be multiplied."},
    {"nan, a label, multiplied by a marker", "root = nan*head",
     "test, line 1: 'nan' is read as a marker label, not as a number (a mapping's numbers are "
     "finite and written with digits), so two markers cannot be multiplied."},
    {"a marker divided by inf, a label", "root = 2*head / Inf",
     "test, line 1: 'Inf' is read as a marker label, not as a number (a mapping's numbers are "
     "finite and written with digits), so cannot divide by a marker."},
    {"a quoted nan is plainly a label", "root = \"nan\" * head",
     "test, line 1: two markers cannot be multiplied."},
    {"division by a marker", "root = 2 / LASI", "test, line 1: cannot divide by a marker."},
    {"division by zero", "root = LASI / 0", "test, line 1: division by zero."},
    {"no equals sign", "root LASI", "test, line 1: expected '=' after 'root', found 'LASI'."},
    {"no target", "= LASI",
     "test, line 1: expected a target name at the start of the line, found '='."},
    {"no expression", "root =  # later",
     "test, line 1: expected a marker label, a number, mid( or (, found the end of the line."},
    {"number stuck to a label", "knee_left_in = 2LFEO - LKNE",
     "test, line 1: unexpected 'LFEO' after the expression."},
    {"two labels", "root = LASI RASI", "test, line 1: unexpected 'RASI' after the expression."},
    {"unclosed parenthesis", "root = (LASI",
     "test, line 1: expected ')', found the end of the line."},
    {"unclosed mid", "root = mid(LASI, RASI",
     "test, line 1: expected ',' or ')' in mid(, found the end of the line."},
    {"empty mid", "root = mid()", "test, line 1: mid( needs at least one marker."},
    {"number in mid", "root = mid(LASI, 2)", "test, line 1: mid( takes markers, not numbers."},
    {"unclosed quote", "root = \"LASI", "test, line 1: a quoted label is not closed."},
    {"empty quote", "root = \"\"", "test, line 1: an empty quoted label."},
    {"a doubled quote does not close the label", "root = \"A\"\"",
     "test, line 1: a quoted label is not closed."},
    {"stray character", "root = LASI; RASI", "test, line 1: unexpected character ';'."},
    {"control byte", std::string("root = LA\0SI", 12), "test, line 1: unexpected byte 0x00."},
    {"number out of range", "root = 1e999*LASI",
     "test, line 1: the number '1e999' is out of range."},
    {"weight overflows", "root = 1e300*1e300*LASI - 1e300*1e300*RASI + LPSI",
     "test, line 1: a weight is too large to compute."},
    {"nested too deep", "root = " + Nested(33, "LASI"),
     "test, line 1: the expression nests deeper than 32 levels."},
    {"signs nested too deep", "root = " + std::string(40, '-') + "LASI",
     "test, line 1: the expression nests deeper than 32 levels."},
    {"no entry at all", "# nothing here\n\n",
     "test gives no marker: it has no line of the form target = expression."},
    {"empty text", "", "test gives no marker: it has no line of the form target = expression."},
};

class MappingTextRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MappingTextRefused, WithTheLineAndWhatIsWrong) {
    const RefusalCase& c = GetParam();
    const Result<MarkerMapping> mapping = ParseMarkerMapping(c.text, "test");
    ASSERT_FALSE(mapping);
    EXPECT_EQ(mapping.Message(), c.message);
}

INSTANTIATE_TEST_SUITE_P(Lines, MappingTextRefused, ::testing::ValuesIn(kRefusals));

// Lines of every three-letter label, far beyond any honest mapping: each is read as it means,
// whether refused or accepted, and in time proportional to its length (bench/mapping_bench).
TEST(MappingText, LinesOfVeryManyLabelsReadAsTheyMean) {
    using testing::kThreeLetterLabels;
    using testing::ManyLabelsLine;
    const Result<MarkerMapping> sum =
        ParseMarkerMapping(ManyLabelsLine(kThreeLetterLabels, "+"), "test");
    ASSERT_FALSE(sum);
    EXPECT_EQ(sum.Message(), "test, line 1: the weights add up to 140608, not 1.");

    const Result<MarkerMapping> mean =
        ParseMarkerMapping(ManyLabelsLine(kThreeLetterLabels, ",", "mid(", ")"), "test");
    ASSERT_TRUE(mean) << mean.Message();
    const std::vector<MappingTerm>& terms = mean.Value().entries[0].terms;
    ASSERT_EQ(terms.size(), kThreeLetterLabels);
    EXPECT_EQ(terms.front().label, "AAA");
    EXPECT_EQ(terms[kThreeLetterLabels / 2].label,
              testing::ThreeLetterLabel(kThreeLetterLabels / 2));
    EXPECT_EQ(terms.back().label, "zzz");
    for (const MappingTerm& term : terms) {
        ASSERT_DOUBLE_EQ(term.weight, 1.0 / static_cast<double>(kThreeLetterLabels)) << term.label;
    }

    // A long sum scaled by as many factors (a multiplication per label each time would be the
    // product of the two counts), then every label once more with the opposite weight, then one
    // label that stays: the repeated labels merge and cancel.
    const std::size_t half = 60000;
    std::string scaled = ManyLabelsLine(half, "+", "(", ")");
    for (std::size_t k = 0; k < half; ++k) {
        scaled += "*1";
    }
    for (std::size_t k = 0; k < half; ++k) {
        scaled += "-" + testing::ThreeLetterLabel(k);
    }
    scaled += "+zzz";
    const Result<MarkerMapping> cancelled = ParseMarkerMapping(scaled, "test");
    ASSERT_TRUE(cancelled) << cancelled.Message();
    ASSERT_EQ(cancelled.Value().entries[0].terms.size(), 1u);
    EXPECT_EQ(cancelled.Value().entries[0].terms[0].label, "zzz");
}

// A mapping of the user's own, on disk.
class MappingFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::path(::testing::TempDir()) /
                ("kinovo_mapping_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path m_dir;
};

TEST_F(MappingFile, IsNamedByTheFileAndRefusedWithItsName) {
    const Result<MarkerMapping> mapping =
        LoadMarkerMappingFile(Write("lab.mapping", "root = mid(LASI, RASI)\n"));
    ASSERT_TRUE(mapping) << mapping.Message();
    EXPECT_EQ(mapping.Value().name, "lab");
    EXPECT_EQ(mapping.Value().entries.size(), 1u);

    const Result<MarkerMapping> broken = LoadMarkerMappingFile(Write("broken.txt", "root = \n"));
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.Message(),
              "broken, line 1: expected a marker label, a number, mid( or (, found the end of the "
              "line.");

    const std::string missing = (m_dir / "absent.txt").string();
    const Result<MarkerMapping> absent = LoadMarkerMappingFile(missing);
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.Message(),
              "The marker mapping file '" + missing + "' does not exist or is not a file.");

    const Result<MarkerMapping> folder = LoadMarkerMappingFile(m_dir.string());
    EXPECT_FALSE(folder);

    // Comments alone, but more than a mapping could need: refused before it is read.
    const std::string large = Write("large.txt", std::string(kMaxMappingFileBytes + 1, '#'));
    const Result<MarkerMapping> tooLarge = LoadMarkerMappingFile(large);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.Message(), "The marker mapping file '" + large +
                                      "' is larger than 1 MiB: it is not a marker mapping.");
}

}  // namespace
}  // namespace kinovo
