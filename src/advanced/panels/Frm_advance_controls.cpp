/*
 * Builds the advanced page's device panel from row descriptions and wires each control's click.
 * The panel is built once, from the constructor, after the controllers exist. Bound boxes point at
 * texts owned by frames_ and portControls and are recorded in bound_; showBoxes later copies those
 * texts into the boxes. Most clicks hand a step to work_->exchange, which runs it with the page's
 * LinkContext. Results come back either by rewriting bound texts, which are then shown with
 * showBoxes, or by setting a kept control directly.
 */
#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedCameraCommands.h"
#include "advanced/AdvancedConsoleController.h"
#include "advanced/AdvancedIdentityCommands.h"
#include "advanced/AdvancedLedPowerController.h"
#include "advanced/AdvancedPageControls.h"
#include "advanced/AdvancedPageFrames.h"
#include "advanced/AdvancedPageHost.h"
#include "advanced/AdvancedPageWork.h"
#include "advanced/AdvancedPixelSets.h"
#include "advanced/AdvancedPortController.h"
#include "advanced/AdvancedStageController.h"
#include "advanced/AdvancedVideoController.h"
#include "advanced/panels/DeviceControlRows.h"
#include "advanced/panels/PageWidgets.h"
#include "advanced/panels/SelectionIndicator.h"
#include "core/Console.h"
#include "flash/PixelMaskUpload.h"
#include "link/port/ModCOMM.h"
#include "plate/panels/Frame_select.h"
#include "ui/DesktopText.h"
#include "ui/PanelKeys.h"
#include "ui/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

// The page's device panel, row by row, and what each control's click does.

namespace {

// A box for a value of a few digits that no controller rewrites.
constexpr int kDesignedValueBoxWidth = 56;

} // namespace

