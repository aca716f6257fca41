#include "acquisition/temperature/StageTemperature.h"

#include "acquisition/run/RunPhase.h"
#include "acquisition/temperature/CalibrationReading.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "link/protocol/LinkContext.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <optional>

namespace {

constexpr int kTemperatureTickMs = 1000;
// The status a regulation step shows while it steers.
const QString kSettingTempText = QStringLiteral("Setting Temp = ");
const QString kTakenByTheRun = QStringLiteral("the run");

} // namespace

StageTemperature::StageTemperature(LinkContext& link, StageOwner& owner, Clock& clock, Prompts& prompts,
                                   Console& console, const RunPhase& phase, StageTemperatureView& view,
                                   QObject* parent)
    : QObject(parent), owner_(owner), prompts_(prompts), console_(console), phase_(phase), view_(view),
      link_(link, owner, *this, pulse_.pulseSecondsLeft, view),
      control_(link_, clock, phase, link.globals.tempCalibration)
{
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(kTemperatureTickMs);
    connect(Timer3, &QTimer::timeout, this, &StageTemperature::Timer3_Timer);
}

StageTemperature::~StageTemperature()
{
    owner_.forget(*this);
}

void StageTemperature::stageReleased(StagePart part)
{
    if (part == StagePart::Drive) {
        control_.regulationReleased();
    } else {
        pulse_ = PulseState{}; // its countdown too
        view_.showLightIndicator(lightIndicatorFor(0, 0));
    }
    if (!control_.tempControlOn && !pulse_.pulseOn)
        control_.view.timerEnabled = false;
    showTemperature();
}

bool StageTemperature::timerActive() const
{
    return Timer3->isActive();
}

void StageTemperature::chk_temp_Click(bool ticked, const QString& setPoint)
{
    control_.view.setPointText = setPoint;
    control_.tempBoxChanged(
        ticked, [this](const QString& question) { return prompts_.question(question) == PromptAnswer::Yes; },
        [this](const QString& message) { prompts_.message(message); });
    const std::optional<QString> held =
        control_.tempControlOn ? control_.holdSetPointInLimits() : std::optional<QString>();
    showTemperature();
    if (held)
        prompts_.message(*held);
}

void StageTemperature::txttemp_Click(const QString& setPoint)
{
    control_.view.setPointText = setPoint;
    control_.setPointChosen();
    showTemperature();
}

void StageTemperature::setPointSet(const QString& setPoint)
{
    control_.view.setPointText = setPoint;
    shownSetPoint_ = setPoint; // the box already shows it
}

void StageTemperature::setPointEntered(const QString& typed)
{
    shownSetPoint_ = typed; // the box shows what was typed until it is given the set-point taken
    const std::optional<QString> told = control_.enterSetPoint(typed);
    showTemperature();
    if (told)
        prompts_.message(*told);
}

void StageTemperature::takeForRun()
{
    const QString cause = QStringLiteral("a run's start");
    link_.take(StagePart::Drive, kTakenByTheRun, cause);
    // A hand pulse ends here: its length is no second of the run, which
    // lights only by its own schedule.
    if (pulse_.pulseOn)
        link_.end(StagePart::Light, cause);
    pulse_ = PulseState{};
    link_.take(StagePart::Light, kTakenByTheRun, cause);
    // Timer3 steps no cycle during the run: its item holds, and the panel shows it held.
    Timer3->stop();
    const std::optional<QString> held = control_.holdCycleForRun();
    showTemperature();
    if (held)
        prompts_.message(*held);
}

void StageTemperature::driveOff(const QString& cause)
{
    link_.end(StagePart::Drive, cause);
}

void StageTemperature::clearAfterStop(bool wasTicked)
{
    TemperatureView& view = control_.view;
    view.caption = QStringLiteral("Temperature");
    control_.endHeldCycle();
    if (wasTicked)
        control_.boxClearedByStop();
    view.lamp = kLampOff;
    showTemperature();
}

void StageTemperature::lightOffAfterRun(const QString& cause)
{
    pulse_.pulseOn = false;
    link_.end(StagePart::Light, cause);
}

void StageTemperature::Timer3_Timer()
{
    // The tick's waits let events run, and Timer3 repeats: a tick never runs inside another.
    if (ticking_)
        return;
    const QScopedValueRollback ticking(ticking_, true);
    if (!control_.timer3Tick(pulse_, lightBoxes_))
        control_.view.timerEnabled = false;
    showTemperature();
}

void StageTemperature::showTemperature()
{
    TemperatureView& view = control_.view;
    view_.showTemperature(view, view.setPointText != shownSetPoint_);
    shownSetPoint_ = view.setPointText;
    view_.showReadouts(sensorText(), currentText());
    // A status is shown once: a later repaint of the box must not bring it back over newer news.
    if (!view.status.isEmpty()) {
        console_.setStatus(view.status);
        view.status.clear();
    }
    // Once the regulation is off, its step's status no longer says what goes on.
    if (!control_.tempControlOn && console_.status().startsWith(kSettingTempText))
        console_.setStatus(QString());
    // The run loop regulates during a run. An armed timer keeps its period:
    // restarted here, at the end of each tick, it would count its second from
    // the tick's end and every step and pulse second would last longer.
    if (!view.timerEnabled || phase_.holdsWindow())
        Timer3->stop();
    else if (!Timer3->isActive())
        Timer3->start();
}

void StageTemperature::startTimer3()
{
    // Enabled in the view too: a tick that finds it disabled stops the timer.
    control_.view.timerEnabled = true;
    Timer3->start();
}

void StageTemperature::stopTimer3()
{
    Timer3->stop();
}

QString StageTemperature::sensorText() const
{
    return control_.readsStage() ? control_.view.sensorText : QString();
}

QString StageTemperature::currentText() const
{
    return control_.readsStage() ? control_.view.currentText : QString();
}

double StageTemperature::calibrationSensorValue() const
{
    return ::calibrationSensorValue(control_, link_);
}

void StageTemperature::followReadings()
{
    startTimer3();
}
