// A page reaches for the link's own raw writes: must not compile.
#include "link/port/RawPortWrites.h"
#include "link/protocol/LinkContext.h"

void rawWriteHeaderProbe(LinkContext& ctx)
{
    RawPortWrites::CommWrite(ctx.comm, ctx.comm.commPort(), QByteArrayLiteral("T\x02\xFF"));
}
