/*
 * Drives connectAdvancedPort, the advanced page's connect button, over a scripted serial line and
 * a fake clock, and once against a simulated instrument on a real serial device. A click parses
 * the port box as a whole number, opens that port through ModCOMM at 1000000 baud, makes it the
 * port in use and sets the caption to "Connected". A click while connected closes the port in use,
 * whatever the box holds. Refused text and failed opens return a message and leave no port open,
 * and advancedPortBoxText reports the port in use.
 */
#include "support/FakeClock.h"
#include "support/ScriptedPrompts.h"
#include "support/ScriptedSerialDevice.h"
#include "support/StageHolders.h"
#include "support/TempProgramFolder.h"
#include "advanced/AdvancedConnect.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "lib/SimulatedInstrument.h"
#include "link/port/ModCOMM.h"
#include "link/port/QtSerialDevice.h"
#include "link/search/SerialNumberQuery.h"

#include <gtest/gtest.h>

namespace {

// Without links, port n is /dev/ttyUSB<n-1>.
QString devicePath(int port) { return QStringLiteral("/dev/ttyUSB") + QString::number(port - 1); }

// Members are built in declaration order, so each one is constructed only from members declared
// above it: the line needs the clock, comm needs the folder, line and clock, and the link needs
// comm and the console.
struct ScriptedPage {
    FakeClock clock;
    ScriptedSerialLine line{clock};
    TempProgramFolder folder;
    ModCOMM comm{PortMapping(folder.folder()), line.factory(), clock};
    Globals globals;
    MemoryConsole console;
    ScriptedPrompts prompts;
    LinkContext link{globals, comm, clock, console, prompts};
    TestStageOwner stage{link};
    AdvancedPortControls controls;

