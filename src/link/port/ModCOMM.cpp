/*
 * Implements the serial port module: each call maps a port number 1 to 16 onto its record, asks
 * the guard whether window events inside a held exchange forbid it, and then works through that
 * record's SerialDevice, keeping the last failure in the lastError fields. Written bytes gather as
 * one command in the record's lastCommand and exchange until a read, wait or flush marks its reply
 * awaited; the next write then writes the finished exchange's traffic line and starts a new
 * command. Closing, losing a port and destroying the module also write any exchange still pending.
 * A lost port in use is counted in the guard before the lost handler and the watchers hear of it.
 */
#include "link/port/ModCOMM.h"

#include "core/Clock.h"
#include "link/LinkLog.h"
#include "link/port/SystemErrorText.h"

#include <algorithm>
#include <limits>
#include <utility>

ModCOMM::ModCOMM(PortMapping mapping, SerialDeviceFactory factory, const Clock& clock)
    : clock_(clock), mapping_(std::move(mapping)), factory_(std::move(factory))
{
}

ModCOMM::~ModCOMM()
{
    // Writes the traffic line of each port's unfinished exchange; traceExchange writes nothing for
    // a port that saw no bytes.
    for (int port = 1; port <= kPortCount; ++port)
        traceExchange(port, *recordFor(port));
}

namespace {

bool inTable(int port) { return port >= 1 && port <= ModCOMM::kPortCount; }

// A framed command is five bytes; an unframed one is named by its first few.
constexpr qsizetype kTracedCommandBytes = 8;

} // namespace

CommPortRecord* ModCOMM::recordFor(int port)
{
    // Port 1 is index 0; any number outside 1 to 16 gives nullptr, which every caller checks
    // before use.
    return inTable(port) ? &commPorts_[static_cast<size_t>(port - 1)] : nullptr;
}

const CommPortRecord* ModCOMM::record(int port) const
{
    return inTable(port) ? &commPorts_[static_cast<size_t>(port - 1)] : nullptr;
}

bool ModCOMM::isOpen(int port) const
{
    const CommPortRecord* r = record(port);
    return r && r->open;
}

QByteArray ModCOMM::lastCommand(int port) const
{
    const CommPortRecord* r = record(port);
    return r ? r->lastCommand : QByteArray();
}

void ModCOMM::usePort(int port)
{
    commPort_ = port;
    portOpen_ = true;
}

qint32 ModCOMM::recordFailure(const QString& source, qint32 code, const QString& text)
{
    lastError_ = code;
    lastErrorSource_ = source;
    lastErrorText_ = text;
    return code;
}

qint32 ModCOMM::RecordCommDllError(const QString& source, qint32 code)
{
    return recordFailure(source, code, LookupSystemErrorText(code));
}

qint32 ModCOMM::RecordCommIoError(const QString& source, CommPortRecord& record, qint32 code)
{
    // With no device the flags are 0, so the text ends in "COMM Error Flags = 0"; flags are shown
    // in upper-case hex.
    const quint32 flags = record.device ? record.device->takeLineErrorFlags() : 0;
    return recordFailure(source, code,
                         LookupSystemErrorText(code) + QStringLiteral("  COMM Error Flags = ")
                             + QString::number(flags, 16).toUpper());
}

qint32 ModCOMM::recordBadPort(const QString& operation)
{
    return recordFailure(operation, kBadPortNumber, QStringLiteral("Port number out of range."));
}

bool ModCOMM::refusedWhileBusy(const QString& operation)
{
    // busy() is true only while the link is held and window events run inside it; a refused call
    // records kLinkBusy and leaves the device untouched.
    if (!guard_.busy())
        return false;
    recordFailure(operation, kLinkBusy, QStringLiteral("Link busy."));
    return true;
}

