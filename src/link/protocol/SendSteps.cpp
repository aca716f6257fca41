#include "link/protocol/SendSteps.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"

bool isDummyMode(const LinkContext& ctx) { return ctx.comm.dummyMode(); }

bool requirePortOpen(LinkContext& ctx)
{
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
    ctx.clock.sleepMs(1);
}

void writeFrame(LinkContext& ctx, const CommandFrame& frame, WriteWay way, int bytePauseMs)
{
    const int port = ctx.comm.commPort();
    switch (way) {
    case WriteWay::Whole:
        ctx.comm.CommWrite(port, frame.toByteArray());
        break;
    case WriteWay::ByteByByte: {
        const ModCOMM::CommandInPieces pieces(ctx.comm, port);
        for (const quint8 byte : frame.bytes()) {
            ctx.comm.CommWrite(port, QByteArray(1, static_cast<char>(byte)));
            ctx.clock.sleepMs(bytePauseMs);
        }
        break;
    }
    case WriteWay::Array:
        ctx.comm.CommWriteBytes(port, frame.span());
        break;
    }
}

QString sendingText(const CommandFrame& frame) { return QStringLiteral("sending ") + frame.characters(); }
