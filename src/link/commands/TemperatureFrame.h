#pragma once

// The "T" frame builder, for link/commands alone: the build's stage scan
// fails on any file outside it that includes this header, and on any file
// but the stage's owner that builds a drive, fan or light frame with it. The
// generic builders refuse the letter "T" at compile time; this is the one
// builder that holds the key to it.

#include "link/commands/TemperatureCommand.h"
#include "link/protocol/CommandFrame.h"

#include <optional>

// The frame [0xFF, "T", sub-command, value, check]; none when the value does
// not fit a byte.
inline std::optional<CommandFrame> makeTemperatureCommand(TemperatureSubCommand sub, int value)
{
    return makeStageFrame(StageFrameKey(), static_cast<int>(sub), value);
}
