// The checked writer: every failure names the file and its cause, and what
// was there before stays whole.
#include "core/TextFile.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// A file that cannot be opened reads as "<unreadable>" rather than as empty bytes, so a lost file
// shows up plainly in a failed comparison.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(CheckedWriter, AFullDiskNamesTheFileAndItsCauseAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.dat"));
    // writeTextFile ends each line with CR LF, so the one line "before" reads back as
    // "before\r\n".
    ASSERT_TRUE(writeTextFile(path, {QStringLiteral("before")}));
    // Forty copies of a 24-character line come to more than 960 bytes, far past the 100-byte limit
    // set in the loop.
    const QStringList longer(40, QStringLiteral("a line that does not fit"));

    // Whole file, bytes and appended lines alike.
    const std::function<FileWriteResult()> writes[] = {
        [&] { return writeTextFile(path, longer); },
        [&] { return writeFileBytes(path, longer.join(QLatin1Char('\n')).toLatin1()); },
        [&] { return appendTextFile(path, longer); },
    };
    // Each write gets its own 100-byte limit, made inside the loop and lifted at the end of the
    // iteration.
    for (const auto& write : writes) {
        const FileSizeLimit full(100);
        const FileWriteResult result = write();
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.path(), path);
        EXPECT_EQ(result.cause(), QStringLiteral("the disk is full"));
        EXPECT_EQ(result.failureText(),
                  QDir::toNativeSeparators(path) + QStringLiteral(" could not be written: the disk is full."));
        // After every failed write, including the append, the file holds exactly its earlier
        // bytes, with no part of the new lines.
        EXPECT_EQ(bytesOf(path), QByteArray("before\r\n"));
    }
    // Only kept.dat is left in the folder, so no failed write leaves another file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.dat")});
}

TEST(CheckedWriter, AFolderInTheWayOrMissingIsSaid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("in_the_way.dat")));
    // One case puts a folder where the file should be; the other names a file whose parent folder
    // does not exist.
    const struct {
        QString path;
        const char* cause;
    } cases[] = {
        {dir.filePath(QStringLiteral("in_the_way.dat")), "a folder of that name is in the way"},
        {dir.filePath(QStringLiteral("no_folder/file.dat")), "its folder is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FileWriteResult whole = writeTextFile(c.path, {QStringLiteral("x")});
        // EXPECT_FALSE on the result itself relies on FileWriteResult testing false when the write
        // failed.
        EXPECT_FALSE(whole);
        EXPECT_EQ(whole.cause(), QLatin1String(c.cause));
        const FileWriteResult appended = appendTextFile(c.path, {QStringLiteral("x")});
        EXPECT_FALSE(appended);
        EXPECT_EQ(appended.cause(), QLatin1String(c.cause));
    }
    // The folder that stood in the way is still a folder after both writes.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("in_the_way.dat"))).isDir());
}

TEST(CheckedWriter, SystemErrorsAreToldInTheUsersWords)
{
    const struct {
        int code;
        const char* cause;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EFBIG, "the disk is full"},
        {EDQUOT, "the disk is full"},
        {EACCES, "the folder is not writable"},
        {EROFS, "the folder is not writable"},
        {EPERM, "the folder is not writable"},
        {EISDIR, "a folder of that name is in the way"},
        {ENOENT, "its folder is missing"},
    };
    // Each code is passed through qt_error_string, so fileWriteCause matches on the system's
    // message text for that code.
    for (const auto& c : cases)
        EXPECT_EQ(fileWriteCause(qt_error_string(c.code)), QLatin1String(c.cause)) << c.code;
    // Anything else is said as the system says it.
    EXPECT_EQ(fileWriteCause(qt_error_string(EIO)), qt_error_string(EIO));
}

TEST(CheckedWriter, AFolderThatCannotBeMadeSaysWhy)
{
    QTemporaryDir dir;
    // A plain file now stands at the path, so mkpath below cannot make a folder there; that
    // failure is confirmed before the cause is checked.
    ASSERT_TRUE(writeTextFile(dir.filePath(QStringLiteral("file")), {QStringLiteral("x")}));
    const QString path = dir.filePath(QStringLiteral("file"));
    EXPECT_FALSE(QDir().mkpath(path));
    EXPECT_EQ(folderNotMade(path).cause(), QStringLiteral("a file of that name is in the way"));
}

