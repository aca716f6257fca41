#pragma once

#include <QString>

#include <optional>

// The program's text files are Latin-1, one byte a character: a name that
// goes into one holds only what Latin-1 can store. Anything else would be
// written as "?", so it is refused where the name is typed.

// The characters of `text` that Latin-1 cannot store, each once in the order
// they first appear, as a user reads them: the character and its code point
// ("Ω (U+03A9), 対 (U+5BFE)"); empty when every character can be stored.
QString charactersOutsideLatin1(const QString& text);

// The box refusing a typed name that holds such characters: which name
// ("The group name") and which characters; nothing when the name can be stored.
std::optional<QString> latin1NameRefusal(const QString& whichName, const QString& name);
