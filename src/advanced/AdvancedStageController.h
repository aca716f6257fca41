#pragma once

#include "advanced/AdvancedIdentityCommands.h"
#include "advanced/AdvancedStageControls.h"

#include <QObject>

class AdvancedPageWork;
class AdvancedStageView;
class QTimer;

// The page's Peltier stage, fan and blue light: its buttons, its state, and
// Timer_peltier, which runs exactly while the drive is on and never on a
// closing page. It drives them only while the stage's owner gives them to the
// page: a button takes them, and the page loses them to whatever takes them
// next or ends them (a run's start or stop, the Temperature box, closing, a
// lost port), and gives them up at its Close, when it is hidden and when it closes.
class AdvancedStageController : public QObject, private StageHolder {
public:
    // `parent` holds the timer among the page's objects.
    AdvancedStageController(AdvancedPageWork& work, StageOwner& owner, AdvancedStageView& view, QObject* parent);
    ~AdvancedStageController() override;

    // The boxes the page binds txt_peltierpwm and txt_fanpwm to.
    AdvancedStageBoxes& boxes() { return boxes_; }
    const AdvancedStage& stage() const { return stage_; }

    // Cmd_peltier's procedure.
    void togglePeltier();
    // Cmd_fan's procedure.
    void toggleFan();
    // Cmd_coolheat's procedure.
    void toggleCoolHeat();
    // Cmd_bluelight's exchange, with the page's link: what the page shows of it.
    advanced::BlueLight sendBlueLight(LinkContext& link, const QString& txt_blue);
    // cmd_measuretemp's procedure.
    void measureTemperature();
    // mncalibratetemp's procedure.
    void calibrateTemperature();
    // One tick of the timer; one while a loop of the page runs is skipped.
    void Timer_peltier_Timer();
    // The page's "Close" or its window hidden: no tick comes any more, and
    // the drive, fan and light the page holds are switched off as a stop
    // leaves them, once the page's loop has ended (`cause` names the ending).
    void stop(const QString& cause);

private:
    void stageReleased(StagePart part) override;
    AdvancedStageHand hand() { return AdvancedStageHand{owner_, *this}; }
    // The buttons' colours and the timer as the stage is now.
    void showStage();

    AdvancedPageWork& work_;
    StageOwner& owner_;
    AdvancedStageView& view_;
    AdvancedStage stage_;
    AdvancedStageBoxes boxes_;
    QTimer* Timer_peltier;
};
