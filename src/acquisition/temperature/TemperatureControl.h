#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Clock;
class RunPhase;
class TemperatureLink;
struct TempCalibration;
struct PulseState;
struct LightBoxes;

// What the temperature panel shows; the panel copies it into its controls.
struct TemperatureView {
    QString caption = "Temperature";    // chk_temp
    bool boxTicked = false;             // chk_temp
    QColor lamp = QColor(255, 255, 255); // Shape_temp
    QString sensorText;                 // Txt_sensortemp
    QString currentText;                // txt_current
    QString setPointText = "20";        // txttemp
    bool addClrVisible = true;          // cmd_add_tcycle, cmd_clr_tcycle
    bool timerEnabled = false;          // Timer3
    bool cycleMenuChecked = false;      // mn_tcycle, also shows Frame_tcycle
    QStringList cycleItems;             // List_temp_cycle
    int cycleSelected = -1;
    QString cycleTempText = "20";       // txt_tcycle
    QString cycleMinutesText = "60";    // txt_tcycle_min
    QString status;                     // txt_status
};

inline const QColor kLampHeating{255, 0, 0};
inline const QColor kLampCooling{0, 0, 255};
inline const QColor kLampHolding{255, 255, 0};
inline const QColor kLampOutOfRange{0, 0, 0};
inline const QColor kLampOff{255, 255, 255};

// The stage's closed loop, the temperature cycle and the one-second timer.
class TemperatureControl {
public:
    // `phase` is the window's run phase: the step regulates as during a run only while it runs.
    // `factors` are the temperature factors in force, which an analog reading is converted with.
    TemperatureControl(TemperatureLink& link, Clock& clock, const RunPhase& phase, const TempCalibration& factors);

    TemperatureView view;
    // The reading the last regulation step took, as the sensor gave it (raw
    // from an analog controller): what a temperature calibration point takes.
    double stepReading = 0;

    bool tempControlOn = false;
    bool regulationRestart = false;
    int stableCount = 0;
    double stableReference = 0;
    bool heatingActive = false;
    bool coolingActive = false;
    int cycleStepIndex = 0;
    QDateTime cycleStepStart;

    // Returns the stage temperature (or the unusable reading).
    double RegulateTemperature(int setPoint);

    // Whether a step reads the stage from here on: the run's, or Timer3's
    // while control is on. Once none does, the read-outs are no longer the
    // stage's, and no calibration point may be taken from them.
    bool readsStage() const;

    // The set-point as its typing ended (Return, Tab, the box left). A text
    // that is no number is refused, the set-point in force staying; with
    // control on, a number outside 20 to 37 is held within them. Gives what
    // to tell when the set-point taken is not what was typed.
    std::optional<QString> enterSetPoint(const QString& typed);
    // Control armed: a set-point outside 20 to 37 is held within them now, as
    // the step would, and what to tell of it is given.
    std::optional<QString> holdSetPointInLimits();

    // The whole-degree set-point a control step regulates toward. A box that
    // holds no number, or none above 0, is corrected first: its numeric value
    // held within the step's limits 20 to 37 ("abc" and "-5" become "20"), so
    // the box shows what is regulated instead of the step reading only or not
    // running at all.
    int controlSetPoint();

    // chk_temp_Click after the box changed to `ticked`; ask poses a Yes/No
    // question. Ticked and confirmed, the regulation takes the stage's drive
    // with the fan at full (during a run too: the run's step regulates from
    // its next step on); cleared, the drive is switched off and the fan set at
    // rest, during a run as outside one.
    void tempBoxChanged(bool ticked, const std::function<bool(const QString&)>& ask,
                        const std::function<void(const QString&)>& tell);
    void setPointChosen();                 // txttemp_Click
    void addCycleItem();                   // cmd_add_tcycle_Click
    void clearCycle();                     // cmd_clr_tcycle_Click
    void toggleCycleMenu();                // mn_tcycle_Click

    // A run ended by itself. With the box ticked and control on, the stage goes
    // on being regulated as by a confirmed pre-heat (Timer3, from a fresh
    // reading; the fan level is the caller's); otherwise it is switched off
    // (the fan at rest) and the box shows "Temperature", as a stop leaves it.
    // Gives whether control goes on.
    bool settleAfterRun();

    // The drive was taken from the regulation, or switched off by an ending:
    // control off and the box cleared, as an untick leaves them, with nothing sent.
    void regulationReleased();
    // A stop's switch-off, which was the box's too, has gone out: the box
    // cleared and control off as an untick leaves them, with nothing sent again.
    void boxClearedByStop();

    // Timer3_Timer; returns whether the timer stays armed.
    bool timer3Tick(PulseState& pulse, const LightBoxes& light);

    // A run starts while a cycle runs: its item holds at the set-point in
    // force, its minutes standing still (Timer3 does not run during a run),
    // and the minutes box says so. Gives what to tell, once; none without a cycle.
    std::optional<QString> holdCycleForRun();
    bool cycleHeld() const { return heldMs_.has_value(); }
    // A run's stop: a held cycle is over, its minutes box shows them again.
    void endHeldCycle();

    // Targets sent with a read.
    static int targetCode(int setPoint, bool analog);

private:
    // Control off and the box cleared; the drive switched off, naming `cause`.
    void switchOff(const QString& cause);
    // Control off and the box cleared, nothing sent.
    void clearBox();
    void loadCycleItem(int index);
    void setLamp();

    bool running() const;
    bool cycleRunning() const;
    // The held item's minutes go on from where they stood.
    void resumeHeldCycle();

    TemperatureLink& link_;
    Clock& clock_;
    const RunPhase& phase_;
    const TempCalibration& factors_;
    std::optional<qint64> heldMs_; // how far the held item had gone
    QString heldMinutesText_;      // its minutes left as the box showed them
};

// What the minutes box of a held cycle shows in place of a countdown.
inline const QString kCycleHeldText = QStringLiteral("held");
