/*
 * Runs the flash packers directly on files in a temporary program folder, with no instrument or
 * port. Each test builds a PackBench and writes the unit-folder or blank-store file a packer
 * reads, as CRLF lines. It calls the packer through the bench's FlashPackContext, then compares
 * the optional bytes returned and the messages ScriptedPrompts recorded. A refused file gives no
 * bytes and one "is damaged" message naming the file and its cause; told() builds that message,
 * and an empty cause means no message. The fake clock fixes the timestamp written into generated
 * factor files.
 */
#include "support/FakeClock.h"
#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "core/Globals.h"
#include "flash/FlashPackers.h"
#include "link/Bytes.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// The packers on files of a program folder, without an instrument.
namespace {

// Joins with CRLF and ends the last line with CRLF too, so {"a","b"} gives "a\r\nb\r\n" and an
// empty list gives just "\r\n". toLatin1 keeps the test text at one byte per character.
QByteArray crlf(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1(); }

// Padding after packed data: six 4-byte records fill 24 bytes, and nuls(48) brings the page to 72.
QByteArray nuls(int n) { return QByteArray(n, '\0'); }

// A program folder of instrument 12 with its unit folder and blank store.
struct PackBench {
    PackBench()
    {
        // Serial 12 sends the packers to config_SN12 and to the store folder ending in SN12.
        // BlankStoreWithoutSerialNumber sets 0 to reach the unsuffixed paths.
        globals.applySerialNumber(12);
        // The unit folder exists from the start. FactoryDefaultFactorsWithoutAReferenceRun removes
        // it to show that a packer then returns nothing.
        makeFolder(folder.path(QStringLiteral("config_SN12")));
    }
    QString unitFile(const QString& name) const { return folder.path(QStringLiteral("config_SN12/") + name); }
    QString storeFile(const QString& name) const
    {
        // The blank store of serial 12, where ReadBlankAcqLapse and PackBlankBytes look for
        // blank_<format>.dat.
        return folder.path(QStringLiteral("reports/_internal_blank_measurementSN12/") + name);
    }
    // An ASSERT inside a void helper returns only from the helper, so a failed write does not stop
    // the caller; the caller's expectations then fail on the missing file.
    void writeUnit(const QString& name, const QStringList& lines) { ASSERT_TRUE(writeBytes(unitFile(name), crlf(lines))); }
    // The message that names a damaged file of the unit folder (or any path), none without a cause.
    QStringList told(const QString& file, const QString& cause, bool inUnit = true) const
    {
        // An empty cause means the case expects no message at all, so the list is empty instead of
        // holding a message with a blank cause.
        if (cause.isEmpty())
            return {};
        // Store files are passed as full paths with inUnit false. Native separators match the path
        // form that appears in the packers' messages.
        return {QDir::toNativeSeparators(inUnit ? unitFile(file) : file) + " is damaged: " + cause + "."};
    }
    void writeStore(const QString& name, const QStringList& lines)
    {
        ASSERT_TRUE(writeBytes(storeFile(name), crlf(lines)));
    }

    TempProgramFolder folder;
    Globals globals;
    // Fixed time that the factor packers write into the header line of files they generate.
    FakeClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5))};
    ScriptedPrompts prompts;
    // Declared last because it refers to the globals, folder, clock and prompts above it, and
    // members are initialised in declaration order.
    FlashPackContext ctx{globals, folder.folder(), clock, prompts};
};

QStringList tableLines(int records, const QString& last = QString())
{
    QStringList lines{QStringLiteral("\"w6_col format\""), QStringLiteral("\"camera\",\"column\",\"start\",\"end\"")};
    for (int i = 0; i < records; ++i)
        lines << QStringLiteral("%1,%2,%3,%4").arg(i).arg(i / 2).arg(5 + i).arg(140 + i);
    if (!last.isEmpty())
        lines << last;
    return lines;
}

// The packed form of tableLines' records, four bytes each in field order; record 1 becomes
// 1,0,6,141.
QByteArray tableBytes(int records)
{
    QByteArray b;
    for (int i = 0; i < records; ++i)
        b += bytes({i, i / 2, 5 + i, 140 + i});
    return b;
}

