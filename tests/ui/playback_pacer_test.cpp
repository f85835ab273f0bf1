// The playback clock's pacing: a tick on time stands for one timer period, a late one for every
// period that has passed (the fraction carried to the next), an early one still for one, and a
// stall longer than the catch-up limit for one; the count is right across the millisecond clock's
// wrap.
#include <gtest/gtest.h>

#include <vector>

#include "ui/playback_clock.h"

namespace kinovo {
namespace {

TEST(TickPacer, ATickStandsForThePeriodsThatHavePassed) {
    const struct {
        const char* what;
        std::vector<std::uint32_t> times;  // of the ticks, in milliseconds
        std::vector<std::uint32_t> ticks;
    } cases[] = {
        {"on time", {0, 10, 20, 30}, {1, 1, 1, 1}},
        {"a frame that takes 25 ms", {0, 25, 50, 75, 100}, {1, 2, 3, 2, 3}},
        {"early", {0, 8, 16}, {1, 1, 1}},
        {"a stall beyond the limit", {0, 10, 5000, 5010}, {1, 1, 1, 1}},
        {"across the wrap", {4294967290u, 4, 14}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTickPacer pacer(10);
        std::vector<std::uint32_t> ticks;
        for (const std::uint32_t t : c.times) {
            ticks.push_back(pacer.TicksAt(t));
        }
        EXPECT_EQ(ticks, c.ticks);
    }
    // Over a long run of slow frames the periods add up to the time that passed.
    CTickPacer pacer(10);
    std::uint32_t periods = 0;
    for (std::uint32_t t = 0; t <= 10000; t += 17) {
        periods += pacer.TicksAt(t);
    }
    EXPECT_NEAR(periods, 10000 / 10, 2);
    // A restart counts from the next tick.
    pacer.Restart();
    EXPECT_EQ(pacer.TicksAt(50000), 1u);
    EXPECT_EQ(pacer.TicksAt(50030), 3u);
}

}  // namespace
}  // namespace kinovo
