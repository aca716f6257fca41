#pragma once

#include "advanced/AdvancedStageControls.h"

#include <QObject>

class AdvancedPageWork;
class AdvancedStageView;
class QTimer;

// The page's Peltier stage and fan: its buttons, its state, and
// Timer_peltier, which runs exactly while the drive is on and never on a
// closing page.
class AdvancedStageController : public QObject {
public:
    // `parent` holds the timer among the page's objects.
    AdvancedStageController(AdvancedPageWork& work, AdvancedStageView& view, QObject* parent);

    // The boxes the page binds txt_peltierpwm and txt_fanpwm to.
    AdvancedStageBoxes& boxes() { return boxes_; }
    const AdvancedStage& stage() const { return stage_; }

    // Cmd_peltier's procedure.
    void togglePeltier();
    // Cmd_fan's procedure.
    void toggleFan();
    // Cmd_coolheat's procedure.
    void toggleCoolHeat();
    // cmd_measuretemp's procedure.
    void measureTemperature();
    // mncalibratetemp's procedure.
    void calibrateTemperature();
    // One tick of the timer; one while a loop of the page runs is skipped.
    void Timer_peltier_Timer();
    // The page is closing: no tick comes any more, and a drive left on goes
    // off once the page's loop has ended.
    void stop();

private:
    // The buttons' colours and the timer as the stage is now.
    void showStage();

    AdvancedPageWork& work_;
    AdvancedStageView& view_;
    AdvancedStage stage_;
    AdvancedStageBoxes boxes_;
    QTimer* Timer_peltier;
};
