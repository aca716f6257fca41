#include "advanced/AdvancedStageController.h"

#include "advanced/AdvancedMenuCommands.h"
#include "advanced/AdvancedPageViews.h"
#include "advanced/AdvancedPageWork.h"
#include "link/port/ModCOMM.h"

#include <QTimer>

AdvancedStageController::AdvancedStageController(AdvancedPageWork& work, StageOwner& owner, AdvancedStageView& view,
                                                 QObject* parent)
    : QObject(parent), work_(work), owner_(owner), view_(view), Timer_peltier(new QTimer(this))
{
    Timer_peltier->setObjectName(QStringLiteral("Timer_peltier"));
    Timer_peltier->setInterval(advanced::kPeltierTimerMs);
    connect(Timer_peltier, &QTimer::timeout, this, [this] { Timer_peltier_Timer(); });
}

AdvancedStageController::~AdvancedStageController()
{
    owner_.forget(*this);
}

void AdvancedStageController::stageReleased(StagePart part)
{
    if (part == StagePart::Drive)
        advanced::stageDriveReleased(stage_);
    else
        advanced::stageLightReleased(stage_);
    showStage();
}

void AdvancedStageController::showStage()
{
    view_.showStage(stage_);
    const bool wanted = stage_.peltierOn && !work_.closing();
    if (wanted && !Timer_peltier->isActive())
        Timer_peltier->start();
    else if (!wanted)
        Timer_peltier->stop();
}

void AdvancedStageController::togglePeltier()
{
    if (work_.waitsForGap([this] { togglePeltier(); }))
        return;
    if (std::optional<LinkContext> l = work_.link())
        advanced::togglePeltier(*l, stage_, boxes_, hand());
    showStage();
}

void AdvancedStageController::toggleFan()
{
    if (work_.waitsForGap([this] { toggleFan(); }))
        return;
    if (std::optional<LinkContext> l = work_.link())
        advanced::toggleFan(*l, stage_, boxes_, hand());
    showStage();
}

void AdvancedStageController::toggleCoolHeat()
{
    if (work_.waitsForGap([this] { toggleCoolHeat(); }))
        return;
    if (std::optional<LinkContext> l = work_.link()) {
        // The drive goes off and on again inside the click, and the timer with
        // it: no tick falls due in the click's pauses, the next comes a whole
        // interval after it (showStage starts it again).
        if (advanced::coolHeatCyclesDrive(*l, stage_))
            Timer_peltier->stop();
        // Its pauses let events run: a click waits for its end, and a close
        // ends it before it drives the stage again.
        const AdvancedPageWork::Loop running(work_, QStringLiteral("COOL/HEAT"));
        advanced::toggleCoolHeat(*l, stage_, boxes_, work_.token(), hand());
    }
    showStage();
}

void AdvancedStageController::measureTemperature()
{
    work_.exchange([this](LinkContext& l) { advanced::measureStageTemperature(l, stage_); });
}

void AdvancedStageController::calibrateTemperature()
{
    const LinkContext& parts = work_.parts();
    calibrateTemperatureOnPage(parts.comm.dummyMode(), parts.comm.portOpen(), parts.prompts);
}

void AdvancedStageController::Timer_peltier_Timer()
{
    // A tick while Apply, a frame or the console runs is skipped; the next one comes 3 s later.
    std::optional<LinkContext> l = work_.link();
    if (!l)
        return;
    // Its pause lets events run: PELTIER OFF clicked meanwhile goes out after
    // the tick's drive level, and a close ends the tick before it.
    const AdvancedPageWork::Loop running(work_, QStringLiteral("PELTIER ON/OFF"));
    advanced::peltierTimerTick(*l, stage_, boxes_, work_.token(), hand());
}

advanced::BlueLight AdvancedStageController::sendBlueLight(LinkContext& link, const QString& txt_blue)
{
    const advanced::BlueLight light = advanced::sendBlueLight(link, txt_blue, hand());
    if (light.colour.isValid())
        stage_.lightColour = light.colour;
    showStage();
    return light;
}

void AdvancedStageController::stop(const QString& cause)
{
    Timer_peltier->stop();
    // Nothing of the page drives the stage once it is gone or hidden: what it
    // holds goes off as a stop leaves it, once the page's loop has ended.
    work_.work().whenDone([this, cause] {
        if (!work_.parts().comm.portOpen()) {
            owner_.forget(*this); // nothing can go out; nothing of the page's is left to drive
            advanced::stageDriveReleased(stage_);
            advanced::stageLightReleased(stage_);
            showStage();
            return;
        }
        LinkContext link = work_.parts();
        owner_.release(link, *this, cause);
    });
}
