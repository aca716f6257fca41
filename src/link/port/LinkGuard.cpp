#include "link/port/LinkGuard.h"

void LinkGuard::release()
{
    // A stop belongs to the transfer it was asked of, not to the next one.
    if (work_.depth() <= 1)
        work_.clearStop();
    work_.end();
}

QString LinkGuard::procedureBesides(const LinkProcedures& asking) const
{
    for (const LinkProcedures* owner : procedures_) {
        if (owner == &asking)
            continue;
        if (QString name = owner->runningProcedure(); !name.isEmpty())
            return name;
    }
    return {};
}
