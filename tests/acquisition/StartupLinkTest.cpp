/*
 * Drives the main window's start-up and closing over scripted serial ports. Each test builds a
 * ScriptedPortsWindow naming the ports that exist, scripts what the instrument answers on the
 * line, then calls Form_Load. Form_Load searches the ports and either connects or asks whether to
 * go offline. Closing the window, by hand or through SIGTERM, closes the open port and writes
 * config.txt from the boxes as they then stand.
 */
#include "ScriptedPortsWindow.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/panels/Frame_menu.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/MainWindowTestAccess.h"
#include "support/ScriptedPrompts.h"
#include "support/ScriptedSerialDevice.h"
#include "support/TempProgramFolder.h"
#include "core/TextFile.h"
#include "link/port/ModCOMM.h"

#include "ui/TerminationSignals.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using StartupBench = ScriptedPortsWindow;

TEST(StartupLink, FormLoadFindsTheInstrumentWithDummyModeOff)
{
    StartupBench b({2});
    b.comm.setDummyMode(true); // left from nothing: start-up always begins with the real instrument
    ASSERT_TRUE(b.knownUnit(42));
    // The reply the search reads back; the status checked below shows it naming the unit made
    // known above.
    b.line.script(QByteArray("N\x00\x2A", 3));
    b.window.Form_Load();

    EXPECT_TRUE(b.window.isVisible());
    EXPECT_FALSE(b.comm.dummyMode());
    EXPECT_EQ(control<QLineEdit>(b.window, "txt_status")->text(), "OK. Connected to VELDO SN42");
    EXPECT_FALSE(MainWindowTestAccess::linkState(b.window).offlineMode);
    EXPECT_TRUE(b.comm.portOpen());
    EXPECT_TRUE(b.comm.isOpen(2));
    // Port 2 is the only port the bench leaves present, so the search opened it and recorded it in
    // txtcom.
    EXPECT_EQ(MainWindowTestAccess::configBoxes(b.window).txtcom, "2");
    EXPECT_EQ(MainWindowTestAccess::runFolder(b.window), b.folder.folder().root());
}

TEST(StartupLink, FormLoadGoesOfflineWhenNothingAnswers)
{
    StartupBench b({});
    b.prompts.inputs = {QString()}; // Enter: offline
    b.window.Form_Load();

    // The search prompts exactly once, and the empty answer set above is what selects offline.
    EXPECT_EQ(b.prompts.inputPrompts.size(), 1);
    EXPECT_EQ(control<QLineEdit>(b.window, "txt_status")->text(), "Offline Mode");
    EXPECT_TRUE(MainWindowTestAccess::linkState(b.window).offlineMode);
    EXPECT_FALSE(b.comm.portOpen());
    EXPECT_EQ(b.globals.serialNumber, 0);
}

TEST(StartupLink, ClosingWritesConfigTxtAndClosesThePortInUse)
{
    StartupBench b({4});
    ASSERT_TRUE(b.knownUnit(7));
    b.line.script(QByteArray("N\x00\x07", 3));
    b.window.Form_Load();
    ASSERT_TRUE(b.comm.isOpen(4));

    // The boxes as the user left them; txtcom no longer names the open port.
    MainWindowTestAccess::putClosingBoxes(b.window, [](ConfigTxtBoxes& link, CameraBoxes& camera) {
        link.txtcom = "9";
        // What an acquisition and the camera set-up left in the camera boxes.
        camera.txtprogram = "A";
        camera.txt_gain = "20";
        camera.txt_exposure = "140";
    });
    auto* lapse = control<QLineEdit>(b.window, "txtlapse"); // the default project's set-up gave 30 and 20 degrees
    lapse->selectAll();
    QTest::keyClicks(lapse, "120");
    control<QComboBox>(b.window, "cmb_well")->setEditText("w24");
    // Closing writes config.txt from the boxes rather than from the link: COM is 9 though port 4
    // was open, ACQLAPSE is the typed 120 and WELLFORMAT the combo's edit text.
    b.window.close();

    EXPECT_FALSE(b.comm.isOpen(4));
    EXPECT_FALSE(b.comm.portOpen());
    EXPECT_EQ(b.configTxt(),
              (QStringList{"\"COM=9\"", "\"TX_TRANSMIT=A\"", "\"GAIN=20\"", "\"EXPOSURE=140\"", "\"LED=3\"",
                           "\"ACQLAPSE=120\"", "\"WELLFORMAT=w24\"", "\"SET_TEMP=20\""}));
}

TEST(StartupLink, TheSystemsRequestToEndClosesTheWindowAsClosingItDoes)
{
    StartupBench b({4});
    ASSERT_TRUE(b.knownUnit(7));
    b.line.script(QByteArray("N\x00\x07", 3));
    b.window.Form_Load();
    ASSERT_TRUE(b.comm.isOpen(4));
    // Installed only after Form_Load, so the signal arrives with port 4 open and the boxes as
    // start-up set them.
    new TerminationSignals(&b.window);

    ASSERT_EQ(std::raise(SIGTERM), 0);
    QElapsedTimer timer;
    timer.start();
    // Waits through the event loop in 10 ms slices and gives up after one second, so a close that
    // never comes fails the checks below instead of hanging.
    while (b.window.isVisible() && timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    EXPECT_FALSE(b.window.isVisible());
    EXPECT_FALSE(b.comm.isOpen(4));
    EXPECT_FALSE(b.comm.portOpen());
    // With no box changed, COM is the port start-up opened, 4.
    EXPECT_EQ(b.configTxt().value(0), "\"COM=4\"");
}

} // namespace
