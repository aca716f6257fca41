// The same with the other raw write, as a frame's bytes: must not compile.
#include "link/port/ModCOMM.h"
#include "link/protocol/LinkContext.h"

#include <array>

void rawWriteBytesProbe(LinkContext& ctx)
{
    const std::array<quint8, 5> fan{0xFF, 'T', 2, 255, 'T' ^ 2 ^ 255};
    ctx.comm.CommWriteBytes(ctx.comm.commPort(), fan);
}
