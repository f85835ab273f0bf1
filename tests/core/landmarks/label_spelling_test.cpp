// Labels as the conventions spell them, read as the landmark and side they name: each convention's
// own spellings, the spellings matching ignores (case, separators, the side as a word at the end,
// a subject's or an asset's name in front), and names that must not be read as a landmark at all.
// The tables themselves read without a problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/landmarks/body_parts.h"
#include "core/landmarks/label_recognition.h"
#include "core/landmarks/mapping_rules.h"
#include "core/landmarks/name_index.h"

namespace kinovo::landmarks {
namespace {

struct Spelling {
    const char* label;
    const char* landmark;  // nullptr: the label names no landmark
    Side side;
};

// The landmark a lone label names (read as a file of that one label).
const RecognisedLabel* Read(const LabelRecognition& recognition) {
    if (recognition.subjects.empty() || recognition.subjects.front().found.empty()) {
        return nullptr;
    }
    return &recognition.subjects.front().found.front();
}

TEST(LandmarkTables, ReadWithoutProblems) {
    EXPECT_EQ(NameTableProblems(), std::vector<std::string>{});
    EXPECT_EQ(MappingRuleProblems(), std::vector<std::string>{});
    EXPECT_EQ(BodyPartRuleProblems(), std::vector<std::string>{});
}

TEST(LabelSpelling, EachConventionsNamesAndTheirVariants) {
    const Spelling spellings[] = {
        // Plug-in Gait and its model's outputs.
        {"LASI", "asis", Side::left},
        {"RPSI", "psis", Side::right},
        {"CLAV", "sternal_notch", Side::none},
        {"STRN", "xiphoid", Side::none},
        {"LTOE", "mt2_head", Side::left},
        {"RFEO", "knee_centre", Side::right},
        {"LHUL", "humerus_lateral_axis", Side::left},
        // Case, separators and the side spelt out or last.
        {"lasi", "asis", Side::left},
        {"L_ASI", "asis", Side::left},
        {"Left ASI", "asis", Side::left},
        {"ASI_R", "asis", Side::right},
        {"ASIS Left", "asis", Side::left},
        {"Derrick:LASI", "asis", Side::left},
        {"a:b:RKNE", "lateral_femoral_epicondyle", Side::right},
        // ISB / CAMARC abbreviations.
        {"L_IAS", "asis", Side::left},
        {"R_FLE", "lateral_femoral_epicondyle", Side::right},
        {"L_TAM", "medial_malleolus", Side::left},
        {"CV7", "c7", Side::none},
        {"SJN", "sternal_notch", Side::none},
        {"R_UHE", "ulnar_head", Side::right},
        // OpenSim, Codamotion, Motion Analysis.
        {"R.ASIS", "asis", Side::right},
        {"V.Sacral", "sacrum", Side::none},
        {"R.Thigh.Upper", "thigh_upper", Side::right},
        {"L.Knee", "lateral_femoral_epicondyle", Side::left},
        {"L.Sac.Wand", "sacral_wand", Side::left},
        {"L.Ant.Fem.", "thigh_wand_front", Side::left},
        {"RTH2", "thigh_cluster", Side::right},
        {"LFAradius", "radial_styloid", Side::left},
        // The Davis protocol as BTS writes it: the bars and knee 1 are wands.
        {"r asis", "asis", Side::right},
        {"r bar 1", "thigh_marker", Side::right},
        {"l knee 1", "knee_wand", Side::left},
        {"l met", "mt5_head", Side::left},
        // Qualisys, OptiTrack, Xsens.
        {"WaistLFront", "asis", Side::left},
        {"RKneeOut", "lateral_femoral_epicondyle", Side::right},
        {"R_THIGH_3", "thigh_cluster", Side::right},
        {"Skeleton_Hip1", "pelvis_marker", Side::none},
        {"Skeleton_LUArm2", "upper_arm_cluster", Side::left},
        {"pRightASI", "asis", Side::right},
        {"pLeftAcromion", "acromion", Side::left},
        {"pC7SpinalProcess", "c7", Side::none},
        // French: G and D are sides here.
        {"GTG", "greater_trochanter", Side::left},
        {"CDED", "lateral_femoral_epicondyle", Side::right},
        {"EIASD", "asis", Side::right},
        // Joint positions.
        {"RightForearm", "elbow_centre", Side::right},
        {"Human4:LULE", "hip_centre", Side::left},
        // Kinovo's own names.
        {"knee_left_in", "medial_femoral_epicondyle", Side::left},
        {"waist_back_right", "psis", Side::right},
        // Names that must not be read as landmarks: a name inside a longer one, a French side
        // outside a French name, a number the convention does not write, a number where a side
        // belongs, stray words.
        {"FLASIX", nullptr, Side::none},
        {"LASIX", nullptr, Side::none},
        {"ASID", nullptr, Side::none},
        {"GASI", nullptr, Side::none},
        {"r bar", nullptr, Side::none},
        {"LKNE2", nullptr, Side::none},
        {"Heel", nullptr, Side::none},
        {"*0", nullptr, Side::none},
        {"Marker56", nullptr, Side::none},
        {"Club_LASI", nullptr, Side::none},
        {"", nullptr, Side::none},
    };
    for (const Spelling& spelling : spellings) {
        SCOPED_TRACE(spelling.label);
        const std::vector<std::string> labels = {spelling.label};
        const LabelRecognition recognition = RecogniseLabels(labels);
        const RecognisedLabel* read = Read(recognition);
        if (spelling.landmark == nullptr) {
            EXPECT_EQ(read, nullptr);
            continue;
        }
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Landmarks()[read->landmark].id, spelling.landmark);
        EXPECT_EQ(read->side, spelling.side);
    }
}

TEST(LabelSpelling, ClusterMarkersKeepTheirNumbers) {
    const std::vector<std::string> labels = {"R_SHANK_1", "R_SHANK_4", "Skeleton_Chest3"};
    const LabelRecognition recognition = RecogniseLabels(labels);
    ASSERT_EQ(recognition.subjects.size(), 2u);  // no prefix, and the skeleton asset
    ASSERT_EQ(recognition.subjects[0].found.size(), 2u);
    EXPECT_EQ(recognition.subjects[0].found[0].number, 1);
    EXPECT_EQ(recognition.subjects[0].found[1].number, 4);
    EXPECT_EQ(recognition.subjects[1].subject, "Skeleton");
    EXPECT_EQ(recognition.subjects[1].found.front().number, 3);
}

}  // namespace
}  // namespace kinovo::landmarks
