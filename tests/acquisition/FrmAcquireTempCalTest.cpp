// The temperature calibration from the main window against the first-generation
// simulated instrument: the panel's readings come from the regulation that the
// Temperature box switches on, the saved factors are the ones it then applies.
#include "MainWindowSimRig.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "calibration/panels/frmtempcal.h"
#include "support/Controls.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"
#include "support/Shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FrmAcquireTempCal : public MainWindowSimRig {
protected:
    void SetUp() override
    {
        MainWindowSimRig::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(globals.hardwareGeneration, 1);
        ASSERT_TRUE(MainWindowTestAccess::linkState(*window).analogController);
    }

    // The plate stands at `degrees`, a whole number the set-point box lists, and
    // the set-point follows it. The Temperature box is ticked the first time
    // (pre-heat confirmed); one Timer3 tick then reads the stage afresh.
    void regulateAt(int degrees)
    {
        sim.updateState([degrees](InstrumentState& s) {
            s.stage.temperature = degrees;
            s.stage.ambient = degrees;
        });
        const Frame_menu& m = menu();
        QComboBox* setPoint = control<QComboBox>(m, "txttemp");
        const int item = setPoint->findText(QString::number(degrees));
        ASSERT_GE(item, 0);
        setPoint->setCurrentIndex(item);
        QCheckBox* regulation = control<QCheckBox>(m, "chk_temp");
        if (regulation->isChecked()) {
            emit setPoint->activated(item);
        } else {
            prompts.answers.push_back(PromptAnswer::Yes);
            regulation->click();
            ASSERT_EQ(prompts.questions.last(), "pre-heat/pre-cool to " + QString::number(degrees) + "?");
            prompts.questions.removeLast();
        }
        clock.advance(1000);
        fireTimer(*window, "Timer3");
    }

    // As regulateAt, with the factors in force reading the stage as it stands,
    // so the regulation holds the Peltier off and the stage stays where it is.
    void stageAt(int degrees)
    {
        regulateAt(degrees);
        ASSERT_EQ(sim.state().stage.drive, 0) << "the stage held where it stands";
    }

    // What the last regulation step made of the stage with the factors in force.
    QString currentReading() const { return MainWindowTestAccess::temperature(*window).view.currentText; }

    frmtempcal& panel() { return *control<frmtempcal>(*window, "frmtempcal"); }
    QPushButton* button(const char* name) { return control<QPushButton>(panel(), name); }
    QLineEdit* box(const char* name) { return control<QLineEdit>(panel(), name); }
};

TEST_F(FrmAcquireTempCal, TwoPointsSavedBecomeTheFactorsInForce)
{
    control<QAction>(*window, "mncalibratetemp")->trigger();
    ASSERT_FALSE(panel().isHidden());
    EXPECT_TRUE(control<QTimer>(*window, "Timer3")->isActive());
    EXPECT_FALSE(button("cmd_closetmpcal")->isEnabled());

    stageAt(25);
    EXPECT_EQ(box("txt_current")->text(), "25.0");
    box("txt_temp1")->setText(QStringLiteral("26"));
    button("cmd_sett1")->click();
    stageAt(35);
    EXPECT_EQ(box("txt_current")->text(), "35.0");
    box("txt_temp2")->setText(QStringLiteral("36"));
    button("cmd_set2")->click();
    ASSERT_TRUE(button("cmd_closetmpcal")->isEnabled()) << prompts.messages.join(" | ").toStdString();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().startsWith("Parameters:")) << prompts.messages.first().toStdString();
    // Raw readings 10 / 1.732 apart for 10 degrees: m = 1.732, b = 26 - (25 + 16.34).
    EXPECT_TRUE(prompts.messages.first().contains("[m=1.73];[b=-15.34]")) << prompts.messages.first().toStdString();

    button("cmd_closetmpcal")->click();
    EXPECT_TRUE(panel().isHidden());
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempSlope(*window), 1.73);
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempOffset(*window), -15.34);
    EXPECT_TRUE(QFile::exists(folder.path("config_SN12/tempfactor.dat")));
    // The sensor answers round((30 + 16.34) / 1.732 x 1280) = 34247 for 30 degrees, raw
    // 26.7555, which the saved factors read as 26.7555 x 1.73 - 15.34 = 30.947.
    regulateAt(30);
    EXPECT_EQ(currentReading(), "30.9");
}

// Opened before the regulation reads the stage, the read-outs are empty and no point
// is taken (not the boxes' design texts, nor start-up's one reading), which is
// told; the sensor box then shows each reading.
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
    EXPECT_EQ(prompts.messages, QStringList{"No current reading of the stage: it is read only while \"Temperature\" "
                                            "is ticked. Tick it, then take the point."});
    EXPECT_TRUE(button("cmd_sett1")->isEnabled()) << "no first point";
    EXPECT_FALSE(button("cmd_set2")->isEnabled());

    stageAt(25);
    EXPECT_EQ(box("Txt_sensortemp")->text(), "25.0"); // the raw reading on the default line
    EXPECT_EQ(box("Txt_sensortemp")->text(), MainWindowTestAccess::temperature(*window).view.sensorText);
    button("cmd_sett1")->click();
    EXPECT_TRUE(button("cmd_set2")->isEnabled()) << "the first point taken from the reading";
    EXPECT_EQ(prompts.messages.size(), 1);
}

TEST_F(FrmAcquireTempCal, RefusedDuringARunAndCancelGoesBackToTheSavedFactors)
{
    ASSERT_TRUE(writeBytes(folder.path("config_SN12/tempfactor.dat"), "\"Temperature sensor parameters\"\r\nOFFSET=-15.5\r\nSLOPE=1.7\r\n"));
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    control<QAction>(*window, "mncalibratetemp")->trigger();
    EXPECT_TRUE(panel().isHidden());
    EXPECT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "Temperature Calibration not possible in playMode");

    control<QPushButton>(menu(), "cmdPlay")->click(); // STOP
    ASSERT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    control<QAction>(*window, "mncalibratetemp")->trigger();
    ASSERT_FALSE(panel().isHidden());
    stageAt(25); // read on the default line: raw 30552 / 1280 = 23.869 gives 25.0007
    EXPECT_EQ(currentReading(), "25.0");
    prompts.answers = {PromptAnswer::Yes};
    button("cmd_canceltemp")->click();
    EXPECT_EQ(prompts.questions, QStringList{"Exit without Saving changes?"});
    EXPECT_TRUE(panel().isHidden());
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempSlope(*window), 1.7);
    regulateAt(25); // the file's factors: 23.869 x 1.7 - 15.5 = 25.077
    EXPECT_EQ(currentReading(), "25.1");
}

} // namespace
