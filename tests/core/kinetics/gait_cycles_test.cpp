// Gait events from a plate's vertical force (strike at the rise past the threshold, foot off at
// the fall, the foot nearest the centre of pressure, touches and dropouts ignored) and the cycles
// they make: strike to strike of one foot, curves resampled to 101 points, their mean and
// deviation, and the foot off in percent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/kinetics/gait_cycles.h"
#include "core/kinetics/gait_events.h"

namespace kinovo {
namespace {

// One plate at 1000 Hz, 10 samples a frame, whose vertical force (room z) is 500 N over the
// given sample ranges and 0 elsewhere, its centre of pressure at (x, 0, 0) mm while loaded.
GroundReactions OnePlate(std::size_t samples, std::vector<std::pair<std::size_t, std::size_t>> on,
                         double x) {
    GroundReactions r;
    r.rate = 1000.0;
    r.samplesPerFrame = 10;
    r.sampleCount = samples;
    PlateReactions plate;
    plate.computed = true;
    plate.force.assign(3 * samples, 0.0f);
    plate.centre.assign(3 * samples, std::numeric_limits<float>::quiet_NaN());
    plate.freeMoment.assign(samples, 0.0f);
    for (const auto& [first, end] : on) {
        for (std::size_t s = first; s < end; ++s) {
            plate.force[3 * s + 2] = 500.0f;
            plate.centre[3 * s] = static_cast<float>(x);
            plate.centre[3 * s + 1] = plate.centre[3 * s + 2] = 0.0f;
        }
    }
    r.plates.push_back(plate);
    return r;
}

// The left foot stands at marker-space x = +20 cm, the right at -20 (a room X of -200 and +200 mm).
bool Feet(std::size_t, GaitSide side, Point3d& foot) {
    foot = {side == GaitSide::left ? 20.0 : -20.0, 0.0, 0.0};
    return side != GaitSide::general;
}

TEST(GaitEvents, StrikesAndFootOffsAreTheRiseAndFallOfTheVerticalForce) {
    // A stance from 0.2 s to 0.8 s with a 10 ms dropout in it, and a 20 ms touch at 0.9 s.
    const GroundReactions r = OnePlate(1000, {{200, 400}, {410, 800}, {900, 920}}, -200.0);
    const std::vector<GaitEvent> events = DetectGaitEvents(r, {}, 2, 100.0, Feet);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, GaitEventKind::footStrike);
    EXPECT_DOUBLE_EQ(events[0].time, 0.2);
    EXPECT_EQ(events[1].kind, GaitEventKind::footOff);
    EXPECT_DOUBLE_EQ(events[1].time, 0.8);
    for (const GaitEvent& e : events) {
        EXPECT_EQ(e.side, GaitSide::left);  // room X -200 mm is marker-space x +20 cm
        EXPECT_TRUE(e.detected);
    }
    // The other foot where the centre of pressure lies on the other side.
    EXPECT_EQ(DetectGaitEvents(OnePlate(1000, {{200, 800}}, 200.0), {}, 2, 100.0, Feet)[0].side,
              GaitSide::right);
    // A contact under way at the start has no strike, one under way at the end no foot off.
    const std::vector<GaitEvent> cut =
        DetectGaitEvents(OnePlate(1000, {{0, 500}}, 0.0), {}, 2, 100.0, Feet);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].kind, GaitEventKind::footOff);
}

TEST(GaitEvents, ContextsAndLabelsNameSidesAndKinds) {
    EXPECT_EQ(SideOfContext("Left"), GaitSide::left);
    EXPECT_EQ(SideOfContext("RIGHT"), GaitSide::right);
    EXPECT_EQ(SideOfContext("General"), GaitSide::general);
    EXPECT_EQ(KindOfLabel("Foot Strike"), GaitEventKind::footStrike);
    EXPECT_EQ(KindOfLabel("Foot Strike2"), GaitEventKind::footStrike);
    EXPECT_EQ(KindOfLabel("Toe Off"), GaitEventKind::footOff);
    EXPECT_EQ(KindOfLabel("Event"), GaitEventKind::other);
}

GaitEvent Event(GaitSide side, GaitEventKind kind, double time) {
    GaitEvent e;
    e.side = side;
    e.kind = kind;
    e.time = time;
    return e;
}

TEST(GaitCycles, RunFromAStrikeToTheNextOfTheSameFoot) {
    const std::vector<GaitEvent> events = {
        Event(GaitSide::left, GaitEventKind::footStrike, 0.1),
        Event(GaitSide::right, GaitEventKind::footStrike, 0.6),
        Event(GaitSide::left, GaitEventKind::footOff, 0.7),
        Event(GaitSide::left, GaitEventKind::footStrike, 1.1),
        Event(GaitSide::left, GaitEventKind::footStrike, 2.1),
        Event(GaitSide::general, GaitEventKind::footStrike, 1.5),
    };
    const std::vector<GaitCycle> cycles = FindGaitCycles(events);
    ASSERT_EQ(cycles.size(), 2u);  // the right foot strikes once only
    EXPECT_EQ(cycles[0].side, GaitSide::left);
    EXPECT_DOUBLE_EQ(cycles[0].start, 0.1);
    EXPECT_DOUBLE_EQ(cycles[0].end, 1.1);
    ASSERT_TRUE(cycles[0].footOffPercent);
    EXPECT_NEAR(*cycles[0].footOffPercent, 60.0, 1e-9);
    EXPECT_FALSE(cycles[1].footOffPercent);
    EXPECT_NEAR(*MeanFootOff(cycles, GaitSide::left), 60.0, 1e-9);
    EXPECT_FALSE(MeanFootOff(cycles, GaitSide::right));
}

TEST(GaitCycles, CurvesAreResampledToOneHundredAndOnePointsWithTheirMeanAndDeviation) {
    // A curve equal to its frame number at 100 Hz: a cycle from 0.1 s to 1.1 s runs from 10 to 110.
    const auto frame = [](std::size_t f) { return static_cast<double>(f); };
    GaitCycle cycle;
    cycle.start = 0.1;
    cycle.end = 1.1;
    const CycleCurve curve = NormaliseToCycle(cycle, 100.0, 200, frame);
    EXPECT_DOUBLE_EQ(curve[0], 10.0);
    EXPECT_NEAR(curve[50], 60.0, 1e-9);
    EXPECT_NEAR(curve[100], 110.0, 1e-9);
    // Between frames it interpolates; past the take's end it has no value.
    cycle.start = 0.105;
    EXPECT_NEAR(NormaliseToCycle(cycle, 100.0, 200, frame)[0], 10.5, 1e-9);
    cycle.end = 3.0;
    EXPECT_TRUE(std::isnan(NormaliseToCycle(cycle, 100.0, 200, frame)[100]));

    CycleCurve a;
    CycleCurve b;
    CycleCurve c;
    a.fill(1.0);
    b.fill(3.0);
    c.fill(std::numeric_limits<double>::quiet_NaN());
    c[0] = 8.0;
    const CycleStatistics stats = CycleMeanAndDeviation({a, b, c});
    EXPECT_DOUBLE_EQ(stats.mean[50], 2.0);
    EXPECT_DOUBLE_EQ(stats.deviation[50], std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(stats.mean[0], 4.0);
    EXPECT_TRUE(std::isnan(CycleMeanAndDeviation({c}).mean[1]));
    EXPECT_DOUBLE_EQ(CycleMeanAndDeviation({a}).deviation[3], 0.0);
}

}  // namespace
}  // namespace kinovo
