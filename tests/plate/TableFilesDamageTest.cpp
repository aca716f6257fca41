// The readers of the plate's tables held to one rule: a number field that is
// no number, a short line, a cut last line, an empty file, a folder in the
// file's place and a file far longer than its records each make the file
// damaged, traced by name under the plate's category, and nothing of it is used.
#include "core/Console.h"
#include "core/Globals.h"
#include "plate/files/FormatFiles.h"
#include "plate/files/LedFiles.h"
#include "plate/files/TempFactorFile.h"
#include "plate/files/WellSpecFile.h"
#include "support/DamagedFiles.h"
#include "support/FixtureFiles.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Reads the bytes of a fixture from the folder named by VELDO_FIXTURES; these are the sound copies
// that each test then damages.
QByteArray fixture(const QString& name) { return fileBytes(QStringLiteral(VELDO_FIXTURES "/") + name); }

// The one trace line a damaged file leaves under the plate's category.
int damageTraces(const LogCapture& trace, const QString& path)
{
    // Counts the captured trace lines that carry the category prefix, the word "damaged", the full
    // path and then " - ". A trace for another file would not count, and a second trace for the
    // same file would raise the count above the 1 that every test expects.
    return int(trace.containing(QStringLiteral("veldo.plate: damaged: ") + path + QStringLiteral(" - ")).size());
}

// Each suite in this file is parameterised by a Damage and instantiated over kEveryDamage, so one
// test body runs once for each kind of damage that the heading describes.
class ColumnFileDamage : public testing::TestWithParam<Damage> {};

TEST_P(ColumnFileDamage, IsNamedAndNoCameraSeesAColumn)
{
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("config_SN12/w6_col.dat"));
    // The pair is the sound bytes plus a field text from them, here "140". The parameter decides
    // how writeDamaged spoils the file.
    ASSERT_TRUE(writeDamaged(path, {fixture("plate/w6_col.dat"), "140"}, GetParam()));
    // Only the column file is damaged and the row file is a sound copy. This shows that damage to
    // one file does not stop its sibling from being read.
    ASSERT_TRUE(copyFixture(QStringLiteral("plate/w6_row.dat"), tmp.path(QStringLiteral("config_SN12/w6_row.dat"))));
    CameraWindowTables t;
    const LogCapture trace;
    const FormatReadReport r = ReadWellFormatFiles(tmp.folder(), 12, QStringLiteral("w6"), t);
    EXPECT_TRUE(r.columnFile.isDamaged());
    EXPECT_TRUE(r.rowFile.isSound());
    // Every camera's column range keeps -1, the unread value. The rows still come from the sound
    // file, where the first row alternates 0 and 1 by camera.
    for (int c = 0; c < kCameraCount; ++c) {
        EXPECT_EQ(t.firstColumn[c], -1) << c;
        EXPECT_EQ(t.lastColumn[c], -1) << c;
        EXPECT_EQ(t.firstRow[c], c % 2) << c; // the sound row file is read
    }
    EXPECT_EQ(damageTraces(trace, path), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, ColumnFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

class WellTableDamage : public testing::TestWithParam<Damage> {};

TEST_P(WellTableDamage, IsNamedAndLeavesTheTableEmpty)
{
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("config/w6_spc.dat"));
    ASSERT_TRUE(writeDamaged(path, {fixture("plate/w6_spc.dat"), "100"}, GetParam()));
    WellSpecTable t;
    // Seeds an entry as if an earlier read had filled it. After the damaged read it must be 0, so
    // the reader clears the table instead of keeping old entries.
    t.spcDataIndex[5][0][0] = 7; // a table read before goes all the same
    const LogCapture trace;
    const TableReadReport r = ReadWellSpecFile(tmp.folder(), QStringLiteral("w6"), t);
    // The file exists, so found is true, but the file is reported damaged and no rows count as
    // read.
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.read.isDamaged());
    EXPECT_EQ(r.rowsRead, 0);
    EXPECT_EQ(t.spcDataIndex[5][0][0], 0);
    EXPECT_EQ(t.spcWellName[0][0][0], QString());
    EXPECT_EQ(damageTraces(trace, path), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, WellTableDamage, testing::ValuesIn(kEveryDamage), damageTestName);

