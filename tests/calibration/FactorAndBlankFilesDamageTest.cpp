// The readers of factor files, serial files and blank files held to one rule:
// a number field that is no number, a short line, a cut last line, an empty
// file, a folder in the file's place and a file far longer than its records
// each make the file damaged, traced by name under calibration's category,
// and nothing of it is used.
#include "InternalReferenceBench.h"
#include "calibration/BlankStore.h"
#include "calibration/ReportFactorReaders.h"
#include "calibration/RunBlankFile.h"
#include "support/DamagedFiles.h"
#include "support/FixtureFiles.h"
#include "support/LogCapture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace intref;

const QByteArray kFactorFile = "\"2025/03/14_10:15:00_FACTORYDEFAULT[SN12]\"\r\nwell A1 B1 A2 B2 A3 B3\r\n"
                               "mult_factor 1.00 0.87 2.10 1.10 0.90 1.05\r\n\r\n";
const SoundFile kSoundFactors{kFactorFile, "2.10", 2};

// A factor file's reader reads its first three lines and no further: what a
// computed file holds after them is its evidence, so a longer file is sound.
bool damagesAFactorFile(Damage damage) { return damage != Damage::FarTooLong; }

int damageTraces(const LogCapture& trace, const QString& path)
{
    return int(trace.containing(QStringLiteral("veldo.calibration: damaged: ") + path + QStringLiteral(" - ")).size());
}

class FactoryFactorFileDamage : public testing::TestWithParam<Damage> {};

TEST_P(FactoryFactorFileDamage, IsNamedAndNothingOfItIsUsedOrWritten)
{
    ReferenceBench b;
    const QString table = b.folder.path("config_SN12/intfactor_w6.dat");
    ASSERT_TRUE(writeDamaged(table, kSoundFactors, GetParam()));
    const LogCapture trace;
    if (!damagesAFactorFile(GetParam())) {
        EXPECT_EQ(damagedFactoryFactorFile(b.folder.folder(), 12, "w6"), QString());
        EXPECT_EQ(b.load(b.folder.path(), "w6", 12).bytes, QByteArray("\x64\x57\xD2\x6E\x5A\x69"));
        // A missing run file may be traced as not read; nothing is damaged.
        EXPECT_TRUE(trace.containing(QStringLiteral("damaged:")).isEmpty()) << trace.lines().join('\n').toStdString();
        return;
    }
    b.expectFactoryTableRefused(table);
    EXPECT_EQ(damageTraces(trace, table), 2); // once for each read
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, FactoryFactorFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

class RunFactorFileDamage : public testing::TestWithParam<Damage> {};

TEST_P(RunFactorFileDamage, GivesNoFactorAndSaysSo)
{
    TempProgramFolder run;
    const QString path = run.path("factor_correction.txt");
    ASSERT_TRUE(writeDamaged(path, kSoundFactors, GetParam()));
    IntRefFactors factors;
    factors.mult_factor.fill(0.5);
    const LogCapture trace;
    const StoredRunFactors read = ReadFactorCorrectionValues(run.path(), "w6", factors);
    if (!damagesAFactorFile(GetParam())) {
        EXPECT_TRUE(read.read.isSound());
        EXPECT_DOUBLE_EQ(factors.mult_factor[1], 0.87);
        return;
    }
    EXPECT_TRUE(read.read.isDamaged());
    EXPECT_EQ(read.read.path(), path);
    EXPECT_TRUE(read.bytes.isEmpty());
    for (size_t k = 0; k < kWellSlots - 1; ++k)
        ASSERT_EQ(factors.mult_factor[k], 1.0) << k;
    EXPECT_EQ(damageTraces(trace, path), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, RunFactorFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

TEST(RunFactorFile, ASoundFileGivesOneLimitedFactorPerWell)
{
    TempProgramFolder run;
    ASSERT_TRUE(writeBytes(run.path("factor_correction.txt"), kFactorFile + "<internal_reference_weight>\r\n"));
    IntRefFactors factors;
    const StoredRunFactors read = ReadFactorCorrectionValues(run.path(), "w6", factors);
    EXPECT_TRUE(read.read.isSound());
    EXPECT_EQ(read.bytes, QByteArray("\x64\x57\xD2\x6E\x5A\x69"));
    EXPECT_DOUBLE_EQ(factors.mult_factor[2], 2.1);
    EXPECT_EQ(factors.mult_factor[6], 1.0);
    // The file of another format's wells is no file of this run's.
    EXPECT_TRUE(ReadFactorCorrectionValues(run.path(), "w24", factors).read.isDamaged());
    EXPECT_EQ(factors.mult_factor[0], 1.0);
    // A w96u run has no wells to correct.
    ASSERT_TRUE(writeBytes(run.path("factor_correction.txt"), "\"x\"\r\nwell\r\nmult_factor\r\n"));
    EXPECT_TRUE(ReadFactorCorrectionValues(run.path(), "w96u", factors).read.isSound());
}

class RunSerialFileDamage : public testing::TestWithParam<Damage> {};

TEST_P(RunSerialFileDamage, GivesNoSerialNumberAndSaysSo)
{
    TempProgramFolder run;
    const QString path = run.path("serial.dat");
    ASSERT_TRUE(writeDamaged(path, {"SN12\r\n", "12", -1, "SN\r\n"}, GetParam()));
    const LogCapture trace;
    const StoredRunSerial read = ReadSerialFile(run.path());
    EXPECT_TRUE(read.read.isDamaged());
    EXPECT_EQ(read.serialNumber, 0);
    EXPECT_EQ(damageTraces(trace, path), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, RunSerialFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

const SoundFile kSoundBlank{fileBytes(QStringLiteral(VELDO_FIXTURES "/flash/blank_w6.dat")), "40"};

class BlankFileDamage : public testing::TestWithParam<Damage> {};

TEST_P(BlankFileDamage, AReportReadsNoBlankAndARunCopiesTheEmptyOne)
{
    TempProgramFolder tmp;
    const QString run = tmp.path("reports/p/20250314_101500");
    const QString copy = run + "/blank_w6.dat";
    ASSERT_TRUE(writeDamaged(copy, kSoundBlank, GetParam()));
    const LogCapture trace;
    const StoredBlank read = ReadRunBlankFile(run, "w6");
    EXPECT_TRUE(read.read.isDamaged());
    EXPECT_EQ(read.record.blankLapse, 30);
    EXPECT_EQ(read.record.blankValue[3], 0);
    EXPECT_EQ(damageTraces(trace, copy), 1);

    // The same damage in the store: the run starts with the empty blank.
    const QString store = blankStoreFilePath(tmp.folder(), 12, "w6");
    ASSERT_TRUE(writeDamaged(store, kSoundBlank, GetParam()));
    const QString next = tmp.path("reports/p/20250314_111500");
    ASSERT_TRUE(QDir().mkpath(next));
    BlankRecord record;
    record.blankValue[3] = 9;
    const BlankCopy copied = CopyBlankToRun(tmp.folder(), 12, "w6", next, record);
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied.store.isDamaged());
    EXPECT_EQ(copied.store.path(), store);
    EXPECT_EQ(record.blankLapse, 30);
    EXPECT_EQ(record.blankValue[3], 0);
    EXPECT_TRUE(fileBytes(next + "/blank_w6.dat").startsWith("none\r\nacqlapse=30\r\n\"#well\",\"Value\"\r\n0,0\r\n"));
    EXPECT_EQ(damageTraces(trace, store), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, BlankFileDamage, testing::ValuesIn(kEveryDamage), damageTestName);

} // namespace
