// The stage's one owner against the simulated instrument: who holds the drive
// and the light, what taking one from another holder and every ending send,
// and that nothing goes out for a holder that no longer holds its part.
#include "link/commands/StageOwner.h"

#include "lib/Fault.h"
#include "link/LinkLog.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortOwner.h"
#include "link/protocol/LinkState.h"
#include "support/LogCapture.h"
#include "support/SimulatedLink.h"
#include "support/StageHolders.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Heard {
    int a;
    int b;
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& h) { return out << "T " << h.a << " " << h.b; }

class StageOwnerSim : public SimulatedLinkTest<> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        connect();
    }

    // The "T" commands the instrument heard since the last call.
    std::vector<Heard> heard()
    {
        std::vector<Heard> out;
        const std::vector<SimCommand> all = sim.receivedCommands();
        for (size_t i = seen_; i < all.size(); ++i)
            if (all[i].letter == 'T')
                out.push_back({all[i].a, all[i].b});
        seen_ = all.size();
        return out;
    }

    LinkState state;
    StageOwner owner{ctx, state};
    RecordingStageHolder run;
    RecordingStageHolder page;

private:
    size_t seen_ = 0;
};

// What each way of losing or ending a part sends, and whom it tells.
TEST_F(StageOwnerSim, TakingFromAnotherAndEveryEndingLeaveThePartAsAStopLeavesIt)
{
    struct Case {
        const char* name;
        StagePart part;
        // Ends what `run` holds, as the case does it.
        void (*ending)(StageOwner& owner, LinkContext& ctx, RecordingStageHolder& page);
        std::vector<Heard> sent;
        std::vector<StagePart> runTold;
    };
    const Case cases[] = {
        {"the drive taken by the page", StagePart::Drive,
         [](StageOwner& o, LinkContext& c, RecordingStageHolder& p) {
             o.take(c, StagePart::Drive, p, QStringLiteral("the service page"), QStringLiteral("PELTIER ON/OFF"));
         },
         {{1, 0}, {2, 128}}, {StagePart::Drive}},
        {"the light taken by the page", StagePart::Light,
         [](StageOwner& o, LinkContext& c, RecordingStageHolder& p) {
             o.take(c, StagePart::Light, p, QStringLiteral("the service page"), QStringLiteral("BLUELIGHT"));
         },
         {{15, 0}}, {StagePart::Light}},
        {"the drive ended", StagePart::Drive,
         [](StageOwner& o, LinkContext& c, RecordingStageHolder&) {
             o.end(c, StagePart::Drive, QStringLiteral("STOP"));
         },
         {{1, 0}, {2, 128}}, {StagePart::Drive}},
        {"the drive ended at closing", StagePart::Drive,
         [](StageOwner& o, LinkContext& c, RecordingStageHolder&) {
             o.end(c, StagePart::Drive, QStringLiteral("closing"), kStageFanClosed);
         },
         {{1, 0}, {2, 0}}, {StagePart::Drive}},
        {"the light ended", StagePart::Light,
         [](StageOwner& o, LinkContext& c, RecordingStageHolder&) {
             o.end(c, StagePart::Light, QStringLiteral("STOP"));
         },
         {{15, 0}}, {StagePart::Light}},
        {"another holder's release", StagePart::Drive,
         [](StageOwner& o, LinkContext& c, RecordingStageHolder& p) {
             o.release(c, p, QStringLiteral("the service page's Close"));
         },
         {}, {}},
        {"the port lost", StagePart::Drive,
         [](StageOwner& o, LinkContext&, RecordingStageHolder&) { o.portLost(QStringLiteral("the port was lost")); },
         {}, {StagePart::Drive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStageHolder holder;
        RecordingStageHolder other;
        owner.take(ctx, c.part, holder, QStringLiteral("the run's step"), QStringLiteral("a run's start"));
        heard();
        c.ending(owner, ctx, other);
        EXPECT_EQ(heard(), c.sent);
        EXPECT_EQ(holder.released, c.runTold);
        EXPECT_EQ(owner.holds(c.part, holder), c.runTold.empty());
        // Its own commands go out only while it holds the part.
        const bool held = c.runTold.empty();
        if (c.part == StagePart::Drive)
            owner.heat(ctx, holder, 120, false);
        else
            owner.light(ctx, holder, 6, 60);
        EXPECT_EQ(heard().empty(), !held);
        owner.forget(holder);
        owner.forget(other);
    }
}

// The same holder taking again sends nothing: only its name changes.
TEST_F(StageOwnerSim, TheHolderTakingAgainSendsNothing)
{
    owner.take(ctx, StagePart::Drive, run, QStringLiteral("Timer3"), QStringLiteral("pre-heat/pre-cool confirmed"));
    owner.take(ctx, StagePart::Drive, run, QStringLiteral("the run's step"), QStringLiteral("a run's start"));
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(run.released.empty());
    EXPECT_EQ(owner.holderName(StagePart::Drive), "the run's step");
    // Taking from nobody sends nothing either.
    owner.take(ctx, StagePart::Light, page, QStringLiteral("the service page"), QStringLiteral("BLUELIGHT"));
    EXPECT_TRUE(heard().empty());
}

// Each part has its own holder: the page's light leaves the run's drive alone.
TEST_F(StageOwnerSim, ThePartsAreHeldApart)
{
    owner.take(ctx, StagePart::Drive, run, QStringLiteral("the run's step"), QStringLiteral("a run's start"));
    owner.take(ctx, StagePart::Light, page, QStringLiteral("the service page"), QStringLiteral("BLUELIGHT"));
    EXPECT_EQ(owner.fanLevel(ctx, run, 255), 1);
    EXPECT_EQ(owner.fanLevel(ctx, page, 0), -1);
    EXPECT_FALSE(owner.light(ctx, run, 6, 60));
    EXPECT_TRUE(owner.send(ctx, page, TemperatureSubCommand::BlueLightLevel, 7, WriteWay::Whole));
    EXPECT_FALSE(owner.send(ctx, page, TemperatureSubCommand::PeltierDrive, 255, WriteWay::Array));
    EXPECT_EQ(heard(), (std::vector<Heard>{{2, 255}, {15, 7}}));

    // The page's release ends its light and nothing of the run's.
    owner.release(ctx, page, QStringLiteral("the service page's Close"));
    EXPECT_EQ(heard(), (std::vector<Heard>{{15, 0}}));
    EXPECT_EQ(page.released, (std::vector<StagePart>{StagePart::Light}));
    EXPECT_TRUE(run.released.empty());
    EXPECT_TRUE(owner.holds(StagePart::Drive, run));
}

// An ending inside another exchange's wait does not cut into its bytes: it
// goes out once that exchange is over, and a drive under way ends without its level.
TEST_F(StageOwnerSim, AnEndingInsideAnExchangeWaitsForItsEnd)
{
    owner.take(ctx, StagePart::Drive, run, QStringLiteral("the run's step"), QStringLiteral("a run's start"));
    LinkGuard& guard = comm.guard();
    guard.hold();
    guard.enterEvents();
    owner.end(ctx, StagePart::Drive, QStringLiteral("Temperature cleared during a run"));
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(run.released, (std::vector<StagePart>{StagePart::Drive}));
    guard.leaveEvents();
    guard.release();
    EXPECT_EQ(heard(), (std::vector<Heard>{{1, 0}, {2, 128}}));

    // An analog heat: a flush and its 1 ms, the direction, 100 ms, then the
    // level. The drive taken in either pause ends the heat there.
    state.analogController = true;
    struct Moment {
        int pause; // the heat's first pause, or its second
        std::vector<Heard> heard;
    };
    for (const Moment& m : {Moment{1, {{1, 0}, {2, 128}}}, Moment{2, {{0, 0}, {1, 0}, {2, 128}}}}) {
        SCOPED_TRACE(m.pause);
        owner.take(ctx, StagePart::Drive, run, QStringLiteral("Timer3"), QStringLiteral("pre-heat/pre-cool confirmed"));
        int pauses = 0;
        clock.onTick = [&] {
            if (++pauses == m.pause)
                owner.take(ctx, StagePart::Drive, page, QStringLiteral("the service page"),
                           QStringLiteral("PELTIER ON/OFF"));
        };
        EXPECT_EQ(owner.heat(ctx, run, 200, false), -1);
        clock.onTick = nullptr;
        EXPECT_EQ(heard(), m.heard);
        owner.forget(page);
    }
}

// Every opening of the port ends both parts as a stop ends them, whoever held
// them (start-up's, and a window's opening, which the port tells); in dummy
// mode nothing goes out.
TEST_F(StageOwnerSim, AnOpeningOfThePortEndsBothPartsWhoeverHeldThem)
{
    const std::vector<Heard> offAtRest{{1, 0}, {2, 128}, {15, 0}};
    owner.portOpened(ctx, QStringLiteral("start-up"));
    EXPECT_EQ(heard(), offAtRest);

    owner.take(ctx, StagePart::Drive, page, QStringLiteral("the service page"), QStringLiteral("FAN ON/OFF"));
    owner.take(ctx, StagePart::Light, run, QStringLiteral("the run"), QStringLiteral("a run's start"));
    closePortInUse(comm);
    ASSERT_EQ(openPortInUse(comm, 1, 115200), 0);
    EXPECT_EQ(heard(), offAtRest);
    EXPECT_EQ(page.released, (std::vector<StagePart>{StagePart::Drive}));
    EXPECT_EQ(run.released, (std::vector<StagePart>{StagePart::Light}));
    EXPECT_EQ(owner.holderName(StagePart::Drive), QString());
    EXPECT_EQ(owner.holderName(StagePart::Light), QString());

    comm.setDummyMode(true);
    const LogCapture log(QStringLiteral("veldo.link=true"));
    owner.portOpened(ctx, QStringLiteral("start-up"));
    EXPECT_TRUE(heard().empty());
    // Both parts are named: neither was switched off.
    EXPECT_EQ(log.containing(QStringLiteral("stage ")),
              (QStringList{"veldo.link: stage drive: switch-off for start-up not sent: dummy mode",
                           "veldo.link: stage light: switch-off for start-up not sent: dummy mode"}));
}

// The port closed on purpose ends both parts as a stop ends them, whoever
// held them, before it closes. Asked while another exchange waits for its
// reply (a click in its pause), the holders are told at once; the switch-off
// follows that exchange and the close follows the switch-off.
TEST_F(StageOwnerSim, APortClosedOnPurposeEndsBothPartsBeforeItCloses)
{
    const std::vector<Heard> offAtRest{{1, 0}, {2, 128}, {15, 0}};
    owner.take(ctx, StagePart::Drive, page, QStringLiteral("the service page"), QStringLiteral("PELTIER ON/OFF"));
    owner.take(ctx, StagePart::Light, run, QStringLiteral("the hand pulse"), QStringLiteral("LightPulse clicked on"));
    {
        const LogCapture log(QStringLiteral("veldo.link=true"));
        owner.portClosing(ctx);
        closePortInUse(comm);
        EXPECT_EQ(heard(), offAtRest);
        EXPECT_EQ(log.containing(QStringLiteral("stage ")),
                  (QStringList{"veldo.link: stage drive: released for the port's closing (held by the service page)",
                               "veldo.link: stage drive: switched off for the port's closing",
                               "veldo.link: stage light: released for the port's closing (held by the hand pulse)",
                               "veldo.link: stage light: switched off for the port's closing"}));
    }
    EXPECT_FALSE(comm.portOpen());
    EXPECT_EQ(page.released, (std::vector<StagePart>{StagePart::Drive}));
    EXPECT_EQ(run.released, (std::vector<StagePart>{StagePart::Light}));

    // Inside the heat command's exchange, as the page's click lands in its wait.
    ASSERT_EQ(openPortInUse(comm, 1, 115200), 0);
    heard();
    owner.take(ctx, StagePart::Drive, run, QStringLiteral("Timer3"), QStringLiteral("pre-heat/pre-cool confirmed"));
    bool clicked = false;
    bool toldAtTheClick = false;
    // The reply is held so the click lands in the wait however fast the
    // instrument answers.
    sim.setFault(Fault::heldReply('T').only(1));
    clock.onTick = [&] {
        if (!clicked && comm.guard().busy() && sim.holdsReply()) {
            clicked = true;
            owner.portClosing(ctx);
            closePortInUse(comm);
            toldAtTheClick = run.released.size() == 2;
            sim.releaseHeldReplies();
        }
    };
    owner.heat(ctx, run, 200, false);
    clock.onTick = nullptr;
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(toldAtTheClick);
    EXPECT_FALSE(comm.portOpen());
    // Whatever of the heat command went out before, the switch-off is last.
    const std::vector<Heard> all = heard();
    ASSERT_GE(all.size(), offAtRest.size());
    EXPECT_EQ(std::vector<Heard>(all.end() - 3, all.end()), offAtRest);
    for (size_t i = 0; i + 3 < all.size(); ++i)
        EXPECT_EQ(all[i].a, 0) << all[i]; // the heat's direction; no level after it
}

// The trace tells who took each part, for what, and what was refused.
TEST_F(StageOwnerSim, EveryChangeOfHolderIsTraced)
{
    const LogCapture log(QStringLiteral("veldo.link=true"));
    owner.take(ctx, StagePart::Drive, run, QStringLiteral("Timer3"), QStringLiteral("pre-heat/pre-cool confirmed"));
    owner.take(ctx, StagePart::Drive, page, QStringLiteral("the service page"), QStringLiteral("PELTIER ON/OFF"));
    owner.heat(ctx, run, 100, false);
    owner.end(ctx, StagePart::Drive, QStringLiteral("the service page's Close"));
    EXPECT_EQ(log.containing(QStringLiteral("stage drive: ")),
              (QStringList{"veldo.link: stage drive: taken by Timer3 - pre-heat/pre-cool confirmed",
                           "veldo.link: stage drive: taken by the service page - PELTIER ON/OFF (held by Timer3)",
                           "veldo.link: stage drive: switched off for its taking by the service page",
                           "veldo.link: stage drive: heat not sent: held by the service page",
                           "veldo.link: stage drive: released for the service page's Close (held by the service page)",
                           "veldo.link: stage drive: switched off for the service page's Close"}));
}

} // namespace
