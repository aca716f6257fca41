#include "reporting/ReportFileWriter.h"

#include "core/LongWorkPacer.h"

namespace {
constexpr qsizetype kFlushSize = 1 << 20;
}

ReportFileWriter::ReportFileWriter(const QString& path) : file_(path) {}

ReportFileWriter::ReportFileWriter(const QString& path, LongWorkPacer& pacer) : file_(path), pacer_(&pacer) {}

bool ReportFileWriter::open()
{
    // The buffer grows with the report: a short one never holds a whole piece's worth.
    return file_.open();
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
    (void)file_.write(buffer_); // a failure stays with the file and is told at finish()
    buffer_.resize(0);          // keeps its capacity for the next piece
    if (pacer_)
        pacer_->pump(); // the report looks for a stop once it is built
}

bool ReportFileWriter::finish()
{
    (void)file_.write(buffer_); // told by the commit's result
    buffer_.clear();
    return file_.commit().ok();
}

QString reportWriteErrorText(const QString& failure)
{
    return QStringLiteral("Report Error\r\n") + failure + QStringLiteral("\r\nNo report file was written.");
}
