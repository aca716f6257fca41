#pragma once

#include "link/protocol/LinkContext.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A pixel-mask block on the wire: the three-byte header "F", the camera, the
// block's first line, then its 96 data bytes. Each write is answered with one byte.
inline constexpr int kMaskBlockDataBytes = 96;

struct MaskBlockAnswer {
    bool sent = false;
    // When not sent: what the communication box shows, "Empty/No response
    // Headline<line>" or "rcv(<line>):<answer>/Empty/No response flashline<line>".
    QString failure;
    QByteArray dataAnswer;
};

// One block's exchange: header, its answer, the data, its answer, then the
// flush and the instrument's time to store it. The answers show in the
// communication box as "rcv(<line>):<header answer>/<data answer>". Run it
// inside the transfer's ExchangeScope.
// A header left unanswered is kept with the port (ModCOMM::maskHeaderLeftOpen).
MaskBlockAnswer sendMaskBlock(LinkContext& ctx, int camera, int firstLine, const QByteArray& data);

// The second half of a block, once its header was answered with `headerAnswer`.
MaskBlockAnswer sendMaskBlockData(LinkContext& ctx, int firstLine, const QByteArray& headerAnswer,
                                  const QByteArray& data);

// Before an upload: a header an earlier upload left unanswered may have been
// answered since, the instrument then waiting for that block's 96 data bytes
// and taking whatever comes as them. Its answer is looked for; when it came,
// the block's data (`blockData` of its camera and first line) goes out and
// its answer is awaited, so the instrument stores the lines it should and
// takes the next bytes as a header again. When no answer came, the header did
// not reach it and nothing is sent. Either way the header is settled.
void settleMaskHeaderLeftOpen(LinkContext& ctx,
                              const std::function<QByteArray(int camera, int firstLine)>& blockData);
