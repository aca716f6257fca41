// A page writes the stage's fan command unframed, around the stage's owner
// and the link's builders: must not compile.
#include "link/port/ModCOMM.h"
#include "link/protocol/LinkContext.h"

void rawWriteProbe(LinkContext& ctx)
{
    ctx.comm.CommWrite(ctx.comm.commPort(), QByteArrayLiteral("T\x02\xFF"));
}
