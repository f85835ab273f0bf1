// The static calibration: the offsets it finds make the dynamic foot the foot the static trial
// showed (toe to heel, or level with the foot-flat option), the head offset levels the head, and
// offsets the file already gives are kept.
#include <gtest/gtest.h>

#include "core/cgm/cgm_model.h"
#include "core/cgm/static_calibration.h"
#include "tests/support/cgm_subject.h"

namespace kinovo::cgm {
namespace {

using kinovo::testing::StandingCgmSubject;

MarkerTrial StaticTrial(const MarkerFrame& frame, int frames) {
    MarkerTrial trial;
    trial.frames.assign(frames, frame);
    return trial;
}

TEST(CgmStaticCalibration, OffsetsMakeTheSolvedFootRunFromTheToeToTheHeel) {
    auto subject = StandingCgmSubject();
    // The right heel set off to the side too, so that the rotation offset is not zero.
    subject.markers.Set(Marker::RHEE, subject.markers.At(Marker::RHEE) + Vec3(0, 25, 0));
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "foot flat" : "heel as placed");
        const MarkerTrial trial = StaticTrial(subject.markers, 20);
        const StaticOffsets offsets = CalibrateStatic(trial, subject.parameters, {flat});
        SubjectParameters calibrated = subject.parameters;
        EXPECT_EQ(ApplyStaticOffsets(calibrated, offsets), 4);
        const TrialOutputs out = SolveTrial(trial, calibrated, 1);
        for (const Side side : kBothSides) {
            const SideNames& n = NamesOf(side);
            Vec3 heel = subject.markers.At(n.hee);
            if (flat) {
                heel.z() = subject.markers.At(n.toe).z();
            }
            const Vec3 expected = (heel - subject.markers.At(n.toe)).normalized();
            ASSERT_TRUE(out.frames[7].Has(n.foot));
            EXPECT_LT((out.frames[7].Of(n.foot).Z() - expected).norm(), 1e-9);
            EXPECT_EQ(calibrated.Of(side).staticPlantarFlexion.source,
                      ParameterSource::staticTrial);
        }
        EXPECT_GT(std::fabs(*offsets.rotation[1]), 0.05);
        EXPECT_EQ(offsets.footFrames[0], 20u);
    }
}

TEST(CgmStaticCalibration, HeadOffsetLevelsTheHead) {
    auto subject = StandingCgmSubject();
    const Mat3 tilt = RotationY(0.3);  // the head markers pitched forward
    const Vec3 centre(0, 0, 1600);
    const Vec3 corners[4] = {{60, 70, 0}, {60, -70, 0}, {-60, 70, 0}, {-60, -70, 0}};
    const Marker head[4] = {Marker::LFHD, Marker::RFHD, Marker::LBHD, Marker::RBHD};
    for (int k = 0; k < 4; ++k) {
        subject.markers.Set(head[k], centre + tilt * corners[k]);
    }
    const MarkerTrial trial = StaticTrial(subject.markers, 5);
    const StaticOffsets offsets = CalibrateStatic(trial, subject.parameters);
    ASSERT_TRUE(offsets.headOffset);
    SubjectParameters calibrated = subject.parameters;
    ApplyStaticOffsets(calibrated, offsets);
    const TrialOutputs out = SolveTrial(trial, calibrated, 1);
    ASSERT_TRUE(out.frames[0].Has(Segment::head));
    EXPECT_LT((out.frames[0].Of(Segment::head).axes - Mat3::Identity()).norm(), 1e-9);
}

TEST(CgmStaticCalibration, OffsetsTheFileGivesAreKept) {
    auto subject = StandingCgmSubject();
    subject.parameters.Of(Side::left).staticPlantarFlexion.Set(0.11, ParameterSource::file);
    const StaticOffsets offsets =
        CalibrateStatic(StaticTrial(subject.markers, 3), subject.parameters);
    EXPECT_EQ(ApplyStaticOffsets(subject.parameters, offsets), 3);
    EXPECT_EQ(subject.parameters.Of(Side::left).staticPlantarFlexion.value, 0.11);
    EXPECT_EQ(subject.parameters.Of(Side::left).staticPlantarFlexion.source, ParameterSource::file);
}

TEST(CgmStaticCalibration, NoOffsetsFromATrialWithoutFeetOrHead) {
    MarkerFrame pelvisOnly;
    pelvisOnly.Set(Marker::LASI, Vec3(0, 110, 900));
    pelvisOnly.Set(Marker::RASI, Vec3(0, -110, 900));
    pelvisOnly.Set(Marker::SACR, Vec3(-160, 0, 900));
    const StaticOffsets offsets =
        CalibrateStatic(StaticTrial(pelvisOnly, 4), StandingCgmSubject().parameters);
    EXPECT_FALSE(offsets.plantarFlexion[0] || offsets.rotation[1] || offsets.headOffset);
}

}  // namespace
}  // namespace kinovo::cgm