    // Returns the message for the user: empty after a successful open, the refusal or failure text
    // otherwise.
    QString click() { return connectAdvancedPort(link, stage.owner, controls); }
};

TEST(AdvancedConnect, OpensTheTypedPortAt1000000BaudAndClosesItAgain)
{
    ScriptedPage p;
    p.controls.txtcom = "5";
    p.click();
    EXPECT_EQ(p.line.openedPaths, QStringList{devicePath(5)});
    EXPECT_TRUE(p.comm.isOpen(5));
    EXPECT_EQ(p.comm.record(5)->settings.baudRate, 1000000);
    EXPECT_TRUE(p.comm.portOpen());
    EXPECT_EQ(p.comm.commPort(), 5);
    EXPECT_EQ(p.controls.cmdopen, "Connected");

    // The box may name another port by now: the port in use is the one closed.
    p.controls.txtcom = "7";
    p.click();
    EXPECT_FALSE(p.comm.isOpen(5));
    EXPECT_FALSE(p.comm.portOpen());
    EXPECT_EQ(p.controls.cmdopen, "DisConnected");
    EXPECT_EQ(p.line.openedPaths.size(), 1);
}

TEST(AdvancedConnect, AWholeNumberIsThePortAndAnyOtherTextIsRefusedByName)
{
    struct Case {
        const char* typed;
        int port; // 0: refused
    };
    // Spaces around the digits are accepted, as " 12 " gives 12; a sign of any other character, an
    // empty box or a "COM" prefix is refused.
    const Case cases[] = {{"5", 5}, {" 12 ", 12}, {"abc", 0}, {" 3abc", 0}, {"4.5", 0}, {"", 0}, {"COM3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPage p;
        // A port already in use lets the refusal be seen to leave it unchanged.
        p.comm.setCommPort(1); // the port that was in use
        p.controls.txtcom = c.typed;
        p.controls.cmdopen = "DisConnected";
        const QString told = p.click();
        if (c.port > 0) {
            EXPECT_EQ(told, "");
            EXPECT_EQ(p.comm.commPort(), c.port);
            EXPECT_TRUE(p.comm.isOpen(c.port));
            continue;
        }
        // Named as typed; nothing opened, the port in use as it was.
        EXPECT_EQ(told, QStringLiteral("The port number \"") + c.typed +
                            QStringLiteral("\" is not a whole number: no port was opened."));
        EXPECT_TRUE(p.line.openedPaths.isEmpty());
        EXPECT_FALSE(p.comm.portOpen());
        EXPECT_EQ(p.comm.commPort(), 1);
        EXPECT_EQ(p.controls.cmdopen, "DisConnected");
    }
}

// The box opens on the port in use, open or closed since; before any, on the designer's "3".
TEST(AdvancedConnect, ThePortBoxOpensOnThePortInUse)
{
    ScriptedPage p;
    EXPECT_EQ(advancedPortBoxText(p.comm), "3");
    p.controls.txtcom = "1";
    p.click();
    ASSERT_TRUE(p.comm.portOpen());
    EXPECT_EQ(advancedPortBoxText(p.comm), "1");
    p.click();
    ASSERT_FALSE(p.comm.portOpen());
    EXPECT_EQ(advancedPortBoxText(p.comm), "1");
}

TEST(AdvancedConnect, AFailedOpenChangesNothingOnScreenAndLeavesNoPortInUse)
{
    struct Case {
        const char* name;
        const char* typed;
        std::function<void(ScriptedPage&)> arrange;
        const char* told;
    };
    // Each message names the COM number, the device path when the port maps to one, and the
    // system's reason; port 40 has no device part.
    const Case cases[] = {
        {"missing device", "9", [](ScriptedPage& p) { p.line.openErrors[devicePath(9)] = kErrorFileNotFound; },
         "COMPORT not opened. COM9 (/dev/ttyUSB8): The system cannot find the file specified."},
        {"no such port", "40", [](ScriptedPage&) {}, "COMPORT not opened. COM40: Port number out of range."},
        {"set-up fails after opening", "2",
         [](ScriptedPage& p) { p.line.failingSteps[ScriptedSerialLine::Step::ApplySettings] = kErrorInvalidParameter; },
         "COMPORT not opened. COM2 (/dev/ttyUSB1): The parameter is incorrect."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPage p;
        c.arrange(p);
        p.controls.txtcom = c.typed;
        p.controls.cmdopen = "DisConnected";
        const QString failure = p.click();
        // The status line says so: the port it tried, its device and the system's reason.
        EXPECT_EQ(failure, c.told);
        EXPECT_FALSE(p.comm.portOpen());
        EXPECT_EQ(p.controls.cmdopen, "DisConnected");
        // Every port is checked, so a set-up step that fails after the device opened leaves
        // nothing half open.
        for (int port = 1; port <= ModCOMM::kPortCount; ++port)
            EXPECT_FALSE(p.comm.isOpen(port)) << port;
    }
}

TEST(AdvancedConnect, DummyBoxSetsDummyModeAndTouchesNoPort)
{
    ScriptedPage p;
    p.click();
    // With the controls as constructed the click opens port 3, the box's design value.
    ASSERT_TRUE(p.comm.isOpen(3));
    p.comm.setDummyMode(true);
    EXPECT_TRUE(p.comm.dummyMode());
    p.comm.setDummyMode(false);
    EXPECT_FALSE(p.comm.dummyMode());
    EXPECT_TRUE(p.comm.isOpen(3));
    EXPECT_TRUE(p.comm.portOpen());
    EXPECT_EQ(p.line.openedPaths.size(), 1);
    // Switching dummy mode on and off neither opens nor closes the line.
    EXPECT_EQ(p.line.closes, 0);
}

// Every window's commands then go to the instrument on that port at 1000000 baud.
TEST(AdvancedConnect, ThePortOpenedIsTheOneEveryWindowUses)
{
    TempProgramFolder folder;
    SimulatedInstrument sim;
    // Linking the instrument at ports/COM5 in the program folder is what lets PortMapping send
    // port 5 to it, here through the real Qt serial device and system clock.
    ASSERT_TRUE(sim.linkAs(folder.path("ports/COM5")));
    sim.setSerialNumber(42);
    sim.start();
    Globals globals;
    SystemClock clock;
    ModCOMM comm(PortMapping(folder.folder()), QtSerialDevice::factory(), clock);
    MemoryConsole console;
    ScriptedPrompts prompts;
    LinkContext mainWindow{globals, comm, clock, console, prompts};
    TestStageOwner stage(mainWindow);
    AdvancedPortControls controls;
    controls.txtcom = "5";
    connectAdvancedPort(mainWindow, stage.owner, controls);
    ASSERT_TRUE(comm.portOpen());

    // The serial number set above comes back over the port the button opened.
    EXPECT_EQ(QuerySerialNumber(mainWindow, comm.commPort()).value, 42);
    EXPECT_EQ(comm.record(5)->settings.baudRate, 1000000);
    connectAdvancedPort(mainWindow, stage.owner, controls);
    EXPECT_FALSE(comm.isOpen(5));
}

} // namespace