qint32 ModCOMM::CommOpen(int port, const QString& deviceName, const QString& settings)
{
    CommPortRecord* rec = recordFor(port);
    if (!rec)
        return recordBadPort(QStringLiteral("CommOpen"));
    if (rec->open)
        return recordFailure(QStringLiteral("CommOpen"), kPortInUse, QStringLiteral("Port in use."));

    // A module made without devices (a window with no instrument) opens nothing.
    rec->device = factory_ ? factory_() : nullptr;
    SerialDevice* dev = rec->device.get();
    if (!dev)
        return RecordCommDllError(QStringLiteral("CommOpen (CreateFile)"), kErrorGenFailure);
    // A failed open leaves rec->open false, so CommOpen may be called again; the failed device
    // stays in rec->device.
    if (!dev->open(mapping_.devicePath(deviceName)))
        return RecordCommDllError(QStringLiteral("CommOpen (CreateFile)"), dev->lastErrorCode());
    // deviceLost ignores a call for a port that is no longer open, so a loss after CommClose does
    // nothing.
    dev->setLostHandler([this, port] { deviceLost(port); });
    // From here the port counts as open, even when a later step fails.
    rec->open = true;

    // The port already counts as open here: a failure below leaves it open, and a new CommOpen is
    // refused with kPortInUse until CommClose.
    if (!dev->setQueueSizes(kQueueBytes, kQueueBytes))
        return RecordCommDllError(QStringLiteral("CommOpen (SetupComm)"), dev->lastErrorCode());
    if (!dev->purge())
        return RecordCommDllError(QStringLiteral("CommOpen (PurgeComm)"), dev->lastErrorCode());
    if (!dev->setTimeouts(kPortTimeouts))
        return RecordCommDllError(QStringLiteral("CommOpen (SetCommTimeouts)"), dev->lastErrorCode());
    if (!dev->currentSettings(rec->settings))
        return RecordCommDllError(QStringLiteral("CommOpen (GetCommState)"), dev->lastErrorCode());
    // The string is applied to the settings just read from the device, in rec->settings.
    if (!buildSerialSettings(settings, rec->settings))
        return RecordCommDllError(QStringLiteral("CommOpen (BuildCommDCB)"), kErrorInvalidParameter);
    if (!dev->applySettings(rec->settings))
        return RecordCommDllError(QStringLiteral("CommOpen (SetCommState)"), dev->lastErrorCode());
    return 0;
}

void ModCOMM::deviceLost(int port)
{
    CommPortRecord* rec = recordFor(port);
    if (!rec || !rec->open)
        return;
    rec->open = false; // the device closed itself
    traceExchange(port, *rec);
    faultTrace_.line(QStringLiteral("port lost: COM") + QString::number(port));
    // A port other than the port in use is only traced and logged; portOpen_, the guard and the
    // watchers stay as they were.
    if (!portOpen_ || commPort_ != port)
        return;
    portOpen_ = false;
    // Counted before the handler and watchers run, so any PortCut they check already sees the cut;
    // tellPortInUseChanged counts only Closed, so a loss is counted once.
    guard_.portEnded(PortEnding::Lost);
    if (portLost_)
        portLost_(port);
    tellPortInUseChanged(PortInUseChange::Lost);
}

int ModCOMM::watchPortInUse(std::function<void(PortInUseChange)> watcher)
{
    // Tokens start at 1 and only grow, so an ended watch's token is never handed out again.
    const int token = nextWatchToken_++;
    portWatchers_[token] = std::move(watcher);
    return token;
}

void ModCOMM::unwatchPortInUse(int token) { portWatchers_.erase(token); }

void ModCOMM::tellPortInUseChanged(PortInUseChange change)
{
    // A loss is counted where it is found, before anyone is told of it.
    if (change == PortInUseChange::Closed)
        guard_.portEnded(PortEnding::Closed);
    // A copy: a watcher may end its watch (its window closing) while told.
    const auto watchers = portWatchers_;
    for (const auto& [token, watcher] : watchers) {
        // A watcher removed by one told earlier is skipped; one added while telling is not told of
        // this change.
        if (portWatchers_.count(token))
            watcher(change);
    }
}

