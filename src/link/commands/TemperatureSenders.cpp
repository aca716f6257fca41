/*
 * Sends the stage's temperature target and builds the frames for the target and the second
 * sensor's query. SendTemperatureTarget checks the port, flushes it, clamps the value, then writes
 * and reads inside an ExchangeScope through exchangeTarget. It decodes the reply into
 * state.lastTemperature and state.analogController. The analog letter is taken only on generation
 * 1, and generation 2 always ends with the digital controller.
 */
#include "link/commands/TemperatureSenders.h"

#include "link/protocol/LinkState.h"
#include "core/Globals.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/ReplyReader.h"
#include "link/protocol/SendSteps.h"
#include "link/commands/TemperatureFrame.h"
#include "link/commands/TemperatureReply.h"

#include <algorithm>

namespace {

// The target goes on the wire as one byte array.
ShortReply exchangeTarget(LinkContext& ctx, int value)
{
    const std::optional<CommandFrame> frame = makeTemperatureTargetFrame(value);
    if (!frame)
        return {};
    ExchangeScope held(ctx);
    if (held.refused())
        return {};
    writeFrame(held.context(), *frame, WriteWay::Array);
    return readShortReply(held.context());
}

void forceDigitalOnGeneration2(const Globals& globals, LinkState& state)
{
    if (globals.hardwareGeneration == 2)
        state.analogController = false;
}

} // namespace

double SendTemperatureTarget(LinkContext& ctx, LinkState& state, int value)
{
    if (!requirePortOpen(ctx))
        return 0;
    ctx.comm.CommFlush(ctx.comm.commPort()); // no pause before the target
    // Clamped so the frame builder never refuses the value: 300 is sent as 255 and -5 as 0.
    value = std::clamp(value, 0, 255);
    const ShortReply bytes = exchangeTarget(ctx, value);

    double result = 0;
    if (bytes.isEmpty()) {
        result = -1;
    } else if (const std::optional<TemperatureReply> reply = decodeTemperatureReply(bytes)) {
        // An analog letter on any generation but 1 counts as neither kind, so the result stays 0
        // and the controller kind is left as it was.
        const bool analog = reply->isAnalog() && ctx.globals.hardwareGeneration == 1;
        if (reply->isDigital() || analog) {
            if (reply->valid()) {
                state.lastTemperature = reply->value();
                result = reply->value();
            } else {
                result = -1;
            }
            // Set whenever the letter was taken, whether or not the reading was valid.
            state.analogController = analog;
        }
    }
    // This also runs when the reply was empty or could not be decoded, so generation 2 ends up
    // digital in every case.
    forceDigitalOnGeneration2(ctx.globals, state);
    return result;
}

std::optional<CommandFrame> makeTemperatureTargetFrame(int value)
{
    return makeTemperatureCommand(TemperatureSubCommand::TemperatureTarget, value);
}

// Value 0 always fits a byte, so the builder always yields a frame here.
CommandFrame makeSensor2QueryFrame() { return *makeTemperatureCommand(TemperatureSubCommand::Sensor2Query, 0); }
