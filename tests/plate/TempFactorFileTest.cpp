/*
 * Checks that ReadTempFactor reads OFFSET and SLOPE from the unit's tempfactor.dat into
 * globals.tempCalibration. Depending on what it finds, it keeps a value, replaces one field or
 * both with the defaults, writes the default file when none exists, and reports through the
 * console status or a prompt. It also checks that WriteTempFactorFile writes the values with at
 * most two decimals in the locale's separator. Unit holds a temporary program folder, Globals with
 * serial 12 and its config_SN12 folder, a memory console and scripted prompts, and read() calls
 * the reader and returns the resulting calibration.
 */
#include "plate/files/TempFactorFile.h"
#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"
#include "core/Console.h"
#include "core/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The file written when none exists: the default offset and the default slope cut to two decimals,
// with CRLF line ends.
const QByteArray kDefaultFile = "\"Temperature sensor parameters\"\r\nOFFSET=-16.34\r\nSLOPE=1.73\r\n";

// Wraps the title line and the two given key lines, each ending in CRLF, so a case can vary just
// the key lines.
QByteArray factorFile(const QByteArray& offsetLine, const QByteArray& slopeLine)
{
    return "\"Temperature sensor parameters\"\r\n" + offsetLine + "\r\n" + slopeLine + "\r\n";
}

// A program folder with the unit folder of instrument 12.
struct Unit {
    // The serial makes the reader pick config_SN12. The folder is created so the reader finds a
    // unit folder and can write in it.
    Unit()
    {
        globals.applySerialNumber(12);
        QDir().mkpath(tmp.path("config_SN12"));
    }
    QString file() const { return tmp.path("config_SN12/tempfactor.dat"); }
    TempCalibration read()
    {
        ReadTempFactor(tmp.folder(), globals, console, prompts);
        return globals.tempCalibration;
    }

    TempProgramFolder tmp;
    Globals globals;
    MemoryConsole console;
    ScriptedPrompts prompts;
};

// Runs with the system's decimal separator set to a comma.
struct CommaLocale {
    // The German locale uses a comma as its decimal separator. saved holds the default that was in
    // force at construction, and the destructor restores it so later tests are not affected.
    CommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CommaLocale() { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST(TempFactorFile, MissingFileGetsTheDefaultsWrittenAndReadsBackPlausible)
{
    Unit u;
    // Values other than the defaults, so the check below shows that the read replaced them.
    u.globals.tempCalibration.offset = 3;
    u.globals.tempCalibration.slope = 3;
    // The first read finds no file and writes kDefaultFile. In memory it keeps the full default
    // slope 1.732, not the 1.73 it wrote.
    EXPECT_EQ(u.read(), TempCalibration{});
    EXPECT_DOUBLE_EQ(u.globals.tempCalibration.offset, -16.34);
    EXPECT_DOUBLE_EQ(u.globals.tempCalibration.slope, 1.732);
    EXPECT_EQ(fileBytes(u.file()), kDefaultFile);
    EXPECT_TRUE(u.prompts.messages.isEmpty());

    // The next start reads the slope as written, two decimals.
    const TempCalibration again = u.read();
    // The second read takes 1.73 from the written file, so the slope in memory drops from 1.732 to
    // 1.73 between the first start and the next.
    EXPECT_DOUBLE_EQ(again.offset, -16.34);
    EXPECT_DOUBLE_EQ(again.slope, 1.73);
    EXPECT_DOUBLE_EQ(u.globals.tempCalibration.slope, 1.73);
    EXPECT_TRUE(u.console.status().isEmpty());
    EXPECT_TRUE(u.prompts.messages.isEmpty());
}

TEST(TempFactorFile, WithoutASerialNumberTheSharedConfigFolderIsUsed)
{
    Unit u;
    // Serial 0 means no unit folder, so the reader uses the shared config folder and writes the
    // default file there.
    u.globals.applySerialNumber(0);
    QDir().mkpath(u.tmp.path("config"));
    u.read();
    EXPECT_EQ(fileBytes(u.tmp.path("config/tempfactor.dat")), kDefaultFile);
    EXPECT_FALSE(QFileInfo::exists(u.file()));
}

TEST(TempFactorFile, MissingUnitFolderIsAnErrorAndIsNotCreated)
{
    TempProgramFolder tmp;
    Globals globals;
    // No config_SN7 folder exists. The reader falls back to the defaults and shows the short
    // message without creating the folder, so the later write fails too.
    globals.applySerialNumber(7);
    globals.tempCalibration.offset = 1;
    MemoryConsole console;
    ScriptedPrompts prompts;
    ReadTempFactor(tmp.folder(), globals, console, prompts);
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});
    EXPECT_EQ(prompts.messages, QStringList{"Error in tempfactor file. Using defaults"});
    EXPECT_DOUBLE_EQ(globals.tempCalibration.offset, -16.34);
    EXPECT_FALSE(QFileInfo::exists(tmp.path("config_SN7")));
    EXPECT_FALSE(WriteTempFactorFile(tmp.folder(), globals.serialNumber, globals.tempCalibration));
}

