/*
 * Builds the stage rows for temperature, cooling/heating, Peltier and fan. The three toggle
 * buttons are kept so showStage can colour them from an AdvancedStage. The PWM boxes are bound to
 * the stage controller's boxes.
 */
#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedStageController.h"
#include "advanced/panels/DeviceControlRows.h"
#include "advanced/panels/PageWidgets.h"

#include <QPushButton>

// The page's temperature stage and fan controls.

void Frm_advance::buildStageControls(DeviceControlRows& rows)
{
    using C = DeviceControl;
    rows.line({C::button("cmd_measuretemp", "Measure T1", [this] { stage_->measureTemperature(); }),
               C::button("Cmd_coolheat", "COOL/HEAT", [this] { stage_->toggleCoolHeat(); }).keep(Cmd_coolheat)});
    rows.line({C::button("Cmd_peltier", "PELTIER ON/OFF", [this] { stage_->togglePeltier(); }).keep(Cmd_peltier),
               C::boundBox("txt_peltierpwm", stage_->boxes().txt_peltierpwm).reads("Peltier PWM")});
    rows.line({C::button("Cmd_fan", "FAN ON/OFF", [this] { stage_->toggleFan(); }).keep(Cmd_fan),
               C::boundBox("txt_fanpwm", stage_->boxes().txt_fanpwm).reads("Fan PWM")});
}

void Frm_advance::showStage(const AdvancedStage& stage)
{
    // An invalid colour leaves its button unchanged, so a stage with only some colours set
    // repaints only those buttons.
    pagewidgets::paintButton(Cmd_peltier, stage.peltierColour);
    pagewidgets::paintButton(Cmd_fan, stage.fanColour);
    pagewidgets::paintButton(Cmd_coolheat, stage.coolHeatColour);
    pagewidgets::paintButton(Cmd_bluelight, stage.lightColour);
    showBoxes();
}
