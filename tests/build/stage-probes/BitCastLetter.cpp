// The stage's letter made from a char by its bits, at run time: must not compile.
#include "link/protocol/SendSteps.h"

#include <bit>

void bitCastLetterProbe(LinkContext& ctx, char letter)
{
    writeFrame(ctx, *makeCommandFrame(std::bit_cast<FrameLetter>(letter), 2, 255), WriteWay::Whole);
}
