// The temperature calibration from the main window against a first-generation
// simulated instrument: the panel's readings come from the regulation, the
// saved factors are the ones the regulation then applies.
#include "RunPhaseSteps.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "calibration/TemperatureCalibrationController.h"
#include "calibration/panels/frmtempcal.h"
#include "support/Controls.h"
#include "support/CountingPages.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"
#include "support/Shots.h"
#include "support/SimulatedLink.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FrmAcquireTempCal : public SimulatedLinkTest<FakeClock> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(12);
        globals.applySerialNumber(12);
        ASSERT_TRUE(QDir().mkpath(folder.path("config_SN12")));
        connect();
        window = std::make_unique<Frm_acquire>(
            AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        MainWindowTestAccess::putTemperatureFactorsInForce(*window, -16.34, 1.732);
        MainWindowTestAccess::temperature(*window).hardwareGeneration = 1;
        MainWindowTestAccess::temperature(*window).analogController = true;
    }

    // The plate stands at `degrees`; a regulation step reads it and the timer shows it.
    void stageAt(double degrees)
    {
        sim.updateState([degrees](InstrumentState& s) {
            s.stage.temperature = degrees;
            s.stage.ambient = degrees;
        });
        MainWindowTestAccess::temperature(*window).RegulateTemperature(0);
        MainWindowTestAccess::Timer3_Timer(*window);
    }

    frmtempcal& panel() { return MainWindowTestAccess::tempCalibrationPanel(*window); }
    QPushButton* button(const char* name) { return control<QPushButton>(panel(), name); }
    QLineEdit* box(const char* name) { return control<QLineEdit>(panel(), name); }

    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    std::unique_ptr<Frm_acquire> window;
};

TEST_F(FrmAcquireTempCal, TwoPointsSavedBecomeTheFactorsInForce)
{
    control<QAction>(*window, "mncalibratetemp")->trigger();
    ASSERT_FALSE(panel().isHidden());
    EXPECT_TRUE(control<QTimer>(*window, "Timer3")->isActive());
    EXPECT_FALSE(button("cmd_closetmpcal")->isEnabled());

    stageAt(25.0);
    EXPECT_EQ(box("txt_current")->text(), MainWindowTestAccess::temperature(*window).view.currentText);
    box("txt_temp1")->setText(QStringLiteral("26"));
    button("cmd_sett1")->click();
    stageAt(35.0);
    box("txt_temp2")->setText(QStringLiteral("36"));
    button("cmd_set2")->click();
    ASSERT_TRUE(button("cmd_closetmpcal")->isEnabled()) << prompts.messages.join(" | ").toStdString();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().startsWith("Parameters:")) << prompts.messages.first().toStdString();
    EXPECT_TRUE(prompts.messages.first().contains("[m=1.73];[b=-15.34]")) << prompts.messages.first().toStdString();

    button("cmd_closetmpcal")->click();
    EXPECT_TRUE(panel().isHidden());
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempSlope(*window), 1.73);
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempOffset(*window), -15.34);
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::temperature(*window).calibration.slope, 1.73);
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::temperature(*window).calibration.offset, -15.34);
    EXPECT_TRUE(QFile::exists(folder.path("config_SN12/tempfactor.dat")));
}

// Opened before the regulation has read anything, the read-outs are empty and no point
// is taken (not the boxes' design texts); the sensor box then shows each reading.
TEST_F(FrmAcquireTempCal, ReadoutsShowTheRegulationsReadingsAndNoPointBeforeTheFirst)
{
    control<QAction>(*window, "mncalibratetemp")->trigger();
    ASSERT_FALSE(panel().isHidden());
    EXPECT_TRUE(box("Txt_sensortemp")->isVisibleTo(&panel()));
    EXPECT_TRUE(control<QLabel>(panel(), "Label10")->isVisibleTo(&panel()));
    EXPECT_EQ(box("Txt_sensortemp")->text(), "");
    EXPECT_EQ(box("txt_current")->text(), "");
    keepShot(panel(), QStringLiteral("frmtempcal_opened.png"));
    button("cmd_sett1")->click();
    EXPECT_EQ(prompts.messages, QStringList{"Please, Write a valid number"});
    EXPECT_TRUE(button("cmd_sett1")->isEnabled()) << "no first point";
    EXPECT_FALSE(button("cmd_set2")->isEnabled());

    stageAt(25.0);
    EXPECT_FALSE(MainWindowTestAccess::temperature(*window).view.sensorText.isEmpty());
    EXPECT_EQ(box("Txt_sensortemp")->text(), MainWindowTestAccess::temperature(*window).view.sensorText);
    button("cmd_sett1")->click();
    EXPECT_TRUE(button("cmd_set2")->isEnabled()) << "the first point taken from the reading";
    EXPECT_EQ(prompts.messages.size(), 1);
}

TEST_F(FrmAcquireTempCal, RefusedDuringARunAndCancelGoesBackToTheSavedFactors)
{
    ASSERT_TRUE(writeBytes(folder.path("config_SN12/tempfactor.dat"), "\"Temperature sensor parameters\"\r\nOFFSET=-15.5\r\nSLOPE=1.7\r\n"));
    bringToPhase(MainWindowTestAccess::phase(*window), RunPhase::Phase::Running);
    control<QAction>(*window, "mncalibratetemp")->trigger();
    EXPECT_TRUE(panel().isHidden());
    EXPECT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "Temperature Calibration not possible in playMode");

    MainWindowTestAccess::phase(*window).apply(RunPhase::Event::Stop);
    control<QAction>(*window, "mncalibratetemp")->trigger();
    ASSERT_FALSE(panel().isHidden());
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::temperature(*window).calibration.slope, 1.732); // points against the default line
    prompts.answers = {PromptAnswer::Yes};
    button("cmd_canceltemp")->click();
    EXPECT_EQ(prompts.questions, QStringList{"Exit without Saving changes?"});
    EXPECT_TRUE(panel().isHidden());
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempSlope(*window), 1.7);
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::temperature(*window).calibration.offset, -15.5);
}

} // namespace