TEST(TextFileHead, ReadsNoFurtherThanTheRecordsCanReach)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("head.dat"));
    // A good line, a line of 50 MB without an end, then more lines.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("short\r\n");
        const QByteArray block(1 << 20, 'x');
        for (int i = 0; i < 50; ++i)
            f.write(block);
        f.write("\r\nafter\nlast");
    }
    QElapsedTimer timer;
    timer.start();
    // The call allows at most 10 lines of at most 20 characters each. The 50 MiB line comes back
    // as an empty string marked overlong, and the bare LF before "last" ends a line just as CR LF
    // does. "last" has no line end but is still kept. The timer bound shows the long line is
    // passed over rather than held.
    const std::optional<TextFileHead> head = readTextFileHead(path, 10, 20);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->lines, (QStringList{QStringLiteral("short"), QString(), QStringLiteral("after"),
                                        QStringLiteral("last")}));
    EXPECT_EQ(head->overlong, (QList<bool>{false, true, false, false}));
    EXPECT_FALSE(head->cut);
    EXPECT_LT(timer.elapsed(), 5000);

    // More lines than asked for: cut after them.
    const std::optional<TextFileHead> two = readTextFileHead(path, 2, 20);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->lines.size(), 2);
    EXPECT_TRUE(two->cut);
    // A line of exactly the longest length is whole.
    const QString exact = dir.filePath(QStringLiteral("exact.dat"));
    // A line of exactly 20 characters equals the limit and is not marked overlong.
    ASSERT_TRUE(writeTextFile(exact, {QString(20, QLatin1Char('y'))}));
    EXPECT_EQ(readTextFileHead(exact, 10, 20)->overlong, QList<bool>{false});
    // A file that does not exist gives no head at all.
    EXPECT_FALSE(readTextFileHead(dir.filePath(QStringLiteral("missing")), 10, 20));
}

TEST(TextFileHead, RecordsOnlyStopsWhereTheRecordsCouldHaveReached)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("head.dat"));
    // Ten lines of twenty characters reach 230 bytes; a long line within them is passed over.
    ASSERT_TRUE(writeBytes(path, "short\r\n" + QByteArray(100, 'x') + "\r\nafter\nlast"));
    const std::optional<TextFileHead> within = readTextFileHead(path, 10, 20, HeadReach::RecordsOnly);
    ASSERT_TRUE(within);
    EXPECT_EQ(within->lines, (QStringList{QStringLiteral("short"), QString(), QStringLiteral("after"),
                                          QStringLiteral("last")}));
    EXPECT_EQ(within->overlong, (QList<bool>{false, true, false, false}));
    EXPECT_FALSE(within->cut);

    // A line going past them ends the read there: the file is cut, whatever follows.
    ASSERT_TRUE(writeBytes(path, "short\r\n" + QByteArray(8 << 20, 'x') + "\r\nafter\r\n"));
    const std::optional<TextFileHead> past = readTextFileHead(path, 10, 20, HeadReach::RecordsOnly);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->lines, (QStringList{QStringLiteral("short"), QString()}));
    EXPECT_EQ(past->overlong, (QList<bool>{false, true}));
    EXPECT_TRUE(past->cut);
}

// A tab is text, as an editor keeps it; once it made a typed line no text.
TEST(TextFileHead, PlainTextHasNoControlCharacterButTheTab)
{
    // Non-ASCII letters and the tab are accepted. U+0001, the C1 control U+0085 and DEL (U+007F)
    // are refused.
    EXPECT_TRUE(isPlainTextLine(QStringLiteral("7,2,\"Mutants, d\u00eda 3\"")));
    EXPECT_TRUE(isPlainTextLine(QStringLiteral("7,2,\"Mutants\tday 3\"")));
    EXPECT_TRUE(isPlainTextLine(QStringLiteral(u"7,2,\"Mice\u2019 \u2013 5\u20ac\"")));
    EXPECT_FALSE(isPlainTextLine(QStringLiteral("7,2,\"a\u0001b\"")));
    EXPECT_FALSE(isPlainTextLine(QString(QChar(0x85))));
    EXPECT_FALSE(isPlainTextLine(QString(QChar(0x7F))));
}

} // namespace
