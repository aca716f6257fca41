/*
 * Tests LongWork's nested running depth, built from begin and end or from Scope. A whenDone step
 * runs at once when nothing is running, and otherwise waits until the outermost scope ends,
 * running in the order queued. The stop flag stays asked, and is seen through tokens, until
 * clearStop. deferClose keeps one close for the end of the work.
 */
#include "core/LongWork.h"

#include <gtest/gtest.h>

#include <QString>

TEST(LongWork, WhatWaitsRunsOnceTheOutermostScopeEndsInTheOrderGiven)
{
    LongWork work;
    QString ran;
    work.whenDone([&] { ran += QLatin1Char('0'); });
    EXPECT_EQ(ran, "0") << "nothing running: at once";
    {
        const LongWork::Scope outer(work);
        {
            const LongWork::Scope inner(work);
            EXPECT_EQ(work.depth(), 2);
            work.whenDone([&] { ran += QLatin1Char('a'); });
        }
        EXPECT_TRUE(work.running());
        work.whenDone([&] { ran += QLatin1Char('b'); });
        EXPECT_EQ(ran, "0");
    }
    EXPECT_FALSE(work.running());
    EXPECT_EQ(ran, "0ab");
    // An end too many neither goes below zero nor runs anything twice.
    work.end();
    EXPECT_EQ(work.depth(), 0);
    EXPECT_EQ(ran, "0ab");
}

TEST(LongWork, AWaitingStepMayRunWorkOfItsOwnAndLeaveStepsForItsEnd)
{
    LongWork work;
    QString ran;
    work.begin();
    // The waiting step opens its own scope, so the '2' it queues waits for that scope to end and
    // runs after the '1' is added.
    work.whenDone([&] {
        const LongWork::Scope again(work);
        work.whenDone([&] { ran += QLatin1Char('2'); });
        ran += QLatin1Char('1');
    });
    work.end();
    EXPECT_EQ(ran, "12");
    EXPECT_FALSE(work.running());
}

TEST(LongWork, AStopStaysAskedUntilItsOwnerClearsIt)
{
    LongWork work;
    const StopToken token = work.token();
    {
        const LongWork::Scope scope(work);
        work.requestStop();
        EXPECT_TRUE(token.stopRequested()) << "the loop holding the token sees it at its next step";
    }
    EXPECT_TRUE(work.stopRequested());
    work.clearStop();
    EXPECT_FALSE(token.stopRequested());
}

TEST(LongWork, AClosePutOffUntilTheEndIsTakenOnceHoweverOftenAsked)
{
    LongWork work;
    int closes = 0;
    {
        const LongWork::Scope scope(work);
        // Only the first ask returns true and stops the work; the second is dropped, so the end
        // runs a single close.
        EXPECT_TRUE(work.deferClose([&] { ++closes; })) << "the first ask stops the work";
        EXPECT_FALSE(work.deferClose([&] { ++closes; }));
        EXPECT_EQ(closes, 0);
    }
    EXPECT_EQ(closes, 1);
    // A stop asked for by other means does not swallow a later close.
    work.requestStop();
    {
        const LongWork::Scope scope(work);
        EXPECT_TRUE(work.deferClose([&] { ++closes; }));
    }
    EXPECT_EQ(closes, 2);
}
