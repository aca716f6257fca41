/*
 * Checks the simulated instrument's faults at three levels. First come spoilReply and spoilsReply
 * on bare byte strings, with faultApplies and parseFault on their own. Then a running
 * SimulatedInstrument on a pseudo-terminal is driven through RawTerminal in real time. Last, the
 * SimFaultsTest fixture points the program's senders at an instrument on COM1 of SimulatedPorts,
 * where the program's waits run on the fake clock. setFault replaces the faults in force, addFault
 * adds one beside them, and only(n) limits how many commands a fault acts on.
 */
#include "Bytes.h"
#include "support/StageHolders.h"
#include "RawTerminal.h"
#include "SimulatedPorts.h"
#include "support/ScriptedPrompts.h"
#include "link/protocol/LinkState.h"
#include "core/Console.h"
#include "lib/Fault.h"
#include "link/protocol/CommandFrame.h"
#include "link/commands/FlashPages.h"
#include "link/protocol/ReplyReader.h"
#include "link/commands/TemperatureSenders.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

// The simulated instrument's faults: what each does to a reply, and what it
// does to the program's sender that meets it.
namespace {

// This builds a page reply: the letter, two arguments, the data, then one check byte that is the
// XOR of the data alone. With 96 data bytes it is 100 bytes long, so left(99) is the reply without
// its check byte.
QByteArray pageReply(quint8 a, quint8 b, const QByteArray& data)
{
    QByteArray r = bytes({'F', a, b}) + data;
    r += static_cast<char>(xorOf(data));
    return r;
}

TEST(SimFaults, WhatEachDoesToAReply)
{
    const QByteArray echo = bytes({'G', 0, 15});
    QByteArray data(96, '\0');
    for (int i = 0; i < 96; ++i)
        data[i] = static_cast<char>(i + 1);
    const QByteArray page = pageReply(0xF0, 4, data);
    QByteArray garbledData = data;
    garbledData[0] = static_cast<char>(0xFE);
    QByteArray garbledMiddle = page;
    // Index 50 lies inside the data, which starts at index 3, so inverting it leaves the check
    // byte stale.
    garbledMiddle[50] = static_cast<char>(~page.at(50));

    struct Case {
        const char* name;
        Fault fault;
        QByteArray reply;
        QByteArray arrives;
    };
    // The check-byte fault keeps 99 bytes and inverts the last one, and the short frame drops that
    // byte. The page fault sets the first data byte to 0xFE but keeps the sound data's check byte.
    // The cut faults keep the first one or two bytes, so a one-byte reply cut to two arrives
    // unchanged.
    const Case cases[] = {
        {"check byte of a page", Fault::garbledCheckByte(), page, page.left(99) + bytes({xorOf(data) ^ 0xFF})},
        {"short page", Fault::shortFrame(), page, page.left(99)},
        {"wrong check inside", Fault::wrongFrameCheck(), page, garbledMiddle},
        {"garbled page", Fault::garbledPage(), page, bytes({'F', 0xF0, 4}) + garbledData + bytes({xorOf(data)})},
        {"one byte", Fault::oneByteReply(), echo, bytes({'G'})},
        {"two bytes", Fault::twoByteReply(), echo, bytes({'G', 0})},
        {"two bytes of a one-byte reply", Fault::twoByteReply(), bytes({3}), bytes({3})},
        {"every byte", Fault::garbleReply(), echo, bytes({0xB8, 0xFF, 0xF0})},
        // Frame and page faults leave the short replies alone.
        {"check byte of an echo", Fault::garbledCheckByte(), echo, echo},
        {"short echo", Fault::shortFrame(), echo, echo},
        {"garbled page of an echo", Fault::garbledPage(), echo, echo},
        {"silent shapes no bytes", Fault::silent(), echo, echo},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spoilReply(c.fault, c.reply), c.arrives) << c.name;
        // spoilsReply must be true exactly when the arriving bytes differ, so the silent case and
        // faults that leave the three-byte echo alone count as not spoiling it.
        EXPECT_EQ(spoilsReply(c.fault, c.reply), c.arrives != c.reply) << c.name;
    }
}

