// A set-point box that holds no number, or none above 0, while temperature
// control is on: the next control step corrects it within 20 to 37 and
// regulates toward what the box then shows, outside a run and during one.
#include "RecordingTemperatureLink.h"
#include "RunLoopRig.h"
#include "RunPhaseSteps.h"
#include "acquisition/temperature/LightSchedule.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "core/TempCalibration.h"
#include "link/commands/TemperatureCommand.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Correction {
    const char* typed;
    const char* shown;
};

// The stage at 25 degrees: a set-point of 20 is cooled toward, one of 37 heated toward.
const Correction kCorrections[] = {
    {"abc", "20"}, {"-5", "20"}, {"0", "20"}, {"0.4", "20"}, {"", "20"}, {"25abc", "25"}, {"99x", "37"},
};

TEST(SetPointCorrection, Timer3CorrectsTheBoxAndRegulatesTowardIt)
{
    for (const Correction& c : kCorrections) {
        SCOPED_TRACE(c.typed);
        RecordingLink link;
        link.reading = 25;
        FakeClock clock;
        RunPhase phase;
        const TempCalibration factors{0, 1}; // the link's readings taken as they stand
        TemperatureControl control{link, clock, phase, factors};
        control.tempControlOn = true;
        control.view.timerEnabled = true;
        control.view.setPointText = QString::fromLatin1(c.typed);
        PulseState pulse;
        LightBoxes light;

        EXPECT_TRUE(control.timer3Tick(pulse, light));
        EXPECT_EQ(control.view.setPointText, QString::fromLatin1(c.shown));
        EXPECT_TRUE(control.view.status.startsWith(QStringLiteral("Setting Temp = ") + c.shown + "["))
            << control.view.status.toStdString();
        // Read with the set-point's target, then one drive command: the stage is regulated.
        ASSERT_GE(link.sent.size(), 2u);
        EXPECT_EQ(link.sent[0], QStringLiteral("read ") + c.shown);
        const QString drive = link.sent[1];
        EXPECT_TRUE(drive.startsWith("heat") || drive.startsWith("cool") || drive == "off") << drive.toStdString();
        EXPECT_EQ(drive.startsWith("cool"), QString::fromLatin1(c.shown).toInt() < 25) << drive.toStdString();
    }
}

TEST(SetPointCorrection, AWholeSetPointAboveZeroIsLeftToTheStep)
{
    RecordingLink link;
    FakeClock clock;
    RunPhase phase;
    const TempCalibration factors{0, 1}; // the link's readings taken as they stand
    TemperatureControl control{link, clock, phase, factors};
    control.view.setPointText = QStringLiteral("30");
    EXPECT_EQ(control.controlSetPoint(), 30);
    EXPECT_EQ(control.view.setPointText, "30");
    // A whole number outside 20 to 37 is the step's to correct, as before.
    control.view.setPointText = QStringLiteral("12");
    EXPECT_EQ(control.controlSetPoint(), 12);
    EXPECT_EQ(control.view.setPointText, "12");
}

class SetPointInARun : public RunLoopRig, public ::testing::WithParamInterface<Correction> {};

TEST_P(SetPointInARun, TheRunsStepCorrectsTheBoxAndDrivesTheStage)
{
    prepare("w6");
    // The Temperature box ticked during the run: the run's loop regulates.
    temperature.view.setPointText = QString::fromLatin1(GetParam().typed);
    ASSERT_TRUE(begin(30));
    temperature.tempBoxChanged(true, {}, {});
    ASSERT_TRUE(temperature.tempControlOn);
    sim.resetCounts();
    for (int t = 0; t < 4; ++t)
        ASSERT_TRUE(tickOnce());
    EXPECT_EQ(temperature.view.setPointText, QString::fromLatin1(GetParam().shown));
    ASSERT_TRUE(sim.waitForCommandCount(1, 2000));
    bool driven = false;
    for (const SimCommand& c : sim.receivedCommands())
        driven = driven || (c.letter == 'T' && (c.a == int(TemperatureSubCommand::HeatPower) ||
                                                 c.a == int(TemperatureSubCommand::CoolPower) ||
                                                 (c.a == int(TemperatureSubCommand::PeltierDrive) && c.b > 0)));
    EXPECT_TRUE(driven) << "the stage was only read";
    // The target sent with the run's reads is the corrected set-point's, not
    // the one of no set-point: unit 12 answers as an analog controller, whose
    // code for 20 degrees is 20 x 16 / 256 = 1 (177 with no set-point).
    ASSERT_EQ(QString::fromLatin1(GetParam().shown), "20");
    bool targeted = false;
    for (const SimCommand& c : sim.receivedCommands())
        targeted = targeted || (c.letter == 'T' && c.a == int(TemperatureSubCommand::TemperatureTarget) && c.b == 1);
    EXPECT_TRUE(targeted);
}

INSTANTIATE_TEST_SUITE_P(SetPointCorrection, SetPointInARun,
                         ::testing::Values(Correction{"abc", "20"}, Correction{"-5", "20"}),
                         [](const ::testing::TestParamInfo<Correction>& c) {
                             return std::string(c.index == 0 ? "NotANumber" : "Negative");
                         });

} // namespace
