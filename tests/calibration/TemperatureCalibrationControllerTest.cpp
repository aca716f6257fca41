// The temperature calibration's controller alone: a stage and a panel that
// record what they are told, the factors file in a scratch program folder.
#include "calibration/CalibrationRunSide.h"
#include "calibration/StageUnderCalibration.h"
#include "calibration/TemperatureCalibrationController.h"
#include "core/Globals.h"
#include "link/port/ModCOMM.h"
#include "support/FixtureFiles.h"
#include "support/FakeClock.h"
#include "support/RecordingConsole.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>


namespace {

// A stage fake: each reading returns the field a test set, and followReadings only counts its
// calls, which the opening tests check.
class RecordingStage final : public StageUnderCalibration {
public:
    QString sensorText() const override { return sensor; }
    QString currentText() const override { return current; }
    bool readingCurrent() const override { return reading; }
    double calibrationSensorValue() const override { return value; }
    void followReadings() override { ++follows; }

    QString sensor;
    QString current;
    bool reading = true; // a step reads the stage
    double value = 0;
    int follows = 0;
};

// Stands in for the run check: setting running makes the controller treat a run as going on and
// refuse to open the calibration.
class SwitchedRun final : public CalibrationRunCheck {
public:
    bool runGoingOn() const override { return running; }
    bool running = false;
};

// A panel fake: readTypedPoints hands the controller temp1 and temp2 as if typed, and
// showCalibration keeps the last view shown. Tests therefore read visible and the enabled flags
// from shown.
class RecordingPanel final : public TemperatureCalibrationControllerView {
public:
    void readTypedPoints(TemperatureCalibrationView& view) const override
    {
        view.temp1Text = temp1;
        view.temp2Text = temp2;
    }
    void showCalibration(const TemperatureCalibrationView& view) override { shown = view; }
    void showReadings(const QString& sensorText, const QString& currentText) override
    {
        // Keeps only the latest pair, with the sensor text first.
        readings = {sensorText, currentText};
    }
    void raiseCalibration() override { ++raises; }

    QString temp1 = QStringLiteral("22");
    QString temp2 = QStringLiteral("35");
    TemperatureCalibrationView shown;
    QStringList readings;
    int raises = 0;
};

// Wires the controller to serial 57, so the factors file lives in config_SN57 under the scratch
// program folder.
class TemperatureCalibrationControl : public ::testing::Test {
protected:
    TemperatureCalibrationControl() { comm.usePort(comm.commPort()); }

    // The panel opened with the stage reading `current` (raw `value`).
    void openReading(const char* current, double value)
    {
        stage.current = current;
        stage.value = value;
        // Opening is the menu click, and the assertion confirms it was not refused.
        controller.mncalibratetemp_Click();
        ASSERT_TRUE(panel.shown.visible);
    }

    // Points 20 °C at 20 and 38 °C at 32: m 1.5, b -10.
    void takeBothPoints()
    {
        // Point 1 is raw 20 for 20 °C and point 2 is raw 32 for 38 °C. That gives slope (38 - 20)
        // / (32 - 20) = 1.5 and offset 20 - 1.5 x 20 = -10.
        openReading("18.3", 20);
        panel.temp1 = "20";
        controller.cmd_sett1_Click();
        panel.temp2 = "38";
        stage.value = 32;
        controller.cmd_set2_Click();
        // The Parameters message appears only once the second point yields a fit, and the callers
        // rely on that fit.
        ASSERT_TRUE(prompts.messages.last().startsWith("Parameters:")) << prompts.messages.last().toStdString();
    }

    // Read as Latin-1 text, so whole-file comparisons include the CRLF line ends.
    QString factorFile() const { return QString::fromLatin1(fileBytes(program.path("config_SN57/tempfactor.dat"))); }

