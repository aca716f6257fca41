#pragma once

#include "core/FoldedTrace.h"
#include "link/LinkLog.h"
#include "link/port/LinkGuard.h"
#include "link/port/LinkTraffic.h"
#include "link/port/PortMapping.h"
#include "link/port/SerialDevice.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

class Clock;

// How the port in use changed: opened or closed by a window, or lost.
enum class PortInUseChange { Opened, Closed, Lost };

// A pixel-mask block whose header went out and got no answer in time: the
// instrument may have taken it, and then waits for that block's data.
struct MaskHeaderLeftOpen {
    int camera = 0;
    int firstLine = 0;
};

// One of the 16 ports.
struct CommPortRecord {
    // The device as last opened. Like the system's handle it stays after a
    // failed open and after closing; operations on it then fail at the device.
    std::unique_ptr<SerialDevice> device;
    bool open = false;
    SerialSettings settings;
    // What was written since the port was last read, waited on or flushed (its
    // first bytes): the command a read now waits for the reply to.
    QByteArray lastCommand;
    bool readSinceCommand = true;
    // The command under way and its reply so far, for the traffic trace.
    LinkExchangeSeen exchange;
    // Its bytes are being written one piece at a time (CommandInPieces).
    bool inPieces = false;
};

// The serial port module: every byte between the program and the instrument
// passes here. Ports are numbered 1 to 16; each operation takes the number and
// returns a 32-bit result. The module keeps the last failure (lastError,
// lastErrorSource, lastErrorText); successes leave it alone. It also keeps the
// port in use: the port every sender uses, whether it is open, and dummy mode.
class ModCOMM {
public:
    static constexpr int kPortCount = 16;
    static constexpr int kMaxReadBytes = 512;
    static constexpr int kQueueBytes = 1024;
    static constexpr qint32 kPortInUse = -1;
    // The code recorded for a failure of the module itself, such as a port number out of range.
    static constexpr qint32 kBadPortNumber = 87;
    // The code recorded when another exchange holds the link (the system's "busy").
    static constexpr qint32 kLinkBusy = 170;

    // The time-outs every port runs with: a read ends 100 ms after its last byte,
    // or 500 ms after the call when nothing comes; a write may take 1 s per byte.
    static constexpr CommTimeouts kPortTimeouts{100, 0, 500, 1000, 0};

    // `clock` times each command the traffic trace names, asked only while
    // that trace is on.
    ModCOMM(PortMapping mapping, SerialDeviceFactory factory, const Clock& clock);
    ~ModCOMM();
    ModCOMM(const ModCOMM&) = delete;
    ModCOMM& operator=(const ModCOMM&) = delete;

    // 0 when open; -1 "Port in use." when already open; else the system's code.
    qint32 CommOpen(int port, const QString& deviceName, const QString& settings);
    // 0 when closed or not open, else the system's code.
    qint32 CommClose(int port);
    // Empties both directions; 0, else the system's code.
    qint32 CommFlush(int port);
    // Up to `wanted` bytes (at most 512) into `data`: the count, 0 when none
    // came, -1 on failure. A read of fewer than `wanted` (or than 512, when more
    // was asked) purges both directions.
    qint32 CommRead(int port, QByteArray& data, qint32 wanted);
    // Waits up to `ms` for bytes to come in at `port`, without reading them:
    // how many wait, 0 when none came; -1 at once when that cannot be told (no
    // device, another exchange's events running, a device that cannot tell):
    // a read then waits and says what went wrong.
    qint32 waitForBytes(int port, int ms);
    // The same, waiting until `wanted` bytes wait rather than the first.
    qint32 waitForByteCount(int port, int ms, qint32 wanted);
    // Writes that reached a device whole, and writes that failed at one:
    // compared around a command, they tell whether it went out.
    struct WriteCounts {
        qint64 whole = 0;
        qint64 failed = 0;
    };
    WriteCounts writeCounts() const { return writeCounts_; }

    bool isOpen(int port) const;
    // The command whose reply a read of `port` waits for: what was written
    // since its last read, wait or flush (at most its first 8 bytes).
    QByteArray lastCommand(int port) const;
    // The link's faults (replies that did not come, frames cut short, a lost
    // port), repeats folded, in "veldo.link".
    FoldedTrace& faultTrace() { return faultTrace_; }
    // Every command written and a short form of its reply go to
    // "veldo.link.traffic", timed at its sending, identical ones folded. A
    // command's line is written once its reader is done with its reply
    // (endExchange), once a write of it failed, and else when the next
    // command starts or the port closes or is lost.
    // The command under way on `port` has its reply whole, or none is waited
    // for any longer: its line now; what is written next is a new command.
    void endExchange(int port);
    // While it lives, the writes to `port` are pieces of one command (a frame
    // a byte at a time): a piece that fails gives the command's line once the
    // last piece was tried, naming the command whole, not a line a byte.
    class CommandInPieces {
    public:
        CommandInPieces(ModCOMM& comm, int port);
        ~CommandInPieces();
        CommandInPieces(const CommandInPieces&) = delete;
        CommandInPieces& operator=(const CommandInPieces&) = delete;

