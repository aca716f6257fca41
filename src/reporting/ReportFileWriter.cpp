#include "reporting/ReportFileWriter.h"

#include <QDir>

namespace {
constexpr qsizetype kFlushSize = 1 << 20;
}

ReportFileWriter::ReportFileWriter(const QString& path) : file_(path) {}

bool ReportFileWriter::open()
{
    // The buffer grows with the report: a short one never holds a whole piece's worth.
    // Unbuffered, so that a short write on a full disk shows in the count written
    // (a buffered save file commits what it could write and calls it whole).
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    return !failed_;
}

void ReportFileWriter::endLine()
{
    buffer_ += "\r\n";
    flushIfLong();
}

void ReportFileWriter::endCr()
{
    buffer_ += '\r';
    flushIfLong();
}

void ReportFileWriter::flushIfLong()
{
    if (buffer_.size() < kFlushSize)
        return;
    if (!failed_ && file_.write(buffer_) != buffer_.size())
        fail();
    buffer_.resize(0); // keeps its capacity for the next piece
}

bool ReportFileWriter::finish()
{
    if (!failed_ && file_.isOpen() && file_.write(buffer_) != buffer_.size())
        fail();
    buffer_.clear();
    if (!failed_ && file_.isOpen() && (file_.error() != QFileDevice::NoError || !file_.commit()))
        fail();
    abandon();
    return !failed_;
}

void ReportFileWriter::abandon()
{
    if (!file_.isOpen())
        return;
    file_.cancelWriting();
    (void)file_.commit(); // a cancelled commit removes what was written and reports it
}

void ReportFileWriter::fail()
{
    if (!failed_)
        cause_ = file_.errorString();
    failed_ = true;
}

QString ReportFileWriter::failureText() const
{
    QString text = QDir::toNativeSeparators(file_.fileName()) + QStringLiteral(": the disk is full or not writable");
    if (!cause_.isEmpty())
        text += QStringLiteral(" (") + cause_ + QLatin1Char(')');
    return text;
}

QString reportWriteErrorText(const QString& failure)
{
    return QStringLiteral("Report Error\r\n") + failure + QStringLiteral(".\r\nNo report file was written.");
}
