#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedStageController.h"
#include "advanced/panels/PageWidgets.h"

#include <QLineEdit>
#include <QPushButton>

using pagewidgets::button;

// The page's temperature stage and fan controls.

void Frm_advance::buildStageControls(QWidget* panel, const ControlLine& line)
{
    cmd_measuretemp = button(panel, "cmd_measuretemp", QStringLiteral("Measure T1"));
    Cmd_coolheat = button(panel, "Cmd_coolheat", QStringLiteral("COOL/HEAT"));
    line({cmd_measuretemp, Cmd_coolheat});
    Cmd_peltier = button(panel, "Cmd_peltier", QStringLiteral("PELTIER ON/OFF"));
    txt_peltierpwm = boundBox(panel, "txt_peltierpwm", stage_->boxes().txt_peltierpwm);
    txt_peltierpwm->setAccessibleName(QStringLiteral("Peltier PWM"));
    line({Cmd_peltier, txt_peltierpwm});
    Cmd_fan = button(panel, "Cmd_fan", QStringLiteral("FAN ON/OFF"));
    txt_fanpwm = boundBox(panel, "txt_fanpwm", stage_->boxes().txt_fanpwm);
    txt_fanpwm->setAccessibleName(QStringLiteral("Fan PWM"));
    line({Cmd_fan, txt_fanpwm});

    connect(cmd_measuretemp, &QPushButton::clicked, this, [this] { stage_->measureTemperature(); });
    connect(Cmd_coolheat, &QPushButton::clicked, this, [this] { stage_->toggleCoolHeat(); });
    connect(Cmd_peltier, &QPushButton::clicked, this, [this] { stage_->togglePeltier(); });
    connect(Cmd_fan, &QPushButton::clicked, this, [this] { stage_->toggleFan(); });
}

void Frm_advance::showStage(const AdvancedStage& stage)
{
    pagewidgets::paintButton(Cmd_peltier, stage.peltierColour);
    pagewidgets::paintButton(Cmd_fan, stage.fanColour);
    pagewidgets::paintButton(Cmd_coolheat, stage.coolHeatColour);
    showBoxes();
}
