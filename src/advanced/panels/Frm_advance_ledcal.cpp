/*
 * Adds the page's LED set-up buttons, one per row, and the Lighting Calibration submenu. Each
 * button and the one connected menu item forward to the LED calibration controller. The numbered
 * captions show the three calibration steps as 1 to 3.
 */
#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedLedCalibrationController.h"
#include "advanced/panels/DeviceControlRows.h"

#include <QAction>
#include <QMenu>

// The page's LED set-up buttons and its lighting menu.

void Frm_advance::buildLedCalibrationControls(DeviceControlRows& rows)
{
    using C = DeviceControl;
    rows.line({C::button("cmd_default", "Default", [this] { ledCalibrations_->setDefaultWindow(); })});
    rows.line({C::button("Cmd_ledfactory", "1.LED Factory Setup", [this] { ledCalibrations_->ledFactorySetup(); })});
    rows.line({C::button("Cmd_ledcal", "2.LED Basal Calib.", [this] { ledCalibrations_->ledBasalCalibration(); })});
    rows.line(
        {C::button("Cmd_ledinplate", "3.LED InPlate Calib.", [this] { ledCalibrations_->ledInPlateCalibration(); })});
}

// The submenu is added under the caller's Advanced menu, so that menu has to exist before this
// runs.
void Frm_advance::buildLightingMenu(QMenu* advanced)
{
    QMenu* lighting = advanced->addMenu(QStringLiteral("Lighting Calibration"));
    lighting->setObjectName(QStringLiteral("mnlightcal"));
    QAction* backgroundLight = lighting->addAction(QStringLiteral("Background light"));
    backgroundLight->setObjectName(QStringLiteral("mncalibralightback"));
    // Created hidden; nothing shows them.
    for (const auto& [name, caption] : {std::pair{"mncalibralight", "Well illumination"},
                                        std::pair{"mn_fastled", "Fast led calibration"}}) {
        // Only "Background light" is connected. These two items keep their object names, but they
        // are neither shown nor connected here.
        QAction* hidden = lighting->addAction(QLatin1String(caption));
        hidden->setObjectName(QLatin1String(name));
        hidden->setVisible(false);
    }
    connect(backgroundLight, &QAction::triggered, this, [this] { ledCalibrations_->backgroundLight(); });
}
