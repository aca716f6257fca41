#include "link/port/LinkTraffic.h"

#include "link/protocol/CommandFrame.h"
#include "link/protocol/ReplyText.h"

#include <algorithm>

void LinkExchangeSeen::sent(const QByteArray& data, bool failed, const QDateTime& at)
{
    if (!any())
        began = at;
    sentHead += data.first(std::min<qsizetype>(data.size(), kKeptBytes - sentHead.size()));
    if (failed)
        writeFailed = true;
    else
        sentBytes += data.size();
}

void LinkExchangeSeen::received(const QByteArray& data, const QDateTime& at)
{
    if (data.isEmpty())
        return;
    if (!any())
        began = at;
    replyHead += data.first(std::min<qsizetype>(data.size(), kKeptBytes - replyHead.size()));
    replyBytes += data.size();
}

namespace {

// A reply's first bytes as the communication box shows them, but with a first
// byte that is no printable character in hex: the line stays plain text.
QString replyHeadText(const QByteArray& head)
{
    const auto first = static_cast<uchar>(head.at(0));
    if (first > ' ' && first < 127)
        return replyDisplayText(head);
    QString text = QStringLiteral("0x") + QString::number(first, 16).rightJustified(2, QLatin1Char('0')).toUpper();
    for (qsizetype i = 1; i < head.size(); ++i)
        text += QLatin1Char(';') + QString::number(static_cast<uchar>(head.at(i)));
    return text;
}

QString exchangeText(int port, const LinkExchangeSeen& seen, const QString& time)
{
    QString text = QStringLiteral("COM") + QString::number(port);
    if (!time.isEmpty())
        text += QStringLiteral(" at ") + time;
    if (seen.sentHead.isEmpty()) {
        text += QStringLiteral(" nothing sent,");
    } else if (seen.sentBytes == 0) {
        // Nothing went out: no reply was to be had.
        text += QStringLiteral(" not sent: ") + commandTraceText(seen.sentHead) + QStringLiteral(", the write failed");
        if (seen.replyBytes == 0)
            return text;
        text += QLatin1Char(',');
    } else {
        text += QStringLiteral(" sent ") + commandTraceText(seen.sentHead);
        // A frame is named whole by its letter, A and B; longer data by its start and size.
        if (seen.sentBytes > seen.sentHead.size())
            text += QStringLiteral(" (%1 bytes)").arg(seen.sentBytes);
        text += seen.writeFailed ? QStringLiteral(", a write of it failed,") : QStringLiteral(",");
    }
    if (seen.replyBytes == 0)
        return text + QStringLiteral(" no reply");
    text += QStringLiteral(" reply ");
    if (seen.replyBytes > seen.replyHead.size())
        text += QStringLiteral("%1 bytes: ").arg(seen.replyBytes);
    text += replyHeadText(seen.replyHead);
    if (seen.replyBytes > seen.replyHead.size())
        text += QStringLiteral(";...");
    return text;
}

} // namespace

QString linkExchangeTraceText(int port, const LinkExchangeSeen& seen)
{
    // To the millisecond, as the trace's own times are.
    return exchangeText(port, seen, seen.began.toString(QStringLiteral("hh:mm:ss.zzz")));
}

QString linkExchangeTraceKey(int port, const LinkExchangeSeen& seen) { return exchangeText(port, seen, QString()); }
