/*
 * Decides when the blue light is on and at what level: it corrects the light panel's boxes, finds
 * the scheduled pulse that a run's elapsed time falls in, switches the light at each run
 * evaluation, counts down a hand pulse each second outside a run, and handles the light button.
 * PulseState carries a pulse between these calls. lightButton or a schedule match sets pulseOn and
 * its end second, and lightAtEvaluation and countDownPulse send the power's level while seconds
 * remain and the light off once none do. All switching goes through the TemperatureLink.
 */
#include "acquisition/temperature/LightSchedule.h"

#include "acquisition/temperature/BoxNumbers.h"
#include "acquisition/temperature/TemperatureLink.h"
#include "core/Clock.h"

namespace {

constexpr int kSwitchPauseMs = 10;
// Who drives the light outside a run, as the stage's owner traces it.
const QString kHandPulse = QStringLiteral("the hand pulse");

// The power whose level was sent; none, with nothing sent, for a power out of 0..7.
std::optional<int> sendPowerLevel(const LightBoxes& boxes, TemperatureLink& link)
{
    const std::optional<int> power = boxInteger(boxes.power);
    // A power outside 0..7 sends nothing, and the caller keeps the power it last had; a box
    // holding "9" or no number gives none.
    if (!power || *power < 0 || *power > 7)
        return std::nullopt;
    link.lightPulse(lightLevelFor(*power));
    return power;
}

} // namespace

void correctLightBoxes(LightBoxes& boxes)
{
    // An empty or non-numeric box counts as 0 and becomes "1", and a power of 8 becomes "7"; a
    // fraction within range, such as "3.5", stays as typed.
    const double power = boxNumber(boxes.power).value_or(0);
    if (power <= 0)
        boxes.power = "1";
    else if (power > 7)
        boxes.power = "7";
    const double on = boxNumber(boxes.pulseOn).value_or(0);
    if (on > 10)
        boxes.pulseOn = "10";
    else if (on <= 0)
        boxes.pulseOn = "1";
    const double off = boxNumber(boxes.pulseOff).value_or(0);
    if (off < 0)
        boxes.pulseOff = "0";
    else if (off > 9999)
        boxes.pulseOff = "9999";
}

std::optional<int> scheduledPulseEnd(const LightBoxes& boxes, double elapsedSeconds)
{
    if (!boxes.enabled)
        return std::nullopt;
    const int n = boxInteger(boxes.pulseTimes).value_or(0);
    const double on = boxNumber(boxes.pulseOn).value_or(0);
    const double off = boxNumber(boxes.pulseOff).value_or(0);
    std::optional<int> end;
    for (int j = 1; j <= n; ++j) {
        // Each cycle starts with its off period, then lights. With on 15, off 15 and 2 times,
        // cycle 1 is lit from 900 to 1800 s and cycle 2 from 2700 to 3600 s.
        const double from = ((on + off) * (j - 1) + off) * 60;
        const double to = (on + off) * j * 60;
        if (elapsedSeconds >= from && elapsedSeconds <= to)
            end = roundHalfEven(to);
    }
    return end;
}

int lightAtEvaluation(PulseState& pulse, const LightBoxes& boxes, double elapsedSeconds,
                      TemperatureLink& link, Clock& clock)
{
    // What the light is at, not what the boxes say now: a power typed or a
    // pulse clicked since the last evaluation has not reached it yet.
    const int csvPower = pulse.powerSent;
    if (const std::optional<int> end = scheduledPulseEnd(boxes, elapsedSeconds)) {
        pulse.pulseOn = true;
        pulse.pulseEndSeconds = *end;
    }
    if (pulse.pulseOn) {
        pulse.pulseSecondsLeft = roundHalfEven(pulse.pulseEndSeconds - elapsedSeconds);
        if (pulse.pulseSecondsLeft > 0) {
            // A power that cannot be sent leaves powerSent as it was, so light.csv keeps the last
            // level that went out.
            pulse.powerSent = sendPowerLevel(boxes, link).value_or(pulse.powerSent);
        } else {
            pulse.pulseOn = false;
            link.lightPulse(0);
            pulse.powerSent = 0;
        }
        // The pause comes only while a pulse runs, after each switching on or off.
        clock.sleepMs(kSwitchPauseMs);
    } else {
        link.lightPulse(0);
        pulse.powerSent = 0;
    }
    return csvPower;
}

void countDownPulse(PulseState& pulse, const LightBoxes& boxes, TemperatureLink& link)
{
    if (!pulse.pulseOn)
        return;
    --pulse.pulseSecondsLeft;
    if (pulse.pulseSecondsLeft > 0) {
        sendPowerLevel(boxes, link);
    } else {
        pulse.pulseOn = false;
        link.end(StagePart::Light, QStringLiteral("the hand pulse's end"));
    }
}

LightClick lightButton(PulseState& pulse, LightBoxes& boxes, bool runGoingOn, double elapsedSeconds,
                       TemperatureLink& link)
{
    correctLightBoxes(boxes);
    // The box is in minutes, so "15" gives 900 seconds; a box that has no number left after the
    // correction counts as 1 minute.
    const int onSeconds = roundHalfEven(boxNumber(boxes.pulseOn).value_or(1) * 60);
    if (!runGoingOn) {
        if (pulse.pulseOn) {
            pulse.pulseOn = false;
            link.end(StagePart::Light, QStringLiteral("LightPulse clicked off"));
            return LightClick::Stopped;
        }
        // Outside a run, the light is taken from the stage's owner before it is switched on, and
        // it is handed back through end(), which also shows the light off.
        link.take(StagePart::Light, kHandPulse, QStringLiteral("LightPulse clicked on"));
        pulse.pulseOn = true;
        pulse.pulseEndSeconds = onSeconds;
        pulse.pulseSecondsLeft = onSeconds;
        link.lightPulse(lightLevelFor(boxInteger(boxes.power).value_or(1)));
        return LightClick::Started;
    }
    // Until the run's clock has started, a click does nothing.
    if (elapsedSeconds <= 0)
        return LightClick::NothingDone;
    // During a run, the click only clears the flag, and the next evaluation sends the light off.
    if (pulse.pulseOn) {
        pulse.pulseOn = false;
        return LightClick::Stopped;
    }
    // The end is counted from now: 15 minutes clicked at 120.4 s gives 1020, and the next
    // evaluation sends the level.
    pulse.pulseEndSeconds =
        roundHalfEven(boxNumber(boxes.pulseOn).value_or(1) * 60 + elapsedSeconds);
    pulse.pulseOn = true;
    return LightClick::Started;
}