// The rows store the addresses of frames_'s and portControls's texts, so both must exist before
// this runs and must outlive the panel. Each keep() fills its page member as the row is made;
// Form_Load and showPortCaption depend on those members afterwards.
QWidget* Frm_advance::buildDeviceControls()
{
    using C = DeviceControl;
    // Every boundBox made through these rows is added to bound_ together with the text it shows.
    DeviceControlRows rows(this, bound_);
    QWidget* panel = rows.panel();
    // Designed in pixels: at a larger desktop text, more of them.
    const int valueBoxWidth = designedPixels(kDesignedValueBoxWidth, desktopText());

    // Port and identity.
    rows.line({C::button("cmdopen", portControls.cmdopen, [this] { cmdopen_Click(); }).keep(cmdopen),
               // Named itself: the button beside it changes its caption.
               C::boundBox("txtcom", portControls.txtcom).reads("COM"),
               C::check("chkdummy", "Dummy", [this] { chkdummy_Click(); }).keep(chkdummy)});
    rows.line({C::button("cmdsn", "Get SN", [this] { cmdsn_Click(); }),
               C::button("cmd_mnid", "Get ID", [this] { cmd_mnid_Click(); }),
               C::button("cmd_putcamera", "*", [this] { cmd_putcamera_Click(); })});

    // Camera, light and second sensor.
    rows.line({C::button("cmd_camera", "cam", [this] { cmd_camera_Click(); }),
               C::boundBox("txt_cam", frames_->boxes.txt_cam).reads("Camera number")});
    // txt_blue is not a bound box, so Cmd_bluelight_Click writes the reply into it directly.
    rows.line({C::button("Cmd_bluelight", "BLUELIGHT(0-7)", [this] { Cmd_bluelight_Click(); }).keep(Cmd_bluelight),
               C::box("txt_blue", "0").atMost(valueBoxWidth).reads("Blue light level").keep(txt_blue)});
    rows.line({C::button("cmd_measuretemp2", "Measure T2", [this] { cmd_measuretemp2_Click(); })});

    // The raw command console.
    rows.line({C::label("lbl_tx", "TX:"), C::boundBox("txtprogram", frames_->boxes.txtprogram).atMost(120),
               C::button("cmd_transmit", "Transmit", [this] { transmitter_->transmit(); })});

    // The sections from the other files are placed here, between the console row and the camera
    // settings, and appear in this order from top to bottom.
    buildStageControls(rows);
    buildLedControls(rows);
    buildLedCalibrationControls(rows);

    // Camera settings of the page.
    rows.line({C::label("lbl_speed", "CAM_speed="), C::boundBox("txt_speed", frames_->boxes.txt_speed),
               C::button("cmd_camspeed", "send", [this] { cmd_camspeed_Click(); }).reads("Send camera speed")});
    rows.line({C::label("lbl_exposure", "Exposure"), C::boundBox("txt_exposure", frames_->boxes.txt_exposure),
               C::button("cmd_exposure", "send", [this] { cmd_exposure_Click(); }).reads("Send exposure")});
    // txt_led is kept because Form_Load fills its items, and the LED power controller reads and
    // sets its text through ledPowerText and showLedPower.
    rows.line({C::label("lbl_ledall", "led power:"), C::list("txt_led").atMost(valueBoxWidth).keep(txt_led)});
    rows.line({C::button("cmd_ledpower", "Apply", [this] { ledPower_->applyToEachLed(); }),
               C::button("cmd_ledpowerall", "All", [this] { ledPower_->sendToAllLeds(); })});
    // No label comes before these boxes on their row, so each one needs its own reader name.
    rows.line({C::boundBox("txt_xini", frames_->boxes.txt_xini).reads("X start"),
               C::boundBox("txt_xfin", frames_->boxes.txt_xfin).reads("X end"),
               C::boundBox("txt_yini", frames_->boxes.txt_yini).reads("Y start"),
               C::boundBox("txt_yfin", frames_->boxes.txt_yfin).reads("Y end"),
               C::button("cmd_xy", ">>", [this] { cmd_xy_Click(); })});
    // All three boxes share one label, so each is named for its own value.
    rows.line({C::label("lbl_geometry", "Lines/Pix/CRC"),
               C::boundBox("txt_lines", frames_->boxes.txt_lines).reads("Lines"),
               C::boundBox("txt_pix", frames_->boxes.txt_pix).reads("Pix"),
               C::boundBox("txt_crc", frames_->txtCrc).reads("CRC")});

    // The full sensor frame, for reference only.
    rows.line({C::label("lbl_n_lines", "TOTAL H LINES = "), C::box("txt_n_lines", "140").atMost(valueBoxWidth)});
    // These boxes are not bound, so nothing rewrites the numbers they start with.
    rows.line({C::label("lbl_byte_x_line", "Bytes per HLINE = "),
               C::box("txt_byte_x_line", "190").atMost(valueBoxWidth)});
    rows.line({C::label("lbl_len_input", "Lines x response = "),
               C::box("txt_len_input", "140").atMost(valueBoxWidth)});

    // Full frame and video; the frame itself is taken by the full-frame button.
    rows.line({C::button("Command_fullframe", fullFrameCaption(false), [this] { video_->takeFrames(); })
                   .keep(Command_fullframe),
               C::check("chk_halfpixel", "1/2 size").keep(chk_halfpixel)});
    // Only chk_video reacts when it is clicked; chk_cross, chk_halfpixel and chk_exportbmp are
    // read later through frameChoices.
    rows.line({C::check("chk_cross", "Green_CROSS").keep(chk_cross),
               C::check("chk_video", "Video_mode", [this] { video_->videoModeChanged(); }).keep(chk_video)});
    rows.line({C::check("chk_exportbmp", "Export_videoBMP").keep(chk_exportbmp)});

    // Selection mode and grid overlay.
    Frame8 = pagewidgets::named<QFrame>(panel, "Frame8");
    Frame8->setFrameShape(QFrame::Box);
    // A press anywhere on Frame8 reaches eventFilter, which calls Frame8_Click and consumes the
    // press.
    Frame8->installEventFilter(this);
    Shape_circle_selection = pagewidgets::named<SelectionIndicator>(Frame8, "Shape_circle_selection");
    // The caption starts as the grid's current caption, and cmdset_Click replaces it with the
    // caption that toggleGrid returns.
    cmdset = pagewidgets::button(Frame8, "cmdset", frames_->grid.caption);
    auto* frame8Layout = new QHBoxLayout(Frame8);
    frame8Layout->setContentsMargins(4, 2, 4, 2);
    frame8Layout->addWidget(Shape_circle_selection);
    frame8Layout->addWidget(cmdset);
    frame8Layout->addStretch(1);
    // Frame8 is built by hand and placed on a row of its own.
    rows.add(Frame8);
    connect(cmdset, &QPushButton::clicked, this, [this] { cmdset_Click(); });

    // The pixel sets, on the page's own frame buffer and picture.
    frameSelect = new Frame_select(
        FrameSelectContext{ctx_.folder, ctx_.prompts, *console_, frames_->image, frames_->boxes.txt_cam, Picact,
                           [this](PixelMask& mask) { advanced::sendAppliedMask(*work_, ctx_.folder, mask); },
                           ctx_.comm.guard().flashWork(), [this] { return frames_->picture.showsFrame(); }},
        panel);
    // Its "X" leaves the focus with the selection mode above it.
    handFocusOnWhenHidden(*frameSelect, [this] { cmdset->setFocus(Qt::TabFocusReason); });
    rows.add(frameSelect);
    // end() has to come after the last row so that the spare height stays below the rows.
    rows.end();
    return panel;
}

