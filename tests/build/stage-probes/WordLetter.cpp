// The same through the word builder, with the letter as a number: must not compile.
#include "link/protocol/SendSteps.h"

void wordLetterProbe(LinkContext& ctx)
{
    writeFrame(ctx, *makeWordFrame(84, 2 * 256 + 255), WriteWay::Array);
}
