#include "link/port/LinkGuard.h"

void LinkGuard::release()
{
    // A stop belongs to the transfer it was asked of, not to the next one.
    if (work_.depth() <= 1)
        work_.clearStop();
    work_.end();
}
