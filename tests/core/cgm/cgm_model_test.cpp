// The model over a trial: every frame on its own (a frame's missing marker leaves only that
// frame's segments unsolved), the same result on one thread and on many, and a trial in metres
// giving the same centres as in millimetres.
#include <gtest/gtest.h>

#include <cmath>

#include "core/cgm/cgm_model.h"
#include "tests/support/cgm_subject.h"

namespace kinovo::cgm {
namespace {

using kinovo::testing::StandingCgmSubject;

// The standing subject walking along +X, swaying a little from frame to frame.
MarkerTrial Walking(int frames) {
    const auto subject = StandingCgmSubject();
    MarkerTrial trial;
    for (int f = 0; f < frames; ++f) {
        MarkerFrame m = subject.markers;
        const Mat3 sway =
            RotationZ(0.1 * std::sin(0.05 * f)) * RotationY(0.05 * std::cos(0.03 * f));
        const Vec3 at(12.0 * f, 0.0, 0.0);
        for (std::size_t k = 0; k < kMarkerCount; ++k) {
            if (m.seen[k]) {
                m.position[k] = at + sway * m.position[k];
            }
        }
        trial.frames.push_back(m);
    }
    return trial;
}

TEST(CgmModel, AFramesMissingMarkerLeavesOnlyThatFrameUnsolved) {
    MarkerTrial trial = Walking(10);
    trial.frames[4].seen.reset(static_cast<std::size_t>(Marker::RKNE));
    const TrialOutputs out = SolveTrial(trial, StandingCgmSubject().parameters, 1);
    ASSERT_EQ(out.frames.size(), 10u);
    for (std::size_t f = 0; f < 10; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(out.frames[f].Has(Point::RFEO), f != 4);
        EXPECT_EQ(out.frames[f].Has(Angle::RKneeAngles), f != 4);
        EXPECT_TRUE(out.frames[f].Has(Angle::LKneeAngles));
        // The femur needs the knee centre, so the hip's angles go with it; the hip centre stays.
        EXPECT_EQ(out.frames[f].Has(Angle::RHipAngles), f != 4);
        EXPECT_TRUE(out.frames[f].Has(Point::RFEP));
    }
    ASSERT_TRUE(out.progression.lower);
    EXPECT_LT((out.progression.lower->col(0) - Vec3::UnitX()).norm(), 1e-12);
}

TEST(CgmModel, SameResultOnOneThreadAndOnMany) {
    const MarkerTrial trial = Walking(2000);
    const SubjectParameters p = StandingCgmSubject().parameters;
    const TrialOutputs one = SolveTrial(trial, p, 1);
    const TrialOutputs many = SolveTrial(trial, p, 4);
    ASSERT_EQ(one.frames.size(), many.frames.size());
    for (std::size_t f = 0; f < one.frames.size(); ++f) {
        ASSERT_EQ(one.frames[f].pointSolved, many.frames[f].pointSolved);
        ASSERT_EQ(one.frames[f].points, many.frames[f].points) << f;
        ASSERT_EQ(one.frames[f].angles, many.frames[f].angles) << f;
    }
}

TEST(CgmModel, TrialInMetresGivesTheSameCentresAndAngles) {
    const MarkerTrial millimetres = Walking(50);
    MarkerTrial metres = millimetres;
    metres.unitsPerMillimetre = 0.001;
    for (MarkerFrame& m : metres.frames) {
        for (Vec3& p : m.position) {
            p *= 0.001;
        }
    }
    const SubjectParameters p = StandingCgmSubject().parameters;
    const TrialOutputs a = SolveTrial(millimetres, p, 1);
    const TrialOutputs b = SolveTrial(metres, p, 1);
    for (std::size_t f = 0; f < a.frames.size(); ++f) {
        for (std::size_t q = 0; q < kPointCount; ++q) {
            ASSERT_EQ(a.frames[f].pointSolved[q], b.frames[f].pointSolved[q]);
            EXPECT_LT((a.frames[f].points[q] * 0.001 - b.frames[f].points[q]).norm(), 1e-9);
        }
        for (std::size_t k = 0; k < kAngleCount; ++k) {
            EXPECT_LT((a.frames[f].angles[k] - b.frames[f].angles[k]).norm(), 1e-7);
        }
    }
}

TEST(CgmModel, AStoppedSolveLeavesTheFramesItNeverReachedUnsolved) {
    const MarkerTrial trial = Walking(1000);
    double told = -1.0;
    const TrialOutputs out =
        SolveTrial(trial, StandingCgmSubject().parameters, 1, [&told](double share) {
            told = share;
            return false;
        });
    ASSERT_EQ(out.frames.size(), 1000u);
    EXPECT_GT(told, 0.0);
    EXPECT_LT(told, 1.0);
    EXPECT_TRUE(out.frames[0].Has(Angle::LKneeAngles));
    EXPECT_TRUE(out.frames.back().segmentSolved.none());
    EXPECT_EQ(out.frames.back().Of(Point::LFEO), Vec3::Zero());
}

TEST(CgmModel, AnEmptyTrialSolvesToNothing) {
    const TrialOutputs out = SolveTrial(MarkerTrial{}, SubjectParameters{}, 0);
    EXPECT_TRUE(out.frames.empty());
    EXPECT_FALSE(out.progression.lower);
}

}  // namespace
}  // namespace kinovo::cgm
