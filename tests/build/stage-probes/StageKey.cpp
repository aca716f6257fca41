// The stage builder's key made outside it: must not compile.
#include "link/protocol/SendSteps.h"

void stageKeyProbe(LinkContext& ctx)
{
    writeFrame(ctx, *makeStageFrame(StageFrameKey(), 2, 255), WriteWay::Whole);
}
