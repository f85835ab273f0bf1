// The Cardan decompositions give back the angles a rotation was composed from, for each
// sequence, over a table of angles that includes large and negative ones.
#include <gtest/gtest.h>

#include "core/cgm/cardan_angles.h"

namespace kinovo::cgm {
namespace {

struct Case {
    double y, x, z;
};

constexpr Case kCases[] = {{0.0, 0.0, 0.0},   {0.3, -0.2, 0.1},  {-1.2, 0.9, 2.5},
                           {2.9, -1.4, -3.0}, {-0.5, 1.5, -0.7}, {1.0, 0.0, -1.0}};

TEST(CardanAngles, EachSequenceGivesBackTheAnglesItWasComposedFrom) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.y << ", " << c.x << ", " << c.z);
        const CardanAngles yxz = DecomposeYXZ(RotationY(c.y) * RotationX(c.x) * RotationZ(c.z));
        EXPECT_NEAR(yxz.aboutY, c.y, 1e-9);
        EXPECT_NEAR(yxz.aboutX, c.x, 1e-9);
        EXPECT_NEAR(yxz.aboutZ, c.z, 1e-9);
        const CardanAngles yzx = DecomposeYZX(RotationY(c.y) * RotationZ(c.x) * RotationX(c.z));
        EXPECT_NEAR(yzx.aboutY, c.y, 1e-9);
        EXPECT_NEAR(yzx.aboutZ, c.x, 1e-9);
        EXPECT_NEAR(yzx.aboutX, c.z, 1e-9);
        const CardanAngles xyz = DecomposeXYZ(RotationX(c.y) * RotationY(c.x) * RotationZ(c.z));
        EXPECT_NEAR(xyz.aboutX, c.y, 1e-9);
        EXPECT_NEAR(xyz.aboutY, c.x, 1e-9);
        EXPECT_NEAR(xyz.aboutZ, c.z, 1e-9);
    }
}

// At the middle angle's quarter turn the sine rounds a hair past 1; the angle stays a number.
TEST(CardanAngles, MiddleAngleAtAQuarterTurnIsANumber) {
    const Mat3 r = RotationY(0.4) * RotationX(1.5707963267948966) * RotationZ(0.0);
    Mat3 pushed = r;
    pushed(1, 2) = -1.0 - 1e-15;
    const CardanAngles a = DecomposeYXZ(pushed);
    EXPECT_FALSE(std::isnan(a.aboutX));
    EXPECT_NEAR(a.aboutX, 1.5707963267948966, 1e-7);
}

}  // namespace
}  // namespace kinovo::cgm