// Records pack 4 bytes each and are padded to 72 bytes, whether 6 or 12 are demanded. A wrong
// record count, an out-of-byte value, a non-number or a short line refuses the whole file.
TEST(FlashPackers, ColumnAndRowTables)
{
    struct Case {
        const char* what;
        QStringList lines; // empty: no file
        int records;
        std::optional<QByteArray> packed;
        QString damage; // what is told of the file; empty: nothing
    };
    // A trailing blank line counts as no record. A missing file returns no bytes and tells
    // nothing, unlike a damaged one.
    const std::vector<Case> cases{
        {"six records", tableLines(6), 6, tableBytes(6) + nuls(48), {}},
        {"twelve records", tableLines(12), 12, tableBytes(12) + nuls(24), {}},
        {"a trailing blank line", tableLines(6) << QString(), 6, tableBytes(6) + nuls(48), {}},
        {"no file", {}, 6, std::nullopt, {}},
        {"five records for six", tableLines(5), 6, std::nullopt, "it holds 5 records, not 6"},
        {"seven records for six", tableLines(6, QStringLiteral("0,0,0,0")), 6, std::nullopt,
         "it holds 7 records, not 6"},
        {"a value of 256", tableLines(5, QStringLiteral("5,2,5,256")), 6, std::nullopt,
         "line 8 holds 256 where a byte belongs"},
        {"a negative value", tableLines(5, QStringLiteral("5,-2,5,140")), 6, std::nullopt,
         "line 8 holds -2 where a byte belongs"},
        {"a field that is no number", tableLines(5, QStringLiteral("5,2,x,140")), 6, std::nullopt,
         "line 8 holds \"x\" where a number belongs"},
        {"a field too few", tableLines(5, QStringLiteral("5,2,140")), 6, std::nullopt, "line 8 holds 3 fields, not 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh bench per case, so no file or message carries over from the previous case.
        PackBench b;
        if (!c.lines.isEmpty())
            b.writeUnit(QStringLiteral("w6_col.dat"), c.lines);
        // c.records is the count the packer demands; 5 or 7 records in the file are refused when 6
        // are demanded.
        EXPECT_EQ(PackFormatFileBytes(b.ctx, QStringLiteral("w6_col.dat"), c.records), c.packed);
        EXPECT_EQ(b.prompts.messages, b.told(QStringLiteral("w6_col.dat"), c.damage));
    }
}

TEST(FlashPackers, LedTableIsWholeOrNothing)
{
    // Each LED line has five fields. Only the last four are packed, so 416 LEDs give 1664 bytes,
    // plus 16 NULs for 1680.
    auto ledLines = [](int leds) {
        QStringList lines{QStringLiteral("\"Led control\""), QStringLiteral("\"led\",\"x1\",\"x2\",\"y1\",\"y2\"")};
        for (int n = 0; n < leds; ++n)
            lines << QStringLiteral("%1,%2,%3,%4,%5").arg(n).arg(n % 200).arg(n % 200 + 9).arg(n % 100).arg(255);
        return lines;
    };
    QByteArray expected;
    for (int n = 0; n < 416; ++n)
        expected += bytes({n % 200, n % 200 + 9, n % 100, 255});
    expected += nuls(16);

    PackBench b;
    b.writeUnit(QStringLiteral("ledxy.dat"), ledLines(416));
    const PackedBytes packed = PackLedXyBytes(b.ctx, QStringLiteral("ledxy.dat"));
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(packed->size(), 1680);
    EXPECT_EQ(*packed, expected);

    // Any count other than 416 refuses the whole file. Messages are cleared between checks because
    // the prompts keep collecting them.
    b.writeUnit(QStringLiteral("ledxy.dat"), ledLines(415));
    EXPECT_FALSE(PackLedXyBytes(b.ctx, QStringLiteral("ledxy.dat")).has_value());
    EXPECT_EQ(b.prompts.messages, b.told(QStringLiteral("ledxy.dat"), "it holds 415 LEDs, not 416"));
    b.prompts.messages.clear();
    b.writeUnit(QStringLiteral("ledxy.dat"), ledLines(2));
    EXPECT_FALSE(PackLedXyBytes(b.ctx, QStringLiteral("ledxy.dat")).has_value());
    EXPECT_EQ(b.prompts.messages, b.told(QStringLiteral("ledxy.dat"), "it holds 2 LEDs, not 416"));
    b.prompts.messages.clear();
    // With the file gone, the packer returns no bytes either.
    QFile::remove(b.unitFile(QStringLiteral("ledxy.dat")));
    EXPECT_FALSE(PackLedXyBytes(b.ctx, QStringLiteral("ledxy.dat")).has_value());
}

TEST(FlashPackers, TemperatureFactors)
{
    const QString head = QStringLiteral("\"Temperature sensor parameters\"");
    // OFFSET then SLOPE, high byte first, 128 added for a negative value.
    const QByteArray defaults = bytes({134, 98, 0, 173}) + nuls(68);
    struct Case {
        const char* what;
        QStringList lines; // empty: no file
        std::optional<QByteArray> packed;
        QString damage;
    };
    // Defaults worked through: OFFSET -16.34 is 1634 = 6*256+98, stored as 6+128=134 then 98.
    // SLOPE 1.73 is 173 in the fourth byte, after a 0. OFFSET 12.5 is 1250 = 4*256+226. An OFFSET
    // of 50, a lower-case key, or a SLOPE of 0 or 10 is passed over and that value's default is
    // packed. An unparsable or missing line refuses the file.
    const std::vector<Case> cases{
        {"no file: the defaults", {}, defaults, {}},
        {"a decimal comma", {head, "OFFSET=-16,34", "SLOPE=2.5"}, bytes({134, 98, 0, 250}) + nuls(68), {}},
        {"values in range", {head, "OFFSET=12.5", "SLOPE=1.73"}, bytes({4, 226, 0, 173}) + nuls(68), {}},
        {"OFFSET of 50", {head, "OFFSET=50", "SLOPE=2.5"}, bytes({134, 98, 0, 250}) + nuls(68), {}},
        {"a lower-case key", {head, "offset=-10", "SLOPE=2.5"}, bytes({134, 98, 0, 250}) + nuls(68), {}},
        {"SLOPE of 0", {head, "OFFSET=12.5", "SLOPE=0"}, bytes({4, 226, 0, 173}) + nuls(68), {}},
        {"SLOPE of 10", {head, "OFFSET=12.5", "SLOPE=10"}, bytes({4, 226, 0, 173}) + nuls(68), {}},
        // Once read as 0 and sent as the offset.
        {"no number after =", {head, "OFFSET=", "SLOPE=2.5"}, std::nullopt,
         "line 2 holds \"\" where a number belongs"},
        {"the SLOPE line missing", {head, "OFFSET=12.5"}, std::nullopt, "it ends before line 3"},
        {"a line without =", {head, "OFFSET -16.34", "SLOPE=1.73"}, std::nullopt, "line 2 holds no \"=\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackBench b;
        if (!c.lines.isEmpty())
            b.writeUnit(QStringLiteral("tempfactor.dat"), c.lines);
        // Takes no file name: the packer reads tempfactor.dat from the unit folder itself.
        EXPECT_EQ(PackTempFactorBytes(b.ctx), c.packed);
        EXPECT_EQ(b.prompts.messages, b.told(QStringLiteral("tempfactor.dat"), c.damage));
    }
}

QStringList blankLines(const QString& lapseLine, const QStringList& values)
{
    QStringList lines{QStringLiteral("20250101_101010w6_blank"), lapseLine, QStringLiteral("\"#well\",\"Value\"")};
    for (int i = 0; i < values.size(); ++i)
        lines << QString::number(i) + QLatin1Char(',') + values.at(i);
    return lines;
}

TEST(FlashPackers, BlankLapseAndValues)
{
    const QStringList values{"5", "0", "7", "0", "0", "1"};
    struct Case {
        const char* what;
        QStringList lines; // empty: no store file
        std::optional<int> lapse;
        std::optional<QByteArray> packed;
        bool copied;
        QStringList damage; // what the lapse's read, then the packing, tell of the file
    };
    // No store file gives lapse 30 and 72 NULs. A non-number lapse fails only the lapse read. A
    // value of 256 fails only the packing. A non-number value or a short line fails both, each
    // telling the same cause. The store file is copied into the unit folder in exactly the cases
    // where packing from a file succeeds.
    const std::vector<Case> cases{
        {"no store file", {}, 30, nuls(72), false, {}},
        {"a blank of six wells", blankLines("acqlapse=0030", values), 30, bytes({5, 0, 7, 0, 0, 1}) + nuls(66), true,
         {}},
        {"a lapse of 45", blankLines("acqlapse=45", values), 45, bytes({5, 0, 7, 0, 0, 1}) + nuls(66), true, {}},
        // The sender packs no values once the lapse is refused.
        {"a lapse that is no number", blankLines("acqlapse=abc", values), std::nullopt,
         bytes({5, 0, 7, 0, 0, 1}) + nuls(66), true, {"line 2 holds \"abc\" where a number belongs"}},
        {"a value of 256", blankLines("acqlapse=0030", {"5", "256"}), 30, std::nullopt, false,
         {"line 5 holds 256 where a byte belongs"}},
        {"a value that is no number", blankLines("acqlapse=0030", {"5", "x"}), std::nullopt, std::nullopt, false,
         {"line 5 holds \"x\" where a number belongs", "line 5 holds \"x\" where a number belongs"}},
        {"a line without comma", blankLines("acqlapse=0030", values) << "6", std::nullopt, std::nullopt, false,
         {"line 10 holds 1 of its 2 fields", "line 10 holds 1 of its 2 fields"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackBench b;
        if (!c.lines.isEmpty())
            b.writeStore(QStringLiteral("blank_w6.dat"), c.lines);
        // The lapse is read before the packing, which fixes the order of the expected messages.
        EXPECT_EQ(ReadBlankAcqLapse(b.ctx, QStringLiteral("w6")), c.lapse);
        EXPECT_EQ(PackBlankBytes(b.ctx, QStringLiteral("w6")), c.packed);
        QStringList told;
        for (const QString& cause : c.damage)
            told << b.told(b.storeFile(QStringLiteral("blank_w6.dat")), cause, false);
        EXPECT_EQ(b.prompts.messages, told);
        EXPECT_EQ(QFileInfo::exists(b.unitFile(QStringLiteral("blank_w6.dat"))), c.copied);
        if (c.copied) {
            EXPECT_EQ(fileBytes(b.unitFile(QStringLiteral("blank_w6.dat"))), crlf(c.lines));
        }
    }

    // 384 values: all of them packed, the page takes the first 72.
    PackBench b;
    QStringList many;
    // i % 256 keeps every value a byte, so index 300 holds 44.
    for (int i = 0; i < 384; ++i)
        many << QString::number(i % 256);
    b.writeStore(QStringLiteral("blank_w24.dat"), blankLines("acqlapse=0120", many));
    const PackedBytes packed = PackBlankBytes(b.ctx, QStringLiteral("w24"));
    ASSERT_TRUE(packed.has_value());
    // Every value is returned, not just the 72 a page holds.
    EXPECT_EQ(packed->size(), 384);
    EXPECT_EQ(static_cast<quint8>(packed->at(300)), 300 % 256);
}

TEST(FlashPackers, BlankStoreWithoutSerialNumber)
{
    PackBench b;
    // Serial 0 drops the SN suffix: the store is read from _internal_blank_measurement and the
    // copy goes to config. Lapse 0015 reads as 15, and the single value 9 is padded to 72 bytes.
    b.globals.applySerialNumber(0);
    makeFolder(b.folder.path(QStringLiteral("config")));
    ASSERT_TRUE(writeBytes(b.folder.path(QStringLiteral("reports/_internal_blank_measurement/blank_p35.dat")),
                           crlf(blankLines("acqlapse=0015", {"9"}))));
    EXPECT_EQ(ReadBlankAcqLapse(b.ctx, QStringLiteral("p35")), 15);
    EXPECT_EQ(PackBlankBytes(b.ctx, QStringLiteral("p35")), bytes({9}) + nuls(71));
    EXPECT_TRUE(QFileInfo::exists(b.folder.path(QStringLiteral("config/blank_p35.dat"))));
}

TEST(FlashPackers, FactoryDefaultFactorsWithoutAReferenceRun)
{
    PackBench b;
    // With no reference run, the packer returns 24 bytes of 100 padded to 72. It writes a factor
    // file: a quoted fake-clock timestamp tagged FACTORYDEFAULT, a well line, a mult_factor line
    // of 1.00 per well, and an empty line.
    EXPECT_EQ(PackIntFactorBytes(b.ctx, QStringLiteral("w6")), QByteArray(24, char(100)) + nuls(48));
    EXPECT_EQ(fileBytes(b.unitFile(QStringLiteral("intfactor_w6.dat"))),
              "\"2026/03/14_09:26:05_FACTORYDEFAULT\"\r\n"
              "well A1 B1 A2 B2 A3 B3\r\n"
              "mult_factor 1.00 1.00 1.00 1.00 1.00 1.00\r\n"
              "\r\n");
    // Every format gets 24 bytes of 100; a format outside the table names no wells.
    EXPECT_EQ(PackIntFactorBytes(b.ctx, QStringLiteral("w24")), QByteArray(24, char(100)) + nuls(48));
    // The w24 well line lists 24 wells, A1 to D1 and then on column by column.
    EXPECT_EQ(fileLines(b.unitFile(QStringLiteral("intfactor_w24.dat"))).at(1),
              "well A1 B1 C1 D1 A2 B2 C2 D2 A3 B3 C3 D3 A4 B4 C4 D4 A5 B5 C5 D5 A6 B6 C6 D6");
    EXPECT_EQ(PackIntFactorBytes(b.ctx, QStringLiteral("w96u")), QByteArray(24, char(100)) + nuls(48));
    // For w96u, the well and mult_factor lines hold only their labels.
    EXPECT_EQ(fileLines(b.unitFile(QStringLiteral("intfactor_w96u.dat"))).mid(1, 2),
              QStringList({"well", "mult_factor"}));

    // No unit folder to write into: nothing to send.
    QDir(b.folder.path(QStringLiteral("config_SN12"))).removeRecursively();
    // The factor file cannot be written, so the packer returns no bytes.
    EXPECT_FALSE(PackIntFactorBytes(b.ctx, QStringLiteral("w6")).has_value());
}

TEST(FlashPackers, FactorsFromAReferenceRun)
{
    PackBench b;
    // With intRefChoice 1, the packer takes its factors from the w6 reference run written below.
    b.ctx.intRefChoice = 1;
    // Scans at 5 and 12 minutes; the one closed at 12 counts.
    QStringList activity{QStringLiteral("header"), QStringLiteral("time well value")};
    const char* wells[] = {"A1", "B1", "A2", "B2", "A3", "B3"};
    // Each activity line holds a time, a quoted well and a value. B3 reads 50 and the other wells
    // 100 at both scans.
    for (const QString& minutes : {QStringLiteral("5,0"), QStringLiteral("12,0")})
        for (int k = 0; k < 6; ++k)
            activity << minutes + QStringLiteral(" \"") + QLatin1String(wells[k]) + QStringLiteral("\" ")
                    + (k == 5 ? QStringLiteral("50") : QStringLiteral("100"));
    ASSERT_TRUE(writeBytes(
        b.folder.path(QStringLiteral("reports/_internal_referenceSN12/20250314_101010w6_reference/current_activity.txt")),
        crlf(activity)));

    // Mean 91.67: factors 0.9167 and 1.8333, bytes cut to 91 and 183.
    EXPECT_EQ(PackIntFactorBytes(b.ctx, QStringLiteral("w6")), bytes({91, 91, 91, 91, 91, 183}) + nuls(66));
    // Each factor is mean/value: 91.67/100 = 0.9167 and 91.67/50 = 1.8333. The bytes truncate
    // factor*100, while the file rounds to two places, giving 0.92 and 1.83.
    const QStringList lines = fileLines(b.unitFile(QStringLiteral("intfactor_w6.dat")));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith("\"2026/03/14_09:26:05_")) << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(2), "mult_factor 0.92 0.92 0.92 0.92 0.92 1.83");
    // factor_correction.txt receives the same bytes as intfactor_w6.dat.
    EXPECT_EQ(fileBytes(b.unitFile(QStringLiteral("intfactor_w6.dat"))),
              fileBytes(b.unitFile(QStringLiteral("factor_correction.txt"))));
    // Exactly one message, telling where the reference run was loaded from.
    ASSERT_EQ(b.prompts.messages.size(), 1);
    EXPECT_TRUE(b.prompts.messages.first().startsWith(QStringLiteral("Internal Reference loaded from:\r")));

    // A p35 run is no w6 run: p35 falls back to the factory default.
    EXPECT_EQ(PackIntFactorBytes(b.ctx, QStringLiteral("p35")), QByteArray(24, char(100)) + nuls(48));
}

} // namespace
