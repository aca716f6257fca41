// A page builds the stage's fan frame from the reply parser's letter and
// writes it around the stage's owner: must not compile.
#include "link/commands/TemperatureReply.h"
#include "link/protocol/SendSteps.h"

void replyLetterProbe(LinkContext& ctx)
{
    writeFrame(ctx, *makeCommandFrame(TemperatureReply::kDigitalLetter, 2, 255), WriteWay::Whole);
}
