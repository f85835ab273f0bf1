// A marker set assigned by hand: the landmarks offered (every one the rules read, by body part),
// the mapping an assignment gives, and its file read back to the same mapping and assignment.
#include "core/landmarks/hand_assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/landmarks/label_recognition.h"
#include "core/landmarks/mapping_rules.h"
#include "core/mapping/role_mapping.h"
#include "tests/support/hand_assigned_capture.h"

namespace kinovo::landmarks {
namespace {

LandmarkRef Ref(std::string_view reference) {
    const std::optional<LandmarkRef> ref = ParseLandmarkReference(reference);
    EXPECT_TRUE(ref) << reference;
    return ref.value_or(LandmarkRef{});
}

const AssignableLandmark* FindAssignable(std::string_view reference) {
    const std::optional<LandmarkRef> ref = ParseLandmarkReference(reference);
    for (const AssignableLandmark& a : AssignableLandmarks()) {
        if (ref && a.ref == *ref) {
            return &a;
        }
    }
    return nullptr;
}

TEST(AssignableLandmarks, AreEveryLandmarkTheRulesReadOnceByPart) {
    const auto all = AssignableLandmarks();
    for (const MappingRule& rule : MappingRules()) {
        for (const RuleAlternative& alternative : rule.alternatives) {
            for (const RuleTerm& term : alternative.terms) {
                const LandmarkRef ref{term.landmark, term.side, term.number};
                EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                        [&](const AssignableLandmark& a) { return a.ref == ref; }),
                          1)
                    << LandmarkReference(ref) << " of " << rule.target;
            }
        }
    }
    // Part by part as the dialog shows them, equipment last.
    const auto order = [](const AssignableLandmark& a) {
        return a.part ? static_cast<int>(*a.part) : 100;
    };
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [&](const auto& a, const auto& b) { return order(a) < order(b); }));
    struct Expected {
        const char* reference;
        std::optional<BodyPart> part;
    };
    for (const Expected& e :
         {Expected{"asis.left", BodyPart::pelvis}, Expected{"sacrum", BodyPart::pelvis},
          Expected{"collar.right", BodyPart::trunk},
          Expected{"thigh_cluster.left.1", BodyPart::leftLeg},
          Expected{"wrist_bar_ulnar.right", BodyPart::rightArm},
          Expected{"mt5_head.left", BodyPart::leftFoot}, Expected{"stick_tip", std::nullopt}}) {
        const AssignableLandmark* found = FindAssignable(e.reference);
        ASSERT_NE(found, nullptr) << e.reference;
        EXPECT_EQ(found->part, e.part) << e.reference;
    }
    // Landmarks no rule reads change no mapping, so they are not offered.
    EXPECT_EQ(FindAssignable("pelvis_marker.1"), nullptr);
    EXPECT_EQ(FindAssignable("thigh_cluster.left.2"), nullptr);
}

TEST(LandmarkReferences, ReadBackAsWrittenAndRefuseWhatNamesNoLandmark) {
    for (const AssignableLandmark& a : AssignableLandmarks()) {
        EXPECT_EQ(ParseLandmarkReference(LandmarkReference(a.ref)), a.ref)
            << LandmarkReference(a.ref);
    }
    for (const char* bad : {"", "asis", "sacrum.left", "asis.left.left", "asis.left.", "asis..left",
                            "thigh_cluster.left.0", "thigh_cluster.left.10", "thigh_cluster.1.left",
                            "nothing.left", "ASIS.left"}) {
        EXPECT_EQ(ParseLandmarkReference(bad), std::nullopt) << bad;
    }
}

// The file's labels and what its recognition found, with the renamed landmarks assigned by hand.
struct PartlyUnknownFile {
    std::vector<std::string> labels;
    std::vector<LandmarkAssignment> assignment;

    PartlyUnknownFile() {
        for (int k = 0; k < kMarkerCount; ++k) {
            labels.push_back(testing::PartlyUnknownLabel(static_cast<MarkerId>(k)));
        }
        const LabelRecognition recognition = RecogniseLabels(labels);
        EXPECT_EQ(recognition.subjects.size(), 1u);
        assignment = AssignmentOf(recognition.subjects.front());
        for (const testing::RenamedMarker& renamed : testing::kRenamedMarkers) {
            assignment.push_back({Ref(renamed.landmark), static_cast<std::size_t>(renamed.role)});
        }
    }
};

TEST(HandAssignment, CompletesARecognitionIntoAMappingOfEveryRole) {
    PartlyUnknownFile file;
    const std::size_t recognised = file.assignment.size() - std::size(testing::kRenamedMarkers);
    const std::vector<LandmarkAssignment> found(file.assignment.begin(),
                                                file.assignment.begin() + recognised);
    // Without the hand's part the file gives no pelvis: its labels name no set that can be solved.
    EXPECT_TRUE(CoveredParts(AssignedLandmarks(found, file.labels)).empty());
    EXPECT_FALSE(MissingRoles(BuildAssignedMapping(found, file.labels, "x"), file.labels).empty());

    const MarkerMapping mapping = BuildAssignedMapping(file.assignment, file.labels, "walk");
    EXPECT_EQ(mapping.name, "walk");
    EXPECT_TRUE(MissingRoles(mapping, file.labels).empty());
    for (int k = 0; k < kMarkerCount; ++k) {
        const auto role = static_cast<MarkerId>(k);
        const MappingEntry* entry = mapping.Find(MarkerName(role));
        ASSERT_NE(entry, nullptr) << MarkerName(role);
        ASSERT_EQ(entry->terms.size(), 1u) << MarkerName(role);
        EXPECT_EQ(entry->terms[0].label, testing::PartlyUnknownLabel(role));
    }
    EXPECT_EQ(CoveredParts(mapping).size(), kBodyParts.size());
}

