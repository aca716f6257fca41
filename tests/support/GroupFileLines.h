#pragma once

#include <QByteArray>
#include <QByteArrayList>

// chgroup.dat as a fresh project holds it, built here line by line: the
// header, then i,-1,"Free" for wells 0 to 383.
inline QByteArrayList defaultGroupFileLines()
{
    QByteArrayList lines{"#Well, Group, name"};
    for (int i = 0; i < 384; ++i)
        lines << QByteArray::number(i) + ",-1,\"Free\"";
    return lines;
}

// Lines as a file written with CR LF line ends.
inline QByteArray crlfFile(const QByteArrayList& lines) { return lines.join("\r\n") + "\r\n"; }
