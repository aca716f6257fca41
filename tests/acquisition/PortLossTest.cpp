#include "acquisition/panels/Frm_acquire.h"
#include "support/StageHolders.h"
#include "support/Controls.h"
#include "support/CountingPages.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/IdleCost.h"
#include "support/LogCapture.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "lib/SimulatedInstrument.h"
#include "link/frames/FrameRunReaders.h"
#include "link/port/ModCOMM.h"
#include "link/port/QtSerialDevice.h"
#include "link/protocol/SendSteps.h"
#include "link/commands/TemperatureSenders.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

// The instrument lost while the program runs: unplugged, switched off, or the
// simulator ending. The main window has found it on COM1 at start-up.
namespace {

class PortLoss : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.linkAs(folder.path(QStringLiteral("ports/COM1"))));
        sim.start();
        window.Form_Load();
        ASSERT_TRUE(comm.portOpen());
        ASSERT_EQ(control<QLineEdit>(window, "txt_status")->text(), "OK. Connected to VELDO SN12");
    }

    // What a lost port leaves: closed, said so, and senders refusing as with a closed port.
    void expectLost()
    {
        EXPECT_FALSE(comm.portOpen());
        EXPECT_FALSE(comm.isOpen(1));
        EXPECT_EQ(control<QLineEdit>(window, "txt_status")->text(), kPortLostText);
        LinkState state = MainWindowTestAccess::linkState(window);
        EXPECT_EQ(HeldStage(link, state).off(), -1);
        EXPECT_EQ(control<QLineEdit>(window, "txt_status")->text(), kPortNotOpenText);
    }

    TempProgramFolder folder;
    SimulatedInstrument sim;
    Globals globals;
    FakeClock clock;
    ModCOMM comm{PortMapping(folder.folder()), QtSerialDevice::factory(), clock};
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    Frm_acquire window{AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot}};
    LinkContext link{globals, comm, clock, window.console(), prompts};
};

TEST_F(PortLoss, AHangUpWhileIdleClosesThePortWithoutSpinning)
{
    EXPECT_LT(idleFor(300), 0.1); // what idle costs with the instrument there

    sim.hangUp();
    // The loss shows within a moment, and the idle program then costs nothing.
    idleFor(200);
    EXPECT_LT(idleFor(2000), 0.2);
    expectLost();
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(PortLoss, AHangUpInTheMiddleOfAFrameEndsTheReadAndClosesThePort)
{
    // Camera 2 set to a window of 35 lines of 46 pixels, as the boxes say.
    sim.updateState([](InstrumentState& s) {
        SimCameraSettings& camera = s.camera.cameras[2];
        camera.firstLine = 0;
        camera.lastLine = 34;
        camera.firstPixel = 1;
        camera.lastPixel = 46;
    });
    CameraBoxes boxes = MainWindowTestAccess::cameraBoxes(window);
    boxes.txt_lines = "35";
    boxes.txt_pix = "46";
    sim.setFault(Fault::hangUpMidReply('C'));

    const FrameText frame = ReadCameraFrameRaw(link, boxes, 2);

    // About half of the 1611 bytes came; no second request could go out.
    EXPECT_TRUE(frame.failedSample());
    const QRegularExpressionMatch summary =
        QRegularExpression(QStringLiteral("^LEN\\(Rx\\) = (\\d+)/1611 ")).match(control<QLabel>(window, "lbl_lenrx")->text());
    ASSERT_TRUE(summary.hasMatch()) << control<QLabel>(window, "lbl_lenrx")->text().toStdString();
    EXPECT_GT(summary.captured(1).toInt(), 700);
    EXPECT_LE(summary.captured(1).toInt(), 805);
    EXPECT_EQ(sim.commandCount('C'), 1);
    EXPECT_LT(idleFor(2000), 0.2);
    expectLost();
    // The run's next sample answers as with a closed port.
    EXPECT_EQ(ReadCameraFrameRaw(link, boxes, 2).outcome, FrameText::Outcome::Empty);
    EXPECT_EQ(prompts.messages, QStringList{kPortNotOpenText});
}

TEST_F(PortLoss, ClosingAfterTheLossWritesConfigTxtAndClosesNothingTwice)
{
    sim.hangUp();
    idleFor(200);
    ASSERT_FALSE(comm.portOpen());
    const LogCapture trace;
    window.close();
    EXPECT_TRUE(QFileInfo::exists(folder.path("config.txt")));
    EXPECT_FALSE(comm.isOpen(1));
    // The trace says what closing could not send, not a bare refusal.
    EXPECT_EQ(trace.containing(QStringLiteral("not sent")),
              QStringList{"veldo.acquisition: camera select for closing not sent: C,6,0 - no port open"})
        << trace.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(trace.containing(QStringLiteral("COMPORT not opened")).isEmpty())
        << trace.lines().join(QLatin1Char('\n')).toStdString();
}

} // namespace
