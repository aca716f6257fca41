/*
 * Tests drive a WellPositionCalibration against a simulated unit and a RecordingWindow, then check
 * three things: the view fields it fills, the commands the simulator received, and the bytes of
 * the column and row files under config_SN12. The fixture builds the calibration over members the
 * tests keep hold of: the camera boxes, the stop work, the shared plate format and the window log.
 * A test can therefore set a box's text before a move and read the work or the plate format
 * afterwards. Each test opens an area first, because moves, camera selection and saves all act on
 * the area that is open.
 */
#include "calibration/WellPositionCalibration.h"
#include "plate/files/FormatFiles.h"
#include "support/MainWindowFrames.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureFiles.h"
#include "support/RecordingConsole.h"
#include "support/SimulatedW6Unit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns a LongWork whose stop is already asked, so the fixture starts with a stale stop that
// opening must clear; the first test checks this with stopRequested() being false after open().
LongWork stopped()
{
    LongWork work;
    work.requestStop();
    return work;
}

// Each override appends a fixed word to events, with the format added for drawPlate and
// setMainFormat, so a test can compare the whole call sequence at once; arming and disarming the
// redraw are counted separately and never enter events.
class RecordingWindow final : public WellCalibrationWindow {
public:
    void stopRunAndCycle() override { events << "stop run"; }
    void clearPlatePicture() override { events << "clear"; }
    void drawPlate(const QString& format) override { events << "plate " + format; }
    void setMainFormat(const QString& format) override { events << "format " + format; }
    void focusMainFormat() override { events << "focus format"; }
    void drawOverlay() override { events << "overlay"; }
    void armRedraw() override { ++arms; }
    void disarmRedraw() override { ++disarms; }
    void calibrationEnded() override { events << "ended"; }
    QStringList events;
    int arms = 0;
    int disarms = 0;
};


class WellCalibrationSim : public SimulatedW6Unit<RecordingConsole> {
protected:
    std::vector<SimCommand> sent() const { return sim.receivedCommands(); }

    CameraBoxes boxes = CameraBoxes::mainWindow();
    FrameImage image;
    NoFrameView frameView;
    LongWork work = stopped(); // a stop left from before: opening clears it
    PlateGeometry geometry;
    QString plateFormat = "w24";
    RecordingWindow window;
    // C++ builds members in the order they are declared, and cal comes last, so every member it
    // takes by reference is already built when it is constructed.
    WellPositionCalibration cal{ctx, folder.folder(), mainWindowFrames(boxes, image, frameView, work.token()),
                                geometry, plateFormat, work, window};
};

TEST_F(WellCalibrationSim, OpeningSetsCameraZeroUpAndShowsItsBounds)
{
    // The w6 bounds read from the fixture files are columns 5 to 140 and rows 10 to 165 for camera
    // 0, with one column item and one row item.
    cal.open("w6");
    EXPECT_FALSE(work.stopRequested());
    EXPECT_EQ(window.events, (QStringList{"stop run", "clear", "overlay"}));
    EXPECT_TRUE(cal.view.open);
    EXPECT_TRUE(cal.view.plateBoxLocked);
    EXPECT_EQ(plateFormat, "w6");
    EXPECT_EQ(cal.view.greyCameraButton, 0);
    EXPECT_EQ(cal.view.columnItems, QStringList{"1"});
    EXPECT_EQ(cal.view.rowItems, QStringList{"A"});
    EXPECT_EQ(cal.view.columnStart, "5");
    EXPECT_EQ(cal.view.columnEnd, "140");
    EXPECT_EQ(cal.view.rowStart, "10");
    EXPECT_EQ(cal.view.rowEnd, "165");
    EXPECT_TRUE(cal.view.wellPercent.startsWith("w6\r\nWell(A1)="));
    EXPECT_EQ(console.status(), "Ready");
    EXPECT_TRUE(console.statuses.contains("Selecting camera number=0"));

    // The set-up on the wire: all LEDs at 7, camera 0, gain 2 x default, exposure
    // 2 x unit (generation 1), speed, the window, two frames, all LEDs off.
    QList<char> letters;
    for (const SimCommand& c : sent())
        letters << char(c.letter);
    const std::vector<SimCommand> s = sent();
    // Finds the first command carrying the given letter, or a default SimCommand when none was
    // sent, so a missing command fails the value checks below instead of reading past the list.
    const auto first = [&](char letter) {
        for (const SimCommand& c : s)
            if (c.letter == quint8(letter))
                return c;
        return SimCommand{};
    };
    EXPECT_EQ(first('L').a, 255);
    EXPECT_EQ(first('L').b, 7);
    // Two-byte values arrive as a high byte in a and a low byte in b, so the gain is a * 256 + b;
    // an exposure of 40 comes as a = 0, b = 40.
    EXPECT_EQ(first('G').a * 256 + first('G').b, 2 * globals.defaultGain);
    EXPECT_EQ(first('E').a * 256 + first('E').b, 40);
    // The last command sent is an L with b of 0, so the set-up ends with the LEDs off.
    EXPECT_EQ(s.back().letter, 'L');
    EXPECT_EQ(s.back().b, 0);
    int frames = 0;
    // Frames are counted as C commands whose b is '+'; the open takes exactly two.
    for (const SimCommand& c : s)
        frames += c.letter == 'C' && c.b == '+' ? 1 : 0;
    EXPECT_EQ(frames, 2);
}

