/*
 * Turns the page's power box into LED commands. The all-LED sender parses the box strictly and
 * refuses non-numbers. The single-LED sender sends the caller's power and only corrects the box
 * text.
 */
#include "advanced/AdvancedLedPower.h"

#include "core/NumberText.h"
#include "core/Prompts.h"
#include "link/protocol/SendSteps.h"

EchoReply sendAllLedsPowerFromBox(LinkContext& ctx, const QString& txt_led)
{
    if (!requirePortOpen(ctx))
        return {};
    const std::optional<std::int16_t> power = toInt16Strict(txt_led);
    if (!power) {
        ctx.prompts.message(QStringLiteral("error"));
        return {};
    }
    return SendAllLedsPower(ctx, *power);
}

void SendOneLedPowerAdvanced(LinkContext& ctx, QString& txt_led, int led, int power)
{
    const double typed = textValue(txt_led);
    // Only the displayed text is clamped to 0..kMaxLedPower; the power sent below is never limited
    // by it.
    if (typed > kMaxLedPower)
        txt_led = QString::number(kMaxLedPower);
    else if (typed < 0)
        txt_led = QStringLiteral("0");
    sendOneLedPowerUnclamped(ctx, led, power);
}
