/*
 * Handles the page's LED buttons: the LED frequency, single-LED power that moves on to the next
 * LED, and one power level sent to every LED in two banks. Each one checks the port before sending
 * and shows its replies in the console. The all-LEDs loop sends the lower bank with 'L' and the
 * upper bank with 'l', pauses between them, and can be stopped through the stop token while a
 * frame is going out.
 */
#include "advanced/AdvancedLedControls.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "link/commands/CameraValues.h"
#include "link/commands/LedPowerCommands.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/ReplyText.h"
#include "link/protocol/SendSteps.h"

namespace advanced {

namespace {

const QString kErrorText = QStringLiteral("error");
constexpr int kAfterReplyMs = 5;
constexpr int kBetweenBanksMs = 200;
constexpr int kAfterBanksMs = 100;

struct Bank {
    FrameLetter letter;
    int count;
    const char* caption;
};

} // namespace

void sendLedFrequency(LinkContext& ctx, const QString& txt_frqled)
{
    if (!ctx.comm.portOpen()) {
        ctx.prompts.message(kPortNotOpenText);
        return;
    }
    flushBeforeSend(ctx);
    // The box value is rounded into the frame's first argument; when no frame can be made, an
    // "error" box is shown and nothing is sent.
    const std::optional<CommandFrame> frame = makeCommandFrame('s', roundedBoxValue(txt_frqled), 0);
    if (!frame) {
        ctx.prompts.message(kErrorText);
        return;
    }
    writeFrame(ctx, *frame, WriteWay::Whole);
    ctx.console.setCommText(replyDisplayText(readShortReply(ctx)));
}

void sendNextLed(LinkContext& ctx, QString& txt_valueled, const QString& txt_value)
{
    const int led = roundedBoxValue(txt_valueled);
    // The LED box moves to the next LED only when at least one send went out; for example, a box
    // of "12" becomes "13".
    if (SendLedPowerRetry(ctx, led, roundedBoxValue(txt_value)).sends > 0)
        txt_valueled = QString::number(led + 1);
}

LedBanks applyBanks(int hardwareGeneration)
{
    constexpr int kLedCount = 416;
    // Generation 2 splits the 416 LEDs where ledBankSplit says; any other generation splits them
    // into two halves of 208.
    if (hardwareGeneration == 2) {
        const int split = ledBankSplit(hardwareGeneration);
        return {split, kLedCount - split};
    }
    return {208, 208};
}

int applyLedPower(LinkContext& ctx, QString& txt_led, const StopToken& stop,
                  const std::function<void()>& betweenLeds)
{
    if (isDummyMode(ctx) || !requirePortOpen(ctx))
        return 0;
    flushBeforeSend(ctx);
    const double typed = textValue(txt_led);
    // The box is clamped in place before the loop, so every frame carries the clamped, rounded
    // value.
    if (typed > kMaxLedPower)
        txt_led = QString::number(kMaxLedPower);
    else if (typed < 0)
        txt_led = QStringLiteral("0");

    const LedBanks banks = applyBanks(ctx.globals.hardwareGeneration);
    int sent = 0;
    for (const Bank& bank : {Bank{'L', banks.lowCount, "LED0("}, Bank{'l', banks.highCount, "LED1("}}) {
        // Before the second bank comes a 200 ms wait, the window's events and a further 100 ms.
        if (bank.letter == 'l') {
            ctx.clock.sleepMs(kBetweenBanksMs);
            ctx.clock.processEvents();
            ctx.clock.sleepMs(kAfterBanksMs);
        }
        for (int n = 0; n < bank.count; ++n) {
            ctx.console.setCommText(QLatin1String(bank.caption) + QString::number(n) + QLatin1Char(')'));
            const std::optional<CommandFrame> frame = makeCommandFrame(bank.letter, n, roundedBoxValue(txt_led));
            // A frame that cannot be made shows "error" and returns the count sent so far.
            if (!frame) {
                ctx.prompts.message(kErrorText);
                return sent;
            }
            // A false answer from the piecewise write (for example, when the stop token fires)
            // ends the loop and returns the count so far.
            if (!writeFrameInPieces(ctx, *frame, stop))
                return sent;
            // An LED is counted as soon as its frame is written, before its reply is read.
            ++sent;
            ctx.console.setCommText(replyDisplayText(readShortReply(ctx)));
            ctx.clock.sleepMs(kAfterReplyMs);
            betweenLeds();
        }
    }
    return sent;
}

} // namespace advanced
