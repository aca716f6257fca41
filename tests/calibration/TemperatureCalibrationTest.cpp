/*
 * Checks the temperature calibration in two layers: fitTemperatureCalibration alone, judged by its
 * range flag and message, then TemperatureCalibration driven the way its panel drives it. The
 * panel tests share one fixture whose members are built in declaration order, so the folder,
 * globals and clock exist before ModCOMM and the calibration that take them. Each panel test opens
 * the calibration, takes the first point with setTemp1 and the second with setTemp2, and ends with
 * saveFactors or cancel. It then checks the view flags, the prompts, the factors in force and
 * tempfactor.dat.
 */
#include "calibration/TemperatureCalibration.h"
#include "calibration/TemperatureFit.h"
#include "core/Globals.h"
#include "link/port/ModCOMM.h"
#include "support/FakeClock.h"
#include "support/RecordingConsole.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One fit case: sensor readings r1 and r2 with the reference temperatures t1 and t2 typed for
// them, a present sensor value at which the fitted line is compared with the default one, and the
// verdict and message lines expected back.
struct FitCase {
    const char* name;
    double r1, t1, r2, t2, present;
    bool inRange;
    QStringList message;
};

// Lines through (20, t20) and (37, t37) give DELTA20 = 18.3 - t20 and DELTA37 = 47.744 - t37.
TEST(TemperatureFit, LineChecksAndMessages)
{
    // In-range messages give factors and deltas to two decimals, and out-of-range ones give the
    // shortest form, as -1.70 against -1.7. Worked example: (20, 20) and (32, 38) give m = 18 / 12
    // = 1.5 and b = 20 - 1.5 * 20 = -10. That line reads 20 at 20 and 45.5 at 37, so DELTA20 =
    // -1.70 and DELTA37 = 2.244, shown as 2.24.
    const FitCase cases[] = {
        {"worked example", 20, 20, 32, 38, 32, true,
         {"Parameters:", "[m=1.50];[b=-10.00]", "DELTA20=-1.70", "DELTA37=2.24"}},
        {"too steep at 37", 20, 20, 32, 32, 32, false,
         {"Temperature Calibration Out of Range!", " Verify measurement values", "DELTA20=-1.7", "DELTA37=10.74"}},
        {"on the default line", 20, 18.3, 30, 35.62, 25, true,
         {"Parameters:", "[m=1.73];[b=-16.34]", "DELTA20=0.00", "DELTA37=0.00"}},
        {"DELTA20 of -5.5 is past what the loader keeps", 20, 23.8, 37, 47.744, 20, false,
         {"Temperature Calibration Out of Range!", " Verify measurement values", "DELTA20=-5.5", "DELTA37=0"}},
        {"DELTA20 of -4.9 is kept", 20, 23.2, 37, 47.744, 20, true,
         {"Parameters:", "[m=1.44];[b=-5.68]", "DELTA20=-4.90", "DELTA37=0.00"}},
        // Fitted -4.996, but the two-decimal factors that would be stored read -5.03 at 20.
        {"stored factors past the loader's limit", 20, 23.296, 37, 47.744, 20, false,
         {"Temperature Calibration Out of Range!", " Verify measurement values", "DELTA20=-5", "DELTA37=0"}},
        // m 1.5, b -10 against the default line: apart by 0.232 R - 6.34.
        {"present value 87 is 13.84 off", 20, 20, 32, 38, 87, true,
         {"Parameters:", "[m=1.50];[b=-10.00]", "DELTA20=-1.70", "DELTA37=2.24"}},
        {"present value 100 is 16.86 off", 20, 20, 32, 38, 100, false,
         {"Temperature Calibration Out of Range!", " Verify measurement values", "DELTA20=-1.7", "DELTA37=2.24"}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit = fitTemperatureCalibration(c.r1, c.t1, c.r2, c.t2, c.present);
        ASSERT_TRUE(fit.has_value());
        // The too-steep line, m 1 and b 0, reads 37 at 37, so DELTA37 = 10.744 and it is refused.
        // DELTA20 is kept at -4.9 and refused at -5.5, and present values of 87 and 100 put the
        // gap from the default line at 13.84, kept, and 16.86, refused.
        EXPECT_EQ(fit->inRange, c.inRange);
        EXPECT_EQ(temperatureFitMessage(*fit), c.message);
    }
    // Equal readings leave no span to divide by, so the result is empty rather than a fit flagged
    // out of range.
    EXPECT_FALSE(fitTemperatureCalibration(25, 20, 25, 30, 25).has_value()) << "equal sensor values give no line";
}

// Drives TemperatureCalibration as its panel does, for unit 57, with prompts and console recorded
// and the view state read from cal.view.
class TemperatureCalibrationPanel : public ::testing::Test {
protected:
    // An open port is what lets open() pass its offline check; the test that needs the offline
    // refusal closes it again.
    TemperatureCalibrationPanel() { comm.usePort(comm.commPort()); }

    // The factors set here are the ones in force before opening; false means no run is playing,
    // the case in which open() may proceed.
    void openAt(double storedOffset, double storedSlope)
    {
        globals.tempCalibration.offset = storedOffset;
        globals.tempCalibration.slope = storedSlope;
        ASSERT_TRUE(cal.open(false));
    }

    // Reads unit 57's factor file, matching the serial number set below; an empty array means the
    // file could not be opened.
    QByteArray factorFile() const
    {
        QFile f(program.path("config_SN57/tempfactor.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempProgramFolder program;
    Globals globals = [] {
        Globals g;
        g.serialNumber = 57;
        return g;
    }();
    RecordingConsole console;
    ScriptedPrompts prompts;
    FakeClock clock;
    // comm takes the program folder and the clock, and cal takes comm and the folder, so both must
    // stay declared after the members they use.
    ModCOMM comm{PortMapping(program.folder()), SerialDeviceFactory{}, clock};
    TemperatureCalibration cal{globals, comm, program.folder(), console, prompts};
};

TEST_F(TemperatureCalibrationPanel, RefusedOfflineAndDuringARunWithTheFactorsUntouched)
{
    globals.tempCalibration = {-12, 1.6};
    comm.markPortClosed();
    EXPECT_FALSE(cal.open(false));
    EXPECT_EQ(prompts.messages, QStringList{"Operation not possible in OFFLINE Mode"});

    comm.usePort(comm.commPort());
    // A true argument means a run is playing: this refusal goes to the console status, not to a
    // prompt.
    EXPECT_FALSE(cal.open(true));
    EXPECT_EQ(console.status(), "Temperature Calibration not possible in playMode");
    EXPECT_EQ(globals.tempCalibration, (TempCalibration{-12, 1.6}));
    EXPECT_FALSE(cal.view.visible);

    comm.markPortClosed();
    comm.setDummyMode(true);
    // With dummy mode on, opening succeeds even though the port is closed.
    EXPECT_TRUE(cal.open(false)) << "dummy mode needs no port";
}

TEST_F(TemperatureCalibrationPanel, OpeningCalibratesAgainstTheDefaultsFromTheFirstPoint)
{
    openAt(-12, 1.6);
    // Opening resets the fit and puts the defaults in force, so a default TempCalibration is the
    // pair -16.34, 1.732 checked next.
    EXPECT_EQ(cal.fit(), TempCalibration{});
    EXPECT_DOUBLE_EQ(globals.tempCalibration.offset, -16.34);
    EXPECT_DOUBLE_EQ(globals.tempCalibration.slope, 1.732);
    EXPECT_TRUE(cal.view.visible);
    EXPECT_TRUE(cal.view.temp1Enabled);
    EXPECT_FALSE(cal.view.temp2Enabled);
    EXPECT_FALSE(cal.view.saveEnabled);
}

// Each row opens afresh so no earlier point carries over. The bounds are inclusive, 15 and 40
// taken, 14.9 and 40.1 refused, and a comma is read as a decimal point.
TEST_F(TemperatureCalibrationPanel, FirstReferenceBounds)
{
    struct Row {
        const char* typed;
        bool taken;
    } rows[] = {{"15", true}, {"40", true}, {"14.9", false}, {"40.1", false}, {"abc", false}, {"20,5", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        prompts.messages.clear();
        openAt(-16.34, 1.732);
        cal.view.temp1Text = r.typed;
        cal.setTemp1("22.5", 25);
        EXPECT_EQ(cal.view.temp2Enabled, r.taken);
        EXPECT_EQ(cal.view.temp1Enabled, !r.taken);
        if (!r.taken) {
            EXPECT_EQ(prompts.messages, QStringList{"Please, Write a valid number (15 to 40)"});
            // A refused reference is replaced by text made from the reading, "22" from "22.5".
            EXPECT_EQ(cal.view.temp1Text, "22");
        } else {
            EXPECT_TRUE(prompts.messages.isEmpty());
        }
    }
}

// The second reference must lie in 8 to 51 and at least 5 from the first: 25 against 20 is taken,
// 24.9 refused, and 15,5 below 20,5 is taken too.
TEST_F(TemperatureCalibrationPanel, SecondReferenceBoundsAndSpread)
{
    struct Row {
        const char* t1;
        const char* t2;
        const char* refusal; // nullptr: a fit was made
        const char* t2After;
    } rows[] = {
        {"20", "8", nullptr, "8"},
        {"20", "51", nullptr, "51"},
        {"20", "7.9", "Valid Values between8-51°C", "35"},
        {"20", "51.1", "Valid Values between8-51°C", "35"},
        {"20", "25", nullptr, "25"},
        {"20", "24.9", "Difference between temperatures must be >5 degrees", "24.9"},
        {"20,5", "15,5", nullptr, "15,5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.t1) + " then " + r.t2);
        prompts.messages.clear();
        openAt(-16.34, 1.732);
        cal.view.temp1Text = r.t1;
        cal.setTemp1("22.5", 20);
        cal.view.temp2Text = r.t2;
        cal.setTemp2("30.0", 26);
        // Exactly one prompt follows: either the refusal or the fit's own message.
        ASSERT_EQ(prompts.messages.size(), 1);
        if (r.refusal) {
            EXPECT_EQ(prompts.messages.first(), r.refusal);
            EXPECT_FALSE(cal.view.saveEnabled);
        } else {
            EXPECT_TRUE(prompts.messages.first().startsWith("Temperature Calibration Out of Range!") ||
                        prompts.messages.first().startsWith("Parameters:"));
        }
        // A bound refusal resets the box to "35"; the spread refusal and any fit leave the typed
        // text.
        EXPECT_EQ(cal.view.temp2Text, r.t2After);
        EXPECT_TRUE(cal.view.temp2Enabled) << "the second point can be taken again";
    }
}

// A reading of "0.0" or below counts as no reading yet: the first point is refused with a prompt
// and the second silently, and no fit results.
TEST_F(TemperatureCalibrationPanel, NoReadingYetRefusesThePoints)
{
    openAt(-16.34, 1.732);
    cal.setTemp1("0.0", 20);
    EXPECT_EQ(prompts.messages, QStringList{"Please, Write a valid number"});
    EXPECT_TRUE(cal.view.temp1Enabled);

    cal.view.temp1Text = "20";
    cal.setTemp1("22.5", 20);
    cal.view.temp2Text = "38";
    prompts.messages.clear();
    cal.setTemp2("-1.0", 32);
    // The same sensor reading of 20 as the first point gives no line, so this is also refused
    // without a message.
    cal.setTemp2("22.5", 20); // the same sensor value as the first point
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_FALSE(cal.view.saveEnabled);
    EXPECT_EQ(cal.fit(), TempCalibration{});
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});
}

// References 20 and 38 against readings 20 and 32 reproduce the worked fit, m 1.5 and b -10.
TEST_F(TemperatureCalibrationPanel, AcceptedFitActsAtOnceAndSaveStoresItForTheNextStart)
{
    openAt(-12, 1.6);
    cal.view.temp1Text = "20";
    cal.setTemp1("18.3", 20);
    cal.view.temp2Text = "38";
    cal.setTemp2("39.1", 32);
    // The message lines are joined with \r\n into one prompt.
    EXPECT_EQ(prompts.messages.last(), "Parameters:\r\n[m=1.50];[b=-10.00]\r\nDELTA20=-1.70\r\nDELTA37=2.24");
    EXPECT_EQ(cal.fit(), (TempCalibration{-10, 1.5}));
    ASSERT_TRUE(cal.view.saveEnabled);

    ASSERT_TRUE(cal.saveFactors());
    EXPECT_FALSE(cal.view.visible);
    EXPECT_EQ(globals.tempCalibration, (TempCalibration{-10, 1.5}));
    // A quoted title line comes first, then OFFSET and SLOPE in their shortest form, each line
    // ending in \r\n.
    EXPECT_EQ(factorFile(), QByteArray("\"Temperature sensor parameters\"\r\nOFFSET=-10\r\nSLOPE=1.5\r\n"));

    Globals next;
    next.serialNumber = 57;
    RecordingConsole startConsole;
    ScriptedPrompts startPrompts;
    // ReadTempFactor finds the file by serial number, so the fresh Globals carries 57 as well.
    ReadTempFactor(program.folder(), next, startConsole, startPrompts);
    EXPECT_EQ(next.tempCalibration, (TempCalibration{-10, 1.5}));
    EXPECT_TRUE(startPrompts.messages.isEmpty());
    EXPECT_TRUE(startConsole.status().isEmpty());
}

// The second fit, m 1 and b 0, is refused; the earlier accepted fit stays and Save is disabled.
TEST_F(TemperatureCalibrationPanel, RejectedFitKeepsTheFactorsInForce)
{
    openAt(-16.34, 1.732);
    cal.view.temp1Text = "20";
    cal.setTemp1("18.3", 20);
    cal.view.temp2Text = "38";
    cal.setTemp2("39.1", 32); // accepted: m 1.5, b -10
    cal.view.temp2Text = "32";
    cal.setTemp2("39.1", 32); // m 1, b 0: out of range
    EXPECT_TRUE(prompts.messages.last().startsWith("Temperature Calibration Out of Range!"));
    EXPECT_FALSE(cal.view.saveEnabled);
    EXPECT_EQ(cal.fit(), (TempCalibration{-10, 1.5}));
}

TEST_F(TemperatureCalibrationPanel, CancelAsksThenRestoresTheStoredFactors)
{
    globals.tempCalibration.offset = -15;
    globals.tempCalibration.slope = 1.7;
    ASSERT_TRUE(QDir().mkpath(program.path("config_SN57")));
    // The file holds -15 and 1.7 before opening; these are the factors that cancel brings back.
    ASSERT_TRUE(WriteTempFactorFile(program.folder(), globals.serialNumber, globals.tempCalibration));
    openAt(-15, 1.7);

    prompts.answers = {PromptAnswer::No, PromptAnswer::Yes};
    // Answering No keeps the panel open with the defaults still in force; the second cancel asks
    // the same question and is answered Yes.
    EXPECT_FALSE(cal.cancel());
    EXPECT_TRUE(cal.view.visible);
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});
    EXPECT_TRUE(cal.cancel());
    EXPECT_EQ(prompts.questions, (QStringList{"Exit without Saving changes?", "Exit without Saving changes?"}));
    EXPECT_FALSE(cal.view.visible);
    EXPECT_EQ(globals.tempCalibration, (TempCalibration{-15, 1.7}));
}

TEST_F(TemperatureCalibrationPanel, SaveThatCannotWriteKeepsThePanelOpenAndSaysSo)
{
    QFile blocker(program.path("config_SN57"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the unit folder should be
    blocker.close();
    openAt(-16.34, 1.732);
    // The save fails and the panel stays open; the prompt names the blocked path with native
    // separators.
    EXPECT_FALSE(cal.saveFactors());
    EXPECT_TRUE(cal.view.visible);
    EXPECT_EQ(prompts.messages.last(), QDir::toNativeSeparators(program.path("config_SN57")) +
                                           QStringLiteral(" could not be written: a file of that name is in the way."));
}

// Dummy mode: the points came from no instrument. Closing shows the fit was
// not kept, leaves tempfactor.dat as it was and puts its factors in force again.
TEST_F(TemperatureCalibrationPanel, DummyModeSaveKeepsTheFileAndItsFactors)
{
    globals.tempCalibration.offset = -15;
    globals.tempCalibration.slope = 1.7;
    ASSERT_TRUE(QDir().mkpath(program.path("config_SN57")));
    ASSERT_TRUE(WriteTempFactorFile(program.folder(), globals.serialNumber, globals.tempCalibration));
    const QByteArray before = factorFile();
    comm.setDummyMode(true);
    openAt(-15, 1.7);
    cal.view.temp1Text = "20";
    cal.setTemp1("18.3", 20);
    cal.view.temp2Text = "38";
    cal.setTemp2("39.1", 32);
    ASSERT_EQ(cal.fit(), (TempCalibration{-10, 1.5})) << "the fit is shown";
    EXPECT_TRUE(prompts.messages.last().startsWith("Parameters:"));
    prompts.messages.clear();

    EXPECT_TRUE(cal.saveFactors());
    EXPECT_FALSE(cal.view.visible);
    // The status line is the only sign of the dummy-mode save, since no prompt follows it.
    EXPECT_EQ(console.status(), "Dummy mode: results not kept");
    EXPECT_EQ(factorFile(), before);
    EXPECT_DOUBLE_EQ(globals.tempCalibration.offset, -15);
    EXPECT_DOUBLE_EQ(globals.tempCalibration.slope, 1.7);
}

} // namespace
