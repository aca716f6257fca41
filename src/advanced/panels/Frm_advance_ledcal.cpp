#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedFrameReaders.h"
#include "advanced/AdvancedFullFrame.h"
#include "advanced/AdvancedIdentityCommands.h"
#include "advanced/AdvancedLedPower.h"
#include "advanced/AdvancedLedTables.h"
#include "advanced/AdvancedSensorControls.h"
#include "advanced/panels/PageWidgets.h"
#include "calibration/CameraWindowButton.h"
#include "calibration/InPlateLedCalibration.h"
#include "calibration/LedBasalPower.h"
#include "calibration/LedPositionMapping.h"
#include "calibration/LightCalibrationCommands.h"
#include "core/Clock.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "link/protocol/LinkContext.h"
#include "plate/files/LedFiles.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include <optional>

using pagewidgets::button;

// The LED calibrations on the page: each step the page's own way (its boxes,
// its full frame, its copies of the LED senders, config\ledxy.dat).
class Frm_advance::LedSteps final : public LedCalibrationSteps {
public:
    LedSteps(Frm_advance& page, LinkContext& ctx) : page_(page), ctx_(ctx) {}

    void loadTables(LedTable& leds) override
    {
        loadLedSetupAdvanced(leds, page_.ctx_.folder, page_.ctx_.globals.serialNumber);
        // The positions come from the unit folder but go to config\ledxy.dat:
        // a run over several cameras goes on from the rectangles it wrote.
        if (written_) {
            leds.ledX1 = written_->ledX1;
            leds.ledX2 = written_->ledX2;
            leds.ledY1 = written_->ledY1;
            leds.ledY2 = written_->ledY2;
        }
    }
    void selectCamera() override { advanced::selectCamera(ctx_, page_.boxes.txt_cam); }
    void setAllLeds(int level, int pauseMs) override
    {
        page_.txt_led->setCurrentText(QString::number(level));
        ctx_.clock.sleepMs(pauseMs);
        sendAllLedsPowerFromBox(ctx_, page_.txt_led->currentText());
    }
    void setDefaultWindow() override { page_.cmd_default_Click(); }
    void applyCameraSettings() override
    {
        advanced::setCameraFromBoxes(ctx_, page_.boxes);
        page_.showBoxes();
    }
    void takeFrame() override
    {
        const FullFrameChoices choices{page_.chk_halfpixel->isChecked(), page_.chk_cross->isChecked(),
                                       page_.chk_exportbmp->isChecked()};
        takeFullFrame(ctx_, framePage(), page_.Picact->canvas(), page_.ctx_.folder, choices, page_.random_);
        page_.showBoxes();
        page_.Picact->update();
    }
    void takeAutoCalibrationFrame() override
    {
        AcquireAutoCalibrationFrameAdvanced(ctx_, framePage());
        page_.Picact->update();
    }
    void setLed(int led, int power) override
    {
        QString text = page_.txt_led->currentText();
        SendOneLedPowerAdvanced(ctx_, text, led, power);
        page_.txt_led->setCurrentText(text);
    }
    FileWriteResult writeLedXy(const LedTable& leds) override
    {
        FileWriteResult written = writeLedXyFileAdvanced(page_.ctx_.folder, leds);
        if (written)
            written_ = leds;
        return written;
    }
    FileWriteResult writeLedPower(const LedTable& leds) override
    {
        return WriteLedPowerFile(page_.ctx_.folder, page_.ctx_.globals.serialNumber, leds);
    }
    void focusWindow() override { page_.activateWindow(); }

private:
    AdvancedFramePage framePage() { return {page_.boxes, page_.txtCrc_, page_.frameImage, *page_.framePicture}; }

    Frm_advance& page_;
    LinkContext& ctx_;
    std::optional<LedTable> written_; // what this run last wrote to config\ledxy.dat
};