TEST_F(WellCalibrationSim, AMoveIsDroppedByAnotherCameraAndKeptBySave)
{
    cal.open("w6");
    boxes.txt_lines = "143";
    cal.moveBound(BoundaryAxis::Column, BoundaryMove::EndUp);
    EXPECT_EQ(cal.view.columnEnd, "141");
    // One move arms the redraw once; arms are counted outside events.
    EXPECT_EQ(window.arms, 1);
    // Going to camera 1 and back reloads camera 0 from the files, which drops the unsaved move
    // from 140 to 141.
    cal.selectCamera(1);
    cal.selectCamera(0);
    EXPECT_EQ(cal.view.columnEnd, "140") << "reloaded from the files";

    cal.moveBound(BoundaryAxis::Column, BoundaryMove::EndUp);
    // A save writes the current area and then advances to camera 1. The files below show the
    // layout: camera n holds column n / 2 (0,0,1,1,2,2) and row n % 2 (0,1,0,1,0,1), and only
    // camera 0's column end carries the 141.
    cal.saveAndNext();
    EXPECT_EQ(cal.currentCamera, 1);
    // Written with bare commas between the quoted header words.
    EXPECT_EQ(fileBytes(folder.path("config_SN12/w6_col.dat")),
              QByteArray("\"w6 column format\"\r\n\"camera\",\"column\",\"start\",\"end\"\r\n"
                         "0,0,5,141\r\n1,0,5,140\r\n2,1,5,140\r\n3,1,5,140\r\n4,2,5,140\r\n5,2,5,140\r\n"));
    EXPECT_EQ(fileBytes(folder.path("config_SN12/w6_row.dat")),
              QByteArray("\"w6 row format\"\r\n\"camera\",\"row\",\"start\",\"end\"\r\n"
                         "0,0,10,165\r\n1,1,10,165\r\n2,0,10,165\r\n3,1,10,165\r\n4,0,10,165\r\n"
                         "5,1,10,165\r\n"));

    // Saving from camera 5, the last of six, wraps around to camera 0.
    cal.selectCamera(5);
    cal.saveAndNext();
    EXPECT_EQ(cal.currentCamera, 0) << "5 wraps to 0";
}

TEST_F(WellCalibrationSim, SaveRefusesAnEndBeforeItsStart)
{
    cal.open("w6");
    boxes.txt_pix = "184";
    // Each EndDown lowers the row end by one, so 165 - 156 = 9, one below the row start of 10.
    for (int i = 0; i < 156; ++i)
        cal.moveBound(BoundaryAxis::Row, BoundaryMove::EndDown);
    EXPECT_EQ(cal.view.rowEnd, "9");
    const QByteArray before = fileBytes(folder.path("config_SN12/w6_row.dat"));
    cal.saveAndNext();
    // The refusal names the camera and the row letter, the area stays on camera 0, and the row
    // file keeps its bytes.
    EXPECT_EQ(prompts.messages.last(), "End before start: C0 row A");
    EXPECT_EQ(cal.currentCamera, 0);
    EXPECT_EQ(fileBytes(folder.path("config_SN12/w6_row.dat")), before);
}

