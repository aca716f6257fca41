#pragma once

#include "core/StoredFile.h"
#include "core/TextFile.h"

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// A file that stores what a user typed in a box (a project's set-up, the last
// project's name, group names) is read as a text editor reads it: a line ends
// at CR LF, LF or a lone CR, the last one with or without its end; blank lines
// after the last line of text are none; a tab is text. Its lines are taken one
// by one as a box would hold them: a line longer than a box holds, or holding
// characters no text holds, is marked and its text not kept, and never keeps
// the other lines from being read. Only a folder in its place or a file that
// cannot be read is damaged as a whole, traced once under the reader's category.

// Why a line is not taken.
enum class TypedLineFault { None, TooLong, NotText };

struct TypedTextLimits {
    int maxLines = 0;      // lines taken, blank ones among the text included
    int maxLineLength = 0; // characters of a line
    HeadReach reach = HeadReach::RecordsOnly;
    // A line not taken is kept as read up to this many characters, for a
    // writer that gives it back; 0 keeps none.
    int keepUnreadLength = 0;
};

struct TypedTextFile {
    FileReadResult result = FileReadResult::missing(QString());
    QStringList lines;            // as typed; empty where the line has a fault
    QList<TypedLineFault> faults; // per line
    // Per line: a line not taken, as read (its bytes through Windows-1252, so
    // written back they are the same); null when taken, or longer than kept.
    QStringList unread;
    bool cut = false;             // lines of text went on past maxLines, or past where they could reach

    bool isSound() const { return result.isSound(); }
};

// Reads a file as above. A missing file is no damage: its reader decides what
// stands in for it; an empty one (or one of blank lines only) is sound and has
// no lines.
TypedTextFile readTypedTextFile(const QString& path, const TypedTextLimits& limits, const QLoggingCategory& trace);