TEST(TempFactorFile, WrittenFactorsReadBackByteExact)
{
    Unit u;
    // The offset -15.678 is written to two decimals as -15.68. The slope 1.7049 becomes 1.70 and
    // loses its trailing zero, giving "1.7".
    u.globals.tempCalibration.offset = -15.678;
    u.globals.tempCalibration.slope = 1.7049;
    ASSERT_TRUE(WriteTempFactorFile(u.tmp.folder(), u.globals.serialNumber, u.globals.tempCalibration));
    EXPECT_EQ(fileBytes(u.file()), factorFile("OFFSET=-15.68", "SLOPE=1.7"));

    // Cleared so that the read below visibly restores the offset from the file.
    u.globals.tempCalibration.offset = 0;
    const TempCalibration read = u.read();
    EXPECT_DOUBLE_EQ(read.offset, -15.68);
    EXPECT_DOUBLE_EQ(read.slope, 1.7);
    EXPECT_DOUBLE_EQ(u.globals.tempCalibration.offset, -15.68);

    // Writing what was read gives the same bytes again.
    const QByteArray first = fileBytes(u.file());
    ASSERT_TRUE(WriteTempFactorFile(u.tmp.folder(), u.globals.serialNumber, u.globals.tempCalibration));
    EXPECT_EQ(fileBytes(u.file()), first);
}