    private:
        ModCOMM& comm_;
        int port_;
    };

    // The port in use. Only the link writes it: the port owner's open and
    // close, a lost device, the search, the serial-number probe and the
    // advanced page's port box and dummy box.
    bool portOpen() const { return portOpen_; }
    int commPort() const { return commPort_; } // 1 to 16 while a port is open
    bool dummyMode() const { return dummyMode_; } // simulated: nothing is sent
    // Makes `port` the port in use, open.
    void usePort(int port);
    // No port is in use; commPort stays what it was.
    void markPortClosed() { portOpen_ = false; }
    // Points every exchange at `port` without opening it.
    void setCommPort(int port) { commPort_ = port; }
    void setDummyMode(bool on) { dummyMode_ = on; }

    // The last failure; only failures write it.
    qint32 lastError() const { return lastError_; }
    const QString& lastErrorSource() const { return lastErrorSource_; }
    const QString& lastErrorText() const { return lastErrorText_; }

    // A port whose device is gone (hung up, unplugged) is closed at once; when
    // it was the port in use, portOpen() turns false, so every sender answers as
    // with a closed port, and `handler` is told which port it was.
    void setPortLostHandler(std::function<void(int port)> handler) { portLost_ = std::move(handler); }
    // An exchange that got nothing back on any try tells `handler`, so a
    // silent instrument can be shown at its first unanswered command.
    void setNoAnswerHandler(std::function<void()> handler) { noAnswer_ = std::move(handler); }
    void tellNoAnswer()
    {
        if (noAnswer_)
            noAnswer_();
    }
    // Every window that shows the port's state is told when the port in use
    // opens or closes, so none keeps showing a port that is gone. The token
    // ends the watch; a watcher may end its own while it is told.
    int watchPortInUse(std::function<void(PortInUseChange)> watcher);
    void unwatchPortInUse(int token);
    void tellPortInUseChanged(PortInUseChange change);
    // The record of a port 1 to 16, nullptr for any other number.
    const CommPortRecord* record(int port) const;
    const PortMapping& mapping() const { return mapping_; }

    // The mask header the last upload left unanswered, kept with the port,
    // which every window's upload shares; the next upload settles it first.
    const std::optional<MaskHeaderLeftOpen>& maskHeaderLeftOpen() const { return maskHeaderLeftOpen_; }
    void setMaskHeaderLeftOpen(std::optional<MaskHeaderLeftOpen> header) { maskHeaderLeftOpen_ = header; }

    // Who holds the link. While window events run inside a held exchange,
    // reads, writes and flushes fail with nothing sent or taken, so a sender
    // that did not ask the guard still cannot cut into the holder's exchange.
    LinkGuard& guard() { return guard_; }
    const LinkGuard& guard() const { return guard_; }

private:
    // The raw writes: the link's own senders reach them through
    // RawPortWrites (link/port/RawPortWrites.h), which no library above the
    // link can include, so every byte sent was built by the link's builders.
    friend class RawPortWrites;
    // The count written, -1 when the write fails.
    qint32 CommWrite(int port, const QByteArray& data);
    qint32 CommWriteBytes(int port, std::span<const quint8> bytes);

    CommPortRecord* recordFor(int port);
    qint32 recordFailure(const QString& source, qint32 code, const QString& text);
    qint32 RecordCommDllError(const QString& source, qint32 code);
    qint32 RecordCommIoError(const QString& source, CommPortRecord& record, qint32 code);
    qint32 recordBadPort(const QString& operation);
    qint32 writeData(int port, const QByteArray& data);
    void deviceLost(int port);
    bool refusedWhileBusy(const QString& operation);
    void replyAwaited(CommPortRecord& record) { record.readSinceCommand = true; }
    void traceExchange(int port, CommPortRecord& record);
    // The time of day for the traffic trace; none while it is off.
    QDateTime trafficTime() const;

    const Clock& clock_;
    FoldedTrace faultTrace_{veldoLinkLog};
    FoldedTrace trafficTrace_{veldoLinkTrafficLog};
    PortMapping mapping_;
    SerialDeviceFactory factory_;
    std::array<CommPortRecord, kPortCount> commPorts_;
    std::function<void(int port)> portLost_;
    std::function<void()> noAnswer_;
    std::map<int, std::function<void(PortInUseChange)>> portWatchers_;
    int nextWatchToken_ = 1;
    LinkGuard guard_;
    std::optional<MaskHeaderLeftOpen> maskHeaderLeftOpen_;
    bool portOpen_ = false;
    int commPort_ = 0;
    bool dummyMode_ = false;
    WriteCounts writeCounts_;
    qint32 lastError_ = 0;
    QString lastErrorSource_;
    QString lastErrorText_;
};
