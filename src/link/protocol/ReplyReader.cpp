#include "link/protocol/ReplyReader.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "link/port/ModCOMM.h"
#include "link/port/RawPortWrites.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/PortBytes.h"
#include "link/protocol/ReplyText.h"

ShortReply readShortReply(LinkContext& ctx, const ShortReplyOptions& options)
{
    ShortReply reply;
    // A port closed or lost (its device gone), also under the read, has
    // nothing more to read: no time-out to wait for, no silence to tell of;
    // its loss, not a time-out, is what the trace says.
    const int port = ctx.comm.commPort();
    if (!ctx.comm.isOpen(port))
        return reply;
    int countdown = options.countdown;
    QByteArray chunk;
    while (reply.size() < options.awaited && countdown > 0) {
        if (awaitPortBytes(ctx) == 0 || ctx.comm.CommRead(port, chunk, options.readSize) < 1) {
            if (!ctx.comm.isOpen(port))
                return reply;
            // Closing the port under the exchange: a reply that did not come
            // at this poll is not waited for any longer.
            if (ctx.comm.guard().stopRequested())
                break;
            ctx.clock.sleepMs(options.emptyPauseMs);
            if (options.eventsWhileWaiting)
                ctx.clock.processEvents();
        } else {
            reply += chunk;
            countdown = options.countdown;
        }
        --countdown;
    }
    if (!ctx.comm.isOpen(port))
        return reply;
    // Its reply is whole or given up on: its traffic line now, not when the next command starts.
    ctx.comm.endExchange(port);
    const QString command = commandTraceText(ctx.comm.lastCommand(port));
    if (reply.isEmpty()) {
        ctx.comm.faultTrace().line(QStringLiteral("no reply to %1: timed out on port %2").arg(command).arg(port));
        ctx.comm.tellNoAnswer();
    } else if (reply.size() < options.awaited) {
        ctx.comm.faultTrace().line(QStringLiteral("reply to %1 cut short: %2 of %3 bytes")
                                       .arg(command)
                                       .arg(reply.size())
                                       .arg(options.awaited));
    } else {
        ctx.comm.faultTrace().endRepeats();
    }
    return reply;
}

EchoReply sendForEchoReply(LinkContext& outer, const CommandFrame& frame, const EchoOptions& options)
{
    ExchangeScope exchange(outer);
    if (exchange.refused())
        return {};
    LinkContext& ctx = exchange.context();
    const std::function<QString(const QByteArray&)> display =
        options.display ? options.display : replyDisplayText;
    const std::function<bool(const QString&)> accepts =
        options.accepts ? options.accepts : [&options](const QString& text) {
            return !text.isEmpty() && options.acceptedLetters.contains(text.at(0));
        };
    EchoReply result;
    while (result.sends < kEchoSends) {
        writeFrame(ctx, frame, options.way, options.bytePauseMs);
        result.bytes = readShortReply(ctx, options.read);
        result.display = display(result.bytes);
        ++result.sends;
        if (options.showEveryTry)
            ctx.console.setCommText(result.display);
        // "Empty" begins with "E", so a missing reply must not pass for the echo of "E".
        if (!result.bytes.isEmpty() && accepts(result.display)) {
            result.accepted = true;
            break;
        }
        // A port that is gone takes no second try, as it is read no more.
        if (!ctx.comm.isOpen(ctx.comm.commPort()))
            break;
        ctx.clock.sleepMs(kEchoRetryPauseMs);
    }
    ctx.console.setCommText(result.display);
    return result;
}

NumberReply sendForNumberReply(LinkContext& outer, const CommandFrame& frame)
{
    NumberReply result;
    ExchangeScope exchange(outer);
    if (exchange.refused())
        return result;
    LinkContext& ctx = exchange.context();
    RawPortWrites::CommWrite(ctx.comm, ctx.comm.commPort(), frame.toByteArray());
    result.bytes = readShortReply(ctx);
    result.value = numberReplyValue(result.bytes);
    result.display = result.bytes.isEmpty() ? replyDisplayText(result.bytes)
                                            : QStringLiteral("in:") + replyDisplayText(result.bytes);
    ctx.console.setCommText(result.display);
    return result;
}
