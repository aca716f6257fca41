// "Background light" from the main window against an empty simulated instrument:
// every camera's LEDs mapped into the unit's ledxy.dat, "STOP Setup" meanwhile,
// and the Start button stopping it.
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "calibration/panels/Frame_calibration.h"
#include "plate/files/LedFiles.h"
#include "support/Controls.h"
#include "support/CountingPages.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/LinkBystander.h"
#include "support/LedMappingInputs.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"
#include "support/SimulatedLedRectangles.h"
#include "support/SimulatedLink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The fixture runs the simulated link on the fake clock. SetUp gives the simulated unit serial 12
// and no wells, writes the LED-mapping inputs for unit 12 and keeps the ledxy bytes they leave in
// before. It then starts the simulator and loads the main window, which must report the connection
// and show w6 before any test goes on.
class FrmAcquireBackgroundLight : public SimulatedLinkTest<FakeClock> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(12);
        sim.updateState([](InstrumentState& s) { s.frames.plate.wells.clear(); });
        before = writeLedMappingInputs(folder.folder(), 12);
        ASSERT_FALSE(before.isEmpty());
        sim.start();
        window = std::make_unique<Frm_acquire>(AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        ASSERT_TRUE(window->Form_Load());
        ASSERT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "OK. Connected to VELDO SN12");
        ASSERT_EQ(control<QComboBox>(*window, "cmb_well")->currentText(), "w6");
    }

    // Looks the menu item up by object name. It returns null if the item is missing, which only
    // the first test checks for.
    QAction* item() { return window->findChild<QAction*>("mncalibralightback"); }

    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    std::unique_ptr<Frm_acquire> window;
    QByteArray before;
};

TEST_F(FrmAcquireBackgroundLight, MapsEveryCameraWithStopSetupOnTheButton)
{
    // The single Ok answers "Remove Microplate and press OK", the question that starts the
    // mapping.
    prompts.answers = {PromptAnswer::Ok};
    QString captionDuring;
    // onTick runs on the fake clock's waits. The first tick records the Play button's caption
    // while the calibration is under way.
    clock.onTick = [&] {
        if (captionDuring.isEmpty())
            captionDuring = control<QPushButton>(*window, "cmdPlay")->text();
    };
    ASSERT_NE(item(), nullptr);
    item()->trigger();
    clock.onTick = nullptr;
    EXPECT_EQ(prompts.questions, QStringList{"Remove Microplate and press OK"});
    EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    EXPECT_EQ(captionDuring, "STOP Setup");
    EXPECT_EQ(control<QPushButton>(*window, "cmdPlay")->text(), "Play");
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_EQ(MainWindowTestAccess::colourScaleMax(*window), 6000);
    EXPECT_EQ(MainWindowTestAccess::state(*window).plateFormat, "w6");

    LedTable written;
    ASSERT_TRUE(LoadLedSetup(written, folder.folder(), globals).xyFound);
    // Counts the LEDs whose written x1 and x2 both lie within 2 points of the simulator's
    // rectangle for that LED. More than 300 such matches means the mapping covered more than one
    // camera.
    int near = 0;
    for (int led = 0; led < kLedCount; ++led) {
        const std::optional<SimulatedLedRectangle> truth = simulatedLedRectangle(1, led);
        if (truth && std::abs(written.ledX1[size_t(led)] - truth->x1) <= 2 &&
            std::abs(written.ledX2[size_t(led)] - truth->x2) <= 2)
            ++near;
    }
    EXPECT_GT(near, 300); // every camera's LEDs, not one camera's
}

TEST_F(FrmAcquireBackgroundLight, TheStartButtonStopsItAndTheFileStays)
{
    prompts.answers = {PromptAnswer::Ok};
    int ticks = 0;
    // On the 50th tick, if the calibration is still on, the Play button is clicked while it reads
    // "STOP Setup", cutting the mapping short.
    clock.onTick = [&] {
        if (++ticks == 50 && MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Calibrating))
            control<QPushButton>(*window, "cmdPlay")->click(); // "STOP Setup"
    };
    item()->trigger();
    clock.onTick = nullptr;
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_TRUE(MainWindowTestAccess::work(*window).stopRequested());
    EXPECT_EQ(control<QPushButton>(*window, "cmdPlay")->text(), "Play");
    // A stopped calibration did not finish: no box says it did.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    // The ledxy file keeps exactly the bytes it had before, so a stopped mapping writes nothing to
    // it.
    EXPECT_EQ(fileBytes(ledXyFilePath(folder.folder(), 12)), before);
    // The line tells the state the stop left, not the mapping's last step.
    EXPECT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "Calibration stopped");
}

