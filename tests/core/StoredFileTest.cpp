// The one checked way of reading a stored file: whole lines within their
// limits, number fields as a typed number is, the first damage named and
// traced once under the reader's category.
#include "core/StoredFile.h"
#include "support/DamagedFiles.h"
#include "support/FixtureFiles.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The category is named "veldo.test" and enabled at info level, so the damage traces captured
// below start with that name.
Q_LOGGING_CATEGORY(testReaderLog, "veldo.test", QtInfoMsg)

constexpr RecordLimits kLimits{6, 20};

// Every call writes to the same table.dat, so a second call in one folder replaces the first file.
// Under kLimits a file may hold at most 6 lines of at most 20 characters each.
StoredFile readBytes(const QTemporaryDir& dir, const QByteArray& bytes, RecordLimits limits = kLimits)
{
    const QString path = dir.filePath(QStringLiteral("table.dat"));
    EXPECT_TRUE(writeBytes(path, bytes));
    return readStoredFile(path, limits, testReaderLog());
}

TEST(StoredFile, ASoundFileGivesItsWholeLinesAndFields)
{
    QTemporaryDir dir;
    // A line may end with CR LF or a bare LF. Quotes keep the comma inside "two, too", fields are
    // trimmed so " 3.5 " reads as 3.5, and Blanks splitting treats a run of spaces as one
    // separator.
    StoredFile file = readBytes(dir, "\"title\"\r\n1,\"two, too\", 3.5 \nx y  z\r\n");
    ASSERT_TRUE(file.isSound());
    EXPECT_EQ(file.lines(), (QStringList{"\"title\"", "1,\"two, too\", 3.5 ", "x y  z"}));
    EXPECT_EQ(file.fields(1, 3), (QStringList{"1", "two, too", "3.5"}));
    EXPECT_EQ(file.fields(2, 3, FieldSplit::Blanks), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(file.number(1, QStringLiteral(" 3.5 ")), 3.5);
    EXPECT_TRUE(file.isSound());

    const StoredFile missing = readStoredFile(dir.filePath(QStringLiteral("none.dat")), kLimits, testReaderLog());
    EXPECT_TRUE(missing.isMissing());
    // A missing file is told apart from a damaged one and is not counted as damage.
    EXPECT_FALSE(missing.result().isDamaged());
}

TEST(StoredFile, TheFileItselfIsDamagedForEachCause)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* cause;
    } cases[] = {
        {"empty", QByteArray(), "it is empty"},
        {"a cut last line", "1,2\r\n3,4", "its last line has no line end"},
        {"a line longer than a record", "1,2\r\n" + QByteArray(21, '7') + "\r\n3,4\r\n", "line 2 is longer than a record"},
        {"more lines than its records", QByteArray("1,2\r\n").repeated(7), "it goes on past its last record"},
        {"far more bytes than its records", "1,2\r\n" + QByteArray(8 << 20, '9'), "line 2 is longer than a record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const LogCapture trace;
        const StoredFile file = readBytes(dir, c.bytes);
        EXPECT_TRUE(file.result().isDamaged());
        EXPECT_EQ(file.result().cause(), QLatin1String(c.cause));
        // A damaged file yields no lines at all, and each case traces exactly one line holding the
        // category, the path and the cause.
        EXPECT_TRUE(file.lines().isEmpty()); // nothing of it to use
        EXPECT_EQ(trace.lines(), QStringList{"veldo.test: damaged: " + file.path() + " - " + c.cause});
    }

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("in_place.dat"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const StoredFile file = readStoredFile(folder, kLimits, testReaderLog());
    EXPECT_EQ(file.result().cause(), QStringLiteral("it is a folder"));
    EXPECT_EQ(file.result().damageText(), QDir::toNativeSeparators(folder) + " is damaged: it is a folder.");
}

TEST(StoredFile, AReaderOfTheFirstLinesLeavesTheRestUnread)
{
    QTemporaryDir dir;
    // With FirstLines and a limit of 2, reading stops after "b", so the unended megabyte that
    // follows is never checked.
    const StoredFile head = readBytes(dir, "a\r\nb\r\n" + QByteArray(1 << 20, 'z'), {2, 20, ReadReach::FirstLines});
    EXPECT_TRUE(head.isSound());
    EXPECT_EQ(head.lines(), (QStringList{"a", "b"}));
    // Its own lines are still held to the rule.
    const StoredFile cut = readBytes(dir, "a\r\nb", {2, 20, ReadReach::FirstLines});
    EXPECT_EQ(cut.result().cause(), QStringLiteral("its last line has no line end"));
}

// Accepted numbers may carry a sign, a leading or trailing point, and surrounding spaces. NaN,
// infinities, exponents, hex, overflow, empty text, a second point and trailing letters are all
// refused.
TEST(StoredFile, NumberFieldsObeyTheRulesOfATypedNumber)
{
    const struct {
        const char* field;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},   {" -3.5 ", -3.5}, {"+7", 7},          {".5", 0.5},          {"4.", 4},
        {"nan", {}},  {"inf", {}},      {"-inf", {}},       {"x", {}},            {"1e999", {}},
        {"1e5", {}},  {"", {}},         {"1.2.3", {}},      {"12abc", {}},        {"0x10", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QTemporaryDir dir;
        StoredFile file = readBytes(dir, "1\r\n");
        EXPECT_EQ(file.number(0, QLatin1String(c.field)), c.value);
        // A refused field damages the file; each case reads a fresh file, so no earlier cause
        // hides this one.
        EXPECT_EQ(file.isSound(), c.value.has_value());
        if (!c.value) {
            EXPECT_EQ(file.result().cause(), "line 1 holds \"" + QString::fromLatin1(c.field).trimmed()
                                                 + "\" where a number belongs");
        }
    }
    QTemporaryDir dir;
    StoredFile comma = readBytes(dir, "1\r\n");
    // With PointOrComma "0,98" reads as 0.98. With the default decimal mark the same field is
    // refused, which also damages that file.
    EXPECT_EQ(comma.number(0, QStringLiteral("0,98"), DecimalMark::PointOrComma), 0.98);
    EXPECT_FALSE(comma.number(0, QStringLiteral("0,98")));
}

TEST(StoredFile, WholeFieldsRoundHalfToEvenAndFitSixteenBits)
{
    const struct {
        const char* field;
        std::optional<int> value;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-32768", -32768}, {"32767", 32767}, {"32768", {}}, {"70000", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QTemporaryDir dir;
        StoredFile file = readBytes(dir, "1\r\n");
        EXPECT_EQ(file.whole16(0, QLatin1String(c.field)), c.value);
        if (!c.value) {
            EXPECT_EQ(file.result().cause(),
                      "line 1 holds \"" + QLatin1String(c.field) + "\", more than a table holds");
        }
    }
}

TEST(StoredFile, AShortLineDamagesTheFileAndOnlyTheFirstCauseIsKeptAndTraced)
{
    QTemporaryDir dir;
    const LogCapture trace;
    StoredFile file = readBytes(dir, "1,2,3\r\n4,5\r\n");
    EXPECT_TRUE(file.fields(0, 3));
    EXPECT_FALSE(file.fields(1, 3));
    EXPECT_FALSE(file.fields(5, 1));
    EXPECT_FALSE(file.number(0, QStringLiteral("nan")));
    EXPECT_EQ(file.result().cause(), QStringLiteral("line 2 holds 2 of its 3 fields"));
    EXPECT_EQ(file.result().damageText(),
              QDir::toNativeSeparators(file.path()) + " is damaged: line 2 holds 2 of its 3 fields.");
    EXPECT_EQ(trace.containing(QStringLiteral("damaged:")).size(), 1);
}

TEST(StoredFile, EveryKindOfDamageOfASoundFileIsFound)
{
    const SoundFile sound{"\"camera\",\"start\"\r\n0,10\r\n1,136\r\n", "136"};
    for (const Damage damage : kEveryDamage) {
        SCOPED_TRACE(damageName(damage));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.dat"));
        ASSERT_TRUE(writeDamaged(path, sound, damage));
        // These limits allow 5 lines; the loop below reads every field as a whole number while the
        // file is still sound, so damage that lies in a field's value is found as well as damage
        // in its shape.
        StoredFile file = readStoredFile(path, {5, 20}, testReaderLog());
        for (qsizetype i = 1; file.isSound() && i < file.lines().size(); ++i)
            if (const std::optional<QStringList> fields = file.fields(i, 2))
                for (const QString& field : *fields)
                    (void)file.whole16(i, field);
        EXPECT_TRUE(file.result().isDamaged());
    }
}

} // namespace

