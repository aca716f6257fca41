/*
 * Builds LED power frames, choosing the 'L' or 'l' bank by a split index that depends on the
 * hardware generation. The frames go out either byte by byte with window events between the bytes,
 * or through sendForEchoReply with a check on the accepted letters.
 */
#include "link/commands/LedPowerCommands.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "link/port/ModCOMM.h"
#include "link/port/RawPortWrites.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/ReplyText.h"
#include "link/protocol/SendSteps.h"

#include <algorithm>

namespace {

constexpr char kLowBankLetter = 'L';
constexpr char kHighBankLetter = 'l';
constexpr int kAfterReplyPauseMs = 5;
constexpr int kBytePauseMs = 1;

const QString kErrorText = QStringLiteral("error");

// The echo senders share every step but their frame and accepted letters.
EchoReply sendLedEcho(LinkContext& ctx, const std::optional<CommandFrame>& frame, const QString& accepted)
{
    if (!frame) {
        ctx.prompts.message(kErrorText);
        return {};
    }
    return sendForEchoReply(ctx, *frame, EchoOptions::accepting(accepted));
}

} // namespace

// Generation 1 gives 208 and generation 2 gives 192. Any other generation gives 0, which puts
// every non-negative index in the 'l' bank unchanged.
int ledBankSplit(int hardwareGeneration)
{
    switch (hardwareGeneration) {
    case 1: return 208;
    case 2: return 192;
    default: return 0;
    }
}

std::optional<CommandFrame> makeLedPowerFrame(int hardwareGeneration, int led, int power)
{
    const int split = ledBankSplit(hardwareGeneration);
    // With generation 2, LED 200 is not below 192, so the 'l' frame carries index 8, while LED 100
    // goes out as 'L' with index 100.
    if (led < split)
        return makeCommandFrame(kLowBankLetter, led, power);
    return makeCommandFrame(kHighBankLetter, led - split, power);
}

std::optional<CommandFrame> makeAllLedsPowerFrame(int power)
{
    // The all-LEDs frame always uses the 'L' letter, whatever the generation.
    return makeCommandFrame(kLowBankLetter, kAllLedsIndex, power);
}

void sendOneLedPowerUnclamped(LinkContext& outer, int led, int power)
{
    // Events run between the frame's bytes: nothing they send may get between them.
    ExchangeScope exchange(outer);
    if (exchange.refused())
        return;
    LinkContext& ctx = exchange.context();
    flushBeforeSend(ctx);
    const std::optional<CommandFrame> frame = makeLedPowerFrame(ctx.globals.hardwareGeneration, led, power);
    // A frame that cannot be built ends the send silently, unlike the echo senders, which show
    // "error".
    if (!frame)
        return;
    ctx.console.setCommText(QStringLiteral("LED(") + QString::number(led) + QLatin1Char(')'));
    // Window events run between the bytes; one of them may have closed the port.
    {
        const ModCOMM::CommandInPieces pieces(ctx.comm, ctx.comm.commPort());
        for (const quint8 byte : frame->bytes()) {
            ctx.clock.processEvents();
            // Leaving here sends no further bytes and reads no reply.
            if (!ctx.comm.portOpen())
                return;
            RawPortWrites::CommWrite(ctx.comm, ctx.comm.commPort(), QByteArray(1, static_cast<char>(byte)));
            ctx.clock.sleepMs(kBytePauseMs);
        }
    }
    ctx.console.setCommText(replyDisplayText(readShortReply(ctx)));
    ctx.clock.sleepMs(kAfterReplyPauseMs);
}

void SendOneLedPower(LinkContext& ctx, int led, int power)
{
    // Power is clamped into 0 to kMaxLedPower, so -5 becomes 0.
    sendOneLedPowerUnclamped(ctx, led, std::clamp(power, 0, kMaxLedPower));
}

EchoReply SendLedPowerRetry(LinkContext& ctx, int led, int power)
{
    if (isDummyMode(ctx) || !requirePortOpen(ctx))
        return {};
    flushBeforeSend(ctx);
    // Either bank letter is accepted as the echo, since the frame may carry 'L' or 'l'.
    return sendLedEcho(ctx, makeLedPowerFrame(ctx.globals.hardwareGeneration, led, power), QStringLiteral("lL"));
}

EchoReply SendAllLedsPower(LinkContext& ctx, int power)
{
    // Unlike the retry sender, no dummy-mode test comes first.
    if (!requirePortOpen(ctx))
        return {};
    flushBeforeSend(ctx);
    return sendLedEcho(ctx, makeAllLedsPowerFrame(power), QStringLiteral("L"));
}
