// The hip regression on a case worked by hand, and the properties the model relies on: the two
// hips mirror each other across the pelvis's midline, and the marker's radius and the trochanter
// distance move the centre back and down along the regression's tilt.
#include <gtest/gtest.h>

#include <cmath>

#include "core/cgm/davis_hip.h"

namespace kinovo::cgm {
namespace {

// Leg 800 mm: C = 0.115 * 800 - 15.3 = 76.7. With inter-ASIS 200, ASIS-trochanter 54.48 and a
// 16 mm marker (radius 8): X = 76.7 cos 0.5 sin 0.314 - 62.48 cos 0.314 = 20.817 - 59.452,
// Y = 100 - 76.7 sin 0.5 = 100 - 36.772, Z = -76.7 cos 0.5 cos 0.314 - 62.48 sin 0.314
// = -64.023 - 19.295.
TEST(DavisHip, CentreOfAWorkedCase) {
    const DavisInputs inputs{800.0, 54.48, 200.0, 8.0};
    const Vec3 left = DavisHipCentre(Side::left, inputs);
    EXPECT_NEAR(left.x(), -38.635, 1e-3);
    EXPECT_NEAR(left.y(), 63.228, 1e-3);
    EXPECT_NEAR(left.z(), -83.317, 1e-3);
}

TEST(DavisHip, SidesMirrorAcrossTheMidline) {
    const DavisInputs inputs{910.0, 70.0, 245.0, 7.0};
    const Vec3 left = DavisHipCentre(Side::left, inputs);
    const Vec3 right = DavisHipCentre(Side::right, inputs);
    EXPECT_DOUBLE_EQ(left.x(), right.x());
    EXPECT_DOUBLE_EQ(left.y(), -right.y());
    EXPECT_DOUBLE_EQ(left.z(), right.z());
    EXPECT_GT(left.y(), 0.0);
}

// A millimetre more of radius or of trochanter distance moves the centre by a millimetre along
// the direction (-cos beta, 0, -sin beta).
TEST(DavisHip, RadiusAndTrochanterDistanceMoveTheCentreBackAndDown) {
    const DavisInputs base{880.0, 60.0, 230.0, 7.0};
    DavisInputs wider = base;
    wider.markerRadius += 1.0;
    DavisInputs farther = base;
    farther.asisTrochanterDistance += 1.0;
    const Vec3 along(-std::cos(kDavisBeta), 0.0, -std::sin(kDavisBeta));
    for (const DavisInputs* changed : {&wider, &farther}) {
        const Vec3 moved =
            DavisHipCentre(Side::right, *changed) - DavisHipCentre(Side::right, base);
        EXPECT_LT((moved - along).norm(), 1e-12);
    }
}

TEST(DavisHip, TrochanterDistanceEstimatedFromTheLegLength) {
    EXPECT_NEAR(EstimatedAsisTrochanterDistance(800.0), 0.1288 * 800.0 - 48.56, 1e-12);
    EXPECT_NEAR(EstimatedAsisTrochanterDistance(1000.0), 80.24, 1e-9);
}

}  // namespace
}  // namespace kinovo::cgm