// Each of the three LED files: where it lies, a sound copy, and the fields it fills.
struct LedFileCase {
    // The pointer to member picks the one LedTable field that each file fills, so a single loop
    // body can check that field through t.*file.filled.
    const char* name;
    QString relative;
    SoundFile sound;
    const LedValues LedTable::*filled;
};

QByteArray soundPowerFile()
{
    // Builds the power file in code: a quoted title line and a quoted header line, then one
    // "led,power" line per LED with power led % 9, each line ending in CRLF. The value 7 is one of
    // those powers.
    QByteArray bytes = "\"Led control: 16rows x  26col. Per cam: 8 x 9+8+9\"\r\n\"led\",\"power\"\r\n";
    for (int led = 0; led < kLedCount; ++led)
        bytes += QByteArray::number(led) + "," + QByteArray::number(led % 9) + "\r\n";
    return bytes;
}

class LedFilesDamage : public testing::TestWithParam<Damage> {};

TEST_P(LedFilesDamage, EachFileIsNamedAndFillsNothing)
{
    const LedFileCase files[] = {
        {"layout", QStringLiteral("config/ldsetup1.dat"), {fixture("led/ldsetup1.dat"), "3"}, &LedTable::ledFilcam},
        {"positions", QStringLiteral("config_SN12/ledxy.dat"), {fixture("flash/ledxy.dat"), "255"}, &LedTable::ledY2},
        {"powers", QStringLiteral("config_SN12/ledpower.dat"), {soundPowerFile(), "7"}, &LedTable::ledPower},
    };
    // With serial 12 the positions and powers files are looked for in config_SN12, as their paths
    // show. The layout file lies in the shared config folder.
    Globals globals;
    globals.serialNumber = 12;
    globals.hardwareGeneration = 1;
    for (const LedFileCase& file : files) {
        SCOPED_TRACE(file.name);
        // A fresh folder for each file means only the damaged file exists. The report must
        // therefore hold exactly one damaged entry, and it must name that path.
        TempProgramFolder tmp;
        const QString path = tmp.path(file.relative);
        ASSERT_TRUE(writeDamaged(path, file.sound, GetParam()));
        LedTable t;
        const LogCapture trace;
        const LedLoadReport r = LoadLedSetup(t, tmp.folder(), globals);
        ASSERT_EQ(r.damaged.size(), 1);
        EXPECT_EQ(r.damaged.first().path(), path);
        // LedValues{} is the untouched value, so nothing from the damaged file reached the table.
        EXPECT_EQ(t.*file.filled, LedValues{});
        EXPECT_EQ(damageTraces(trace, path), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, LedFilesDamage, testing::ValuesIn(kEveryDamage), damageTestName);

class TempFactorFileDamage : public testing::TestWithParam<Damage> {};

TEST_P(TempFactorFileDamage, GivesTheDefaultsAndSaysSoNamingTheFile)
{
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("config_SN12/tempfactor.dat"));
    // The sound content holds OFFSET=-16.5 and SLOPE=1.75. The text 1.75 is paired with it for the
    // damage.
    ASSERT_TRUE(writeDamaged(path, {"\"Temperature sensor parameters\"\r\nOFFSET=-16.5\r\nSLOPE=1.75\r\n", "1.75"},
                             GetParam()));
    Globals globals;
    globals.applySerialNumber(12);
    // A calibration that is not the default. After a damaged read it must equal TempCalibration{},
    // which shows the defaults replaced it.
    globals.tempCalibration = {-10, 2};
    MemoryConsole console;
    ScriptedPrompts prompts;
    const LogCapture trace;
    ReadTempFactor(tmp.folder(), globals, console, prompts);
    EXPECT_EQ(globals.tempCalibration, TempCalibration{});
    ASSERT_EQ(prompts.messages.size(), 1);
    // Only the start of the prompt is checked: kTempFactorFileError, a newline, the path with
    // native separators and " is damaged: ". The detail of the damage that follows is left free.
    EXPECT_TRUE(prompts.messages[0].startsWith(kTempFactorFileError + "\n" + QDir::toNativeSeparators(path)
                                               + " is damaged: "))
        << prompts.messages[0].toStdString();
    EXPECT_EQ(damageTraces(trace, path), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, TempFactorFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

} // namespace
