/*
 * Checks that LongWorkPacer::step pumps events through the clock once every stepsPerPump steps,
 * never sleeps, and returns false once a stop has been asked. The cases give pumps = steps /
 * stepsPerPump, so 9 steps at 4 a pump make 2 pumps, and 0 steps make none.
 */
#include "core/LongWorkPacer.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace {

TEST(LongWorkPacer, EventsRunEverySoManyStepsAndAStopEndsTheWork)
{
    struct Case {
        int steps;
        int stepsPerPump;
        int pumps;
    };
    for (const Case c : {Case{0, 4, 0}, Case{3, 4, 0}, Case{4, 4, 1}, Case{9, 4, 2}, Case{5, 1, 5}}) {
        FakeClock clock;
        LongWork work;
        LongWorkPacer pacer(clock, work);
        for (int i = 0; i < c.steps; ++i)
            EXPECT_TRUE(pacer.step(c.stepsPerPump));
        EXPECT_EQ(clock.pumpCount(), c.pumps) << c.steps << " steps, " << c.stepsPerPump << " a pump";
        EXPECT_EQ(clock.sleepCount(), 0);
    }

    // A stop asked while the events run (a close) is seen at that step.
    FakeClock clock;
    LongWork work;
    LongWorkPacer pacer(clock, work);
    clock.onTick = [&work] { work.requestStop(); };
    // The first step does not reach 2, so nothing is pumped; the second pumps, the tick asks a
    // stop, and that step returns false. The explicit pump() then makes the second counted pump.
    EXPECT_TRUE(pacer.step(2));
    EXPECT_FALSE(pacer.step(2));
    EXPECT_TRUE(pacer.stopped());
    EXPECT_FALSE(pacer.pump());
    EXPECT_EQ(clock.pumpCount(), 2);
}

} // namespace
