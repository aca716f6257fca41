// A frame made without its builders: must not compile.
#include "link/protocol/SendSteps.h"

void frameByConstructorProbe(LinkContext& ctx)
{
    const CommandFrame frame(quint8('T'), 2, 255);
    writeFrame(ctx, frame, WriteWay::Whole);
}
