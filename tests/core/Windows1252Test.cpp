// Text files are Windows-1252, the code page of the installations whose files
// a lab brings: ’ (0x92), – (0x96) and € (0x80) are characters, written and
// read as one byte each. They were read as Latin-1's control characters, and
// a name holding them was written back as "?".
#include "core/TextFile.h"
#include "core/Windows1252.h"
#include "support/FixtureFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The code page's characters of 0x80 to 0x9F, as its published table gives
// them; 0 where the code page defines none.
constexpr char16_t kTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

TEST(Windows1252, TheWriterAndTheReaderKeepTheCodePagesCharactersAsOneByteEach)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("name.dat"));
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral(u"Mice\u2019 \u2013 5\u20ac"), "Mice\x92 \x96 5\x80"},
        {QStringLiteral(u"\u201cWT\u201d \u2014 \u0152uf \u2122"), "\x93WT\x94 \x97 \x8cuf \x99"},
        {QStringLiteral(u"Temp(\u00b0C) M\u00fcller \u00ff"), "Temp(\xb0" "C) M\xfcller \xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        ASSERT_TRUE(writeTextFile(path, {c.text}));
        EXPECT_EQ(fileBytes(path), c.bytes + "\r\n");
        ASSERT_TRUE(appendTextFile(path, {c.text}));
        EXPECT_EQ(fileBytes(path), c.bytes + "\r\n" + c.bytes + "\r\n");
        EXPECT_EQ(readTextFile(path), (QStringList{c.text, c.text}));
        EXPECT_EQ(readTextFileHead(path, 2, 40)->lines, (QStringList{c.text, c.text}));
    }
}

TEST(Windows1252, EveryByteReadsAsItsCharacterAndIsWrittenBackAsItself)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        const char16_t expected = b >= 0x80 && b <= 0x9F ? (kTable[b - 0x80] ? kTable[b - 0x80] : char16_t(b))
                                                         : char16_t(b);
        EXPECT_EQ(text.at(b).unicode(), expected) << b;
    }
    // A file read and written again keeps every byte, the undefined ones too.
    EXPECT_EQ(toWindows1252(text), all);
    // What the undefined bytes read as is no text, and says so.
    for (const char b : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'})
        EXPECT_FALSE(isPlainTextLine(fromWindows1252(QByteArray(1, b)))) << int(uchar(b));
    EXPECT_TRUE(isPlainTextLine(fromWindows1252("\x80\x92\x96\x9f\xa0\xff")));
}

TEST(Windows1252, WhatTheCodePageCannotStoreIsWrittenAsAQuestionMark)
{
    // Latin-1's controls of 0x80 to 0x9F are no characters of the code page;
    // a character beyond 16 bits is two halves, each a "?".
    EXPECT_EQ(toWindows1252(QStringLiteral(u"a\u03a9b\u0092c\U0001F600")), QByteArray("a?b?c??"));
    EXPECT_TRUE(windows1252Holds(U'\u2019'));
    EXPECT_TRUE(windows1252Holds(U'\u00e9'));
    EXPECT_FALSE(windows1252Holds(U'\u0092'));
    EXPECT_FALSE(windows1252Holds(U'\u0081'));
    EXPECT_FALSE(windows1252Holds(U'\u03a9'));
    EXPECT_FALSE(windows1252Holds(U'\U0001F600'));
}

} // namespace