    TempProgramFolder program;
    Globals globals = [] {
        Globals g;
        g.serialNumber = 57;
        return g;
    }();
    RecordingConsole console;
    ScriptedPrompts prompts;
    FakeClock clock;
    ModCOMM comm{PortMapping(program.folder()), SerialDeviceFactory{}, clock};
    RecordingStage stage;
    SwitchedRun run;
    RecordingPanel panel;
    TemperatureCalibrationController controller{
        TemperatureCalibrationContext{globals, program.folder(), comm, console, prompts}, stage, run, panel};
};

TEST_F(TemperatureCalibrationControl, OpeningRegulatesOnTheDefaultLineAndFollowsTheReadings)
{
    globals.tempCalibration = {-15, 1.7};
    stage.sensor = "412";
    openReading("25.0", 412);
    EXPECT_EQ(panel.readings, (QStringList{"412", "25.0"}));
    // Opening puts the default TempCalibration in force, dropping the -15 / 1.7 set just before.
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});
    EXPECT_EQ(stage.follows, 1);
    EXPECT_EQ(panel.raises, 1);
}

TEST_F(TemperatureCalibrationControl, RefusedDuringARunWithTheFactorsAndTheStageLeftAlone)
{
    globals.tempCalibration = {-15, 1.7};
    run.running = true;
    stage.current = "25.0";
    controller.mncalibratetemp_Click();
    EXPECT_FALSE(panel.shown.visible);
    EXPECT_EQ(console.status(), "Temperature Calibration not possible in playMode");
    EXPECT_EQ(panel.readings, (QStringList{"", "25.0"})) << "the read-outs are shown all the same";
    // The refused opening leaves the factors in force untouched.
    EXPECT_EQ(globals.tempCalibration, (TempCalibration{-15, 1.7}));
    EXPECT_EQ(stage.follows, 0);
    EXPECT_EQ(panel.raises, 0);
}

// The fit regulates only once saved; Save writes it for the next start.
TEST_F(TemperatureCalibrationControl, PointsTakenFromTheStageAndSavedBecomeTheFactorsInForce)
{
    takeBothPoints();
    EXPECT_EQ(prompts.messages.last(), "Parameters:\r\n[m=1.50];[b=-10.00]\r\nDELTA20=-1.70\r\nDELTA37=2.24");
    ASSERT_TRUE(panel.shown.saveEnabled);
    // Taking points does not change the factors in force; only Save does, below.
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});

    controller.cmd_closetmpcal_Click();
    EXPECT_FALSE(panel.shown.visible);
    // Values are given as offset then slope: Save puts b = -10 and m = 1.5 in force and writes
    // them one per CRLF line.
    EXPECT_EQ(globals.tempCalibration, (TempCalibration{-10, 1.5}));
    EXPECT_EQ(factorFile(), "\"Temperature sensor parameters\"\r\nOFFSET=-10\r\nSLOPE=1.5\r\n");
}

TEST_F(TemperatureCalibrationControl, ASaveTheDiskRefusesLeavesTheDefaultLineInForce)
{
    // A plain file takes the unit folder's name, so writing tempfactor.dat inside it must fail.
    QFile blocker(program.path("config_SN57"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the unit folder should be
    blocker.close();
    takeBothPoints();
    controller.cmd_closetmpcal_Click();
    EXPECT_TRUE(prompts.messages.last().endsWith("could not be written: a file of that name is in the way."))
        << prompts.messages.last().toStdString();
    // A Save that failed keeps the panel open, so the points can be saved again.
    EXPECT_TRUE(panel.shown.visible);
    // What the stage and the advanced page convert with, and what a later Save writes from.
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});
}

TEST_F(TemperatureCalibrationControl, CancelAsksThenPutsTheFilesFactorsBackInForce)
{
    globals.tempCalibration.offset = -15;
    globals.tempCalibration.slope = 1.7;
    ASSERT_TRUE(QDir().mkpath(program.path("config_SN57")));
    // The file now holds -15 / 1.7 for Cancel to restore; the opening in takeBothPoints replaces
    // the factors in force with the default.
    ASSERT_TRUE(WriteTempFactorFile(program.folder(), globals.serialNumber, globals.tempCalibration));
    takeBothPoints();

    prompts.answers = {PromptAnswer::No};
    // Answering No keeps the panel open on the default line.
    controller.cmd_canceltemp_Click();
    EXPECT_TRUE(panel.shown.visible);
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});

    prompts.answers = {PromptAnswer::Yes};
    // Yes closes the panel and puts the file's factors back in force, and the same question is
    // asked both times.
    controller.cmd_canceltemp_Click();
    EXPECT_EQ(prompts.questions, (QStringList{"Exit without Saving changes?", "Exit without Saving changes?"}));
    EXPECT_FALSE(panel.shown.visible);
    EXPECT_EQ(globals.tempCalibration, (TempCalibration{-15, 1.7}));
}

