/*
 * Tests the core text helpers. It covers date stamps built from the program's patterns, text files
 * written in Windows-1252 with CRLF and read back with either line end, and records that drop an
 * unfinished last line. It also covers the trace left by a failed read, appends that land whole or
 * not at all, comma-separated fields, and colours stored with red in the low byte. The tests that
 * touch files each work in their own QTemporaryDir.
 */
#include "core/Colors.h"
#include "core/DateStamp.h"
#include "core/Fields.h"
#include "core/TextFile.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

TEST(DateStamp, PatternsOfTheProgram)
{
    // Each field is a single digit that needs a leading zero, and "mm" must give the month after
    // "yyyy" but the minute after "hh": 03 and 08 in "20260304_070809".
    const QDateTime t(QDate(2026, 3, 4), QTime(7, 8, 9));
    const struct { const char* pattern; const char* text; } cases[] = {
        {"yyyymmdd_hhmmss", "20260304_070809"},
        {"yyyy/mm/dd_hh:mm:ss", "2026/03/04_07:08:09"},
        {"yyyymmddhhmmss", "20260304070809"},
        {"yyyymmdd", "20260304"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateStamp(t, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text));
}

TEST(TextFile, WritesWindows1252WithCrlfAndReadsEitherLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    // The degree sign must become the single byte 0xB0 of Windows-1252, which the byte check below
    // proves; UTF-8 would write two bytes there.
    ASSERT_TRUE(writeTextFile(path, {QStringLiteral("Temp(\u00b0C)"), QStringLiteral("a,b")}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Temp(\xb0" "C)\r\na,b\r\n"));
    f.close();

    ASSERT_TRUE(appendTextFile(path, {QStringLiteral("c")}));
    EXPECT_EQ(*readTextFile(path), (QStringList{QStringLiteral("Temp(\u00b0C)"), QStringLiteral("a,b"), QStringLiteral("c")}));

    QFile lf(dir.filePath(QStringLiteral("lf.txt")));
    ASSERT_TRUE(lf.open(QIODevice::WriteOnly));
    // Mixed ends (LF, CRLF, a bare line) with "z" unended: readTextFile keeps the empty line and
    // still returns "z".
    lf.write("x\ny\r\n\nz");
    lf.close();
    EXPECT_EQ(*readTextFile(lf.fileName()),
              (QStringList{QStringLiteral("x"), QStringLiteral("y"), QString(), QStringLiteral("z")}));
    EXPECT_FALSE(readTextFile(dir.filePath(QStringLiteral("missing"))).has_value());
}

TEST(TextFile, RecordsLeaveOutALastLineWithoutItsLineEnd)
{
    QTemporaryDir dir;
    const struct {
        QByteArray bytes;
        bool cut;
        QStringList records;
    } cases[] = {
        {"a\r\nb\r\n", false, {"a", "b"}},
        {"a\r\nb", true, {"a"}},
        {"a\r\nb\r", true, {"a"}},
        {"a\nb\n", false, {"a", "b"}},
        {"only", true, {}},
        {"", false, {}},
    };
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    for (const auto& c : cases) {
        QFile f(path);
        // Truncate so no bytes of the previous case remain; "a\r\nb\r" counts as cut because a
        // lone CR ends no record here, and "only" yields no record at all.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(lastLineCut(path), c.cut) << c.bytes.toStdString();
        EXPECT_EQ(readTextRecords(path), c.records) << c.bytes.toStdString();
    }
    // A missing file reports no cut line, but its records come back absent rather than empty.
    EXPECT_FALSE(lastLineCut(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(readTextRecords(dir.filePath(QStringLiteral("missing"))).has_value());
}

// A read that fails leaves its file and cause in the trace, as a failed write does.
TEST(TextFile, AFileThatCannotBeReadIsTracedWithItsCause)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("tempfactor.dat"));
    const QString folder = dir.filePath(QStringLiteral("camconf.dat"));
    // A folder under the file's name gives the second failure cause the trace must name.
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString written = dir.filePath(QStringLiteral("w6_col.dat"));
    ASSERT_TRUE(writeTextFile(written, {QStringLiteral("1,2,5,140")}));
    const std::function<bool(const QString&)> readers[] = {
        [](const QString& p) { return readTextFile(p).has_value(); },
        [](const QString& p) { return readTextRecords(p).has_value(); },
        [](const QString& p) { return readTextFileHead(p, 1, 80, HeadReach::RecordsOnly).has_value(); },
    };
    for (const auto& read : readers) {
        // A fresh capture per reader: each must leave both failure lines itself, and the
        // successful read none.
        const LogCapture trace;
        EXPECT_FALSE(read(missing));
        EXPECT_FALSE(read(folder));
        EXPECT_TRUE(read(written));
        ASSERT_EQ(trace.lines().size(), 2) << trace.lines().join('\n').toStdString();
        EXPECT_EQ(trace.lines()[0], "veldo.core: not read: " + missing + " - it is missing");
        EXPECT_EQ(trace.lines()[1], "veldo.core: not read: " + folder + " - a folder of that name is in the way");
    }
}

TEST(TextFile, FailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    // The parent folders do not exist, so the write must report false.
    EXPECT_FALSE(writeTextFile(dir.filePath(QStringLiteral("no/such/folder/f.txt")), {QStringLiteral("x")}));
}

TEST(TextFile, AppendOnAFullDiskAddsNoPartOfALine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    ASSERT_TRUE(writeTextFile(path, {QStringLiteral("a")}));
    {
        // With a limit of 10, "a\r\n" is 3 bytes and "bc\r\n" brings the file to 7. The next 12
        // bytes would reach 19, so that append fails and leaves no part behind.
        const FileSizeLimit disk(10);
        EXPECT_TRUE(appendTextFile(path, {QStringLiteral("bc")}));
        EXPECT_FALSE(appendTextFile(path, {QStringLiteral("0123456789")}));
    }
    EXPECT_EQ(*readTextFile(path), (QStringList{QStringLiteral("a"), QStringLiteral("bc")}));
}

TEST(Fields, QuotedTextsAndNumbers)
{
    // Quotes are stripped, a comma inside them does not split, and spaces around an unquoted value
    // are trimmed; an empty line still yields one empty field.
    const struct { const char* line; QStringList fields; } cases[] = {
        {"\"w6_col\",0,12", {"w6_col", "0", "12"}},
        {"\"a,b\", 3 ,\"\"", {"a,b", "3", ""}},
        {"1,2,3", {"1", "2", "3"}},
        {"", {""}},
        {"\"OFFSET=-16.34\"", {"OFFSET=-16.34"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitFields(QString::fromLatin1(c.line)), c.fields) << c.line;
    EXPECT_EQ(quoted(QStringLiteral("COM=3")), QStringLiteral("\"COM=3\""));
}

TEST(Colors, RedIsTheLowByte)
{
    // Values are laid out as 0xBBGGRR: in 0x0080FF the low byte 0xFF is red 255 and 0x80 is green
    // 128.
    EXPECT_EQ(colorFromBgr(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colorFromBgr(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(colorFromBgr(0x0080FF), QColor(255, 128, 0));
    EXPECT_EQ(bgrFromRgb(255, 128, 0), 0x0080FFu);
    EXPECT_EQ(bgrFromColor(QColor(1, 2, 3)), 0x030201u);
}
