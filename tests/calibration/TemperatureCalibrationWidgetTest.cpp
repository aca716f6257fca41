/*
 * Checks the frmtempcal panel alone: its captions, that it starts hidden with a read-only sensor
 * box, and how a TemperatureCalibrationView passes both ways. Typed texts go out through readInto,
 * and flags and readings come in through showView and showReadings.
 */
#include "calibration/TemperatureCalibration.h"
#include "calibration/panels/frmtempcal.h"
#include "support/Controls.h"
#include "support/Shots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The panel's captions, the typed texts reaching the steps, and the enable states coming back.
TEST(TemperatureCalibrationWidget, CaptionsTextsAndStates)
{
    frmtempcal panel;
    auto* sensor = control<QLineEdit>(panel, "Txt_sensortemp");
    auto* temp1 = control<QLineEdit>(panel, "txt_temp1");
    EXPECT_EQ(panel.title(), "Temperature Calibration");
    EXPECT_EQ(control<QLabel>(panel, "lblTemperature")->text(), "Current  Temp(°C):");
    EXPECT_EQ(control<QLabel>(panel, "Label6")->text(), "Calibration T°");
    EXPECT_EQ(control<QLabel>(panel, "Label10")->text(), "Digital_read:");
    EXPECT_EQ(control<QPushButton>(panel, "cmd_sett1")->text(), "SET Temp1");
    EXPECT_EQ(control<QPushButton>(panel, "cmd_set2")->text(), "SET Temp2");
    EXPECT_EQ(control<QPushButton>(panel, "cmd_closetmpcal")->text(), "Save");
    EXPECT_EQ(control<QPushButton>(panel, "cmd_canceltemp")->text(), "Cancel");
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(sensor->isHidden()) << "the sensor reading is shown with the panel";
    EXPECT_FALSE(control<QLabel>(panel, "Label10")->isHidden());
    EXPECT_TRUE(sensor->isReadOnly());

    TemperatureCalibrationView view;
    temp1->setText("21,5");
    // readInto copies the typed text as it stands, comma included; the untouched second box yields
    // "35".
    panel.readInto(view);
    EXPECT_EQ(view.temp1Text, "21,5");
    EXPECT_EQ(view.temp2Text, "35");

    view.visible = true;
    view.temp1Enabled = false;
    view.temp2Enabled = true;
    view.saveEnabled = true;
    view.temp2Text = "35";
    // With temp1Enabled false, both the SET Temp1 button and its box are disabled.
    panel.showView(view);
    // The first text goes to the sensor box and the second to txt_current.
    panel.showReadings("24.1", "25.3");
    EXPECT_FALSE(panel.isHidden());
    EXPECT_FALSE(control<QPushButton>(panel, "cmd_sett1")->isEnabled());
    EXPECT_FALSE(temp1->isEnabled());
    EXPECT_TRUE(control<QPushButton>(panel, "cmd_set2")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(panel, "cmd_closetmpcal")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(panel, "txt_current")->text(), "25.3");
    EXPECT_EQ(sensor->text(), "24.1");
    // keepShot stores a picture of the shown panel under this name.
    keepShot(panel, QStringLiteral("frmtempcal.png"));
}

} // namespace
