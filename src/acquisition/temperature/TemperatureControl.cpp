#include "acquisition/temperature/TemperatureControl.h"

#include "acquisition/run/RunPhase.h"
#include "acquisition/temperature/BoxNumbers.h"
#include "acquisition/temperature/LightSchedule.h"
#include "acquisition/temperature/PeltierTable.h"
#include "acquisition/temperature/TemperatureLink.h"
#include "core/Clock.h"
#include "core/NumberText.h"
#include "core/TempCalibration.h"
#include "link/commands/TemperatureReply.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWaitBeforeStepMs = 500;
constexpr int kWaitAfterReadMs = 200;
constexpr int kFanFull = 255;
constexpr int kLowestSetPoint = 20;
constexpr int kHighestSetPoint = 37;
// Who drives the stage, as its owner's trace names them.
const QString kRegulatedByTimer3 = QStringLiteral("Timer3");
const QString kRegulatedByTheRun = QStringLiteral("the run's step");

bool outOfRange(double checkTemperature)
{
    return checkTemperature >= 51 || checkTemperature <= 8;
}

QString oneDecimal(double v) { return QString::number(v, 'f', 1); }

bool outsideLimits(double setPoint) { return setPoint > kHighestSetPoint || setPoint < kLowestSetPoint; }

// The limit a set-point outside them is held at.
QString nearestLimit(double setPoint)
{
    return QString::number(setPoint > kHighestSetPoint ? kHighestSetPoint : kLowestSetPoint);
}

QString heldWithinLimits(const QString& typed, const QString& held)
{
    return QStringLiteral("The set-point %1 is outside 20 to 37: the stage is regulated to %2.")
        .arg(typed.trimmed(), held);
}

// Splits "T25;30" at its own ";"; none when the item has no ";".
std::optional<std::pair<QString, QString>> splitCycleItem(const QString& item)
{
    const qsizetype s = item.indexOf(';');
    if (s < 0)
        return std::nullopt;
    return std::make_pair(item.mid(1, s - 1), item.mid(s + 1));
}

} // namespace

TemperatureControl::TemperatureControl(TemperatureLink& link, Clock& clock, const RunPhase& phase,
                                       const TempCalibration& factors)
    : link_(link), clock_(clock), phase_(phase), factors_(factors)
{
}

bool TemperatureControl::running() const
{
    return phase_.is(RunPhase::Phase::Running);
}

bool TemperatureControl::readsStage() const
{
    // Timer3 steps only while control is on and nothing else holds the window.
    return running() || (tempControlOn && view.timerEnabled && !phase_.holdsWindow());
}

bool TemperatureControl::cycleRunning() const
{
    return view.cycleMenuChecked && tempControlOn && !view.cycleItems.isEmpty();
}

std::optional<QString> TemperatureControl::enterSetPoint(const QString& typed)
{
    const std::optional<double> value = boxNumber(typed);
    if (!value)
        return QStringLiteral("The set-point \"%1\" is not a temperature: it stays %2.").arg(typed, view.setPointText);
    QString taken = typed;
    std::optional<QString> told;
    if (tempControlOn && outsideLimits(*value)) {
        taken = nearestLimit(*value);
        told = heldWithinLimits(typed, taken);
    }
    // A new set-point is steered to from a fresh reading, as one picked from the list.
    if (taken != view.setPointText) {
        view.setPointText = taken;
        setPointChosen();
    }
    return told;
}

std::optional<QString> TemperatureControl::holdSetPointInLimits()
{
    const std::optional<double> value = boxNumber(view.setPointText);
    if (!value || !outsideLimits(*value))
        return std::nullopt; // in limits, or no number: the step's own correction
    const QString typed = view.setPointText;
    view.setPointText = nearestLimit(*value);
    return heldWithinLimits(typed, view.setPointText);
}

int TemperatureControl::targetCode(int setPoint, bool analog)
{
    if (!analog)
        return setPoint > 0 ? setPoint : 45;
    return setPoint > 0 ? setPoint * 16 / 256 : 177;
}

