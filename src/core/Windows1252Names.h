#pragma once

#include <QString>

#include <optional>

// The program's text files are Windows-1252, one byte a character: a name
// that goes into one holds only what that code page can store. Anything else
// would be written as "?", so it is refused where the name is typed.

// The characters of `text` that Windows-1252 cannot store, each once in the
// order they first appear, as a user reads them: the character and its code
// point ("Ω (U+03A9), 対 (U+5BFE)"); empty when every character can be stored.
QString charactersOutsideWindows1252(const QString& text);

// The box refusing a typed name that holds such characters: which name
// ("The group name") and which characters; nothing when the name can be stored.
std::optional<QString> windows1252NameRefusal(const QString& whichName, const QString& name);

// What one file holds of a typed name, beyond the code page: its longest
// name, the quote it writes around a name, and whether a tab reads back. A
// name is one line of text: no other control character does.
struct NameRoom {
    QString whichName;   // "The group name"
    QString file;        // the file that writes the quote: "chgroup.dat"
    int longest = 0;     // characters
    QChar quote;         // the file's quote, none when it writes no quote
    bool tabs = true;    // whether its reader keeps a tab
};

// The box refusing a typed name that its file cannot hold as typed, saying
// each reason (characters outside the code page, control characters, the
// file's quote, its length); nothing when the file reads it back as typed.
std::optional<QString> typedNameRefusal(const NameRoom& room, const QString& name);
