// What a page may build and write: every other letter, as a character or a
// constant, framed or not, a second phase's check, a frame a byte at a time
// and typed text.
#include "link/commands/TemperatureReply.h"
#include "link/commands/UnframedCommands.h"
#include "link/protocol/SendSteps.h"

namespace {
constexpr char kSensorLetter = 'c';
} // namespace

void otherLettersProbe(LinkContext& ctx)
{
    writeFrame(ctx, *makeCommandFrame('C', 1, 0), WriteWay::Whole);
    writeFrame(ctx, *makeWordFrame('G', 300), WriteWay::ByteByByte);
    writeFrame(ctx, makeCommandFrame(kSensorLetter, 18, 4)->checkedAs('C'), WriteWay::Array);
    const CommandFrame copied = *makeCommandFrame('L', 255, 7);
    (void)writeFrameInPieces(ctx, copied, StopToken::never());
    (void)writeTypedText(ctx, QByteArrayLiteral("+"), StopToken::never());
    (void)makeUnframedCommand('F', 240, 1)->toByteArray();
    (void)TemperatureReply{TemperatureReply::kDigitalLetter, 400}.value();
}
