/*
 * Holds the guards and write steps shared by the senders: the dummy and port checks, a flush
 * before each send, and the ways a frame's bytes reach the port in use. writeFrame picks one of
 * three write calls by WriteWay. The byte-at-a-time paths keep a ModCOMM::CommandInPieces alive
 * for the whole loop. writeInPieces runs the window's events before each byte and then checks the
 * port and the stop token, so a close or stop can cut a frame partway.
 */
#include "link/protocol/SendSteps.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "link/port/ModCOMM.h"
#include "link/port/RawPortWrites.h"
#include "link/protocol/ExchangeScope.h"

bool isDummyMode(const LinkContext& ctx) { return ctx.comm.dummyMode(); }

bool requirePortOpen(LinkContext& ctx)
{
    // The busy-link refusal is checked before the port, and only the closed-port case writes
    // kPortNotOpenText here.
    if (refuseWhileLinkBusy(ctx))
        return false;
    if (ctx.comm.portOpen())
        return true;
    ctx.console.setStatus(kPortNotOpenText);
    return false;
}

void flushBeforeSend(LinkContext& ctx)
{
    ctx.comm.CommFlush(ctx.comm.commPort());
    // The 1 ms pause comes after the flush, before the caller writes anything.
    ctx.clock.sleepMs(1);
}

void writeFrame(LinkContext& ctx, const CommandFrame& frame, WriteWay way, int bytePauseMs)
{
    const int port = ctx.comm.commPort();
    switch (way) {
    case WriteWay::Whole:
        RawPortWrites::CommWrite(ctx.comm, port, frame.toByteArray());
        break;
    case WriteWay::ByteByByte: {
        // pieces lives until the loop ends, so it covers every one of the frame's one-byte writes.
        const ModCOMM::CommandInPieces pieces(ctx.comm, port);
        for (const quint8 byte : frame.bytes()) {
            RawPortWrites::CommWrite(ctx.comm, port, QByteArray(1, static_cast<char>(byte)));
            ctx.clock.sleepMs(bytePauseMs);
        }
        break;
    }
    case WriteWay::Array:
        RawPortWrites::CommWriteBytes(ctx.comm, port, frame.span());
        break;
    }
}

QString sendingText(const CommandFrame& frame) { return QStringLiteral("sending ") + frame.characters(); }

namespace {

// Each byte after the window's events ran, and while the port is open and no
// stop was asked; 1 ms after each.
bool writeInPieces(LinkContext& ctx, const QByteArray& bytes, const StopToken& stop)
{
    const int port = ctx.comm.commPort();
    const ModCOMM::CommandInPieces pieces(ctx.comm, port);
    for (const char byte : bytes) {
        // Events run before the checks, so a close or stop asked from the window during the last
        // pause is seen before the next byte. Bytes already sent stay sent.
        ctx.clock.processEvents();
        if (!ctx.comm.portOpen() || stop.stopRequested())
            return false;
        RawPortWrites::CommWrite(ctx.comm, port, QByteArray(1, byte));
        ctx.clock.sleepMs(1);
    }
    return true;
}

} // namespace

bool writeFrameInPieces(LinkContext& ctx, const CommandFrame& frame, const StopToken& stop)
{
    return writeInPieces(ctx, frame.toByteArray(), stop);
}

bool holdsStageLetter(const QByteArray& typed) { return typed.contains('T'); }

bool writeTypedText(LinkContext& ctx, const QByteArray& typed, const StopToken& stop)
{
    // Any 'T' refuses the whole text before an event runs or a byte goes out. For example, "AT"
    // returns false with nothing written.
    if (holdsStageLetter(typed))
        return false;
    return writeInPieces(ctx, typed, stop);
}