double TemperatureControl::RegulateTemperature(int setPoint)
{
    // The controller is the link's one fact, which every reply may change:
    // the target goes in the form the link knows now, the reading is taken
    // in the form of the reply that brought it.
    const auto check = [this](double r) { return link_.analogController() ? r * 1.732 - 16.34 : r; };
    const auto stage = [this](double r) { return link_.analogController() ? factors_.degrees(r) : r; };

    // The reply of the last heat, cool or off command carried the stage's reading.
    const bool controlling = tempControlOn && setPoint > 0;
    const bool reuse = link_.lastReading() != 0 && tempControlOn && !regulationRestart && setPoint != 0;
    double reading = link_.lastReading();
    if (!reuse) {
        regulationRestart = false;
        reading = link_.readTemperature(targetCode(setPoint, link_.analogController()));
        clock_.sleepMs(kWaitAfterReadMs);
    } else if (outOfRange(check(reading))) {
        reading = link_.readTemperature(targetCode(setPoint, link_.analogController()));
    }
    stepReading = reading;
    const double checkT = check(reading);
    const double stageT = stage(reading);
    // A stop handled while the reading came switched control off: the step
    // ends there, and the box shows what the stop left.
    if (controlling && !tempControlOn)
        return stageT;

    // Only a reading that came is shown: none came (a closed port, dummy mode,
    // no reply) leaves 0, and shows no temperature, as the run's files keep none.
    const bool read = reading > 0;
    view.sensorText = read ? oneDecimal(checkT) : QString();
    view.currentText = read ? oneDecimal(stageT) : QString();
    view.caption = read ? "Temp=" + oneDecimal(stageT) + "°C" : QStringLiteral("Temperature");

    if (setPoint <= 0 || !tempControlOn)
        return stageT;

    double sp = boxNumber(view.setPointText).value_or(0);
    if (sp > kHighestSetPoint) {
        view.setPointText = QString::number(kHighestSetPoint);
        sp = kHighestSetPoint;
    } else if (sp < kLowestSetPoint) {
        view.setPointText = QString::number(kLowestSetPoint);
        sp = kLowestSetPoint;
    }
    const double e = stageT - sp;

    if (outOfRange(checkT)) {
        const QString outOfRangeCaption =
            read ? "OUTSPEC![" + QString::number(std::nearbyint(stageT), 'f', 0) + "°C]" : "OUTSPEC![no reading]";
        view.caption = outOfRangeCaption;
        view.lamp = kLampOutOfRange;
        // Clearing the box switches the drive off, during a run as outside it.
        view.boxTicked = false;
        tempBoxChanged(false, {}, {});
        if (running())
            view.caption = outOfRangeCaption;
    } else {
        const PeltierChoice c = choosePeltier(e, stableCount, phase_.holdsWindow());
        const auto off = [&] {
            stableCount = 0;
            link_.peltierOff();
            heatingActive = coolingActive = false;
        };
        switch (c.action) {
        case PeltierAction::Heat:
            link_.peltierHeat(c.power);
            heatingActive = true;
            coolingActive = false;
            break;
        case PeltierAction::Cool:
            link_.peltierCool(c.power);
            coolingActive = true;
            heatingActive = false;
            break;
        case PeltierAction::HoldHeat:
            if (heatingActive) {
                link_.peltierHeat(c.power);
                coolingActive = false;
            } else {
                off();
            }
            break;
        case PeltierAction::HoldCool:
            if (coolingActive) {
                link_.peltierCool(c.power);
                heatingActive = false;
            } else {
                off();
            }
            break;
        }
        // A stop handled inside the command switched control off and the lamp with it.
        if (tempControlOn)
            setLamp();
    }

    if (std::abs(stableReference - stageT) >= 0.8) {
        stableReference = stageT;
        stableCount = 0;
    } else if (stableCount < 100) {
        stableCount += running() ? 3 : 1;
    }
    return stageT;
}

