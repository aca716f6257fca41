#pragma once

#include "link/protocol/LinkContext.h"

#include <QtGlobal>

// Before a read of the port in use, the first byte it would wait for (a
// reply still being worked out, a frame still being exposed) is waited for in
// short slices with the window's events running between them, up to the
// port's read time-out, so no read holds the window's thread for that
// time-out: the read then only waits for the rest of its chunk, which is on
// its way. Returns how many bytes wait; 0 when nothing came meanwhile (the
// port is then emptied, as a read that came back empty leaves it); -1 at
// once when the port cannot tell what waits (the read then waits as it
// always did).
qint32 awaitPortBytes(LinkContext& ctx);

// The same for a frame still coming: once bytes come, the wait goes on up to
// a slice for the `wanted` bytes the frame still needs, so the reader takes a
// slice's worth a wake-up rather than the few that came first.
qint32 awaitFrameBytes(LinkContext& ctx, qint32 wanted);
