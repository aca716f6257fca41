#pragma once

#include "core/StopToken.h"
#include "link/protocol/CommandFrame.h"
#include "link/protocol/LinkContext.h"

#include <QByteArray>
#include <QString>

// The status text of a guarded sender when no port is open.
inline const QString kPortNotOpenText = QStringLiteral("COMPORT not opened. Click Connect");
// The status line once the port in use was lost (instrument unplugged or switched off).
inline const QString kPortLostText = QStringLiteral("Port lost. COMPORT closed");

// How a frame goes on the wire; the bytes are the same each way.
enum class WriteWay {
    Whole,      // one write of the five bytes
    ByteByByte, // five one-byte writes, each followed by a pause
    Array,      // one write of the five bytes as a byte array
};

// The dummy guard: true while the instrument is simulated, when a guarded
// sender sends and shows nothing.
bool isDummyMode(const LinkContext& ctx);

// The port guard: false, with the refusal in the window's status line, when
// no port is open or another exchange holds the link.
bool requirePortOpen(LinkContext& ctx);

// Empties both directions of the port, then pauses 1 ms: whatever is left of
// an earlier exchange cannot be taken for the start of this one's reply.
void flushBeforeSend(LinkContext& ctx);

void writeFrame(LinkContext& ctx, const CommandFrame& frame, WriteWay way, int bytePauseMs = 1);

// A frame a byte at a time, the window's events running before each byte and
// 1 ms after it: false, with the rest not written, once the port closed or
// `stop` was asked meanwhile.
bool writeFrameInPieces(LinkContext& ctx, const CommandFrame& frame, const StopToken& stop);

// Whether typed bytes hold the stage's letter "T", which would reach the
// instrument as a drive, fan or light command around the stage's owner.
bool holdsStageLetter(const QByteArray& typed);

// Text the user typed to go out as it is (the service page's TX box), a byte
// at a time as writeFrameInPieces writes: false as it does, and false with
// nothing written for a text that holds the stage's letter.
bool writeTypedText(LinkContext& ctx, const QByteArray& typed, const StopToken& stop);

// "sending " followed by the frame's five characters.
QString sendingText(const CommandFrame& frame);