int TemperatureControl::controlSetPoint()
{
    if (const std::optional<int> sp = boxInteger(view.setPointText); sp && *sp > 0)
        return *sp;
    // The box's numeric value, held within the limits the step applies.
    const double value = textValue(view.setPointText);
    const int corrected = value > kHighestSetPoint ? kHighestSetPoint
                          : value < kLowestSetPoint ? kLowestSetPoint
                                                    : roundHalfEven(value);
    view.setPointText = QString::number(corrected);
    return corrected;
}

void TemperatureControl::setLamp()
{
    view.lamp = heatingActive ? kLampHeating : coolingActive ? kLampCooling : kLampHolding;
}

void TemperatureControl::switchOff(const QString& cause)
{
    clearBox();
    link_.end(StagePart::Drive, cause);
}

void TemperatureControl::clearBox()
{
    endHeldCycle();
    view.boxTicked = false;
    view.timerEnabled = false;
    tempControlOn = false;
    view.caption = "Temperature";
    view.lamp = kLampOff;
    view.addClrVisible = true;
}

void TemperatureControl::boxClearedByStop()
{
    regulationRestart = true;
    stableCount = 0;
    heatingActive = coolingActive = false;
    clearBox();
}

void TemperatureControl::regulationReleased()
{
    view.boxTicked = false;
    tempControlOn = false;
    heatingActive = coolingActive = false;
    regulationRestart = true;
    stableCount = 0;
    view.lamp = kLampOff;
    endHeldCycle();
    // During a run the caption keeps the run's readings; outside one the box
    // reads as an untick leaves it.
    if (!running()) {
        view.caption = "Temperature";
        view.addClrVisible = true;
    }
}

void TemperatureControl::loadCycleItem(int index)
{
    view.cycleSelected = index;
    const auto parts = splitCycleItem(view.cycleItems.value(index));
    if (!parts)
        return; // an item without ";" leaves the set-point as it was
    view.cycleTempText = parts->first;
    view.cycleMinutesText = parts->second;
    view.setPointText = view.cycleTempText;
}

void TemperatureControl::tempBoxChanged(bool ticked, const std::function<bool(const QString&)>& ask,
                                        const std::function<void(const QString&)>& tell)
{
    view.boxTicked = ticked;
    regulationRestart = true;
    stableCount = 0;
    heatingActive = coolingActive = false;

    if (running()) {
        view.timerEnabled = false;
        if (ticked) {
            // The run's next step regulates, with the fan at full as a run
            // started with the box ticked has it.
            link_.take(StagePart::Drive, kRegulatedByTheRun, QStringLiteral("Temperature ticked during a run"));
            tempControlOn = true;
            link_.fanLevel(kFanFull);
        } else {
            // The run's step only reads from here: no drive may stay on
            // with nothing regulating it.
            tempControlOn = false;
            view.lamp = kLampOff;
            link_.end(StagePart::Drive, QStringLiteral("Temperature cleared during a run"));
        }
        return;
    }
    if (!ticked) {
        switchOff(QStringLiteral("Temperature cleared"));
        return;
    }
    // The question declined: the box cleared, which switches the drive off.
    const auto declined = [&] { switchOff(QStringLiteral("Temperature declined")); };
    if (view.cycleMenuChecked) {
        if (!ask || !ask("Start temperature cycle?")) {
            declined();
            view.cycleMenuChecked = false;
            return;
        }
        cycleStepStart = clock_.now();
        if (view.cycleItems.isEmpty()) {
            if (tell)
                tell("Temperature cycles not defined");
            view.addClrVisible = true;
            return;
        }
        cycleStepIndex = 0;
        loadCycleItem(0);
        link_.take(StagePart::Drive, kRegulatedByTimer3, QStringLiteral("temperature cycle started"));
        tempControlOn = true;
        link_.fanLevel(kFanFull);
        view.addClrVisible = false;
        view.timerEnabled = true;
        return;
    }
    if (!ask || !ask("pre-heat/pre-cool to " + view.setPointText + "?")) {
        declined();
        return;
    }
    link_.take(StagePart::Drive, kRegulatedByTimer3, QStringLiteral("pre-heat/pre-cool confirmed"));
    tempControlOn = true;
    link_.fanLevel(kFanFull);
    view.timerEnabled = true;
}

