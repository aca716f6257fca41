#pragma once

#include "link/protocol/LinkContext.h"

#include <QtGlobal>

// Before a read of the port in use, the bytes it would wait for (a reply
// still being worked out, a frame still being exposed or sent) are waited
// for in short slices with the window's events running between them, up to
// the port's read time-out, so no read holds the window's thread for that
// time-out. Returns how many bytes wait, and a read of no more than that
// finds them at once; 0 when nothing came meanwhile (the port is then
// emptied, as a read that came back empty leaves it); -1 at once when the
// port cannot tell what waits (the read then waits as it always did).
qint32 awaitPortBytes(LinkContext& ctx);

// What a read may ask for after awaitPortBytes said `waiting`: no more than waits.
inline qint32 readableNow(qint32 wanted, qint32 waiting)
{
    return waiting > 0 && waiting < wanted ? waiting : wanted;
}
