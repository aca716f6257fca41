#pragma once

#include "link/protocol/CommandFrame.h"
#include "link/protocol/LinkContext.h"

#include <optional>

struct LinkState;

// The "T" commands that nobody owns: the temperature target, which reads the
// stage, and the second sensor's query. The drive, fan and light go through
// the stage's owner (StageOwner), which alone builds their frames.

// Sends the temperature target (clamped into 0..255) and learns the controller
// kind from the reply letter. The reading when valid; -1 when no reply came or
// the reading is not valid; 0 when the port is closed or the reply cannot be
// taken (short, or a letter this generation does not use).
double SendTemperatureTarget(LinkContext& ctx, LinkState& state, int value);

// The target's frame, for a page that reads the stage its own way; none when
// the value does not fit a byte.
std::optional<CommandFrame> makeTemperatureTargetFrame(int value);

// The second sensor's query.
CommandFrame makeSensor2QueryFrame();
