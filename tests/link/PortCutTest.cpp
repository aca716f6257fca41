// What a procedure learns from the link about its port, and when a box that
// must not hold an exchange is shown: the port's end as the serial module
// meets it (a hang-up, a close on purpose), and the end of the exchange under
// way inside a transfer of many.
#include "link/port/LinkGuard.h"
#include "link/port/ModCOMM.h"
#include "link/port/PortOwner.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A device that opens and takes every setting; the test unplugs it.
class UnpluggedDevice final : public SerialDevice {
public:
    bool open(const QString&) override { return true; }
    bool setQueueSizes(int, int) override { return true; }
    bool purge() override { return true; }
    bool setTimeouts(const CommTimeouts&) override { return true; }
    bool currentSettings(SerialSettings&) override { return true; }
    bool applySettings(const SerialSettings&) override { return true; }
    qint64 read(QByteArray& data, int) override
    {
        data.clear();
        return 0;
    }
    qint64 write(const QByteArray& data) override { return data.size(); }
    bool close() override { return true; }
    qint32 lastErrorCode() const override { return 0; }
    quint32 takeLineErrorFlags() override { return 0; }
    void setLostHandler(std::function<void()> handler) override { lost_ = std::move(handler); }

    void unplug() { lost_(); }

private:
    std::function<void()> lost_;
};

// How the port in use ends under a procedure.
enum class Ending { None, HungUp, ClosedOnPurpose };

struct PortCutCase {
    const char* name;
    Ending ending;
    bool cut;
    bool lost;
};

class PortCutOf : public ::testing::TestWithParam<PortCutCase> {};

TEST_P(PortCutOf, TheProcedureThatBeganOnThePort)
{
    const PortCutCase c = GetParam();
    FakeClock clock;
    UnpluggedDevice* device = nullptr;
    ModCOMM comm(PortMapping(ProgramFolder(QStringLiteral("/nonexistent"))), [&device] {
        auto made = std::make_unique<UnpluggedDevice>();
        device = made.get();
        return made;
    }, clock);
    ASSERT_EQ(openPortInUse(comm, 1, 115200), 0);
    ASSERT_NE(device, nullptr);

    LongWork work; // the procedure's own stop, not asked for here
    const PortCut cut = comm.guard().portCut();
    const StopToken stop = cut.orStop(work.token());
    switch (c.ending) {
    case Ending::None:
        break;
    case Ending::HungUp:
        device->unplug();
        break;
    case Ending::ClosedOnPurpose:
        closePortInUse(comm);
        break;
    }
    EXPECT_EQ(cut.happened(), c.cut);
    EXPECT_EQ(cut.lost(), c.lost);
    EXPECT_EQ(stop.stopRequested(), c.cut) << "the procedure's loops end at its next step";
    EXPECT_FALSE(work.stopRequested()) << "the owner's own stop is left as it was";

    // A procedure begun after the ending (on a port opened again) is not cut by it.
    if (c.cut) {
        ASSERT_EQ(openPortInUse(comm, 1, 115200), 0);
    }
    EXPECT_FALSE(comm.guard().portCut().happened());
}

INSTANTIATE_TEST_SUITE_P(Endings, PortCutOf,
                         ::testing::Values(PortCutCase{"PortStaysOpen", Ending::None, false, false},
                                           PortCutCase{"InstrumentHungUp", Ending::HungUp, true, true},
                                           PortCutCase{"PortClosedOnPurpose", Ending::ClosedOnPurpose, true, false}),
                         [](const ::testing::TestParamInfo<PortCutCase>& i) { return std::string(i.param.name); });

TEST(PortCutStop, TheOwnersStopStillEndsTheProcedure)
{
    LinkGuard guard;
    LongWork work;
    const StopToken stop = guard.portCut().orStop(work.token());
    EXPECT_FALSE(stop.stopRequested());
    work.requestStop();
    EXPECT_TRUE(stop.stopRequested());
}

// A transfer of many exchanges (its own scope, one nested scope per exchange):
// a step asked for inside an exchange's events runs once that exchange has
// ended, long before the transfer ends; nothing runs it inside the events.
TEST(AfterExchange, RunsWhenTheExchangeUnderWayEndsNotTheWholeTransfer)
{
    LinkGuard guard;
    std::vector<int> told; // the exchange each step ran after
    int exchange = 0;
    bool busyWhileTold = false;
    guard.hold(); // the transfer
    for (exchange = 1; exchange <= 3; ++exchange) {
        guard.hold();
        guard.enterEvents(); // the exchange waits; a click comes
        if (exchange == 1) {
            guard.afterExchange([&] {
                told.push_back(exchange);
                busyWhileTold = guard.busy();
            });
            EXPECT_TRUE(told.empty()) << "told inside the exchange's events";
        }
        guard.leaveEvents();
        guard.release();
    }
    EXPECT_EQ(told, std::vector<int>{1});
    EXPECT_TRUE(guard.held()) << "the transfer goes on";
    EXPECT_TRUE(busyWhileTold) << "what the box lets run would cut into the transfer";
    guard.release();

    // With nothing held it runs at once.
    guard.afterExchange([&] { told.push_back(0); });
    EXPECT_EQ(told, (std::vector<int>{1, 0}));
}

} // namespace