bool TemperatureControl::settleAfterRun()
{
    regulationRestart = true;
    stableCount = 0;
    if (view.boxTicked && tempControlOn) {
        link_.take(StagePart::Drive, kRegulatedByTimer3, QStringLiteral("the run's end"));
        view.timerEnabled = true;
        resumeHeldCycle();
        return true;
    }
    endHeldCycle();
    // Nothing regulates from here: no drive power may stay on.
    view.boxTicked = false;
    tempControlOn = false;
    view.timerEnabled = false;
    view.caption = "Temperature";
    view.lamp = kLampOff;
    link_.end(StagePart::Drive, QStringLiteral("the run's end"));
    return false;
}

void TemperatureControl::setPointChosen()
{
    regulationRestart = true;
    stableCount = 0;
}

void TemperatureControl::addCycleItem()
{
    view.cycleItems.append("T" + view.cycleTempText + ";" + view.cycleMinutesText);
}

void TemperatureControl::clearCycle()
{
    view.cycleItems.clear();
    view.cycleSelected = -1;
}

void TemperatureControl::toggleCycleMenu()
{
    view.cycleMenuChecked = !view.cycleMenuChecked;
}

bool TemperatureControl::timer3Tick(PulseState& pulse, const LightBoxes& light)
{
    bool regulate = true;
    if (cycleRunning()) {
        view.cycleSelected = cycleStepIndex;
        const auto minutesOf = [&](int index) {
            const auto parts = splitCycleItem(view.cycleItems.value(index));
            return parts ? boxInteger(parts->second).value_or(0) : 0;
        };
        int m = minutesOf(cycleStepIndex);
        const double elapsed = static_cast<double>(cycleStepStart.msecsTo(clock_.now())) / 60000.0;
        if (elapsed > m && cycleStepIndex + 1 < view.cycleItems.size()) {
            ++cycleStepIndex;
            loadCycleItem(cycleStepIndex);
            m = minutesOf(cycleStepIndex);
            cycleStepStart = clock_.now();
            view.cycleMinutesText = QString::number(m);
        } else if (elapsed > m) {
            switchOff(QStringLiteral("the temperature cycle's end"));
            regulate = false;
        } else {
            view.cycleMinutesText = QString::number(m - elapsed, 'f', 1);
        }
    }

    if (regulate && tempControlOn) {
        const int sp = controlSetPoint();
        view.status = "Setting Temp = " + QString::number(sp) + "[" + clock_.now().time().toString("hh:mm:ss") + "]";
        clock_.processEvents();
        clock_.sleepMs(kWaitBeforeStepMs);
        // An untick handled in the wait has switched the stage off: no step
        // reads it after that, and the box keeps "Temperature". One inside
        // the step's own exchange is switched off once that exchange is over.
        if (tempControlOn)
            RegulateTemperature(sp);
        if (!tempControlOn)
            view.caption = "Temperature";
    }

    countDownPulse(pulse, light, link_);

    if (!tempControlOn && !pulse.pulseOn)
        view.timerEnabled = false;
    return view.timerEnabled;
}

std::optional<QString> TemperatureControl::holdCycleForRun()
{
    if (!cycleRunning() || heldMs_)
        return std::nullopt;
    heldMs_ = std::max<qint64>(0, cycleStepStart.msecsTo(clock_.now()));
    heldMinutesText_ = view.cycleMinutesText;
    view.cycleMinutesText = kCycleHeldText;
    return QStringLiteral("The temperature cycle holds at %1°C while the run goes on: its minutes stand still "
                          "until the run is over.")
        .arg(controlSetPoint());
}

void TemperatureControl::resumeHeldCycle()
{
    if (!heldMs_)
        return;
    cycleStepStart = clock_.now().addMSecs(-*heldMs_);
    view.cycleMinutesText = heldMinutesText_;
    heldMs_.reset();
}

void TemperatureControl::endHeldCycle()
{
    if (!heldMs_)
        return;
    view.cycleMinutesText = heldMinutesText_;
    heldMs_.reset();
}
