#include "link/protocol/PortBytes.h"

#include "core/Clock.h"
#include "link/port/ModCOMM.h"

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace {

// The longest the port is waited on before the window's events run again.
constexpr int kSliceMs = 10;

// Waits at `port` for what `waitFor` asks, in slices with the window's events between them.
qint32 awaitInSlices(LinkContext& ctx, const std::function<qint32(int port, int ms)>& waitFor)
{
    const int port = ctx.comm.commPort();
    const int total = ModCOMM::kPortTimeouts.readTotalConstantMs;
    // The time-out is the device's real time, as its own reads measure it (the
    // events between slices take some too); a device on a test's virtual time
    // passes it by its slices.
    QElapsedTimer since;
    since.start();
    qint32 waiting = waitFor(port, 0);
    for (int waited = 0; waiting == 0 && waited < total && since.elapsed() < total; waited += kSliceMs) {
        ctx.clock.processEvents();
        const int slice = int(std::min<qint64>({kSliceMs, total - waited, std::max<qint64>(total - since.elapsed(), 0)}));
        waiting = waitFor(port, slice);
    }
    if (waiting == 0)
        (void)ctx.comm.CommFlush(port); // as after an empty read; a failure shows at the next read
    return waiting;
}

} // namespace

qint32 awaitPortBytes(LinkContext& ctx)
{
    return awaitInSlices(ctx, [&ctx](int port, int ms) { return ctx.comm.waitForBytes(port, ms); });
}

qint32 awaitFrameBytes(LinkContext& ctx, qint32 wanted)
{
    return awaitInSlices(ctx, [&ctx, wanted](int port, int ms) {
        const qint32 waiting = ctx.comm.waitForByteCount(port, ms, wanted);
        // Some came while the reader was busy: the rest gets its slice too.
        return ms == 0 && waiting > 0 && waiting < wanted ? ctx.comm.waitForByteCount(port, kSliceMs, wanted)
                                                          : waiting;
    });
}
