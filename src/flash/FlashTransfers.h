#pragma once

#include "flash/FlashPageWrite.h"

#include <array>

class LongWork;

// The flash panel's three actions without the panel: SEND and RECEIVE of the
// ticked sections (well format, LED XY, temperature, internal reference,
// blank, in that order) and the recalculation of the internal-reference
// factor files. One runs at a time: while any of them, or a pixel-mask
// upload, holds the link's flash work, another does nothing.

inline constexpr int kFlashSectionItems = kFlashSendItemCount;
using FlashSectionTicks = std::array<bool, kFlashSectionItems>;

enum class [[nodiscard]] FlashAction {
    Done,
    Busy,        // another transfer runs: nothing was done
    PortClosed,  // "COMPORT not opened. Click Connect": nothing was sent
    Declined,    // ReCalc not answered Yes
    Stopped,     // the window closed: the items after the one under way were left
    PortLost,    // the port went during the transfer: the items from the one under way were left
};

// The writers of the ticked sections, each announced on the progress picture;
// "Done" at the end. A lost port stops it, and one box says which items were
// sent and which not.
FlashAction sendFlashSections(FlashSendContext& ctx, const FlashSectionTicks& ticked);

// The readers of the ticked sections into the unit folder (config_SN<n>, or
// config without a serial number); "Done" at the end. A lost port stops it
// with its files as they were, and one box says which items were read and
// which not.
FlashAction receiveFlashSections(FlashSendContext& ctx, const FlashSectionTicks& ticked);

// After "Recalculate and replace internal factor files?" answered Yes,
// rebuilds the w6, p35 and w24 factor files; "done". Needs no port.
FlashAction recalcInternalFactors(const FlashPackContext& ctx, LongWork& flashWork);