TEST_F(WellCalibrationSim, RefusalsAndClose)
{
    // With the port marked closed, opening is refused with the offline message and never reaches
    // the unit.
    comm.markPortClosed();
    cal.open("w6");
    EXPECT_EQ(prompts.messages, QStringList{"Operation not possible in OFFLINE Mode"});
    comm.usePort(comm.commPort());
    // An unknown format is refused and focus returns to the main format box; over both refusals
    // the simulator receives no command at all.
    cal.open("w96u");
    EXPECT_EQ(prompts.messages.last(), "Microplate format error");
    EXPECT_EQ(window.events, QStringList{"focus format"});
    EXPECT_EQ(sim.totalCommandCount(), 0);

    cal.open("w6");
    // Closing asks the work to stop, unlocks the plate box and, as its last window call, redraws
    // the plate in the opened format.
    cal.close();
    EXPECT_TRUE(work.stopRequested());
    EXPECT_FALSE(cal.view.open);
    EXPECT_FALSE(cal.view.plateBoxLocked);
    EXPECT_EQ(window.events.last(), "plate w6");
}

TEST_F(WellCalibrationSim, SecondGenerationExposureIsOneAndAHalfUnits)
{
    // Serials 57 and 90 both expect 1.5 exposure units, rounded to the nearest integer by
    // nearbyint.
    for (const int serial : {57, 90}) {
        sim.resetCounts();
        sim.setSerialNumber(serial);
        globals.applySerialNumber(serial);
        globals.serialNumber = 12; // the files stay where the fixture put them
        cal.open("w6");
        int exposure = -1;
        // The loop keeps overwriting exposure, so the last E command sent is the one checked.
        for (const SimCommand& c : sim.receivedCommands())
            if (c.letter == 'E')
                exposure = c.a * 256 + c.b;
        EXPECT_EQ(exposure, int(std::nearbyint(globals.exposureUnit * 1.5))) << serial;
        EXPECT_EQ(window.events.first(), "stop run") << "a run or cycle stops on opening";
        // The event log is cleared so that the next serial's open is again checked to start with
        // "stop run".
        window.events.clear();
    }
}

} // namespace

namespace {

// A full disk at "Save->Next Area": the box names the file and why, the area
// stays on screen with its move, and the files stay as they were; a second
// save with room goes on as usual.
TEST_F(WellCalibrationSim, ASaveTheDiskRefusesSaysSoAndStaysOnTheArea)
{
    cal.open("w6");
    boxes.txt_lines = "143";
    cal.moveBound(BoundaryAxis::Column, BoundaryMove::EndUp);
    const QByteArray columns = fileBytes(folder.path("config_SN12/w6_col.dat"));
    const QByteArray rows = fileBytes(folder.path("config_SN12/w6_row.dat"));
    {
        // The limit lasts only to the closing brace, so the second save below runs with room
        // again.
        const FileSizeLimit full(10);
        cal.saveAndNext();
    }
    // Exactly one message appears, and it names the column file; neither file changes, and the
    // area stays on camera 0 with its move still held.
    EXPECT_EQ(prompts.messages.list(),
              QStringList{QDir::toNativeSeparators(folder.path("config_SN12/w6_col.dat")) +
                          " could not be written: the disk is full."});
    EXPECT_EQ(cal.currentCamera, 0);
    EXPECT_EQ(cal.view.columnEnd, "141");
    EXPECT_EQ(fileBytes(folder.path("config_SN12/w6_col.dat")), columns);
    EXPECT_EQ(fileBytes(folder.path("config_SN12/w6_row.dat")), rows);

    cal.saveAndNext();
    EXPECT_EQ(cal.currentCamera, 1);
    EXPECT_TRUE(fileBytes(folder.path("config_SN12/w6_col.dat")).contains("\r\n0,0,5,141\r\n"));
}

// Dummy mode: the bounds were set over random frames. "Save & Next" goes on
// to the next camera and says the bounds were not kept; the tables stay.
TEST_F(WellCalibrationSim, DummyModeSaveGoesOnAndKeepsTheTables)
{
    // The file bytes are captured before dummy mode is set, so the checks below compare against
    // the files as the fixture wrote them.
    const QByteArray columns = fileBytes(folder.path("config_SN12/w6_col.dat"));
    const QByteArray rows = fileBytes(folder.path("config_SN12/w6_row.dat"));
    comm.setDummyMode(true);
    cal.open("w6");
    boxes.txt_lines = "143";
    cal.moveBound(BoundaryAxis::Column, BoundaryMove::EndUp);
    EXPECT_EQ(cal.view.columnEnd, "141");
    cal.saveAndNext();
    EXPECT_EQ(cal.currentCamera, 1);
    EXPECT_EQ(console.status(), "Dummy mode: results not kept");
    EXPECT_EQ(fileBytes(folder.path("config_SN12/w6_col.dat")), columns);
    EXPECT_EQ(fileBytes(folder.path("config_SN12/w6_row.dat")), rows);
    // A dummy save reports through the status line alone and raises no prompt.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
