// The upper body's constructions on hand-worked cases: the thorax's axes and its origin moved
// back onto the skin, the head turned by its offset, and the shoulder centre below the acromion
// marker.
#include <gtest/gtest.h>

#include "core/cgm/model_settings.h"
#include "core/cgm/upper_body.h"

namespace kinovo::cgm {
namespace {

MarkerFrame UprightTrunk() {
    MarkerFrame m;
    m.Set(Marker::CLAV, Vec3(0, 0, 1400));
    m.Set(Marker::C7, Vec3(-150, 0, 1400));
    m.Set(Marker::STRN, Vec3(0, 0, 1250));
    m.Set(Marker::T10, Vec3(-150, 0, 1250));
    return m;
}

TEST(CgmUpperBody, ThoraxAxesAndOriginBehindTheClavicleMarker) {
    const auto thorax = ThoraxFrame(UprightTrunk(), 7.0);
    ASSERT_TRUE(thorax);
    EXPECT_LT((thorax->axes - Mat3::Identity()).norm(), 1e-12);
    EXPECT_LT((thorax->origin - Vec3(-7, 0, 1400)).norm(), 1e-12);
    MarkerFrame noT10 = UprightTrunk();
    noT10.seen.reset(static_cast<std::size_t>(Marker::T10));
    EXPECT_FALSE(ThoraxFrame(noT10, 7.0));
}

TEST(CgmUpperBody, HeadTurnedByItsOffsetAboutY) {
    MarkerFrame m;
    m.Set(Marker::LFHD, Vec3(60, 70, 1600));
    m.Set(Marker::RFHD, Vec3(60, -70, 1600));
    m.Set(Marker::LBHD, Vec3(-60, 70, 1600));
    m.Set(Marker::RBHD, Vec3(-60, -70, 1600));
    const auto level = HeadFrame(m, 0.0);
    const auto offset = HeadFrame(m, 0.25);
    ASSERT_TRUE(level && offset);
    EXPECT_LT((level->axes - Mat3::Identity()).norm(), 1e-12);
    EXPECT_LT((offset->axes - RotationY(0.25)).norm(), 1e-12);
    EXPECT_LT((offset->origin - Vec3(60, 0, 1600)).norm(), 1e-12);
}

// The acromion marker level with the thorax's origin, 180 to the left: the centre lies 57 from
// it (offset 50 plus the radius) with a right angle toward the origin, below the marker:
// 57 * 57 / 180 = 18.05 toward the midline, 57 * sqrt(1 - (57 / 180)^2) = 54.067 down.
TEST(CgmUpperBody, ShoulderCentreBelowTheAcromionMarker) {
    MarkerFrame m = UprightTrunk();
    m.Set(Marker::LSHO, Vec3(-7, 180, 1400));
    m.Set(Marker::RSHO, Vec3(-7, -180, 1400));
    SubjectParameters p;
    p.markerDiameter.Set(14.0, ParameterSource::file);
    for (SideParameters& s : p.sides) {
        s.shoulderOffset.Set(50.0, ParameterSource::file);
    }
    FrameOutputs out;
    SolveUpperBody(m, MakeModelSettings(p, 1.0), out);
    ASSERT_TRUE(out.Has(Point::LCLO) && out.Has(Point::RCLO));
    EXPECT_LT((out.Of(Point::LCLO) - Vec3(-7, 161.95, 1345.933)).norm(), 1e-3);
    EXPECT_LT((out.Of(Point::RCLO) - Vec3(-7, -161.95, 1345.933)).norm(), 1e-3);
    // Without the elbow width the arm stops at the shoulder.
    EXPECT_FALSE(out.Has(Point::LHUO));
}

}  // namespace
}  // namespace kinovo::cgm