TEST(SimFaults, EachHurtsItsLetterAndArguments)
{
    // A fault without a letter applies to any command; one with a letter applies only to that
    // letter, compared case-sensitively as the 'f' case shows.
    EXPECT_TRUE(faultApplies(Fault::silent(), 'N', 0, 0));
    EXPECT_TRUE(faultApplies(Fault::silent('N'), 'N', 0, 0));
    EXPECT_FALSE(faultApplies(Fault::silent('N'), 'G', 0, 0));
    EXPECT_FALSE(faultApplies(Fault::none(), 'N', 0, 0));
    // onFlashPage(3, 36) matches only the F command with arguments 0xF3 and 36; each false case
    // below breaks one of these.
    const Fault onePage = Fault::garbledPage('F').onFlashPage(3, 36);
    EXPECT_TRUE(faultApplies(onePage, 'F', 0xF3, 36));
    EXPECT_FALSE(faultApplies(onePage, 'F', 0xF3, 40));
    EXPECT_FALSE(faultApplies(onePage, 'F', 0xF0, 36));
    EXPECT_FALSE(faultApplies(onePage, 'f', 0xF3, 36));
}

TEST(SimFaults, NamedAsTheExecutableTakesThem)
{
    struct Case {
        const char* text;
        FaultKind kind;
        char letter;
        int keepBytes;
    };
    // A name is a fault kind, optionally followed by a colon and a single command letter. one-byte
    // and two-byte both give a cut reply keeping that many bytes.
    const Case cases[] = {
        {"silent", FaultKind::Silent, 0, 0},
        {"silent:N", FaultKind::Silent, 'N', 0},
        {"late:T", FaultKind::Late, 'T', 0},
        {"garbled-check:F", FaultKind::GarbledCheckByte, 'F', 0},
        {"short-frame:C", FaultKind::ShortFrame, 'C', 0},
        {"wrong-frame-check:C", FaultKind::WrongFrameCheck, 'C', 0},
        {"garbled-page", FaultKind::GarbledPage, 0, 0},
        {"one-byte:N", FaultKind::CutReply, 'N', 1},
        {"two-byte:t", FaultKind::CutReply, 't', 2},
        {"hang-up:F", FaultKind::HangUp, 'F', 0},
        {"garbled", FaultKind::GarbledReply, 0, 0},
        {"first-unanswered:G", FaultKind::NoAnswerOnFirstAttempt, 'G', 0},
    };
    for (const Case& c : cases) {
        // The second argument, 1500, becomes the delay only for the late kind, and every parsed
        // fault starts with times 0.
        const std::optional<Fault> f = parseFault(QString::fromLatin1(c.text), 1500);
        ASSERT_TRUE(f) << c.text;
        EXPECT_EQ(f->kind, c.kind) << c.text;
        EXPECT_EQ(f->letter, c.letter) << c.text;
        EXPECT_EQ(f->keepBytes, c.keepBytes) << c.text;
        EXPECT_EQ(f->delayMs, c.kind == FaultKind::Late ? 1500 : 0) << c.text;
        EXPECT_EQ(f->times, 0) << c.text;
        EXPECT_TRUE(faultKindHelp().contains(QString::fromLatin1(c.text).section(':', 0, 0))) << c.text;
    }
    // These are refused: empty text, an unknown or wrongly cased name, an empty letter, two
    // letters, and a third field.
    for (const char* bad : {"", "loud", "silent:", "silent:NG", "silent:N:2", "Silent"})
        EXPECT_FALSE(parseFault(QString::fromLatin1(bad))) << bad;
}

TEST(SimFaults, LateAndHangUpOnTheWire)
{
    SimulatedInstrument sim;
    ASSERT_TRUE(sim.isReady());
    // The first N reply is delayed by 150 ms, and any F command hangs the line up.
    sim.setFault(Fault::lateReply(150, 'N').only(1));
    sim.addFault(Fault::hangUp('F'));
    sim.start();
    RawTerminal term(sim.devicePath());
    ASSERT_TRUE(term.isOpen());

    term.write(frameBytes('N', 0, 0));
    // A 75 ms read falls inside the 150 ms delay, so it is empty; the longer read then collects
    // the late reply.
    EXPECT_TRUE(term.read(3, 75).isEmpty());
    EXPECT_EQ(term.read(3, 2000).size(), 3);
    term.write(frameBytes('N', 0, 0));
    EXPECT_EQ(term.read(3, 1000).size(), 3);
    EXPECT_EQ(sim.faultCount(FaultKind::Late, 'N'), 1); // late once only

    term.write(frameBytes('F', 0xF0, 4));
    // The hung-up F gets no reply, yet the instrument counts it as the third command.
    EXPECT_TRUE(term.read(100, 200).isEmpty());
    ASSERT_TRUE(sim.waitForCommandCount(3, 1000));
    EXPECT_EQ(sim.faultCount(FaultKind::HangUp, 'F'), 1);
    term.write(frameBytes('N', 0, 0)); // the line is down: nothing more is heard
    EXPECT_TRUE(term.read(3, 200).isEmpty());
    // The N sent after the hang-up is never counted, so the total stays at three.
    EXPECT_EQ(sim.totalCommandCount(), 3);
}

