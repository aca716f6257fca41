/*
 * Tests charactersOutsideLatin1 against a shared table of names. The function lists each character
 * above U+00FF once, in the order first met, as the character followed by its code point, joined
 * by ", ", and gives an empty string when every character fits. The same table is checked against
 * a write and read-back through the text file functions, and latin1NameRefusal is tested for the
 * message it builds.
 */
#include "core/Latin1Names.h"
#include "core/TextFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* what;
    QString name;
    // An empty outside string means every character of name fits in Latin-1.
    QString outside; // as the user is told them
};

const NameCase kNames[] = {
    {"Greek and CJK among Latin-1", QStringLiteral(u"Maus \u03a9 \u5bfe\u7167 \u00fc"),
     QStringLiteral(u"\u03a9 (U+03A9), \u5bfe (U+5BFE), \u7167 (U+7167)")},
    {"Latin-1 to its last character", QStringLiteral(u"M\u00fcller \u00df\u00e9\u00ff #1"), QString()},
    {"empty", QString(), QString()},
    {"the first beyond Latin-1, twice", QStringLiteral(u"\u0100a\u0100"), QStringLiteral(u"\u0100 (U+0100)")},
    {"the euro sign, no Latin-1 character", QStringLiteral(u"5\u20ac"), QStringLiteral(u"\u20ac (U+20AC)")},
    {"a character beyond 16 bits is one", QStringLiteral(u"a\U0001F600b\U0001F600"),
     QStringLiteral(u"\U0001F600 (U+1F600)")},
    {"in the order first met", QStringLiteral(u"\u5bfe\u03a9\u5bfe"),
     QStringLiteral(u"\u5bfe (U+5BFE), \u03a9 (U+03A9)")},
};

TEST(Latin1Names, NamesEachCharacterTheFilesCannotStoreOnce)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(charactersOutsideLatin1(c.name), c.outside);
    }
}

// The verdict is the writer's: a name it accepts comes back from its file as
// typed, one it refuses would not.
TEST(Latin1Names, WhatItAcceptsTheTextFileKeepsAndWhatItRefusesTheFileWouldLose)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("name.dat"));
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeTextFile(path, {c.name}));
        const std::optional<QStringList> back = readTextFile(path);
        ASSERT_TRUE(back);
        // A name reads back unchanged exactly when its outside list is empty, so the table's
        // verdict matches what the file really keeps.
        EXPECT_EQ(back->value(0) == c.name, c.outside.isEmpty());
    }
}

TEST(Latin1Names, TheRefusalSaysWhichNameAndWhichCharacters)
{
    EXPECT_EQ(latin1NameRefusal(QStringLiteral("The group name"), QStringLiteral(u"Maus \u03a9 \u00fc")),
              QStringLiteral(u"The group name cannot hold \u03a9 (U+03A9): the program's files store only Latin-1 "
                             u"(Western European) characters."));
    // A name made only of Latin-1 characters gives no refusal at all.
    EXPECT_FALSE(latin1NameRefusal(QStringLiteral("The group name"), QStringLiteral(u"M\u00fcller")));
}

} // namespace
