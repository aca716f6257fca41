// A file that stores typed box text is read as a text editor reads it: every
// line end an editor writes, a last line without one, blank lines after the
// text and tabs are text; a line no text holds is marked, and the others stand.
#include "core/CoreLog.h"
#include "core/TypedTextFile.h"
#include "core/Windows1252.h"
#include "support/FixtureFiles.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using F = TypedLineFault;

TEST(TypedTextFile, ReadsTheLinesAnEditorShows)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lines;
        QList<F> faults;
    } cases[] = {
        {"CR LF", "a=1\r\nb=2\r\n", {"a=1", "b=2"}, {F::None, F::None}},
        {"Notepad's last line without its end", "a=1\r\nb=2", {"a=1", "b=2"}, {F::None, F::None}},
        {"LF", "a=1\nb=2\n", {"a=1", "b=2"}, {F::None, F::None}},
        {"CR only", "a=1\rb=2\r", {"a=1", "b=2"}, {F::None, F::None}},
        {"CR only, the last without", "a=1\rb=2", {"a=1", "b=2"}, {F::None, F::None}},
        {"every end at once", "a=1\r\nb=2\nc=3\rd=4", {"a=1", "b=2", "c=3", "d=4"}, {F::None, F::None, F::None, F::None}},
        {"three blank lines after", "a=1\r\nb=2\r\n\r\n\r\n\r\n", {"a=1", "b=2"}, {F::None, F::None}},
        {"blanks and tabs after", "a=1\r\n \r\n\t\r\n", {"a=1"}, {F::None}},
        {"a blank line between", "a=1\r\n\r\nb=2\r\n", {"a=1", "", "b=2"}, {F::None, F::None, F::None}},
        {"a tab", "a=\t1\r\n", {"a=\t1"}, {F::None}},
        {"a byte-order mark", "\xEF\xBB\xBF" "a=1\r\n", {"a=1"}, {F::None}},
        {"the code page's characters", "Mice\x92 \x96 5\x80\r\n", {QStringLiteral(u"Mice\u2019 \u2013 5\u20ac")}, {F::None}},
        // Only the line no text holds is marked; the lines after it stand.
        {"a control character", "a=1\r\nb=\x01\r\nc=3\r\n", {"a=1", "", "c=3"}, {F::None, F::NotText, F::None}},
        {"an undefined byte", "a=\x81\r\nc=3\r\n", {"", "c=3"}, {F::NotText, F::None}},
        {"a line longer than a box", "a=1\r\n" + QByteArray(30, 'x') + "\r\nc=3", {"a=1", "", "c=3"},
         {F::None, F::TooLong, F::None}},
        {"empty", "", {}, {}},
        {"blank lines only", "\r\n\r\n", {}, {}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeBytes(path, c.bytes));
        const LogCapture trace;
        const TypedTextFile file = readTypedTextFile(path, {6, 20}, veldoCoreLog());
        EXPECT_TRUE(file.isSound());
        EXPECT_EQ(file.lines, c.lines);
        EXPECT_EQ(file.faults, c.faults);
        EXPECT_FALSE(file.cut);
        EXPECT_TRUE(trace.containing(QStringLiteral("damaged")).isEmpty());
    }
}

TEST(TypedTextFile, LinesPastItsReachAreCutAndAWholeFailureIsNamedOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.dat"));
    // More lines of text than asked for: cut after them, blank ones between counted.
    ASSERT_TRUE(writeBytes(path, "a\r\n\r\nb\r\nc\r\n"));
    TypedTextFile file = readTypedTextFile(path, {2, 20}, veldoCoreLog());
    EXPECT_EQ(file.lines, QStringList{"a"});
    EXPECT_TRUE(file.cut);
    // A file going on for megabytes past its lines is read no further than they reach.
    ASSERT_TRUE(writeBytes(path, "a\r\n" + QByteArray(8 << 20, '\0')));
    file = readTypedTextFile(path, {3, 20}, veldoCoreLog());
    EXPECT_EQ(file.lines, (QStringList{"a", ""}));
    EXPECT_EQ(file.faults, (QList<F>{F::None, F::TooLong}));
    EXPECT_TRUE(file.cut);
    // Past a long line to the lines after it, where asked.
    ASSERT_TRUE(writeBytes(path, "a\r\n" + QByteArray(1 << 20, 'x') + "\rb"));
    file = readTypedTextFile(path, {3, 20, HeadReach::PastLongLines}, veldoCoreLog());
    EXPECT_EQ(file.lines, (QStringList{"a", "", "b"}));
    EXPECT_FALSE(file.cut);

    EXPECT_TRUE(readTypedTextFile(dir.filePath(QStringLiteral("missing")), {3, 20}, veldoCoreLog()).result.isMissing());
    const QString folder = dir.filePath(QStringLiteral("folder.dat"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const LogCapture trace;
    file = readTypedTextFile(folder, {3, 20}, veldoCoreLog());
    EXPECT_EQ(file.result.damageText(), QDir::toNativeSeparators(folder) + " is damaged: it is a folder.");
    EXPECT_EQ(trace.containing(QStringLiteral("veldo.core: damaged: ") + folder).size(), 1);
}

} // namespace

namespace {

// A line not taken is kept as read when the reader asks, up to its length:
// written back through the code page it is the same bytes.
TEST(TypedTextFile, ALineNotTakenIsKeptAsReadUpToWhatIsKept)
{
    const QByteArray undefined = "b=\x81\x8d\x8f\x90\x9d";
    const QByteArray nul("c=\0x", 4);
    const QByteArray utf8 = "d=\xc5\x81\xc3\xb3" "d\xc5\xba";
    const QByteArray longer(30, 'x');
    const QByteArray tooLong(41, 'y');
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.dat"));
    ASSERT_TRUE(writeBytes(path, "a=1\r\n" + undefined + "\r\n" + nul + "\r\n" + utf8 + "\r\n" + longer + "\r\n" +
                                     tooLong + "\r\ne=5\r\n"));
    const TypedTextFile file = readTypedTextFile(path, {10, 20, HeadReach::PastLongLines, 40}, veldoCoreLog());
    ASSERT_TRUE(file.isSound());
    EXPECT_EQ(file.faults, (QList<F>{F::None, F::NotText, F::NotText, F::NotText, F::TooLong, F::TooLong, F::None}));
    EXPECT_EQ(file.lines.first(), "a=1");
    EXPECT_EQ(file.lines.last(), "e=5");
    ASSERT_EQ(file.unread.size(), 7);
    EXPECT_TRUE(file.unread.at(0).isNull());
    EXPECT_EQ(toWindows1252(file.unread.at(1)), undefined);
    EXPECT_EQ(toWindows1252(file.unread.at(2)), nul);
    EXPECT_EQ(toWindows1252(file.unread.at(3)), utf8);
    EXPECT_EQ(toWindows1252(file.unread.at(4)), longer);
    EXPECT_TRUE(file.unread.at(5).isNull()); // past what is kept
    EXPECT_TRUE(file.unread.at(6).isNull());

    // Without asking, nothing is kept.
    const TypedTextFile plain = readTypedTextFile(path, {10, 20, HeadReach::PastLongLines}, veldoCoreLog());
    for (const QString& unread : plain.unread)
        EXPECT_TRUE(unread.isNull());
}

} // namespace