void Frm_advance::cmdopen_Click()
{
    // The port controller decides what to do and reports back through showPort.
    port_->cmdopen_Click();
}

void Frm_advance::showPort(const QString& caption, const QString& status)
{
    cmdopen->setText(caption);
    console_->setStatus(status);
    // The port controller can rewrite portControls.txtcom, which the txtcom box is bound to, so
    // the boxes are shown again.
    showBoxes();
}

// The command layer simulates the instrument while the box is ticked; no port
// is opened, closed or probed.
void Frm_advance::chkdummy_Click()
{
    // The handler runs after the click has toggled the box, so the box's new state becomes the
    // dummy mode.
    ctx_.comm.setDummyMode(chkdummy->isChecked());
}

void Frm_advance::Frame8_Click()
{
    // The selection's mode switches, and the indicator takes the fill that switchPixelSetMode
    // returns for the new mode.
    Shape_circle_selection->setFill(advanced::switchPixelSetMode(frameSelect->selection));
}

void Frm_advance::cmdset_Click()
{
    // The grid is toggled for the main window's current plate format, and the picture is repainted
    // so the overlay follows.
    cmdset->setText(frames_->toggleGrid(ctx_.mainWindow.plateFormat()));
    Picact->update();
}

void Frm_advance::cmdsn_Click()
{
    // The serial number and the instrument ID use the same query and differ only in the letter
    // passed to it.
    work_->exchange([](LinkContext& l) { advanced::queryIdentity(l, advanced::kSerialNumberLetter); });
}

void Frm_advance::cmd_mnid_Click()
{
    work_->exchange([](LinkContext& l) { advanced::queryIdentity(l, advanced::kInstrumentIdLetter); });
}

void Frm_advance::cmd_putcamera_Click()
{
    work_->exchange([](LinkContext& l) { advanced::putCamera(l); });
}

void Frm_advance::cmd_camera_Click()
{
    // The camera is chosen from the same text that the txt_cam box shows and that frameSelect was
    // given.
    work_->exchange([this](LinkContext& l) { advanced::selectCamera(l, frames_->boxes.txt_cam); });
}

void Frm_advance::Cmd_bluelight_Click()
{
    // sendBlueLight returns the text to show, and it is written back into txt_blue.
    work_->exchange(
        [this](LinkContext& l) { txt_blue->setText(stage_->sendBlueLight(l, txt_blue->text()).txt_blue); });
}

void Frm_advance::cmd_measuretemp2_Click()
{
    work_->exchange([](LinkContext& l) { advanced::measureSensor2(l); });
}

// The senders show their own outcome.
void Frm_advance::cmd_camspeed_Click()
{
    // The returned outcome is discarded; the boxes are shown again so that any bound text the
    // sender rewrote is visible.
    work_->exchange([this](LinkContext& l) {
        (void)advanced::sendSpeedBox(frames_->boxes, l);
        showBoxes();
    });
}

void Frm_advance::cmd_exposure_Click()
{
    work_->exchange([this](LinkContext& l) { (void)advanced::sendExposureBox(frames_->boxes, l); });
}

void Frm_advance::cmd_xy_Click()
{
    // As with the speed, the window boxes are shown again after sending, since the sender can
    // rewrite their texts.
    work_->exchange([this](LinkContext& l) {
        (void)advanced::sendWindowBoxes(frames_->boxes, l);
        showBoxes();
    });
}
