#pragma once

#include "acquisition/temperature/LightSchedule.h"
#include "acquisition/temperature/SendersTemperatureLink.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "calibration/StageUnderCalibration.h"

#include <QObject>
#include <QString>

class Clock;
class Console;
class Prompts;
class QTimer;
class RunPhase;
struct LinkContext;

// What the stage's temperature and the hand pulse show on the main window,
// the light panel's indicator among them.
class StageTemperatureView : public LightIndicatorView {
public:
    // chk_temp and its lamp, the cycle panel and the calibration read-outs as
    // `view` has them; the set-point box only when `setPointChanged`, and then
    // only when it holds another text (a repaint must not undo typing).
    virtual void showTemperature(const TemperatureView& view, bool setPointChanged) = 0;
    // The calibration's read-outs (Txt_sensortemp, txt_current): the last
    // step's while a step reads the stage, empty once none does.
    virtual void showReadouts(const QString& sensorText, const QString& currentText) = 0;
};

// The stage's regulation and the light pulse outside runs: the temperature
// control, its commands, the pulse's countdown and Timer3, which runs only
// while no run or calibration holds the window. It converts with the
// temperature factors in force (the globals'); a temperature calibration
// takes its points through StageUnderCalibration. It holds the stage's drive
// and light as the stage's owner gives them: a run's step, Timer3's steps and
// the pulses drive them only while it holds them.
class StageTemperature : public QObject, public StageUnderCalibration, private StageHolder {
    Q_OBJECT
public:
    StageTemperature(LinkContext& link, StageOwner& owner, Clock& clock, Prompts& prompts, Console& console,
                     const RunPhase& phase, StageTemperatureView& view, QObject* parent = nullptr);
    ~StageTemperature() override;

    TemperatureControl& control() { return control_; }
    SendersTemperatureLink& link() { return link_; }
    PulseState& pulse() { return pulse_; }
    bool timerActive() const;
    // The light panel's boxes as they last changed (Chk_lenabled, txt_power,
    // txt_pulseon/off/times): a hand pulse's tick and a run's evaluation read them.
    const LightBoxes& lightBoxes() const { return lightBoxes_; }
    void lightBoxesChanged(const LightBoxes& boxes) { lightBoxes_ = boxes; }

    // chk_temp clicked to `ticked`, txttemp chosen; both read the set-point box.
    // Control armed on a set-point outside 20 to 37 holds it within them and says so.
    void chk_temp_Click(bool ticked, const QString& setPoint);
    void txttemp_Click(const QString& setPoint);
    // The set-point box's text as the program or a pick from its list set it:
    // the next regulation step steers toward it.
    void setPointSet(const QString& setPoint);
    // The set-point as its typing ended: taken, held within 20 to 37 while
    // control is on, or refused; what is not as typed is told, and the box
    // shows the set-point in force.
    void setPointEntered(const QString& typed);
    // A run's start: its step and its light switching take the stage; a hand
    // pulse still on is ended first, as every ending goes (light off, the
    // indicator white, its countdown over). A temperature cycle under way
    // holds at its set-point during the run, which is told once.
    void takeForRun();
    // An ending of the drive (a stop, an aborted calibration): Peltier off,
    // the fan at rest, the regulation off.
    void driveOff(const QString& cause);
    // A run's stop, after its own switch-off: "Temperature", and the box
    // cleared when it was ticked at the stop (`wasTicked`). The stop's
    // switch-off was the box's too: nothing goes out again.
    void clearAfterStop(bool wasTicked);
    // A run's end, stop or abort: the light off and any pulse over, so that a
    // later Timer3 tick does not switch it on again; the light panel shows it.
    void lightOffAfterRun(const QString& cause);
    void Timer3_Timer();
    // The view shown, a status once, and Timer3 armed or stopped by the rule.
    void showTemperature();
    void startTimer3(); // a hand pulse, or a calibration's read-outs
    void stopTimer3();  // a run or calibration takes the stage

    QString sensorText() const override;
    QString currentText() const override;
    bool readingCurrent() const override { return control_.readsStage(); }
    double calibrationSensorValue() const override;
    void followReadings() override;

private:
    void stageReleased(StagePart part) override;

    StageOwner& owner_;
    Prompts& prompts_;
    Console& console_;
    const RunPhase& phase_;
    StageTemperatureView& view_;
    PulseState pulse_;
    LightBoxes lightBoxes_;
    SendersTemperatureLink link_;
    TemperatureControl control_;
    QTimer* Timer3 = nullptr;
    bool ticking_ = false;
    QString shownSetPoint_; // the set-point text the box was last given
};
