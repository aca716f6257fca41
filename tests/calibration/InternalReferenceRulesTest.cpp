#include "InternalReferenceBench.h"
#include "calibration/ReportFactorReaders.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// Which reference runs, lines and factory values the factors are made of,
// and what a report's call shows and leaves behind.
namespace {

using namespace intref;

const QString kGoodRun = QStringLiteral("20250314_101010w6_reference");

// The file of the good run alone: one scan (100 x5, 50) at minute 12, mean
// 91.67, weights 1.09 and 0.55, factors 1/1.0909 and 1/0.5454.
const QStringList kGoodRunFile{
    "mult_factor 0.92 0.92 0.92 0.92 0.92 1.83",
    "",
    "<internal_reference_weight>",
    "20250314_101010w6_reference 1.09 1.09 1.09 1.09 1.09 0.55",
    "",
    "<internal_reference_raw_values>",
    "20250314_101010w6_reference 100 100 100 100 100 50",
    "",
};
const QByteArray kGoodRunBytes("\x5B\x5B\x5B\x5B\x5B\xB7"); // 91 five times, 183

// The good run's rows, with extra lines put in its last scan before B3.
QStringList goodRunRows(const QStringList& beforeB3 = {})
{
    QStringList rows = w6ScanLines(QStringLiteral("5"), {1, 1, 1, 1, 1, 1});
    QStringList last = w6ScanLines(QStringLiteral("12"), {100, 100, 100, 100, 100, 50});
    const QString b3 = last.takeLast();
    return rows + last + beforeB3 + QStringList{b3};
}

TEST(InternalReferenceRules, EntriesAndLinesThatAreNoPartOfARunArePassedOver)
{
    struct Entry {
        QString path;     // below the reference project
        QByteArray bytes; // written as they stand
    };
    struct Case {
        const char* what;
        QStringList goodRows;
        std::vector<Entry> others;
    };
    const QString otherRun = QStringLiteral("20250315_101010w6_reference");
    const std::vector<Case> cases{
        {"a run folder without current_activity.txt, a matching file",
         goodRunRows(),
         {{otherRun + "/other.txt", "x\r\n"}, {"20250316_101010w6_reference.txt", activityFile(goodRunRows())}}},
        {"wells outside the format",
         goodRunRows({"12 \"C1\" 999", "12 \"A4\" 999", "12 \"a1\" 999", "12 \"A1.5\" 999", "12 \"B0\" 999",
                      "12 \"A99999999999999999999\" 999", "12 \"A\" 999", "12 \"\" 999"}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReferenceBench b;
        b.addRun(kGoodRun, activityFile(c.goodRows));
        for (const Entry& e : c.others)
            ASSERT_TRUE(writeBytes(b.folder.path(projectOf(12) + e.path), e.bytes));
        const InternalReferenceFactors f = b.load(b.folder.path(), "w6");
        EXPECT_EQ(f.bytes, kGoodRunBytes);
        EXPECT_EQ(b.lines("factor_correction.txt").mid(2), kGoodRunFile);
        EXPECT_TRUE(b.prompts.messages.isEmpty()) << b.prompts.messages.join('|').toStdString();
    }
}

// A reference run whose last scan read "x" for A2 once gave A2 a raw value of
// 0 and the largest factor, and every later run of the format took it without
// a word. A row that is no row of a run (a value or time that is no number, a
// row short of its value) damages the run: it is named, left out of every part
// of the factors, and the call says which factors it took instead.
TEST(InternalReferenceRules, ADamagedReferenceRunIsNamedLeftOutAndTheFactorsInUseAreTold)
{
    const QString damagedRun = QStringLiteral("20250315_101010w6_reference");
    // Its rows: two headers, a scan at minute 5 (lines 3 to 8), one at 12 whose A2 is line 11.
    const auto damagedRows = [](const QString& a2Row) {
        QStringList rows = w6ScanLines("5", {7, 7, 7, 7, 7, 7}) + w6ScanLines("12", {200, 200, 200, 200, 200, 100});
        rows[8] = a2Row;
        return rows;
    };
    struct Case {
        const char* what;
        QString a2Row;
        QString cause;
    };
    const std::vector<Case> cases{
        {"a value of x", "12 \"A2\" x", "line 11 holds \"x\" where a number belongs"},
        {"a value of nan", "12 \"A2\" nan", "line 11 holds \"nan\" where a number belongs"},
        {"a value past any number", "12 \"A2\" 1e999", "line 11 holds \"1e999\" where a number belongs"},
        {"a row without its value", "12 \"A2\"", "line 11 holds fewer than its 3 fields"},
        {"a time that is no number", "1x2 \"A2\" 200", "line 11 holds \"1x2\" where a number belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReferenceBench b;
        b.addRun(kGoodRun, activityFile(goodRunRows()));
        b.addRun(damagedRun, activityFile(damagedRows(c.a2Row)));
        const QString path = b.folder.path(projectOf(12) + damagedRun + "/current_activity.txt");
        const LogCapture trace;
        const InternalReferenceFactors f = b.load(b.folder.path(), "w6");
        // The good run's factors alone, as if the damaged one were not there.
        EXPECT_EQ(f.bytes, kGoodRunBytes);
        EXPECT_EQ(b.lines("factor_correction.txt").mid(2), kGoodRunFile);
        const QString told = QDir::toNativeSeparators(path) + " is damaged: " + c.cause +
                             ".\nThat reference run is left out. The internal-reference factors in use come from 1 "
                             "sound reference run: mult_factor 0.92 0.92 0.92 0.92 0.92 1.83.";
        EXPECT_EQ(b.prompts.messages, QStringList{told});
        EXPECT_EQ(f.told, told);
        EXPECT_EQ(trace.containing("veldo.calibration: damaged: " + path + " - " + c.cause).size(), 1);
    }

    // Without a sound run the factors come from the unit's factory table, else
    // they are the defaults; either is said with the factors.
    ReferenceBench alone;
    alone.addRun(damagedRun, activityFile(damagedRows("12 \"A2\" x")));
    const QString path = alone.folder.path(projectOf(12) + damagedRun + "/current_activity.txt");
    const QString damage = QDir::toNativeSeparators(path) +
                           " is damaged: line 11 holds \"x\" where a number belongs.\nThat reference run is left out. ";
    const InternalReferenceFactors defaults = alone.load(alone.folder.path(), "w6");
    EXPECT_TRUE(defaults.bytes.isEmpty());
    EXPECT_EQ(alone.prompts.messages,
              QStringList{damage + "The internal-reference factors in use come from the defaults, without a sound "
                                   "reference run or factory factors: mult_factor 1.00 1.00 1.00 1.00 1.00 1.00."});
    alone.prompts.messages.clear();
    const QString table = alone.folder.path("config_SN12/intfactor_w6.dat");
    ASSERT_TRUE(writeBytes(table, "\"20260101 10:00\"\r\nwell A1 B1 A2 B2 A3 B3\r\nmult_factor 1 1.1 1.2 1 1 0.9\r\n"));
    const InternalReferenceFactors factory = alone.load(alone.folder.path(), "w6");
    EXPECT_EQ(factory.bytes, QByteArray("\x64\x6E\x78\x64\x64\x5A"));
    EXPECT_EQ(alone.prompts.messages,
              QStringList{damage + "The internal-reference factors in use come from the factory factors in " +
                          QDir::toNativeSeparators(table) + ": mult_factor 1.00 1.10 1.20 1.00 1.00 0.90."});
}

TEST(InternalReferenceRules, EveryReferenceRunCountsPastNinetyNine)
{
    ReferenceBench b;
    for (int i = 1; i <= 99; ++i)
        b.addRun(QStringLiteral("20250101_%1w6_reference").arg(i, 6, 10, QLatin1Char('0')),
                 w6Activity({{"12", {100, 100, 100, 100, 100, 100}}}));
    // The hundredth: mean 100, weights 1.2 and 0. A1 averages 100.2/100, B3 99/100.
    b.addRun(QStringLiteral("20250101_000100w6_reference"), w6Activity({{"12", {120, 120, 120, 120, 120, 0}}}));

    const InternalReferenceFactors f = b.load(b.folder.path(), "w6");
    EXPECT_EQ(f.bytes, QByteArray("\x63\x63\x63\x63\x63\x65")); // 1/1.002 -> 99, 1/0.99 -> 101
    const QStringList lines = b.lines("factor_correction.txt");
    ASSERT_EQ(lines.size(), 5 + 100 + 2 + 100 + 1);
    EXPECT_EQ(lines.at(2), "mult_factor 1.00 1.00 1.00 1.00 1.00 1.01");
    EXPECT_EQ(lines.at(104), "20250101_000100w6_reference 1.20 1.20 1.20 1.20 1.20 0.00");
    EXPECT_EQ(lines.at(206), "20250101_000100w6_reference 120 120 120 120 120 0");
}

TEST(InternalReferenceRules, FactoryValuesAreLimitedAndReadWithEitherDecimalMark)
{
    ReferenceBench b;
    ASSERT_TRUE(writeBytes(b.folder.path("config_SN12/intfactor_w6.dat"),
                           "\"20260101 10:00\"\r\nwell A1 B1 A2 B2 A3 B3\r\nmult_factor 0,25 0.29 2.6 0 -3 1.75\r\n"));
    const InternalReferenceFactors f = b.load(b.folder.path(), "w6", 12);
    // 0.29 x 100 falls just short of 29, 2.55 x 100 of 255.
    EXPECT_EQ(f.bytes, QByteArray("\x19\x1C\xFE\x00\x00\xAF", 6));
    const std::array<double, 6> table{0.25, 0.29, 2.55, 0, 0, 1.75};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_DOUBLE_EQ(f.table[k], table[k]) << k;
    EXPECT_EQ(f.table[6], 1.0);
    EXPECT_EQ(b.lines("factor_correction.txt"),
              QStringList({"\"2026/03/14_09:26:53_FACTORYDEFAULT[SN12]\"", "well A1 B1 A2 B2 A3 B3",
                           "mult_factor 0.25 0.29 2.55 0.00 0.00 1.75", "", ""}));
}

// A factory file short of its lines or values once gave 1.0, or a cut value
// 2.00, for the wells it lacked, written as FACTORYDEFAULT: it is damaged, and
// nothing of it is used or written.
TEST(InternalReferenceRules, AFactoryFileShortOfLinesOrValuesIsDamaged)
{
    const QByteArray head = "\"20260101 10:00\"\r\nwell A1 B1 A2 B2 A3 B3\r\n";
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"an empty file", QByteArray()},
        {"two lines", head},
        {"a third line without values", head + "mult_factor\r\n"},
        {"two values", head + "mult_factor 0.5 2\r\n"},
        {"cut in its third line", head + "mult_factor 1.00 0.87 2"},
        {"more values than wells", head + "mult_factor 1 1 1 1 1 1 0.5\r\n"},
        {"a third line of no factors", head + "weights 1 1 1 1 1 1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReferenceBench b;
        const QString table = b.folder.path("config_SN12/intfactor_w6.dat");
        ASSERT_TRUE(writeBytes(table, c.file));
        b.expectFactoryTableRefused(table);
    }
}

// A value of the factory line that is no number, read leniently, would be a
// factor of 0 and zero the well's activity: the table is damaged, named, and
// nothing of it is used or written.
TEST(InternalReferenceRules, AFactoryFileWithAValueThatIsNoNumberIsDamaged)
{
    const QString head = QStringLiteral("\"20260101 10:00\"\r\nwell A1 B1 A2 B2 A3 B3\r\nmult_factor 1.00 ");
    for (const char* value : {"nan", "x", "1e999", "inf", "1.0.5"}) {
        SCOPED_TRACE(value);
        ReferenceBench b;
        const QString table = b.folder.path("config_SN12/intfactor_w6.dat");
        ASSERT_TRUE(writeBytes(table, (head + QLatin1String(value) + " 1.00 1.00 1.00 1.00\r\n").toLatin1()));
        b.expectFactoryTableRefused(table);
    }

    // A sound table, or one the reference runs stand in for, is no error.
    ReferenceBench sound;
    ASSERT_TRUE(writeBytes(sound.folder.path("config_SN12/intfactor_w6.dat"),
                           (head + "0,5 2 -1 3 1.00\r\n").toLatin1()));
    EXPECT_EQ(damagedFactoryFactorFile(sound.folder.folder(), 12, "w6"), QString());
    ReferenceBench covered;
    ASSERT_TRUE(writeBytes(covered.folder.path("config_SN12/intfactor_w6.dat"), (head + "x 1 1 1 1\r\n").toLatin1()));
    covered.addRun(kGoodRun, activityFile(goodRunRows()), 12);
    EXPECT_EQ(damagedFactoryFactorFile(covered.folder.folder(), 12, "w6"), QString());
    EXPECT_TRUE(covered.load(covered.folder.path(), "w6", 12).damagedFile.isEmpty());
}

TEST(InternalReferenceRules, TheSourceIsAnnouncedForApplyOrUpdateOnly)
{
    struct Case {
        const char* what;
        int choice; // combo_intref: No, Apply, Update
        int announce;
        const char* format;
        bool shown;
    };
    const std::vector<Case> cases{
        {"No", 0, 1, "w6", false},
        {"Apply", 1, 1, "w6", true},
        {"Update", 2, 1, "w6", true},
        {"Apply, announce 0", 1, 0, "w6", false},
        {"Update, announce 0", 2, 0, "w6", false},
        {"Update without a reference run", 2, 1, "w24", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReferenceBench b;
        b.intRefChoice = c.choice;
        b.addRun(kGoodRun, activityFile(goodRunRows()), 7);
        b.load(b.folder.path(), c.format, 7, c.announce);
        const QStringList expected{"Internal Reference loaded from:\r"
                                   + QDir::toNativeSeparators(b.folder.folder().root() + "/reports/_internal_reference")
                                   + "SN7"};
        EXPECT_EQ(b.prompts.messages, c.shown ? expected : QStringList());
    }
}

TEST(InternalReferenceRules, AReportRecomputesForTheRecordingInstrumentAndLeavesTheLiveRunsFactors)
{
    ReferenceBench b;
    b.addRun(kGoodRun, activityFile(goodRunRows()), 12);
    // The instrument that recorded the old run: mean 58.33, weights 0.86 and 1.71.
    b.addRun("20250301_090000w6_reference", w6Activity({{"15", {50, 50, 50, 50, 50, 100}}}), 7);

    // The run on now loaded its factors from this instrument's runs.
    const QString live = b.folder.path("reports/proj/20260314_092000live");
    makeFolder(live);
    const InternalReferenceFactors running = b.load(live, "w6", 12, 0);
    const std::array<double, kWellSlots> runningTable = running.table;
    const QByteArray liveFile = fileBytes(live + "/factor_correction.txt");

    // "Update" on the old run: the serial comes from its serial.dat.
    const QString recorded = b.folder.path("reports/proj/20250301_100000old");
    ASSERT_TRUE(writeBytes(recorded + "/serial.dat", "SN7\r\n"));
    b.intRefChoice = 2;
    const InternalReferenceFactors report = b.load(recorded, "w6", ReadSerialFile(recorded).serialNumber, 1);

    EXPECT_EQ(report.bytes, QByteArray("\x74\x74\x74\x74\x74\x3A")); // 1/0.857 -> 116, 1/1.714 -> 58
    const QString sn7 = QDir::toNativeSeparators(b.folder.folder().root() + "/reports/_internal_reference") + "SN7";
    EXPECT_EQ(b.prompts.messages, QStringList{"Internal Reference loaded from:\r" + sn7});
    EXPECT_EQ(fileLines(recorded + "/factor_correction.txt").at(0), "\"2026/03/14_09:26:53_" + sn7 + "\"");
    EXPECT_EQ(fileLines(recorded + "/factor_correction.txt").at(2), "mult_factor 1.17 1.17 1.17 1.17 1.17 0.58");

    // The running acquisition's table and its folder's file are untouched.
    EXPECT_EQ(running.table, runningTable);
    EXPECT_EQ(running.bytes, kGoodRunBytes);
    EXPECT_EQ(fileBytes(live + "/factor_correction.txt"), liveFile);
    EXPECT_EQ(QDir(live).entryList(QDir::Files), QStringList{"factor_correction.txt"});
}

// A reference run stopped before minute 10 is no reference run: it is left
// out, as it always was, but the next run once took the factory factors
// without a word. It is named now, with the factors in use, as a damaged
// reference run is.
TEST(InternalReferenceRules, AReferenceRunEndedBeforeMinuteTenIsNamedWithTheFactorsInUse)
{
    const QString early = QStringLiteral("20250316_101010w6_reference");
    const QString begun = QStringLiteral("20250317_101010w6_reference");
    const QByteArray factory("\"20260101 10:00\"\r\nwell A1 B1 A2 B2 A3 B3\r\nmult_factor 1 1.1 1.2 1 1 0.9\r\n");
    const QString factoryFactors = "mult_factor 1.00 1.10 1.20 1.00 1.00 0.90";
    struct Case {
        const char* what;
        bool withBegun;   // a second run stopped before its first scan
        bool withFactory; // the unit's factory table
        QString from;     // whence the factors in use, as told
    };
    const std::vector<Case> cases{
        {"the factory factors", false, true, "the factory factors in %1: " + factoryFactors},
        {"the defaults", false, false,
         "the defaults, without a sound reference run or factory factors: mult_factor 1.00 1.00 1.00 1.00 1.00 1.00"},
        {"two runs ended early", true, true, "the factory factors in %1: " + factoryFactors},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReferenceBench b;
        b.addRun(early, w6Activity({{"5", {1, 1, 1, 1, 1, 1}}, {"9,9", {100, 100, 100, 100, 100, 50}}}));
        if (c.withBegun)
            b.addRun(begun, activityFile({}));
        const QString table = b.folder.path("config_SN12/intfactor_w6.dat");
        if (c.withFactory) {
            ASSERT_TRUE(writeBytes(table, factory));
        }
        const InternalReferenceFactors f = b.load(b.folder.path(), "w6");
        // Left out of every part of the factors, as before.
        EXPECT_EQ(f.bytes, c.withFactory ? QByteArray("\x64\x6E\x78\x64\x64\x5A") : QByteArray());
        EXPECT_EQ(b.lines("factor_correction.txt").at(2),
                  c.withFactory ? factoryFactors : QStringLiteral("mult_factor 1.00 1.00 1.00 1.00 1.00 1.00"));
        const auto named = [&](const QString& run) {
            return "The reference run " + QDir::toNativeSeparators(b.folder.path(projectOf(12) + run)) +
                   " ends before minute 10.\n";
        };
        const QString told = named(early) + (c.withBegun ? named(begun) : QString()) +
                             (c.withBegun ? "Those reference runs are left out." : "That reference run is left out.") +
                             " The internal-reference factors in use come from " +
                             c.from.arg(QDir::toNativeSeparators(table)) + ".";
        EXPECT_EQ(b.prompts.messages, QStringList{told});
        EXPECT_EQ(f.told, told);
    }
}

} // namespace
