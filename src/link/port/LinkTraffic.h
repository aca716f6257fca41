#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// One command and what came back for it, as the traffic trace
// ("veldo.link.traffic") keeps it: the first bytes of each, their counts, and
// when it began (its first write; the first bytes read, when nothing was sent).
struct LinkExchangeSeen {
    static constexpr qsizetype kKeptBytes = 8;

    QDateTime began;
    QByteArray sentHead;
    qint64 sentBytes = 0;
    bool writeFailed = false;
    QByteArray replyHead;
    qint64 replyBytes = 0;

    bool any() const { return sentBytes > 0 || writeFailed || replyBytes > 0; }
    void sent(const QByteArray& data, bool failed, const QDateTime& at);
    void received(const QByteArray& data, const QDateTime& at);
};

// The exchange on one line, timed at its start: "COM1 at 09:26:53.120 sent
// T,2,128, reply T;0;25", "COM1 at ... sent C,1,43, reply 20265 bytes:
// C;1;43;...", "COM1 at ... sent L,3,200, no reply", "COM1 at ... not sent:
// T,2,128, the write failed". A reply's first byte that is no printable
// character is written in hex ("reply 0x06").
QString linkExchangeTraceText(int port, const LinkExchangeSeen& seen);
// The same line without its time: exchanges alike share it, so that a run of
// them folds into one count.
QString linkExchangeTraceKey(int port, const LinkExchangeSeen& seen);
