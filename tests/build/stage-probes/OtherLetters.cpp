// What a page may build and write: every other letter, as a character or a
// constant, and a second phase's check.
#include "link/commands/TemperatureReply.h"
#include "link/protocol/SendSteps.h"

namespace {
constexpr char kSensorLetter = 'c';
} // namespace

void otherLettersProbe(LinkContext& ctx)
{
    writeFrame(ctx, *makeCommandFrame('C', 1, 0), WriteWay::Whole);
    writeFrame(ctx, *makeWordFrame('G', 300), WriteWay::ByteByByte);
    writeFrame(ctx, makeCommandFrame(kSensorLetter, 18, 4)->checkedAs('C'), WriteWay::Array);
    (void)TemperatureReply{TemperatureReply::kDigitalLetter, 400}.value();
}
