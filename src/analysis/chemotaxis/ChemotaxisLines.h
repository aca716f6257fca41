#pragma once

#include "core/TextFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <optional>

// Lines of a well-activity file read into one buffer: a long run's file costs
// no allocation per line. The view is valid until the next call. A last line
// without its line end (a run cut off there) is no record and not handed out.
// A byte-order mark before the first line is no text. The file may be read
// again from its start (seek(0)): lines are then counted afresh.
class ChemotaxisLineReader {
public:
    explicit ChemotaxisLineReader(QFile& file) : file_(file) {}
    bool next(QByteArrayView& line)
    {
        if (file_.pos() == 0) {
            index_ = -1;
            if (!skipByteOrderMark(file_))
                return false;
        }
        buffer_ = file_.readLine();
        if (!buffer_.endsWith('\n'))
            return false;
        ++index_;
        qsizetype n = buffer_.size();
        while (n > 0 && (buffer_[n - 1] == '\n' || buffer_[n - 1] == '\r'))
            --n;
        line = QByteArrayView(buffer_.constData(), n);
        return true;
    }
    // The 0-based number of the line last handed out.
    qsizetype index() const { return index_; }

private:
    QFile& file_;
    QByteArray buffer_;
    qsizetype index_ = -1;
};

// A line's first field: its text before the first comma, when that comma is
// not the line's first character.
inline std::optional<QByteArrayView> chemotaxisFirstField(QByteArrayView line)
{
    const qsizetype comma = line.indexOf(',');
    if (comma < 1)
        return std::nullopt;
    return line.first(comma);
}

// The text after the first comma.
inline QByteArrayView chemotaxisAfterFirstComma(QByteArrayView line)
{
    const qsizetype comma = line.indexOf(',');
    return comma < 0 ? QByteArrayView() : line.sliced(comma + 1);
}
