// The main window's temperature and light controls: the Temperature box and its
// set-point, the light-pulse panel and the temperature cycle, connected to the
// stage's controller.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/Frame_light.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frame_tcycle.h"
#include "acquisition/run/RunController.h"
#include "acquisition/temperature/StageTemperature.h"
#include "link/port/ModCOMM.h"

void Frm_acquire::buildTemperatureControls(QWidget* parent)
{
    StageTemperature& stage = runs_->stage();
    frameLight = new Frame_light(*this);
    frameMenu->setLightPanel(frameLight);
    // The stage holds the boxes as they change: a tick or an evaluation never reads the panel.
    connect(frameLight, &Frame_light::lightBoxesChanged, &stage, &StageTemperature::lightBoxesChanged);
    stage.lightBoxesChanged(frameLight->lightBoxes());
    frameTcycle = new Frame_tcycle(stage.control(), parent);
    frameTcycle->hide(); // "Enable Temperature cycle" shows it

    connect(frameMenu, &Frame_menu::chkTempClicked, &stage,
            [this, &stage] { stage.chk_temp_Click(frameMenu->temperatureTicked(), frameMenu->setPointText()); });
    connect(frameMenu, &Frame_menu::txttempClicked, &stage,
            [this, &stage] { stage.txttemp_Click(frameMenu->setPointText()); });
    connect(frameMenu, &Frame_menu::setPointSet, &stage, &StageTemperature::setPointSet);
    connect(frameMenu, &Frame_menu::setPointTyped, &stage, &StageTemperature::setPointEntered);
}

SendersTemperatureLink& Frm_acquire::temperatureLink()
{
    return runs_->stage().link();
}

TemperatureControl& Frm_acquire::temperature()
{
    return runs_->stage().control();
}

LightButtonContext Frm_acquire::lightButtonContext()
{
    StageTemperature& stage = runs_->stage();
    return LightButtonContext{ctx_.comm.portOpen(), runs_->phase().is(RunPhase::Phase::Running),
                              runs_->elapsedSeconds(), stage.link(), stage.pulse(), ctx_.prompts};
}

void Frm_acquire::enableTimer3()
{
    runs_->stage().startTimer3();
}

void Frm_acquire::showTemperatureView()
{
    runs_->stage().showTemperature();
}
