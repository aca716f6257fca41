// A letter chosen while the program runs, which no one can check: must not compile.
#include "link/protocol/SendSteps.h"

void chosenLetterProbe(LinkContext& ctx, char letter)
{
    writeFrame(ctx, *makeCommandFrame(letter, 2, 255), WriteWay::Whole);
}