// "Calibration Finished" comes once the calibration has let go of the link
// and the window, whether every camera was mapped or the question cancelled:
// nothing waits on the box.
TEST_F(FrmAcquireBackgroundLight, TheFinishedBoxComesWithTheLinkFree)
{
    // The bystander watches the link's guard and reports which job names itself as running. The
    // loop runs once with Ok, where the mapping goes through, and once with Cancel, where the
    // question is declined. Both passes must end with the same single box.
    const LinkBystander bystander(comm.guard());
    for (const PromptAnswer answer : {PromptAnswer::Ok, PromptAnswer::Cancel}) {
        SCOPED_TRACE(answer == PromptAnswer::Ok ? "mapped" : "cancelled");
        prompts.answers = {answer};
        QString namedDuring;
        QStringList whileBox;
        clock.onTick = [&] {
            if (namedDuring.isEmpty())
                namedDuring = bystander.runningNow();
        };
        // whileShown runs while the box is up. At that moment the guard is free, no job is named,
        // no work runs, no phase holds the window and the button already reads Play.
        prompts.whileShown = [&](const QString& text) {
            whileBox << text;
            EXPECT_FALSE(comm.guard().held());
            EXPECT_TRUE(bystander.runningNow().isEmpty());
            EXPECT_FALSE(MainWindowTestAccess::work(*window).running());
            EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
            EXPECT_EQ(control<QPushButton>(*window, "cmdPlay")->text(), "Play");
        };
        item()->trigger();
        clock.onTick = nullptr;
        prompts.whileShown = nullptr;
        if (answer == PromptAnswer::Ok) {
            EXPECT_EQ(namedDuring, "Background light");
        }
        EXPECT_EQ(whileBox, QStringList{"Calibration Finished"});
        EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
        // Clearing the recorded prompts lets the second pass check only its own.
        prompts.messages.clear();
        prompts.questions.clear();
    }
}

// PLAY on a confirmation left open under the calibration starts no run over
// it: refused, naming the calibration, which maps on to its end.
TEST_F(FrmAcquireBackgroundLight, PlayMeanwhileIsRefusedNamingIt)
{
    // Play first leaves the run confirmation open in the Confirming phase. The calibration is then
    // started on top of it.
    control<QPushButton>(*window, "cmdPlay")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Confirming));
    prompts.answers = {PromptAnswer::Ok};
    bool pressed = false;
    // The first tick seen in the Calibrating phase clicks the confirmation's start button; pressed
    // keeps that to a single click.
    clock.onTick = [&] {
        if (pressed || !MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Calibrating))
            return;
        pressed = true;
        control<QPushButton>(*window, "cmd_playacq")->click();
    };
    item()->trigger();
    clock.onTick = nullptr;
    ASSERT_TRUE(pressed);
    EXPECT_EQ(prompts.messages, (QStringList{"Link busy: Background light is running", "Calibration Finished"}));
    // No run folder appears under the default project, so the refused start created nothing.
    EXPECT_TRUE(QDir(folder.path("reports/default_project")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_NE(fileBytes(ledXyFilePath(folder.folder(), 12)), before) << "mapped to its end";
}

// Regulation that is on pauses while the calibration holds the stage's link,
// and goes on once it has finished; "STOP Setup" switches it off instead.
TEST_F(FrmAcquireBackgroundLight, RegulationLeftOnGoesOnAfterItUnlessStopped)
{
    // There are two passes: the first runs to its end, the second is stopped on the 50th
    // calibrating tick. Each pass ticks the regulation box on, answering Yes, if it is clear, and
    // Timer3 must be running before the calibration starts.
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "STOP Setup" : "to its end");
        prompts.answers = {PromptAnswer::Yes};
        if (!control<QCheckBox>(*window, "chk_temp")->isChecked())
            control<QCheckBox>(*window, "chk_temp")->click();
        ASSERT_TRUE(control<QTimer>(*window, "Timer3")->isActive());
        prompts.questions.clear();

        prompts.answers = {PromptAnswer::Ok};
        bool armedDuring = false;
        int ticks = 0;
        clock.onTick = [&] {
            if (!MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Calibrating))
                return;
            // armedDuring records whether Timer3 ran at any point in the Calibrating phase; it
            // must stay false.
            armedDuring = armedDuring || control<QTimer>(*window, "Timer3")->isActive();
            if (stopped && ++ticks == 50)
                control<QPushButton>(*window, "cmdPlay")->click(); // "STOP Setup"
        };
        item()->trigger();
        clock.onTick = nullptr;
        EXPECT_EQ(prompts.messages, stopped ? QStringList{} : QStringList{"Calibration Finished"});
        prompts.messages.clear();
        prompts.questions.clear();
        EXPECT_FALSE(armedDuring);
        // Timer3 runs again after a finished calibration but stays off after STOP Setup, which
        // also leaves the stage's drive at 0.
        EXPECT_EQ(control<QTimer>(*window, "Timer3")->isActive(), !stopped);
        if (stopped) {
            EXPECT_EQ(sim.state().stage.drive, 0);
        }
    }
}

// The frames the calibration takes show on the plate picture as they come.
TEST_F(FrmAcquireBackgroundLight, ItsFramesArePaintedAsTheyCome)
{
    window->resize(1000, 700);
    window->show();
    // Filters paint events on the plate picture and counts them only while counting is set.
    // Returning false lets every paint through unchanged.
    struct PaintCount final : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && counting)
                ++paints;
            return false;
        }
        bool counting = false;
        int paints = 0;
    } count;
    control<QWidget>(*window, "Picact")->installEventFilter(&count);
    prompts.answers = {PromptAnswer::Ok};
    clock.onTick = [&] {
        // counting follows the phase, so paints before and after the calibration are left out of
        // the count.
        count.counting = MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Calibrating);
        QCoreApplication::processEvents(); // the fake clock's waits deliver no paint themselves
    };
    item()->trigger();
    clock.onTick = nullptr;
    EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    EXPECT_GT(count.paints, 6) << "a frame of each camera at least";
}

TEST_F(FrmAcquireBackgroundLight, OfflineItIsRefused)
{
    // With the port marked closed, the item is refused at once: no question is asked and the
    // window is left free.
    comm.markPortClosed();
    item()->trigger();
    EXPECT_EQ(prompts.messages, QStringList{"Operation not possible in OFFLINE Mode"});
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
}

} // namespace
