#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One command and what came back before the next, as the traffic trace
// ("veldo.link.traffic") keeps it: the first bytes of each and their counts.
struct LinkExchangeSeen {
    static constexpr qsizetype kKeptBytes = 8;

    QByteArray sentHead;
    qint64 sentBytes = 0;
    bool writeFailed = false;
    QByteArray replyHead;
    qint64 replyBytes = 0;

    bool any() const { return sentBytes > 0 || writeFailed || replyBytes > 0; }
    void sent(const QByteArray& data, bool failed);
    void received(const QByteArray& data);
};

// The exchange on one line: "COM1 sent T,2,128, reply T;0;25", "COM1 sent
// C,1,43, reply 20265 bytes: C;1;43;...", "COM1 sent L,3,200, no reply",
// "COM1 not sent: T,2,128, the write failed". A reply's first byte that is
// no printable character is written in hex ("reply 0x06").
QString linkExchangeTraceText(int port, const LinkExchangeSeen& seen);