TEST(HandAssignment, KeepsTheFirstLabelOfALandmarkAndLeavesOutLabelsBeyondTheFile) {
    const std::vector<std::string> labels = {"A", "B", "C"};
    const std::vector<LandmarkAssignment> assignment = {{Ref("asis.left"), 2},
                                                        {Ref("asis.left"), 0},
                                                        {Ref("asis.right"), 7},
                                                        {Ref("psis.left"), 1}};
    const SubjectLandmarks subject = AssignedLandmarks(assignment, labels);
    ASSERT_EQ(subject.found.size(), 2u);
    EXPECT_EQ(subject.found[0].label, 1u);  // in label order, as a recognition keeps them
    EXPECT_EQ(subject.found[1].label, 2u);
    EXPECT_EQ(subject.Find(Ref("asis.left").landmark, Side::left)->label, 2u);
    EXPECT_EQ(subject.Find(Ref("asis.right").landmark, Side::right), nullptr);
    EXPECT_EQ(subject.unrecognised, std::vector<std::size_t>{0});
}

// The file of an assignment reads back as the same mapping, and its comments as the same
// assignment, whatever its labels hold.
TEST(HandAssignment, ItsFileReadsBackToTheSameMappingAndAssignment) {
    PartlyUnknownFile partly;
    const std::vector<std::string> awkward = {"Derrick:L ASI", "R\"ASI\"", "Hüfte #1",
                                              "mid",           "1 PSI",    "C7"};
    const std::vector<LandmarkAssignment> small = {
        {Ref("asis.left"), 0},  {Ref("asis.right"), 1},    {Ref("psis.left"), 2},
        {Ref("psis.right"), 3}, {Ref("sternal_notch"), 4}, {Ref("c7"), 5}};
    const struct {
        const std::vector<std::string>& labels;
        const std::vector<LandmarkAssignment>& assignment;
    } cases[] = {{partly.labels, partly.assignment}, {awkward, small}};
    for (const auto& c : cases) {
        const Result<std::string> text =
            FormatAssignedMappingFile(c.assignment, c.labels, "walk\n.c3d");
        ASSERT_TRUE(text) << text.Message();
        const Result<MarkerMapping> read = ParseMarkerMapping(text.Value(), "walk");
        ASSERT_TRUE(read) << read.Message() << "\n" << text.Value();
        const MarkerMapping built = BuildAssignedMapping(c.assignment, c.labels, "walk");
        ASSERT_EQ(read.Value().entries.size(), built.entries.size()) << text.Value();
        for (std::size_t e = 0; e < built.entries.size(); ++e) {
            const MappingEntry& a = read.Value().entries[e];
            const MappingEntry& b = built.entries[e];
            EXPECT_EQ(a.target, b.target);
            ASSERT_EQ(a.terms.size(), b.terms.size()) << b.target;
            for (std::size_t t = 0; t < b.terms.size(); ++t) {
                EXPECT_EQ(a.terms[t].label, b.terms[t].label);
                EXPECT_EQ(a.terms[t].weight, b.terms[t].weight);
            }
        }
        const std::vector<LandmarkAssignment> again = ReadAssignment(text.Value(), c.labels);
        ASSERT_EQ(again.size(), c.assignment.size());
        for (std::size_t a = 0; a < again.size(); ++a) {
            EXPECT_EQ(again[a].landmark, c.assignment[a].landmark);
            EXPECT_EQ(again[a].label, c.assignment[a].label);
        }
    }
    // The skin convention's pelvis from the four spines, every awkward label quoted.
    const Result<std::string> text = FormatAssignedMappingFile(small, awkward, "walk.c3d");
    EXPECT_NE(text.Value().find("root = 0.25*\"Derrick:L ASI\" + 0.25*\"R\"\"ASI\"\"\" + "
                                "0.25*\"Hüfte #1\" + 0.25*mid\n"),
              std::string::npos)
        << text.Value();
}

TEST(HandAssignment, ReadsOnlyTheCommentsThatNameALandmarkAndALabelOfTheFile) {
    const std::vector<std::string> labels = {"A", "B"};
    const std::vector<LandmarkAssignment> read = ReadAssignment(
        "# assigned asis.left = A\r\n"
        "# assigned asis.left = B\n"     // the landmark again: the first counts
        "# assigned asis.right = Z\n"    // no such label in this file
        "# assigned nothing.left = B\n"  // no such landmark
        "# assigned psis.left B\n"       // no '='
        "#assigned psis.right = B\n"     // not the assignment's comment
        "root = mid(A, B)\n"
        "# assigned sacrum = \"B\"",
        labels);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].landmark, Ref("asis.left"));
    EXPECT_EQ(read[0].label, 0u);
    EXPECT_EQ(read[1].landmark, Ref("sacrum"));
    EXPECT_EQ(read[1].label, 1u);

    const std::vector<std::string> broken = {"two\nlines"};
    const std::vector<LandmarkAssignment> sacrum = {{Ref("sacrum"), 0}};
    EXPECT_EQ(FormatAssignedMappingFile(sacrum, broken, "x").Message(),
              "The label \"two\nlines\" cannot be written in a marker mapping: it is empty or "
              "holds a line break.");
}

}  // namespace
}  // namespace kinovo::landmarks