qint32 ModCOMM::CommClose(int port)
{
    CommPortRecord* rec = recordFor(port);
    if (!rec)
        return recordBadPort(QStringLiteral("CommClose"));
    if (!rec->open)
        return 0;
    // Traced before closing, so the line is written even when the close fails, which leaves
    // rec->open true.
    traceExchange(port, *rec);
    if (!rec->device || !rec->device->close())
        return RecordCommDllError(QStringLiteral("CommClose (CloseHandle)"),
                                  rec->device ? rec->device->lastErrorCode() : kErrorInvalidHandle);
    rec->open = false;
    return 0;
}

qint32 ModCOMM::CommFlush(int port)
{
    CommPortRecord* rec = recordFor(port);
    if (!rec)
        return recordBadPort(QStringLiteral("CommFlush"));
    // Refused before replyAwaited, so the holder's command keeps gathering its bytes.
    if (refusedWhileBusy(QStringLiteral("CommFlush")))
        return kLinkBusy;
    replyAwaited(*rec);
    if (!rec->device)
        return RecordCommDllError(QStringLiteral("CommFlush (PurgeComm)"), kErrorInvalidHandle);
    if (!rec->device->purge())
        return RecordCommDllError(QStringLiteral("CommFlush (PurgeComm)"), rec->device->lastErrorCode());
    return 0;
}

qint32 ModCOMM::waitForBytes(int port, int ms)
{
    CommPortRecord* rec = recordFor(port);
    // Unlike CommRead, these refusals record no failure.
    if (!rec || !rec->device || guard_.busy())
        return -1;
    replyAwaited(*rec);
    // A count above the qint32 range is reported as its maximum.
    return static_cast<qint32>(std::min<qint64>(rec->device->waitForBytes(ms), std::numeric_limits<qint32>::max()));
}

qint32 ModCOMM::waitForByteCount(int port, int ms, qint32 wanted)
{
    CommPortRecord* rec = recordFor(port);
    if (!rec || !rec->device || guard_.busy())
        return -1;
    replyAwaited(*rec);
    return static_cast<qint32>(
        std::min<qint64>(rec->device->waitForByteCount(ms, wanted), std::numeric_limits<qint32>::max()));
}

qint32 ModCOMM::CommRead(int port, QByteArray& data, qint32 wanted)
{
    data.clear();
    qint32 result = 0;
    CommPortRecord* rec = recordFor(port);
    if (!rec) {
        recordBadPort(QStringLiteral("CommRead"));
        result = -1;
    } else if (refusedWhileBusy(QStringLiteral("CommRead"))) {
        return -1; // the holder's reply stays queued for the holder
    } else if (!rec->device) {
        RecordCommIoError(QStringLiteral("CommRead (ReadFile)"), *rec, kErrorInvalidHandle);
        result = -1;
    } else {
        replyAwaited(*rec);
        // The request is clamped to 0 to 512: wanted 10 with 4 read flushes the port afterwards,
        // while wanted 600 with 512 read does not, since 512 is the most one read takes. A bad
        // port or failed read gives -1 and flushes too.
        const qint64 got = rec->device->read(data, std::clamp<qint32>(wanted, 0, kMaxReadBytes));
        if (got < 0) {
            RecordCommIoError(QStringLiteral("CommRead (ReadFile)"), *rec, rec->device->lastErrorCode());
            result = -1;
        } else {
            result = static_cast<qint32>(got);
            if (got > 0)
                rec->exchange.received(data, trafficTime());
        }
    }
    // A short read leaves nothing behind for the next exchange. A read asked
    // for more than one read takes is short only when it got less than that.
    if (result < std::clamp<qint32>(wanted, 0, kMaxReadBytes))
        CommFlush(port);
    return result;
}

