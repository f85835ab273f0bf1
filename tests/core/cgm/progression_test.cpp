// The progression frame: the room axis the subject walked along, in its sense, and for a subject
// who stood still the way the pelvis faced around the middle of the trial.
#include <gtest/gtest.h>

#include "core/cgm/progression.h"

namespace kinovo::cgm {
namespace {

// A pelvis facing `facing` (horizontal, unit) with its midpoint at `at`.
MarkerFrame Pelvis(const Vec3& at, const Vec3& facing) {
    const Vec3 left = Vec3::UnitZ().cross(facing);
    MarkerFrame m;
    m.Set(Marker::LASI, at + 110.0 * left);
    m.Set(Marker::RASI, at - 110.0 * left);
    m.Set(Marker::SACR, at - 160.0 * facing);
    return m;
}

MarkerTrial Walk(const Vec3& start, const Vec3& step, const Vec3& facing, int frames) {
    MarkerTrial trial;
    for (int f = 0; f < frames; ++f) {
        trial.frames.push_back(Pelvis(start + f * step, facing));
    }
    return trial;
}

TEST(CgmProgression, WalkingAlongAnAxisInEitherSense) {
    struct Case {
        Vec3 step, axis;
    };
    const Case cases[] = {{{12, 1, 0}, {1, 0, 0}},
                          {{-12, 3, 0}, {-1, 0, 0}},
                          {{2, -11, 0}, {0, -1, 0}},
                          {{-4, 9, 0}, {0, 1, 0}}};
    for (const Case& c : cases) {
        // Facing the other way from the walk does not matter once the subject walked.
        const auto axes = ProgressionAxes(Walk({0, 0, 900}, c.step, {0, 1, 0}, 100), Body::lower);
        ASSERT_TRUE(axes);
        EXPECT_LT((axes->col(0) - c.axis).norm(), 1e-12);
        EXPECT_LT((axes->col(2) - Vec3::UnitZ()).norm(), 1e-12);
        EXPECT_LT((axes->col(1) - Vec3::UnitZ().cross(c.axis)).norm(), 1e-12);
    }
}

TEST(CgmProgression, StandingStillTakesTheWayThePelvisFaces) {
    const Vec3 facing = Vec3(-0.3, -1.0, 0.0).normalized();
    const auto axes = ProgressionAxes(Walk({0, 0, 900}, {1, 1, 0}, facing, 200), Body::lower);
    ASSERT_TRUE(axes);
    EXPECT_LT((axes->col(0) - Vec3(0, -1, 0)).norm(), 1e-12);
}

// The threshold is 800 mm: in a trial kept in metres a walk of 0.9 m is a walk (it would not be
// against a threshold of 800 of the trial's own units).
TEST(CgmProgression, ThresholdInTheTrialsUnit) {
    MarkerTrial trial = Walk({0, 0, 0.9}, {0.009, 0, 0}, {0, 1, 0}, 101);
    trial.unitsPerMillimetre = 0.001;
    const auto axes = ProgressionAxes(trial, Body::lower);
    ASSERT_TRUE(axes);
    EXPECT_LT((axes->col(0) - Vec3(1, 0, 0)).norm(), 1e-12);
}

TEST(CgmProgression, NothingWithoutTheMarkers) {
    EXPECT_FALSE(ProgressionAxes(MarkerTrial{}, Body::lower));
    EXPECT_FALSE(ProgressionAxes(Walk({0, 0, 900}, {10, 0, 0}, {1, 0, 0}, 50), Body::upper));
}

}  // namespace
}  // namespace kinovo::cgm
