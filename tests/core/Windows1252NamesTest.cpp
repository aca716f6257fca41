#include "core/Windows1252Names.h"
#include "core/TextFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* what;
    QString name;
    QString outside; // as the user is told them
};

const NameCase kNames[] = {
    {"Greek and CJK among Latin letters", QStringLiteral(u"Maus \u03a9 \u5bfe\u7167 \u00fc"),
     QStringLiteral(u"\u03a9 (U+03A9), \u5bfe (U+5BFE), \u7167 (U+7167)")},
    {"Latin-1 to its last character", QStringLiteral(u"M\u00fcller \u00df\u00e9\u00ff #1"), QString()},
    {"empty", QString(), QString()},
    {"the first beyond Latin-1, twice", QStringLiteral(u"\u0100a\u0100"), QStringLiteral(u"\u0100 (U+0100)")},
    // The code page's own: a Windows keyboard types them, and they were refused.
    {"the euro sign, a quote and a dash", QStringLiteral(u"5\u20ac Mice\u2019 \u2013 \u0152 \u0178"), QString()},
    // Latin-1's controls in their place are none of its characters.
    {"a control of 0x80 to 0x9F", QStringLiteral(u"a\u0092b\u0081"),
     QStringLiteral(u"\u0092 (U+0092), \u0081 (U+0081)")},
    {"a character beyond 16 bits is one", QStringLiteral(u"a\U0001F600b\U0001F600"),
     QStringLiteral(u"\U0001F600 (U+1F600)")},
    {"in the order first met", QStringLiteral(u"\u5bfe\u03a9\u5bfe"),
     QStringLiteral(u"\u5bfe (U+5BFE), \u03a9 (U+03A9)")},
};

TEST(Windows1252Names, NamesEachCharacterTheFilesCannotStoreOnce)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(charactersOutsideWindows1252(c.name), c.outside);
    }
}

// The verdict is the writer's: a name it accepts comes back from its file as
// typed, one it refuses would not.
TEST(Windows1252Names, WhatItAcceptsTheTextFileKeepsAndWhatItRefusesTheFileWouldLose)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("name.dat"));
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeTextFile(path, {c.name}));
        const std::optional<QStringList> back = readTextFile(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->value(0) == c.name, c.outside.isEmpty());
    }
}

TEST(Windows1252Names, TheRefusalSaysWhichNameAndWhichCharacters)
{
    EXPECT_EQ(windows1252NameRefusal(QStringLiteral("The group name"), QStringLiteral(u"Maus \u03a9 \u00fc")),
              QStringLiteral(u"The group name cannot hold \u03a9 (U+03A9): the program's files store only Western "
                             u"European (Windows-1252) characters."));
    EXPECT_FALSE(windows1252NameRefusal(QStringLiteral("The group name"), QStringLiteral(u"M\u00fcller \u2019\u20ac")));
}

} // namespace