qint32 ModCOMM::writeData(int port, const QByteArray& data)
{
    CommPortRecord* rec = recordFor(port);
    if (!rec) {
        recordBadPort(QStringLiteral("CommWrite"));
        // A bad port returns 0 rather than -1 and leaves writeCounts alone.
        return 0; // nothing was written
    }
    if (refusedWhileBusy(QStringLiteral("CommWrite")))
        return -1;
    if (!rec->device) {
        ++writeCounts_.failed;
        RecordCommIoError(QStringLiteral("CommWrite (WriteFile)"), *rec, kErrorInvalidHandle);
        return -1;
    }
    // A command may go out a byte at a time: its bytes gather until a read
    // turns to its reply. The one before it is over then.
    if (std::exchange(rec->readSinceCommand, false)) {
        // The previous command had its reply awaited: its line is written and a new command
        // starts; the flag now stays false, so later pieces append to this command.
        traceExchange(port, *rec);
        rec->lastCommand.clear();
    }
    const QDateTime sending = trafficTime();
    const qint64 written = rec->device->write(data);
    // Only the first 8 bytes are kept: with 6 already kept, a 5-byte write adds its first 2.
    rec->lastCommand += data.first(std::min<qsizetype>(data.size(), kTracedCommandBytes - rec->lastCommand.size()));
    rec->exchange.sent(data, written < 0, sending);
    // A short write that is not an error counts as failed here but returns its count and does not
    // mark the exchange failed.
    ++(written == data.size() ? writeCounts_.whole : writeCounts_.failed);
    if (written < 0) {
        RecordCommIoError(QStringLiteral("CommWrite (WriteFile)"), *rec, rec->device->lastErrorCode());
        // No reply is read for it: left open, the next commands would join its
        // line. A command going out in pieces has its line once all were tried.
        if (!rec->inPieces)
            endExchange(port);
        return -1;
    }
    return static_cast<qint32>(written);
}

QDateTime ModCOMM::trafficTime() const
{
    // The time of day costs a look at the time zone; only a traffic line shows it.
    return veldoLinkTrafficLog().isDebugEnabled() ? clock_.now() : QDateTime();
}

ModCOMM::CommandInPieces::CommandInPieces(ModCOMM& comm, int port) : comm_(comm), port_(port)
{
    // While set, a failing piece leaves the exchange open; the destructor ends it once all pieces
    // were tried.
    if (CommPortRecord* rec = comm_.recordFor(port_))
        rec->inPieces = true;
}

ModCOMM::CommandInPieces::~CommandInPieces()
{
    CommPortRecord* rec = comm_.recordFor(port_);
    if (!rec)
        return;
    // Cleared before endExchange, and the exchange is ended only when some piece failed.
    rec->inPieces = false;
    if (rec->exchange.writeFailed)
        comm_.endExchange(port_);
}

void ModCOMM::endExchange(int port)
{
    CommPortRecord* rec = recordFor(port);
    if (!rec)
        return;
    traceExchange(port, *rec);
    // The next write then starts a new command, as after a read.
    rec->readSinceCommand = true;
}

void ModCOMM::traceExchange(int port, CommPortRecord& record)
{
    // Worded only when someone reads it: every command passes here.
    if (record.exchange.any() && veldoLinkTrafficLog().isDebugEnabled())
        trafficTrace_.line(linkExchangeTraceText(port, record.exchange), linkExchangeTraceKey(port, record.exchange));
    // Cleared even while the trace is off, so a new exchange never carries an old one's bytes.
    record.exchange = {};
}

qint32 ModCOMM::CommWrite(int port, const QByteArray& data) { return writeData(port, data); }

qint32 ModCOMM::CommWriteBytes(int port, std::span<const quint8> bytes)
{
    // The bytes are copied into a QByteArray and go the same path as CommWrite.
    return writeData(port, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<qsizetype>(bytes.size())));
}