TEST(TempFactorFile, FactorTextHasTwoDecimalsAtMostRoundedHalfToEven)
{
    // 1.125 is exactly a half in binary and goes to the even 1.12. Trailing zeros are dropped, as
    // 2 and 0.5 show. Tiny values give "0" without a sign, and 49.999 carries over to "50".
    const std::pair<double, const char*> cases[] = {
        {-16.34, "-16.34"}, {1.732, "1.73"}, {2, "2"},       {0.5, "0.5"},    {-0.5, "-0.5"},
        {1.125, "1.12"},    {1.135, "1.14"}, {0.005, "0"},   {-0.001, "0"},   {49.999, "50"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(tempFactorText(value), text) << value;
}

TEST(TempFactorFile, CommaSeparatorIsWrittenAndReadBack)
{
    CommaLocale comma;
    Unit u;
    u.globals.tempCalibration.offset = -16.5;
    u.globals.tempCalibration.slope = 1.75;
    // Under the comma locale the writer puts "-16,5" and "1,75", and the reader accepts the comma
    // back.
    ASSERT_TRUE(WriteTempFactorFile(u.tmp.folder(), u.globals.serialNumber, u.globals.tempCalibration));
    EXPECT_EQ(fileBytes(u.file()), factorFile("OFFSET=-16,5", "SLOPE=1,75"));
    const TempCalibration read = u.read();
    EXPECT_DOUBLE_EQ(read.offset, -16.5);
    EXPECT_DOUBLE_EQ(read.slope, 1.75);
}

TEST(TempFactorFile, EachBadFileFallsBackAsItShould)
{
    const double defO = TempCalibration::kDefaultOffset;
    const double defS = TempCalibration::kDefaultSlope;
    const QString outOfLimit = kTempFactorOutOfLimit;
    // For each file: the offset and slope expected after the read, the console status expected
    // (empty or the out-of-limit text), and whether exactly one prompt is expected.
    struct Case {
        const char* name;
        QByteArray content;
        double offset;
        double slope;
        QString status;
        bool message;
    };
    // Plausibility compares the file's degrees with the defaults' at raw readings 20 (18.3) and 37
    // (47.744). In these cases, when either reading lies 5 or more below, both fields go back to
    // the defaults with the out-of-limit status. For example, 20 × 2 − 26.7 = 13.3 is 5 below
    // 18.3, while −26.69 gives 4.99 and is kept. A wrongly written key drops only its own field,
    // and a line without "=" makes the whole file damaged.
    const Case cases[] = {
        {"decimal comma", factorFile("OFFSET=-16,34", "SLOPE=1,74"), -16.34, 1.74, "", false},
        {"flash form", factorFile("OFFSET=-16.00", "SLOPE=1.72"), -16.0, 1.72, "", false},
        {"LF line ends", "\"Temperature sensor parameters\"\nOFFSET=-16.3\nSLOPE=1.73\n", -16.3, 1.73, "", false},
        {"offset -50", factorFile("OFFSET=-50", "SLOPE=1.732"), defO, 1.732, "", false},
        {"offset 50", factorFile("OFFSET=50", "SLOPE=1.732"), defO, 1.732, "", false},
        {"slope 0", factorFile("OFFSET=-16.34", "SLOPE=0"), -16.34, defS, "", false},
        {"slope 10", factorFile("OFFSET=-16.34", "SLOPE=10"), -16.34, defS, "", false},

        {"offset 0 slope 1 is implausible", factorFile("OFFSET=0", "SLOPE=1"), defO, defS, outOfLimit, false},
        {"d1 exactly 5", factorFile("OFFSET=-26.7", "SLOPE=2"), defO, defS, outOfLimit, false},
        // 18.3 - (20 * 1.84 - 23.5) is 5 on paper, a hair under 5 in binary.
        {"d1 5 on paper", factorFile("OFFSET=-23.5", "SLOPE=1.84"), defO, defS, outOfLimit, false},
        {"d1 just under 5", factorFile("OFFSET=-26.69", "SLOPE=2"), -26.69, 2, "", false},
        {"d2 exactly 5", factorFile("OFFSET=-12.756", "SLOPE=1.5"), defO, defS, outOfLimit, false},
        // d1 is 4.96 as read, but SLOPE=1.73 as saved back puts it at 5.
        {"out of limit once written back", factorFile("OFFSET=-21.3", "SLOPE=1.732"), defO, defS, outOfLimit, false},
        {"lines swapped", factorFile("SLOPE=1.8", "OFFSET=-17"), defO, defS, "", false},
        {"lower-case key", factorFile("offset=-16", "SLOPE=1.74"), defO, 1.74, "", false},
        {"blank before =", factorFile("OFFSET =-16", "SLOPE=1.74"), defO, 1.74, "", false},
        {"header only", "\"Temperature sensor parameters\"\r\n", defO, defS, "", true},
        {"empty file", "", defO, defS, "", true},
        {"offset line without =", factorFile("OFFSET -16.34", "SLOPE=1.73"), defO, defS, "", true},
        {"slope line without =", factorFile("OFFSET=-16", "SLOPE"), defO, defS, "", true},
    };
    for (const Case& c : cases) {
        Unit u;
        ASSERT_TRUE(writeBytes(u.file(), c.content)) << c.name;
        const TempCalibration read = u.read();
        EXPECT_DOUBLE_EQ(read.offset, c.offset) << c.name;
        EXPECT_DOUBLE_EQ(read.slope, c.slope) << c.name;
        EXPECT_DOUBLE_EQ(u.globals.tempCalibration.offset, c.offset) << c.name;
        EXPECT_DOUBLE_EQ(u.globals.tempCalibration.slope, c.slope) << c.name;
        EXPECT_EQ(u.console.status(), c.status) << c.name;
        EXPECT_EQ(u.prompts.messages.size(), c.message ? 1 : 0) << c.name;
        if (c.message) {
            // The message of old, then the file and its damage.
            EXPECT_TRUE(u.prompts.messages.value(0).startsWith("Error in tempfactor file. Using defaults\n"
                                                               + QDir::toNativeSeparators(u.file()) + " is damaged: "))
                << c.name << ": " << u.prompts.messages.value(0).toStdString();
        }
        EXPECT_EQ(fileBytes(u.file()), c.content) << c.name; // the reader never rewrites a file
    }
}

TEST(TempFactorFile, UnitFolderAndFileAreFoundWhateverTheirCase)
{
    Unit u;
    QDir(u.tmp.path("config_SN12")).removeRecursively();
    // Both the unit folder and the file are written in other letter case, and the reader still
    // finds them.
    ASSERT_TRUE(writeBytes(u.tmp.path("config_sn12/TempFactor.DAT"), factorFile("OFFSET=-16", "SLOPE=1.72")));
    const TempCalibration read = u.read();
    EXPECT_DOUBLE_EQ(read.offset, -16);
    EXPECT_DOUBLE_EQ(read.slope, 1.72);
}

TEST(TempFactorFile, DegreesFromARawReading)
{
    const TempCalibration c;
    // With the defaults, degrees is raw × 1.732 − 16.34. So 20 gives 34.64 − 16.34 = 18.3, and 37
    // gives 64.084 − 16.34 = 47.744.
    EXPECT_NEAR(c.degrees(20), 18.3, 1e-9);
    EXPECT_NEAR(c.degrees(37), 47.744, 1e-9);
}

} // namespace
