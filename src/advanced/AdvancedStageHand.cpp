/*
 * Takes a stage part through the stage owner in the service page's name.
 */
#include "advanced/AdvancedStageHand.h"

void AdvancedStageHand::take(LinkContext& ctx, StagePart part, const QString& control) const
{
    owner.take(ctx, part, holder, QStringLiteral("the service page"), control);
}
