// The well-position calibration's controller alone against the simulated
// instrument: a run and a window side that record what they are told.
#include "calibration/CalibrationRunSide.h"
#include "calibration/WellCalibrationController.h"
#include "support/MainWindowFrames.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedW6Unit.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Counts the stop requests the controller sends to the running measurement: one on opening, none
// on any refusal.
class CountedRunStop final : public CalibrationRunStop {
public:
    void stopRunAndCycle() override { ++stops; }
    int stops = 0;
};

// Logs each call as a short event string and keeps the last WellCalibrationView shown, with a
// count; mainFormat returns whatever format the test sets.
class RecordingWellSide final : public WellCalibrationControllerView {
public:
    QString mainFormat() const override { return format; }
    void showCalibrationColumn(bool open) override { events << (open ? "column" : "command column"); }
    void showWellCalibration(const WellCalibrationView& view) override { shown = view; ++showings; }
    void clearPlatePicture() override { events << "clear"; }
    void drawPlate(const QString& plate) override { events << "plate " + plate; }
    void setMainFormat(const QString& plate) override { events << "format " + plate; }
    void focusMainFormat() override { events << "focus format"; }
    void drawWellOverlay(int camera) override { events << QStringLiteral("overlay %1").arg(camera); }
    void redrawFrameAndOverlay(int camera) override { events << QStringLiteral("frame and overlay %1").arg(camera); }

    QString format = QStringLiteral("w6");
    QStringList events;
    WellCalibrationView shown;
    int showings = 0;
};

// ctx, folder, comm, prompts and sim come from the SimulatedW6Unit base; the controller's changes
// show up in geometry, plateFormat and work.
class WellCalibrationControl : public SimulatedW6Unit<RecordingConsole> {
protected:
    // The repaint timer has no accessor, so it is found among the controller's children by its
    // object name, Timer5.
    QTimer& timer5() { return *controller.findChild<QTimer*>(QStringLiteral("Timer5")); }

    MainWindowFrameRig frameRig;
    LongWork work;
    PlateGeometry geometry;
    QString plateFormat = QStringLiteral("w24");
    CountedRunStop run;
    RecordingWellSide side;
    WellCalibrationController controller{
        WellCalibrationContext{ctx, folder.folder(), frameRig.frames(), geometry, plateFormat, work}, run, side};
};

TEST_F(WellCalibrationControl, OpeningStopsTheRunAndShowsTheColumnInPlaceOfTheCommands)
{
    controller.mncalibratewell_Click();
    EXPECT_EQ(run.stops, 1);
    // Opening clears the picture, draws camera 0's overlay and only then swaps the command column
    // for the calibration column.
    EXPECT_EQ(side.events, (QStringList{"clear", "overlay 0", "column"}));
    EXPECT_EQ(side.showings, 1);
    EXPECT_TRUE(side.shown.open);
    EXPECT_EQ(side.shown.columnEnd, "140");
    // The main window's format, w6, is copied into the calibration's plate format.
    EXPECT_EQ(plateFormat, "w6");
    EXPECT_FALSE(timer5().isActive()) << "nothing moved yet";
}

TEST_F(WellCalibrationControl, AMoveArmsOneRepaintAndLaterRepaintsFollowSooner)
{
    controller.mncalibratewell_Click();
    controller.calibration().selectCamera(1);
    frameRig.boxes.txt_lines = "143";
    controller.calibration().moveBound(BoundaryAxis::Column, BoundaryMove::EndUp);
    // A move does not redraw at once: it arms a single repaint 500 ms later.
    ASSERT_TRUE(timer5().isActive());
    EXPECT_TRUE(timer5().isSingleShot());
    EXPECT_EQ(timer5().interval(), 500);

    side.events.clear();
    // Firing the timeout by hand redraws the selected camera's frame and overlay, and the next
    // repaint is then armed at 250 ms.
    QMetaObject::invokeMethod(&timer5(), "timeout");
    EXPECT_EQ(side.events, QStringList{"frame and overlay 1"});
    EXPECT_EQ(timer5().interval(), 250);
}

TEST_F(WellCalibrationControl, RefusalsLeaveTheRunAndTheCommandColumn)
{
    struct Case {
        const char* name;
        bool portOpen;
        const char* format;
        const char* message;
        QStringList events;
    } cases[] = {
        {"offline", false, "w6", "Operation not possible in OFFLINE Mode", {"command column"}},
        {"no calibrated format", true, "w96u", "Microplate format error", {"focus format", "command column"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the events are cleared and the port state is set again
        // for each case.
        side.events.clear();
        if (c.portOpen)
            comm.usePort(comm.commPort());
        else
            comm.markPortClosed();
        side.format = c.format;
        controller.mncalibratewell_Click();
        EXPECT_EQ(prompts.messages.last(), c.message);
        EXPECT_EQ(side.events, c.events);
        EXPECT_FALSE(side.shown.open);
    }
    EXPECT_EQ(run.stops, 0);
    // Neither refusal sends a command to the simulated unit.
    EXPECT_EQ(sim.totalCommandCount(), 0);
}

TEST_F(WellCalibrationControl, CloseEndsTheCalibrationOnlyOnceOneWasAskedFor)
{
    // Closing with no calibration open only restores the command column and leaves the long work
    // running.
    controller.cmd_menu_Click();
    EXPECT_EQ(side.events, QStringList{"command column"});
    EXPECT_EQ(side.showings, 0);
    EXPECT_FALSE(work.stopRequested());

    controller.mncalibratewell_Click();
    side.events.clear();
    controller.cmd_menu_Click();
    // Once a calibration was opened, closing redraws the plate in the main format, closes the view
    // and asks the long work to stop.
    EXPECT_EQ(side.events, (QStringList{"plate w6", "command column"}));
    EXPECT_FALSE(side.shown.open);
    EXPECT_TRUE(work.stopRequested());
}

} // namespace