namespace {

// A UTF-8 byte-order mark that an editor put before a file's first line was
// once read as text: a run named "ï»¿window run", a last project not found.
// It is no text to any reader; a file of a mark alone is empty.
TEST(StoredFile, AByteOrderMarkIsNoText)
{
    QTemporaryDir dir;
    // The byte-order mark is dropped at the start of the file by the stored reader, readTextFile
    // and readTextFileHead alike.
    const StoredFile file = readBytes(dir, "\xEF\xBB\xBFwindow run\r\n12\r\n");
    ASSERT_TRUE(file.isSound());
    EXPECT_EQ(file.lines(), (QStringList{"window run", "12"}));
    const QString path = dir.filePath(QStringLiteral("table.dat"));
    EXPECT_EQ(readTextFile(path), (QStringList{"window run", "12"}));
    EXPECT_EQ(readTextFileHead(path, 1, 20)->lines, QStringList{"window run"});
    // Only at the start: the same bytes later are a line's text.
    const StoredFile later = readBytes(dir, "a\r\n\xEF\xBB\xBFz\r\n");
    // The same three bytes later in the file are read as Latin-1 text.
    EXPECT_EQ(later.lines().value(1), QString::fromLatin1("\xEF\xBB\xBFz"));
    // A file holding only the mark counts as empty.
    EXPECT_EQ(readBytes(dir, "\xEF\xBB\xBF").result().cause(), QStringLiteral("it is empty"));
}

// A copy that replaces a stored file writes what its source's checked reader
// read; a source missing or damaged is refused by name, the target untouched.
TEST(StoredFile, ACopyWritesWhatItsReaderCheckedOrNothing)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("store.dat"));
    ASSERT_TRUE(writeBytes(target, "kept\r\n"));
    // The copy writes the checked lines: the mark is dropped and the bare LF becomes CR LF.
    StoredFile sound = readBytes(dir, "\xEF\xBB\xBFname\n1,2\r\n");
    EXPECT_TRUE(copyStoredFile(sound, target));
    EXPECT_EQ(fileBytes(target), "name\r\n1,2\r\n");

    ASSERT_TRUE(writeBytes(target, "kept\r\n"));
    StoredFile damaged = readBytes(dir, "name\r\n1,x\r\n");
    // The refused number damages the source, so the copy is refused with the source's damage text,
    // the path and cause without a closing point.
    EXPECT_FALSE(damaged.number(1, QStringLiteral("x")));
    const FileWriteResult refused = copyStoredFile(damaged, target);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.cause(), QDir::toNativeSeparators(damaged.path()) + " is damaged: line 2 holds \"x\" where a "
                                                                           "number belongs");
    const StoredFile missing = readStoredFile(dir.filePath(QStringLiteral("none.dat")), kLimits, testReaderLog());
    EXPECT_FALSE(copyStoredFile(missing, target));
    // After both refusals the target still holds its earlier bytes.
    EXPECT_EQ(fileBytes(target), "kept\r\n");
}

} // namespace