// Once no step reads the stage, neither point is taken, whatever the read-outs
// held: each is refused with a word, the panel as it was. A step reading the
// stage again lets the point be taken.
TEST_F(TemperatureCalibrationControl, NoPointIsTakenWhileNoStepReadsTheStage)
{
    openReading("37.5", 31);
    // The stage stops reading and its texts are cleared, as happens when no step reads it.
    stage.reading = false;
    stage.sensor.clear();
    stage.current.clear();
    panel.temp1 = "37";
    controller.cmd_sett1_Click();
    EXPECT_EQ(prompts.messages, QStringList{kNoCurrentStageReading});
    // The refused first point leaves Temp1 enabled and Temp2 disabled.
    EXPECT_TRUE(panel.shown.temp1Enabled) << "no first point";
    EXPECT_FALSE(panel.shown.temp2Enabled);
    EXPECT_EQ(panel.readings, (QStringList{"", ""})) << "the read-outs say they are not current";

    stage.reading = true;
    stage.current = "37.5";
    // With reading back on, the same click takes point 1 and enables Temp2.
    controller.cmd_sett1_Click();
    ASSERT_TRUE(panel.shown.temp2Enabled) << prompts.messages.join('|').toStdString();
    stage.reading = false;
    panel.temp2 = "20";
    stage.value = 20;
    // Cleared so that only the second refusal is compared.
    prompts.messages.clear();
    controller.cmd_set2_Click();
    EXPECT_EQ(prompts.messages, QStringList{kNoCurrentStageReading});
    // With no fit, Save stays disabled and the default line stays in force.
    EXPECT_FALSE(panel.shown.saveEnabled);
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});
}

// The panel's buttons act only while it is open: after Save, a key that still
// reaches one of them asks nothing, shows nothing and changes no factor.
TEST_F(TemperatureCalibrationControl, AClosedCalibrationsButtonsDoNothing)
{
    takeBothPoints();
    controller.cmd_closetmpcal_Click();
    ASSERT_FALSE(panel.shown.visible);
    const QString saved = factorFile();
    const qsizetype messages = prompts.messages.size();
    const struct {
        const char* caption;
        void (TemperatureCalibrationController::*click)();
    } buttons[] = {
        {"SET Temp1", &TemperatureCalibrationController::cmd_sett1_Click},
        {"SET Temp2", &TemperatureCalibrationController::cmd_set2_Click},
        {"Save", &TemperatureCalibrationController::cmd_closetmpcal_Click},
        {"Cancel", &TemperatureCalibrationController::cmd_canceltemp_Click},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.caption);
        panel.temp1 = "50"; // out of range: an open panel would say so
        panel.temp2 = "45";
        stage.value = 50;
        // A snapshot of the closed panel: each click must leave these flags as they were.
        const TemperatureCalibrationView before = panel.shown;
        (controller.*button.click)();
        EXPECT_FALSE(panel.shown.visible);
        EXPECT_EQ(panel.shown.temp1Enabled, before.temp1Enabled);
        EXPECT_EQ(panel.shown.temp2Enabled, before.temp2Enabled);
        EXPECT_EQ(panel.shown.saveEnabled, before.saveEnabled);
        // No message and no question: a closed panel stays silent even for the out-of-range 50.
        EXPECT_EQ(prompts.messages.size(), messages);
        EXPECT_TRUE(prompts.questions.isEmpty());
        // The factors saved above stay in force and on disk after every button.
        EXPECT_EQ(globals.tempCalibration, (TempCalibration{-10, 1.5}));
        EXPECT_EQ(factorFile(), saved);
    }
}

} // namespace