// A held reply: the command has its effect at once, its reply comes only
// when let go, and only commands of the fault's letter and arguments wait.
TEST(SimFaults, AHeldReplyComesOnlyWhenLetGo)
{
    SimulatedInstrument sim;
    ASSERT_TRUE(sim.isReady());
    // Only a T command with arguments 0 and 0 is held, and only twice.
    sim.setFault(Fault::heldReply('T').onArguments(0, 0).only(2));
    sim.start();
    RawTerminal term(sim.devicePath());
    ASSERT_TRUE(term.isOpen());

    term.write(frameBytes('T', 0, 255)); // another direction: answered at once
    EXPECT_EQ(term.read(3, 1000).size(), 3);
    EXPECT_FALSE(sim.holdsReply());

    for (int held = 1; held <= 2; ++held) {
        term.write(frameBytes('T', 1, 100));
        EXPECT_EQ(term.read(3, 1000).size(), 3) << held;
        term.write(frameBytes('T', 0, 0));
        ASSERT_TRUE(sim.waitForCommandCount(1 + 2 * held, 1000));
        EXPECT_FALSE(sim.state().stage.cooling) << held; // the heat direction took effect
        EXPECT_TRUE(term.read(3, 150).isEmpty()) << held;
        EXPECT_TRUE(sim.holdsReply()) << held;
        term.write(frameBytes('T', 1, 0)); // waits behind the held reply
        EXPECT_TRUE(term.read(3, 100).isEmpty()) << held;
        sim.releaseHeldReplies();
        // Letting go delivers the held three-byte reply, then the reply to the T 1 0 queued behind
        // it.
        EXPECT_EQ(term.read(6, 1000).size(), 6) << held << ": the held reply, then the next";
        EXPECT_FALSE(sim.holdsReply()) << held;
        // The queued T 1 0 has taken effect by the time its reply comes: the drive reads zero.
        EXPECT_EQ(sim.state().stage.drive, 0) << held;
    }
    EXPECT_EQ(sim.faultCount(FaultKind::HeldReply, 'T'), 2);
    term.write(frameBytes('T', 0, 0)); // the fault is spent
    EXPECT_EQ(term.read(3, 1000).size(), 3);

    // An instrument that stops while it holds a reply stops at once.
    sim.setFault(Fault::heldReply('N'));
    // That makes nine commands: one before the loop, three in each of the two passes, the
    // spent-fault T 0 0, and this N.
    term.write(frameBytes('N', 0, 0));
    ASSERT_TRUE(sim.waitForCommandCount(9, 1000));
    QElapsedTimer stopping;
    stopping.start();
    // The command count can rise before the reply is held, so the test spins until holdsReply is
    // true or a second passes.
    while (!sim.holdsReply() && stopping.elapsed() < 1000) {
    }
    ASSERT_TRUE(sim.holdsReply());
    stopping.start();
    sim.stop();
    EXPECT_LT(stopping.elapsed(), 500);
    EXPECT_FALSE(parseFault(QStringLiteral("held:T"))) << "only a test can let a reply go";
}

// The senders against the faulty instrument; the program's waits cost virtual time.
class SimFaultsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, since each test needs COM1 open and
    // in use.
    void SetUp() override
    {
        sim = &ports.addInstrument(1, kDefaultSimSerialNumber);
        ASSERT_EQ(comm.CommOpen(1, QStringLiteral("COM1"), lineSettingsText(115200)), 0);
        comm.usePort(1);
    }

    SimulatedPorts ports;
    // The instrument is owned by ports, which keeps it for the fixture's life.
    SimulatedInstrument* sim = nullptr;
    Globals globals;
    // comm must stay declared after ports, whose folder, factory and clock it uses when
    // constructed.
    ModCOMM comm{PortMapping(ports.folder.folder()), ports.factory(), ports.clock};
    MemoryConsole console;
    ScriptedPrompts prompts;
    LinkContext ctx{globals, comm, ports.clock, console, prompts};
    LinkState state;
};

