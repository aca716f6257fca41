// A stage frame made from five bytes by their bits: must not compile.
#include "link/protocol/SendSteps.h"

#include <array>
#include <bit>

void bitCastFrameProbe(LinkContext& ctx)
{
    const std::array<quint8, 5> fan{0xFF, 'T', 2, 255, 'T' ^ 2 ^ 255};
    writeFrame(ctx, std::bit_cast<CommandFrame>(fan), WriteWay::Whole);
}
