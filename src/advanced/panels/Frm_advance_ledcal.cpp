#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedLedCalibrationController.h"
#include "advanced/panels/PageWidgets.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

using pagewidgets::button;

// The page's LED set-up buttons and its lighting menu.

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
    connect(cmd_default, &QPushButton::clicked, this, [this] { ledCalibrations_->setDefaultWindow(); });
    connect(Cmd_ledfactory, &QPushButton::clicked, this, [this] { ledCalibrations_->ledFactorySetup(); });
    connect(Cmd_ledcal, &QPushButton::clicked, this, [this] { ledCalibrations_->ledBasalCalibration(); });
    connect(Cmd_ledinplate, &QPushButton::clicked, this, [this] { ledCalibrations_->ledInPlateCalibration(); });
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
    connect(mncalibralightback, &QAction::triggered, this, [this] { ledCalibrations_->backgroundLight(); });
}
