// The chord construction on cases worked by hand, repeated under several placements of the whole
// figure in the room (a point's construction must not depend on where the limb stands), and the
// cases where no chord point exists.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <Eigen/Geometry>

#include "core/cgm/chord.h"

namespace kinovo::cgm {
namespace {

struct Placement {
    const char* name;
    Eigen::Isometry3d pose;
};

std::vector<Placement> Placements() {
    Eigen::Isometry3d moved = Eigen::Isometry3d::Identity();
    moved.translate(Vec3(1200.0, -340.0, 75.0));
    Eigen::Isometry3d turned = Eigen::Isometry3d::Identity();
    turned.rotate(Eigen::AngleAxisd(2.1, Vec3::UnitZ()));
    Eigen::Isometry3d tilted = Eigen::Isometry3d::Identity();
    tilted.translate(Vec3(-50.0, 20.0, 900.0));
    tilted.rotate(Eigen::AngleAxisd(0.7, Vec3(1.0, 2.0, -0.5).normalized()));
    return {{"identity", Eigen::Isometry3d::Identity()},
            {"moved", moved},
            {"turned", turned},
            {"tilted", tilted}};
}

// K at the origin, J 5 above it, the wand out along +X: with a distance of 3 the right triangle
// K P J has legs 3 and 4, so P lies 3 * 0.6 = 1.8 up and 3 * 0.8 = 2.4 toward -X.
TEST(Chord, PointOfTheThreeFourFiveTriangleOnTheFarSideFromTheWand) {
    for (const Placement& p : Placements()) {
        SCOPED_TRACE(p.name);
        const auto point = ChordPoint(p.pose * Vec3(1.0, 0.0, 2.5), p.pose * Vec3(0.0, 0.0, 5.0),
                                      p.pose * Vec3::Zero(), 3.0);
        ASSERT_TRUE(point);
        EXPECT_LT((*point - p.pose * Vec3(-2.4, 0.0, 1.8)).norm(), 1e-12);
    }
}

// The wand's plane turned by a quarter turn about K -> J (the +Z axis here, right-handed) takes
// the far side from -X to -Y.
TEST(Chord, RotationTurnsThePlaneAboutTheLineFromMarkerToProximalCentre) {
    for (const Placement& p : Placements()) {
        SCOPED_TRACE(p.name);
        const auto point = ChordPoint(p.pose * Vec3(1.0, 0.0, 2.5), p.pose * Vec3(0.0, 0.0, 5.0),
                                      p.pose * Vec3::Zero(), 3.0, std::numbers::pi / 2.0);
        ASSERT_TRUE(point);
        EXPECT_LT((*point - p.pose * Vec3(0.0, -2.4, 1.8)).norm(), 1e-12);
    }
}

TEST(Chord, PointKeepsItsDistanceAndRightAngleForAnyWand) {
    const Vec3 k(10.0, -4.0, 3.0);
    const Vec3 j(40.0, 8.0, 420.0);
    for (const Vec3& wand :
         {Vec3(90.0, 0.0, 200.0), Vec3(-30.0, 60.0, 150.0), Vec3(10.0, -90.0, 10.0)}) {
        const auto point = ChordPoint(wand, j, k, 52.5);
        ASSERT_TRUE(point);
        EXPECT_NEAR((*point - k).norm(), 52.5, 1e-9);
        EXPECT_NEAR((j - *point).dot(k - *point), 0.0, 1e-7);
        // On the far side of the line KJ from the wand: the two lie in opposite half-planes.
        const Vec3 axis = (j - k).normalized();
        const Vec3 wandSide = (wand - k) - (wand - k).dot(axis) * axis;
        const Vec3 pointSide = (*point - k) - (*point - k).dot(axis) * axis;
        EXPECT_LT(wandSide.dot(pointSide), 0.0);
    }
}

TEST(Chord, NoPointWhereTheTriangleCannotBeMade) {
    const Vec3 k = Vec3::Zero();
    const Vec3 j(0.0, 0.0, 5.0);
    EXPECT_FALSE(ChordPoint(Vec3(1, 0, 2), j, k, 5.0));                // distance = |KJ|
    EXPECT_FALSE(ChordPoint(Vec3(1, 0, 2), j, k, 7.0));                // distance > |KJ|
    EXPECT_FALSE(ChordPoint(Vec3(1, 0, 2), j, k, 0.0));                // no distance
    EXPECT_FALSE(ChordPoint(Vec3(1, 0, 2), j, k, -1.0));               // negative distance
    EXPECT_FALSE(ChordPoint(Vec3(0, 0, 2), j, k, 3.0));                // wand on the line KJ
    EXPECT_FALSE(ChordPoint(Vec3(1, 0, 2), k, k, 3.0));                // K and J together
    EXPECT_FALSE(ChordPoint(Vec3(1, 0, 2), Vec3(0, 0, NAN), k, 3.0));  // not a number
}

}  // namespace
}  // namespace kinovo::cgm
