// The report of a recognition in the file's own labels, and the recognition's handling of subjects,
// duplicates and names that mean different landmarks in different conventions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/landmarks/label_recognition.h"
#include "core/landmarks/marker_set_recognition.h"
#include "core/mapping/built_in_mappings.h"

namespace kinovo::landmarks {
namespace {

TEST(RecognitionReport, NamesThePartsByTheFilesLabelsAndWhatIsMissingInItsConvention) {
    const std::vector<std::string> labels = {"LASI", "RASI", "SACR", "LTHI", "LKNE", "LTIB",
                                             "LANK", "LHEE", "LTOE", "RKNE", "RANK", "Extra"};
    EXPECT_EQ(RecogniseMarkerSet(labels).report,
              "marker set Vicon Plug-in Gait (11 of 12 labels recognised)\n"
              "pelvis from LASI, RASI, SACR\n"
              "left leg from LTHI, LKNE, LTIB, LANK\n"
              "right leg from RKNE, RANK\n"
              "left foot from LHEE, LTOE\n"
              "not covered: trunk (needs C7); head (needs the trunk); left arm (needs the "
              "trunk); right arm (needs the trunk); left hand (needs the left arm); right hand "
              "(needs the right arm); right foot (no markers)\n"
              "not recognised: Extra\n");
}

TEST(RecognitionReport, SaysWhenNoMarkerSetIsRecognised) {
    const std::vector<std::string> labels = {"*0", "*1", "Marker56"};
    const MarkerSetRecognition recognition = RecogniseMarkerSet(labels);
    EXPECT_TRUE(recognition.subjects.empty());
    EXPECT_EQ(recognition.Main(), nullptr);
    EXPECT_EQ(recognition.report,
              "no marker set recognised: none of the 3 labels names a landmark\n");
    // A file of segment poses alone (no points) has no labels to count.
    EXPECT_EQ(RecogniseMarkerSet({}).report, "no marker set recognised: the file has no labels\n");
}

TEST(RecognitionReport, KeepsSubjectsApartAndListsDuplicates) {
    const std::vector<std::string> labels = {"Ann:LASI",  "Ann:RASI",  "Ann:SACR",  "Ann:LASI",
                                             "Bob:L_IAS", "Bob:R_IAS", "Bob:L_IPS", "Bob:R_IPS"};
    const MarkerSetRecognition recognition = RecogniseMarkerSet(labels);
    ASSERT_EQ(recognition.subjects.size(), 2u);
    EXPECT_EQ(recognition.subjects[0].subject, "Ann");
    EXPECT_EQ(recognition.subjects[1].convention, "isb");
    EXPECT_EQ(recognition.report,
              "Ann: marker set Vicon Plug-in Gait (4 of 4 labels recognised)\n"
              "pelvis from LASI, RASI, SACR\n"
              "not covered: trunk (needs C7); head (needs the trunk); left arm (needs the "
              "trunk); right arm (needs the trunk); left hand (needs the left arm); right hand "
              "(needs the right arm); left leg (needs LKNE); right leg (needs RKNE); left foot "
              "(needs the left leg); right foot (needs the right leg)\n"
              "named twice, left out: LASI\n"
              "Bob: marker set ISB landmarks (4 of 4 labels recognised)\n"
              "pelvis from L_IAS, R_IAS, L_IPS, R_IPS\n"
              "not covered: trunk (needs CV7); head (needs the trunk); left arm (needs the "
              "trunk); right arm (needs the trunk); left hand (needs the left arm); right hand "
              "(needs the right arm); left leg (needs L_FLE); right leg (needs R_FLE); left foot "
              "(needs the left leg); right foot (needs the right leg)\n");
    // Each mapping names its own subject's labels.
    ASSERT_NE(recognition.subjects[1].mapping.Find("root"), nullptr);
    EXPECT_EQ(recognition.subjects[1].mapping.Find("root")->terms.front().label, "Bob:L_IAS");
}

// "LSHO" is Plug-in Gait's acromion and ART's shoulder girdle: the convention naming most of the
// subject's labels decides, and a landmark two conventions name keeps the leading one's label.
TEST(LabelRecognition, ReadsANameInTheConventionOfMostLabels) {
    const std::vector<std::string> art = {"PELV", "NECK", "LSHO", "LUAR", "LLAR", "LHAN"};
    const SubjectLandmarks artSubject = RecogniseLabels(art).subjects.front();
    EXPECT_EQ(Landmarks()[artSubject.found[2].landmark].id, "clavicle_joint");

    const std::vector<std::string> pig = {"LFOO", "LSHO", "LELB", "LWRA", "LTIO", "LANK"};
    const SubjectLandmarks pigSubject = RecogniseLabels(pig).subjects.front();
    EXPECT_EQ(Landmarks()[pigSubject.found.front().landmark].id, "acromion");  // LSHO
    // ART's LFOO (its foot's origin, the ankle) loses to Plug-in Gait's LTIO, though it comes
    // first.
    ASSERT_EQ(pigSubject.duplicates.size(), 1u);
    EXPECT_EQ(pigSubject.duplicates.front().label, 0u);
}

// A mapping covers the parts its targets give.
TEST(MappingCoverage, FollowsTheTargetsAndTheirParents) {
    Result<MarkerMapping> full = FindBuiltInMarkerMapping("plug-in-gait");
    ASSERT_TRUE(full);
    EXPECT_EQ(CoveredParts(full.Value()).size(), kBodyParts.size());
    MarkerMapping noTrunk = full.Value();
    std::erase_if(noTrunk.entries, [](const MappingEntry& e) {
        return e.target == "neck" || e.target.starts_with("collar");
    });
    EXPECT_EQ(CoveredParts(noTrunk),
              (std::vector<BodyPart>{BodyPart::pelvis, BodyPart::leftLeg, BodyPart::rightLeg,
                                     BodyPart::leftFoot, BodyPart::rightFoot}));
}

}  // namespace
}  // namespace kinovo::landmarks
