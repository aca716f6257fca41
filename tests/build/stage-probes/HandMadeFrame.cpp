// Another letter's frame with its bytes set by hand: must not compile.
#include "link/protocol/SendSteps.h"

void handMadeFrameProbe(LinkContext& ctx)
{
    CommandFrame frame = *makeCommandFrame('S', 2, 255);
    frame.bytes()[1] = 'T';
    frame.bytes()[4] = frameCheck('T', 2, 255);
    writeFrame(ctx, frame, WriteWay::Whole);
}
