// The lower body's constructions on hand-worked cases: the pelvis from the ASIS and the sacrum
// (or the PSIS), the hip, knee and ankle centres of a subject built so that the chord must find
// them again, the segments' axes, the foot and its static offsets, and the segments a missing
// marker leaves unsolved.
#include <gtest/gtest.h>

#include <cmath>

#include "core/cgm/lower_body.h"
#include "core/cgm/model_settings.h"
#include "tests/support/cgm_subject.h"

namespace kinovo::cgm {
namespace {

using kinovo::testing::StandingCgmSubject;

bool Near(const Mat3& a, const Mat3& b, double tolerance) {
    return (a - b).cwiseAbs().maxCoeff() <= tolerance;
}

// ASIS 200 apart at the origin, the sacrum 150 behind and 30 above: Y = +Y, X along
// (150, 0, -30) / 152.97 = (0.98058, 0, -0.19612), Z = X x Y = (0.19612, 0, 0.98058).
TEST(CgmPelvis, AxesFromTheAsisAndTheSacrumOrThePsis) {
    Mat3 expected;
    expected << 0.98058068, 0.0, 0.19611614, 0.0, 1.0, 0.0, -0.19611614, 0.0, 0.98058068;
    MarkerFrame withSacrum;
    withSacrum.Set(Marker::LASI, Vec3(0, 100, 0));
    withSacrum.Set(Marker::RASI, Vec3(0, -100, 0));
    withSacrum.Set(Marker::SACR, Vec3(-150, 0, 30));
    MarkerFrame withPsis = withSacrum;
    withPsis.seen.reset(static_cast<std::size_t>(Marker::SACR));
    withPsis.Set(Marker::LPSI, Vec3(-150, 45, 30));
    withPsis.Set(Marker::RPSI, Vec3(-150, -45, 30));
    for (const MarkerFrame* m : {&withSacrum, &withPsis}) {
        const auto pelvis = PelvisFrame(*m);
        ASSERT_TRUE(pelvis);
        EXPECT_LT(pelvis->origin.norm(), 1e-12);
        EXPECT_TRUE(Near(pelvis->axes, expected, 1e-7)) << pelvis->axes;
    }
    MarkerFrame noBack = withPsis;
    noBack.seen.reset(static_cast<std::size_t>(Marker::RPSI));
    EXPECT_FALSE(PelvisFrame(noBack));
    MarkerFrame oneAsis = withSacrum;
    oneAsis.seen.reset(static_cast<std::size_t>(Marker::RASI));
    EXPECT_FALSE(PelvisFrame(oneAsis));
}

TEST(CgmLowerBody, ChordFindsTheCentresTheSubjectWasBuiltWith) {
    const auto subject = StandingCgmSubject();
    const ModelSettings settings = MakeModelSettings(subject.parameters, 1.0);
    FrameOutputs out;
    SolveLowerBody(subject.markers, settings, out);
    for (const Side side : kBothSides) {
        SCOPED_TRACE(side == Side::left ? "left" : "right");
        const SideNames& n = NamesOf(side);
        const int k = static_cast<int>(side);
        ASSERT_TRUE(out.Has(n.hip) && out.Has(n.knee) && out.Has(n.ankle) && out.Has(n.foot));
        EXPECT_LT((out.Of(n.hip) - subject.hip[k]).norm(), 1e-9);
        EXPECT_LT((out.Of(n.knee) - subject.knee[k]).norm(), 1e-9);
        EXPECT_LT((out.Of(n.ankle) - subject.ankle[k]).norm(), 1e-9);
        // Straight legs facing +X: femur and tibia axes are the room's own, on both sides.
        EXPECT_TRUE(Near(out.Of(n.femur).axes, Mat3::Identity(), 1e-12));
        EXPECT_TRUE(Near(out.Of(n.tibia).axes, Mat3::Identity(), 1e-12));
        EXPECT_LT((out.Of(n.femur).origin - subject.knee[k]).norm(), 1e-9);
        // The foot's Z from the toe (120 ahead, 60 below the ankle) back to the ankle centre.
        const Vec3 z = Vec3(-120.0, 0.0, 60.0).normalized();
        EXPECT_LT((out.Of(n.foot).Z() - z).norm(), 1e-12);
        EXPECT_LT((out.Of(n.foot).Y() - Vec3::UnitY()).norm(), 1e-12);
        EXPECT_LT((out.Of(n.foot).X() - Vec3::UnitY().cross(z)).norm(), 1e-12);
    }
    EXPECT_LT((out.Of(Point::PELO) - (subject.hip[0] + subject.hip[1]) / 2.0).norm(), 1e-9);
}

TEST(CgmLowerBody, TorsionTurnsTheAnkleAxisOutwardOnEachSide) {
    auto subject = StandingCgmSubject();
    for (const Side side : kBothSides) {
        subject.parameters.Of(side).tibialTorsion.Set(0.3, ParameterSource::file);
    }
    FrameOutputs out;
    SolveLowerBody(subject.markers, MakeModelSettings(subject.parameters, 1.0), out);
    // Outward: the left ankle's Y (lateral) turns backward, toward -X; the right's Y (medial)
    // turns forward, its lateral side -Y backward as well.
    EXPECT_NEAR(out.Of(Segment::leftTorsionedTibia).Y().x(), -std::sin(0.3), 1e-12);
    EXPECT_NEAR(out.Of(Segment::rightTorsionedTibia).Y().x(), std::sin(0.3), 1e-12);
    EXPECT_TRUE(Near(out.Of(Segment::leftTibia).axes, Mat3::Identity(), 1e-12));
}

TEST(CgmLowerBody, StaticOffsetsTurnTheFootAboutItsYThenX) {
    auto subject = StandingCgmSubject();
    subject.parameters.Of(Side::left).staticPlantarFlexion.Set(0.2, ParameterSource::file);
    subject.parameters.Of(Side::left).staticRotationOffset.Set(0.1, ParameterSource::file);
    FrameOutputs plain;
    FrameOutputs turned;
    SolveLowerBody(subject.markers, MakeModelSettings(StandingCgmSubject().parameters, 1.0), plain);
    SolveLowerBody(subject.markers, MakeModelSettings(subject.parameters, 1.0), turned);
    const Mat3 expected = plain.Of(Segment::leftFoot).axes * FootOffsetRotation(-0.2, -0.1);
    EXPECT_TRUE(Near(turned.Of(Segment::leftFoot).axes, expected, 1e-12));
    EXPECT_TRUE(Near(turned.Of(Segment::rightFoot).axes, plain.Of(Segment::rightFoot).axes, 0.0));
}

TEST(CgmLowerBody, AMissingMarkerLeavesItsSegmentAndThoseBelowUnsolved) {
    struct Case {
        Marker missing;
        bool pelvis, leftFemur, leftTibia, leftFoot, rightFoot;
    };
    const Case cases[] = {
        {Marker::LTHI, true, false, false, false, true},
        {Marker::LANK, true, true, false, false, true},
        {Marker::LTOE, true, true, true, false, true},
        {Marker::SACR, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MarkerName(c.missing)));
        auto subject = StandingCgmSubject();
        subject.markers.seen.reset(static_cast<std::size_t>(c.missing));
        FrameOutputs out;
        SolveLowerBody(subject.markers, MakeModelSettings(subject.parameters, 1.0), out);
        EXPECT_EQ(out.Has(Segment::pelvis), c.pelvis);
        EXPECT_EQ(out.Has(Segment::leftFemur), c.leftFemur);
        EXPECT_EQ(out.Has(Point::LFEO), c.leftFemur);
        EXPECT_EQ(out.Has(Segment::leftTibia), c.leftTibia);
        EXPECT_EQ(out.Has(Segment::leftFoot), c.leftFoot);
        EXPECT_EQ(out.Has(Segment::rightFoot), c.rightFoot);
    }
}

TEST(CgmLowerBody, AMissingParameterLeavesItsConstructionUnsolved) {
    auto subject = StandingCgmSubject();
    subject.parameters.Of(Side::right).kneeWidth = {};
    FrameOutputs out;
    SolveLowerBody(subject.markers, MakeModelSettings(subject.parameters, 1.0), out);
    EXPECT_TRUE(out.Has(Point::RFEP));
    EXPECT_FALSE(out.Has(Point::RFEO));
    EXPECT_TRUE(out.Has(Point::LFEO));
    subject.parameters.interAsisDistance = {};
    FrameOutputs noHips;
    SolveLowerBody(subject.markers, MakeModelSettings(subject.parameters, 1.0), noHips);
    EXPECT_TRUE(noHips.Has(Segment::pelvis));
    EXPECT_FALSE(noHips.Has(Point::LFEP) || noHips.Has(Point::PELO));
}

}  // namespace
}  // namespace kinovo::cgm
