#pragma once

#include "link/commands/StageOwner.h"
#include "link/protocol/LinkContext.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The page's hand on the stage: its drive, fan and light frames go through
// the program's one stage owner, and out only while the page holds the part
// they belong to.
struct AdvancedStageHand {
    StageOwner& owner;
    StageHolder& holder;

    // The part taken for the page's control `control` ("PELTIER ON/OFF", ...).
    void take(LinkContext& ctx, StagePart part, const QString& control) const;
    bool holds(StagePart part) const { return owner.holds(part, holder); }
    // The frame written the page's way and its reply; none when the page does
    // not hold the part or the value does not fit a byte.
    std::optional<QByteArray> send(LinkContext& ctx, TemperatureSubCommand sub, int value, WriteWay way) const
    {
        return owner.send(ctx, holder, sub, value, way);
    }
};
