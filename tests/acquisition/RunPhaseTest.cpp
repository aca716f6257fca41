/*
 * These tests check the run phase state machine. The static next(from, event) is compared against
 * a full grid of phases and events. A live RunPhase, brought to each phase by bringToPhase, must
 * agree with that grid through allows and apply. A refused event leaves the phase as it was.
 * Further tests tie each phase to the start button's action and to whether it holds the window.
 * The last shows that a StopToken taken in Idle follows later phase changes: stop is requested
 * exactly when the phase does not hold the window.
 */
#include "RunPhaseSteps.h"
#include "acquisition/run/RunPhase.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using P = RunPhase::Phase;
using E = RunPhase::Event;
using A = RunPhase::PlayAction;

// A move to nullopt marks a refused event: next returns nothing, and allows and apply both return
// false.
constexpr std::optional<P> refused = std::nullopt;

// Every phase against every event: where it leads, or refused.
struct Move {
    P from;
    E event;
    std::optional<P> to;
};

const Move kMoves[] = {
    {P::Idle, E::OpenConfirmation, P::Confirming},
    {P::Idle, E::Confirm, P::Running}, // a blank measurement starts without the panel
    {P::Idle, E::Stop, P::Idle},
    {P::Idle, E::End, refused},
    {P::Idle, E::BeginCalibration, P::Calibrating},
    {P::Idle, E::EndCalibration, refused},

    {P::Confirming, E::OpenConfirmation, refused},
    {P::Confirming, E::Confirm, P::Running},
    {P::Confirming, E::Stop, P::Idle}, // Cancel
    {P::Confirming, E::End, refused},
    {P::Confirming, E::BeginCalibration, P::Calibrating},
    {P::Confirming, E::EndCalibration, refused},

    {P::Running, E::OpenConfirmation, refused},
    {P::Running, E::Confirm, refused},
    {P::Running, E::Stop, P::Idle},
    {P::Running, E::End, P::Done},
    {P::Running, E::BeginCalibration, refused}, // a calibration never takes a running acquisition
    {P::Running, E::EndCalibration, refused},

    {P::Calibrating, E::OpenConfirmation, refused},
    {P::Calibrating, E::Confirm, refused},
    {P::Calibrating, E::Stop, P::Idle}, // STOP Setup aborts it
    {P::Calibrating, E::End, refused},
    {P::Calibrating, E::BeginCalibration, refused},
    {P::Calibrating, E::EndCalibration, P::Idle},

    {P::Done, E::OpenConfirmation, refused}, // "New" clears the ended run first
    {P::Done, E::Confirm, P::Running},
    {P::Done, E::Stop, P::Idle},
    {P::Done, E::End, refused},
    {P::Done, E::BeginCalibration, P::Calibrating},
    {P::Done, E::EndCalibration, refused},
};

TEST(RunPhase, EveryPhaseAgainstEveryEvent)
{
    for (const Move& m : kMoves) {
        SCOPED_TRACE(testing::Message() << "from " << int(m.from) << " event " << int(m.event));
        EXPECT_EQ(RunPhase::next(m.from, m.event), m.to);

        RunPhase phase;
        bringToPhase(phase, m.from);
        ASSERT_TRUE(phase.is(m.from));
        EXPECT_EQ(phase.allows(m.event), m.to.has_value());
        EXPECT_EQ(phase.apply(m.event), m.to.has_value());
        // A refused event leaves the phase and its loops' stop as they were.
        const P now = m.to.value_or(m.from);
        EXPECT_TRUE(phase.is(now));
        // The token's stop flag is the inverse of holdsWindow for the phase now in force. For
        // example, Running clears it, while Done or a refused move from Idle leaves it set.
        EXPECT_EQ(phase.token().stopRequested(), !RunPhase::holdsWindow(now));
    }
    // The table must cover every pair: 5 phases x 6 events = 30 rows. A dropped or doubled row
    // fails here.
    EXPECT_EQ(std::size(kMoves), 5u * 6u);
}

TEST(RunPhase, TheStartButtonAndWhoHoldsTheWindowFollowThePhase)
{
    struct Row {
        P phase;
        A play;
        bool holdsWindow;
    };
    const Row rows[] = {
        {P::Idle, A::OpenConfirmation, false}, {P::Confirming, A::Nothing, false}, {P::Running, A::StopRun, true},
        {P::Calibrating, A::AbortCalibration, true}, {P::Done, A::ClearEndedRun, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(RunPhase::playAction(r.phase), r.play) << int(r.phase);
        EXPECT_EQ(RunPhase::holdsWindow(r.phase), r.holdsWindow) << int(r.phase);
    }
}

TEST(RunPhase, ALoopHoldingTheTokenSeesARunEndWhileItWaits)
{
    RunPhase phase;
    // The token is taken while Idle, before any run exists. It still reports the stop set by
    // E::End, because it follows the phase's later changes.
    const StopToken watched = phase.token();
    EXPECT_TRUE(watched.stopRequested());
    phase.apply(E::OpenConfirmation);
    phase.apply(E::Confirm);
    EXPECT_FALSE(watched.stopRequested());
    phase.apply(E::End);
    EXPECT_TRUE(watched.stopRequested());
    EXPECT_TRUE(phase.is(P::Done));
}

} // namespace
