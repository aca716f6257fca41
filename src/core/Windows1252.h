#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The program's text files are in Windows-1252, the single-byte code page of
// the installations whose files a lab brings: Latin-1's printable characters,
// and in 0x80 to 0x9F the euro sign, typographic quotes and dashes and a few
// letters (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ). Qt has no
// codec for it, so this is the one the program's text goes through.
//
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) read as the control character of that number, which no text holds,
// and are written back as the same byte: a file read and written again keeps
// every byte.

// The text of a file's bytes.
QString fromWindows1252(QByteArrayView bytes);

// The bytes of a text; a character the code page cannot store becomes "?".
QByteArray toWindows1252(QStringView text);

// Whether a character is one a Windows-1252 text stores and reads back as
// itself: ASCII, Latin-1's printable characters and the code page's own.
bool windows1252Holds(char32_t c);