TEST_F(SimFaultsTest, ACutNumberReplyGivesNoNumber)
{
    for (const Fault& f : {Fault::oneByteReply('N'), Fault::twoByteReply('N')}) {
        sim->setFault(f);
        const NumberReply n = sendForNumberReply(ctx, *makeCommandFrame('N', 0, 0));
        EXPECT_EQ(n.value, -1) << f.keepBytes;
        // What arrived is the full reply's first one or two bytes, and tooShort marks that no
        // value could be read from them.
        EXPECT_EQ(n.bytes, bytes({'N', 0, kDefaultSimSerialNumber}).left(f.keepBytes));
        EXPECT_TRUE(n.tooShort());
    }
    EXPECT_EQ(sim->faultCount(FaultKind::CutReply, 'N'), 2);
    sim->setFault(Fault::none());
    EXPECT_EQ(sendForNumberReply(ctx, *makeCommandFrame('N', 0, 0)).value, kDefaultSimSerialNumber);
}

TEST_F(SimFaultsTest, ACutTemperatureReplyIsNoReading)
{
    globals.applySerialNumber(kDefaultSimSerialNumber);
    state.lastTemperature = 12.5;
    sim->setFault(Fault::twoByteReply('T'));
    // Both senders report the cut reply as failure, 0.0 and -1, and the last reading kept in state
    // stays 12.5.
    EXPECT_EQ(SendTemperatureTarget(ctx, state, 37), 0.0);
    EXPECT_EQ(HeldStage(ctx, state).heat(100, false), -1);
    EXPECT_EQ(state.lastTemperature, 12.5);
    EXPECT_EQ(sim->state().stage.drive, 100); // the command arrived, only its reply was cut
    // Every T command met the cut, so its fault count equals its command count.
    EXPECT_EQ(sim->faultCount(FaultKind::CutReply, 'T'), sim->commandCount('T'));
}

TEST_F(SimFaultsTest, AGarbledPageIsReadThreeTimesAndReportedBad)
{
    // This writes 0x40 + i into the buffer and commits it as page (0, 4), the page read below.
    sim->updateState([](InstrumentState& s) {
        for (int i = 0; i < 96; ++i)
            s.flash.setBufferByte(i, static_cast<quint8>(0x40 + i));
        s.flash.commit(0, 4);
    });
    QByteArray stored;
    for (int i = 0; i < 96; ++i)
        stored += static_cast<char>(0x40 + i);

    // Each of these faults spoils every try, so the reader stops after three F commands and
    // reports the page not good.
    for (const Fault& f : {Fault::garbledPage('F'), Fault::garbledCheckByte('F'), Fault::shortFrame('F')}) {
        sim->resetCounts();
        sim->setFault(f);
        const FlashPage page = ReadFlashPage(ctx, 0, 4);
        EXPECT_FALSE(page.good) << int(f.kind);
        EXPECT_EQ(sim->commandCount('F'), 3) << int(f.kind);
        EXPECT_EQ(sim->faultCount(f.kind, 'F'), 3) << int(f.kind);
    }

    // Once only: the second try is sound.
    sim->resetCounts();
    // Only the first read of that page is garbled, so the second try returns the stored bytes
    // after two F commands.
    sim->setFault(Fault::garbledPage('F').onFlashPage(0, 4).only(1));
    const FlashPage page = ReadFlashPage(ctx, 0, 4);
    EXPECT_TRUE(page.good);
    EXPECT_EQ(page.data, stored);
    EXPECT_EQ(sim->commandCount('F'), 2);
    EXPECT_EQ(sim->faultCount(FaultKind::GarbledPage), 1);
}

TEST_F(SimFaultsTest, FaultsAddUpAndCountWhatTheyDid)
{
    // The N fault silences one command only, while the G fault cuts every G reply to one byte.
    sim->setFault(Fault::silent('N').only(1));
    sim->addFault(Fault::oneByteReply('G'));
    EXPECT_EQ(sendForNumberReply(ctx, *makeCommandFrame('N', 0, 0)).value, -1);
    EXPECT_EQ(sendForNumberReply(ctx, *makeCommandFrame('N', 0, 0)).value, kDefaultSimSerialNumber);
    // The cut G reply arrives as its letter alone.
    EXPECT_EQ(sendForNumberReply(ctx, *makeCommandFrame('G', 0, 15)).bytes, bytes({'G'}));
    EXPECT_EQ(sim->faultCount(FaultKind::Silent), 1);
    EXPECT_EQ(sim->faultCount(FaultKind::Silent, 'G'), 0);
    EXPECT_EQ(sim->faultCount(FaultKind::CutReply, 'G'), 1);
    EXPECT_EQ(sim->faultCount(FaultKind::HangUp), 0);
    sim->resetCounts();
    EXPECT_EQ(sim->faultCount(FaultKind::Silent), 0);
}

} // namespace
