// Every real recording beside the project (../shared/realdata and its labs/ folder) recognised with
// the body parts its README says its labels allow: a full body, a lower body, an upper body. Where
// the README names the parts exactly (the lower- and upper-body sets) no other part may be claimed;
// for the others every part named must be there. Skipped, with a message, where the folder is not
// beside the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/io/capture_readers.h"
#include "core/io/file_bytes.h"
#include "core/landmarks/marker_set_recognition.h"
#include "core/mapping/role_mapping.h"

namespace kinovo::landmarks {
namespace {

using enum BodyPart;

const std::vector<BodyPart> kAll(kBodyParts.begin(), kBodyParts.end());
const std::vector<BodyPart> kLimbsAndTrunk = {pelvis,  trunk,    leftArm,  rightArm,
                                              leftLeg, rightLeg, leftFoot, rightFoot};
const std::vector<BodyPart> kLowerBody = {pelvis, leftLeg, rightLeg, leftFoot, rightFoot};
const std::vector<BodyPart> kUpperBody = {pelvis,   trunk,    head,     leftArm,
                                          rightArm, leftHand, rightHand};

struct Expected {
    const char* file;
    std::vector<BodyPart> parts;
    bool exactly;        // no other part may be claimed
    std::size_t bodies;  // subjects recognised
};

std::vector<Expected> ExpectedParts() {
    return {
        {"vicon_plugingait_flatfoot.c3d", kAll, false, 1},
        {"hdm05_dg_06-03_03_120.c3d", kAll, false, 1},
        // No head markers.
        {"rehazenter_2014001_c1_01.c3d",
         {pelvis, trunk, leftArm, rightArm, leftHand, rightHand, leftLeg, rightLeg, leftFoot,
          rightFoot},
         false,
         1},
        // Full bodies, as far as their markers go (no head in the OpenSim gait set, no hands in
        // Helen Hayes with arms).
        {"labs/osim_nans_spaces.trc", kLimbsAndTrunk, false, 1},
        {"labs/s34_xsens_basketball.c3d", kAll, false, 1},
        {"labs/s37_art_hands_real.c3d",
         {pelvis, trunk, head, leftArm, rightArm, leftLeg, rightLeg},
         false,
         1},
        {"labs/kst_many_analogs.c3d", kAll, false, 1},
        {"labs/btk_mocap36.c3d", kAll, false, 1},
        {"labs/kst_tennis_serve_2players.c3d", kAll, false, 2},
        {"labs/s30_marche281.c3d", kAll, false, 1},
        {"labs/s06_newwalk.c3d", kLimbsAndTrunk, false, 1},
        // Lower bodies.
        {"labs/s07_16bitanalog.c3d", kLowerBody, true, 1},
        {"labs/kst_ezc3d_BTS.c3d", kLowerBody, false, 1},
        {"labs/osim_leg39_swing.trc", kLowerBody, false, 1},
        {"labs/coda_gaitwands_2015.c3d", kLowerBody, true, 1},
        {"labs/s26_walking_hybrid_1_1.c3d", kLowerBody, true, 1},
        // An upper body with its pelvis.
        {"labs/btk_shd01.c3d", kUpperBody, true, 1},
    };
}

class RealFilesRecognised : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(KINOVO_REALDATA_DIR)) {
            GTEST_SKIP() << "The real recordings are not here (" << KINOVO_REALDATA_DIR
                         << "): the tests that read them are skipped.";
        }
    }

    static std::vector<std::string> Labels(const std::string& file) {
        Result<FileBytes> bytes =
            FileBytes::Read((std::filesystem::path(KINOVO_REALDATA_DIR) / file).string());
        EXPECT_TRUE(bytes) << bytes.Message();
        if (!bytes) {
            return {};
        }
        const Result<Capture> reading = ReadCapture(bytes.Value().Bytes(), file);
        EXPECT_TRUE(reading) << reading.Message();
        if (!reading) {
            return {};
        }
        const std::vector<std::string> names = PositionLabels(reading.Value().points);
        return {names.begin(), names.end()};
    }
};

TEST_F(RealFilesRecognised, EachBodyWithThePartsItsLabelsAllow) {
    for (const Expected& expected : ExpectedParts()) {
        SCOPED_TRACE(expected.file);
        const std::vector<std::string> labels = Labels(expected.file);
        const MarkerSetRecognition recognition = RecogniseMarkerSet(labels);
        ASSERT_EQ(recognition.subjects.size(), expected.bodies) << recognition.report;
        for (const RecognisedSubject& subject : recognition.subjects) {
            SCOPED_TRACE(subject.subject);
            if (expected.exactly) {
                EXPECT_EQ(subject.parts, expected.parts) << recognition.report;
                continue;
            }
            for (const BodyPart part : expected.parts) {
                EXPECT_NE(std::find(subject.parts.begin(), subject.parts.end(), part),
                          subject.parts.end())
                    << BodyPartName(part) << "\n"
                    << recognition.report;
            }
        }
    }
}

// The lower-body sets claim no arm, whatever else their markers give (the Davis set's C7 and
// shoulders give a trunk).
TEST_F(RealFilesRecognised, LowerBodiesClaimNoArms) {
    for (const char* file : {"labs/kst_ezc3d_BTS.c3d", "labs/s07_16bitanalog.c3d",
                             "labs/coda_gaitwands_2015.c3d", "labs/s26_walking_hybrid_1_1.c3d"}) {
        SCOPED_TRACE(file);
        const MarkerSetRecognition recognition = RecogniseMarkerSet(Labels(file));
        ASSERT_EQ(recognition.subjects.size(), 1u);
        const std::vector<BodyPart>& parts = recognition.subjects.front().parts;
        EXPECT_EQ(std::count(parts.begin(), parts.end(), leftArm), 0) << recognition.report;
        EXPECT_EQ(std::count(parts.begin(), parts.end(), rightArm), 0) << recognition.report;
    }
}

// Two subjects in one file: each mapping names its own subject's labels only.
TEST_F(RealFilesRecognised, TwoPlayersMapToTheirOwnMarkers) {
    const MarkerSetRecognition recognition =
        RecogniseMarkerSet(Labels("labs/kst_tennis_serve_2players.c3d"));
    ASSERT_EQ(recognition.subjects.size(), 2u);
    for (const RecognisedSubject& subject : recognition.subjects) {
        ASSERT_FALSE(subject.mapping.entries.empty());
        for (const MappingEntry& entry : subject.mapping.entries) {
            for (const MappingTerm& term : entry.terms) {
                EXPECT_TRUE(term.label.starts_with(subject.subject + ":")) << term.label;
            }
        }
    }
}

}  // namespace
}  // namespace kinovo::landmarks
