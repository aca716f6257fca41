/*
 * Wires the page's Apply and All buttons to the LED senders, each through the page's work gate, so
 * only one exchange holds the link at a time.
 */
#include "advanced/AdvancedLedPowerController.h"

#include "advanced/AdvancedLedControls.h"
#include "advanced/AdvancedLedPower.h"
#include "advanced/AdvancedPageViews.h"
#include "advanced/AdvancedPageWork.h"

AdvancedLedPowerController::AdvancedLedPowerController(AdvancedPageWork& work, AdvancedLedPowerView& view)
    : work_(work), view_(view)
{
}

void AdvancedLedPowerController::applyToEachLed()
{
    // A click during a running loop is queued and rerun from its start at that loop's next gap.
    if (work_.waitsForGap([this] { applyToEachLed(); }))
        return;
    std::optional<LinkContext> l = work_.link();
    if (!l)
        return;
    // The Loop names the work "Apply" for the port guard until it goes out of scope; clicks queued
    // meanwhile run between two LEDs.
    const AdvancedPageWork::Loop running(work_, QStringLiteral("Apply"));
    QString power = view_.ledPowerText();
    advanced::applyLedPower(*l, power, work_.token(), [this] { work_.runQueuedClicks(); });
    // applyLedPower may have clamped the text, so the box shows the rewritten value.
    view_.showLedPower(power);
}

void AdvancedLedPowerController::sendToAllLeds()
{
    work_.exchange([this](LinkContext& l) { sendAllLedsPowerFromBox(l, view_.ledPowerText()); });
}
