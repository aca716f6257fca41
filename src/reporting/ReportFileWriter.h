#pragma once

#include "core/TextFile.h"
#include "core/Windows1252.h"

#include <QByteArray>
#include <QString>

class LongWorkPacer;

// A report file written as it is built: bytes gather in a buffer that goes to
// disk in large pieces, so a report of any length needs little memory. The
// report is written beside its place and takes its name only once it is whole:
// a failure leaves no part of it, and an earlier file of that name as it was.
//
// Written on the window's thread with a pacer, the window's events run after
// each piece.
class ReportFileWriter {
public:
    explicit ReportFileWriter(const QString& path);
    ReportFileWriter(const QString& path, LongWorkPacer& pacer);

    bool open();
    // The line being built; text is added to it directly.
    QByteArray& line() { return buffer_; }
    void text(const QString& text) { buffer_ += toWindows1252(text); }
    void endLine(); // CR LF
    void endCr();   // a lone CR, as between the well lines of the Rows layout
    // Writes what is left and puts the file in its place; false when any write
    // failed, and then nothing is left of it.
    bool finish();
    // Drops what was written: the file does not appear.
    void abandon() { file_.abandon(); }
    // Sends the buffer on once it is large; long lines call it between fields.
    void flushIfLong();
    bool failed() const { return !file_.result().ok(); }
    // Why the report could not be written, for the user: the file and the cause.
    QString failureText() const { return file_.result().failureText(); }

private:
    WholeFileStream file_;
    QByteArray buffer_;
    LongWorkPacer* pacer_ = nullptr; // none: no window waits on the report
};

// "Report Error" with what the user needs to act on a failed write: the file and why.
QString reportWriteErrorText(const QString& failure);
