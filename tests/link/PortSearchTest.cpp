/*
 * Drives the instrument search against SearchBench's simulated ports and checks where it ends.
 * Each test puts instruments, silent devices or held ports on chosen COM numbers, runs the search
 * with b.run(), then compares the status lines, the 'N' queries each device counted and the
 * input-box prompts, and finishes with expectConnected or expectOffline. A scanned port that fails
 * is passed over; when COM1 to COM15 all fail, the input box asks for a port, and its answer
 * either connects like a found port or leads offline.
 */
#include "Bytes.h"
#include "SearchBench.h"
#include "link/search/SerialNumberQuery.h"

#include <QProcess>
#include <gtest/gtest.h>

// The search for the instrument on simulated instruments behind ports/COM<n>.
namespace {

// The input-box question that every test reaching the box expects, asked once after the scan has
// passed COM15.
const QString kPortQuestion =
    QStringLiteral("COM(15) PORT ERROR. Type New Port number or <Enter> to go Offline");

// Connected end state: only the found port open at 115200 baud, its serial number in globals, the
// txtcom box naming it, and an eight-line config.txt whose first line is the port as "COM=<n>" in
// quotes.
void expectConnected(const SearchBench& b, int port, int serial)
{
    EXPECT_TRUE(b.comm.portOpen());
    EXPECT_EQ(b.comm.commPort(), port);
    EXPECT_EQ(b.globals.serialNumber, serial);
    EXPECT_FALSE(b.state.offlineMode);
    EXPECT_EQ(b.openPorts(), QList<int>{port});
    ASSERT_NE(b.comm.record(port), nullptr);
    EXPECT_EQ(b.comm.record(port)->settings.baudRate, 115200);
    EXPECT_EQ(b.boxes.txtcom, QString::number(port));
    const QStringList config = b.configTxt();
    // ASSERT rather than EXPECT, so that at(0) is never read from a shorter list.
    ASSERT_EQ(config.size(), 8);
    EXPECT_EQ(config.at(0), QStringLiteral("\"COM=%1\"").arg(port));
}

// Offline end state: no port open, serial number 0, no config.txt lines, and txtcom still "3" in
// every offline case.
void expectOffline(const SearchBench& b)
{
    EXPECT_TRUE(b.state.offlineMode);
    EXPECT_FALSE(b.comm.portOpen());
    EXPECT_EQ(b.globals.serialNumber, 0);
    EXPECT_EQ(b.console.status(), QStringLiteral("Offline Mode"));
    EXPECT_TRUE(b.openPorts().isEmpty());
    EXPECT_TRUE(b.configTxt().isEmpty());
    EXPECT_EQ(b.boxes.txtcom, QStringLiteral("3"));
}

TEST(PortSearch, InstrumentOnCom1IsFoundByTheFirstQuery)
{
    SearchBench b;
    SimulatedInstrument& sim = b.ports.addInstrument(1, 42);
    b.run();

    EXPECT_EQ(b.window.shown, 1);
    // Found by the first query on COM1: one opening line and no "Connected" status line, unlike a
    // port found later in the scan.
    EXPECT_EQ(b.console.statuses, openingLines({1}));
    EXPECT_EQ(b.console.commTexts, (QStringList{"sending " + QString::fromLatin1(bytes({0xFF, 'N', 0, 0, 'N'})), "in:N;0;42"}));
    EXPECT_EQ(sim.commandCount('N'), 1);
    expectConnected(b, 1, 42);
    EXPECT_TRUE(b.prompts.script.inputPrompts.isEmpty());

    // The port stays open for every later exchange.
    EXPECT_EQ(QuerySerialNumber(b.link, b.comm.commPort()).value, 42);
}

TEST(PortSearch, InstrumentOnCom4AfterThreeMissingPorts)
{
    SearchBench b;
    SimulatedInstrument& sim = b.ports.addInstrument(4, 42);
    b.run();

    // COM1 is opened twice before COM2, COM3 and COM4, and only then is the connection reported.
    EXPECT_EQ(b.console.statuses,
              openingLines({1, 1, 2, 3, 4}) << QStringLiteral("Status = Connected on COM[ 4 ] SN#0042"));
    EXPECT_EQ(sim.commandCount('N'), 1);
    expectConnected(b, 4, 42);
}

// Ports before the instrument that are not the instrument: the scan goes on.
TEST(PortSearch, PassesPortsThatAreNotTheInstrument)
{
    struct Case {
        const char* name;
        std::function<void(SimulatedPorts&)> arrange; // the port before the instrument
        int queriesThere;
        QStringList messages;
    };
    // A port held by another program is never queried; a silent, a serial-256 or a garbled device
    // on COM2 is queried twice and passed, and none of them raises a message.
    const Case cases[] = {
        {"held by another program", [](SimulatedPorts& p) { p.addInstrument(2, 9); p.holdElsewhere(2); }, 0, {}},
        {"silent", [](SimulatedPorts& p) { p.addSilentDevice(2); }, 2, {}},
        {"serial number 256", [](SimulatedPorts& p) { p.addInstrument(2, 256); }, 2, {}},
        {"reply that cannot be decoded",
         [](SimulatedPorts& p) { p.addInstrument(2, 12).setFault(Fault::garbleReply()); }, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchBench b;
        c.arrange(b.ports);
        SimulatedInstrument& instrument = b.ports.addInstrument(3, 7);
        b.run();

        EXPECT_EQ(b.ports.sim(2).commandCount('N'), c.queriesThere);
        EXPECT_EQ(instrument.commandCount('N'), 1);
        EXPECT_EQ(b.prompts.script.messages, c.messages);
        EXPECT_EQ(b.console.statuses,
                  openingLines({1, 1, 2, 3}) << QStringLiteral("Status = Connected on COM[ 3 ] SN#0007"));
        expectConnected(b, 3, 7);
    }
}

TEST(PortSearch, ASilentPortCostsItsTimeOutsOnlyInVirtualTime)
{
    SearchBench b;
    b.ports.addSilentDevice(5);
    b.prompts.script.inputs = {QString()}; // Enter: offline
    b.run();
    // Two queries of ten empty polls of 500 ms, besides the pauses.
    EXPECT_GE(b.ports.clock.elapsedMs(), 2 * 10 * 500);
    EXPECT_EQ(b.ports.sim(5).commandCount('N'), 2);
    expectOffline(b);
}

// Nothing answers: the input box decides.
TEST(PortSearch, TypedAnswersThatLeadOffline)
{
    struct Case {
        const char* typed;
        QStringList messages;
        int typedPortQueries; // of the silent device on COM2, after the scan's two
    };
    // Empty text, 20, 0 and a word go offline with no message and no further query; 7 opens
    // nothing and gets a message; 2 opens the silent device, which gets two more queries and stays
    // silent.
    const Case cases[] = {
        {"", {}, 0},
        {"20", {}, 0},
        {"0", {}, 0},
        {"two", {}, 0},
        {"7", {"Invalid Port Number. Offline Mode"}, 0}, // no device there
        {"2", {}, 2},                                    // opens, never answers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SearchBench b;
        SimulatedInstrument& silent = b.ports.addSilentDevice(2);
        b.prompts.script.inputs = {QString::fromLatin1(c.typed)};
        b.run();

        EXPECT_EQ(b.prompts.script.inputPrompts, QStringList{kPortQuestion});
        EXPECT_EQ(b.prompts.script.messages, c.messages);
        EXPECT_EQ(silent.commandCount('N'), 2 + c.typedPortQueries);
        EXPECT_EQ(b.console.statuses.size(), 17); // COM1 twice, COM2 to COM15, then offline
        expectOffline(b);
    }
}

TEST(PortSearch, ATypedPortThatAnswersIsUsedAsAFoundPort)
{
    SearchBench b;
    SimulatedInstrument& sim = b.ports.addInstrument(3, 42);
    b.ports.holdElsewhere(3); // busy while the scan passes; freed while the box is up
    // The hook runs when the box is shown, so the scan fails on COM3 but the typed 3 then opens it
    // and one query connects.
    b.prompts.beforeInput = [&] { b.ports.releaseElsewhere(3); };
    b.prompts.script.inputs = {QStringLiteral("3")};
    b.run();

    EXPECT_EQ(b.prompts.script.inputPrompts, QStringList{kPortQuestion});
    EXPECT_EQ(sim.commandCount('N'), 1);
    EXPECT_EQ(b.console.status(), QStringLiteral("Status = Connected on COM[ 3 ] SN#0042"));
    expectConnected(b, 3, 42);
}

TEST(PortSearch, FindsTheSimulatorExecutableOnTheLinkItWasGiven)
{
    SearchBench b;
    // Clears any file left at the link path, so the path the simulator prints means its own link
    // is in place.
    QFile::remove(b.ports.linkPath(7));
    QProcess sim;
    sim.start(QStringLiteral(INSTRUMENT_SIM_EXE), {b.ports.linkPath(7), "--serial", "42"});
    ASSERT_TRUE(sim.waitForReadyRead(5000)); // the device path: the link is in place
    b.run();
    expectConnected(b, 7, 42);

    // Closes COM7 before the simulator process is stopped.
    b.comm.CommClose(7);
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(3000));
}

} // namespace