void Frm_advance::buildLedCalibrationControls(QWidget* panel, const ControlLine& line)
{
    cmd_default = button(panel, "cmd_default", QStringLiteral("Default"));
    Cmd_ledfactory = button(panel, "Cmd_ledfactory", QStringLiteral("1.LED Factory Setup"));
    Cmd_ledcal = button(panel, "Cmd_ledcal", QStringLiteral("2.LED Basal Calib."));
    Cmd_ledinplate = button(panel, "Cmd_ledinplate", QStringLiteral("3.LED InPlate Calib."));
    line({cmd_default});
    line({Cmd_ledfactory});
    line({Cmd_ledcal});
    line({Cmd_ledinplate});
    connect(cmd_default, &QPushButton::clicked, this, [this] { cmd_default_Click(); });
    connect(Cmd_ledfactory, &QPushButton::clicked, this, [this] { Cmd_ledfactory_Click(); });
    connect(Cmd_ledcal, &QPushButton::clicked, this, [this] { Cmd_ledcal_Click(); });
    connect(Cmd_ledinplate, &QPushButton::clicked, this, [this] { Cmd_ledinplate_Click(); });
}

void Frm_advance::buildLightingMenu(QMenu* advanced)
{
    QMenu* lighting = advanced->addMenu(QStringLiteral("Lighting Calibration"));
    lighting->setObjectName(QStringLiteral("mnlightcal"));
    mncalibralightback = lighting->addAction(QStringLiteral("Background light"));
    mncalibralightback->setObjectName(QStringLiteral("mncalibralightback"));
    // Created hidden; nothing shows them.
    for (const auto& [name, caption] : {std::pair{"mncalibralight", "Well illumination"},
                                        std::pair{"mn_fastled", "Fast led calibration"}}) {
        QAction* hidden = lighting->addAction(QLatin1String(caption));
        hidden->setObjectName(QLatin1String(name));
        hidden->setVisible(false);
    }
    connect(mncalibralightback, &QAction::triggered, this, [this] { mncalibralightback_Click(); });
}

void Frm_advance::cmd_default_Click()
{
    applyDefaultCameraWindow(boxes, ctx_.globals.hardwareGeneration);
    showBoxes();
}

void Frm_advance::runLedCalibration(const std::function<void(LedCalibrationRun&)>& procedure)
{
    std::optional<LinkContext> l = link();
    if (!l)
        return;
    // Without its LED layout the page would light nothing and still write its
    // files: refused before anything is asked, sent or written.
    if (const std::optional<QString> problem = advancedLedLayoutProblem(ctx_.folder)) {
        ctx_.prompts.message(*problem);
        return;
    }
    const LongWork::Scope running(work_);
    LedSteps steps(*this, *l);
    // Closing the page stops the calibration at its next step, as it stops the page's other loops.
    LedCalibrationRun run{*l, boxes, frameImage, work_.token(), leds, steps};
    procedure(run);
    showBoxes();
}

void Frm_advance::Cmd_ledfactory_Click()
{
    if (waitsForGap(&Frm_advance::Cmd_ledfactory_Click))
        return;
    runLedCalibration([this](LedCalibrationRun& r) {
        runRemovedPlateLedStep(ctx_.prompts, [&r] { mapLedPositions(r); });
    });
}

void Frm_advance::Cmd_ledcal_Click()
{
    if (waitsForGap(&Frm_advance::Cmd_ledcal_Click))
        return;
    runLedCalibration([this](LedCalibrationRun& r) {
        runRemovedPlateLedStep(ctx_.prompts, [&r] { CalibrateLedBasalPower(r); });
    });
}

void Frm_advance::Cmd_ledinplate_Click()
{
    if (waitsForGap(&Frm_advance::Cmd_ledinplate_Click))
        return;
    runLedCalibration([this](LedCalibrationRun& r) { runInPlateLedStep(r, ctx_.prompts); });
}

void Frm_advance::mncalibralightback_Click()
{
    if (waitsForGap(&Frm_advance::mncalibralightback_Click))
        return;
    runLedCalibration([this](LedCalibrationRun& r) {
        BackgroundLightWindow window{colourScaleMax, {}, {}};
        runBackgroundLight(r.ctx, boxes, window, [&r, this] {
            showBoxes();
            mapLedPositions(r);
        });
    });
}
