/*
 * Builds the gain, LED frequency, LED/power, sensor register and camera rows. Each button runs its
 * command through work_->exchange with the link. Text boxes kept as members are read only when
 * their button is clicked.
 */
#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedCameraCommands.h"
#include "advanced/AdvancedLedControls.h"
#include "advanced/AdvancedSensorControls.h"
#include "advanced/AdvancedPageFrames.h"
#include "advanced/AdvancedPageWork.h"
#include "advanced/panels/DeviceControlRows.h"

#include <QLineEdit>

// The page's gain, LED and camera sensor controls.

void Frm_advance::buildLedControls(DeviceControlRows& rows)
{
    using C = DeviceControl;
    constexpr int kSmallBox = 44;
    rows.line({C::label("lbl_gain", "GAIN"), C::boundBox("txt_gain", frames_->boxes.txt_gain),
               C::button("cmd_gain", "send", [this] { cmd_gain_Click(); }).reads("Send gain")});
    rows.line({C::button("cmd_frqled", "FRQLed", [this] { cmd_frqled_Click(); }),
               C::box("txt_frqled", "0").atMost(kSmallBox).reads("LED frequency").keep(txt_frqled)});
    rows.line({C::button("cmd_led0", "LD/PWR", [this] { cmd_led0_Click(); }),
               C::box("txt_valueled", "0").atMost(kSmallBox).reads("LD").keep(txt_valueled),
               C::box("txt_value", "0").atMost(kSmallBox).reads("PWR").keep(txt_value)});
    // These are the register number and data for the sensor write, and cmd_ov7670 reads both as
    // text.
    rows.line({C::label("lbl_ov1", "#Reg"), C::box("txt_ov1", "0").atMost(kSmallBox).keep(txt_ov1),
               C::label("lbl_ov2", "Data"), C::box("txt_ov2", "0").atMost(kSmallBox).keep(txt_ov2)});
    rows.line({C::button("cmd_ov7670", ">ov7670", [this] { cmd_ov7670_Click(); }),
               C::button("cmd_reset", "RESET", [this] { cmd_reset_Click(); }),
               C::button("cmd_setcamera", "set", [this] { cmd_setcamera_Click(); }).reads("Set camera")});
}

void Frm_advance::cmd_frqled_Click()
{
    // Sends the box's text as it stands, leaving any parsing to sendLedFrequency.
    work_->exchange([this](LinkContext& l) { advanced::sendLedFrequency(l, txt_frqled->text()); });
}

void Frm_advance::cmd_gain_Click()
{
    // The sender shows its own outcome.
    work_->exchange([this](LinkContext& l) { (void)advanced::sendGainBox(l, frames_->boxes.txt_gain); });
}

void Frm_advance::cmd_led0_Click()
{
    work_->exchange([this](LinkContext& l) {
        // The LED number goes through a local copy that is written back to the box after the send,
        // so any change the sender makes to it shows on the page.
        QString led = txt_valueled->text();
        advanced::sendNextLed(l, led, txt_value->text());
        txt_valueled->setText(led);
    });
}

void Frm_advance::cmd_ov7670_Click()
{
    // Every way the write ends is said in a message box by the write itself.
    work_->exchange(
        [this](LinkContext& l) { (void)advanced::writeSensorRegister(l, txt_ov1->text(), txt_ov2->text()); });
}

void Frm_advance::cmd_reset_Click()
{
    // The reset sequence reads no box on the page, so the lambda captures nothing.
    work_->exchange([](LinkContext& l) { advanced::sendResetSequence(l); });
}

void Frm_advance::cmd_setcamera_Click()
{
    work_->exchange([this](LinkContext& l) {
        // setCameraFromBoxes works on the frames' shared boxes. showBoxes runs afterwards, inside
        // the same exchange, so the page shows their values as they stand after the send.
        advanced::setCameraFromBoxes(l, frames_->boxes);
        showBoxes();
    });
}
