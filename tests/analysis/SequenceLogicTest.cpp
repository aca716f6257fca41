/*
 * Checks the sequence analysis helpers on fixed cases: the well list for each plate code, the
 * names and folders of frame and index images, the chemotaxis index name picked from a list's
 * selected options, and the raw export from a run's lastread00.csv into bmp_last/1.csv. Tests that
 * use files each get their own TempProgramFolder, make inputs with touch or writeBytes, and
 * compare the export byte for byte; the damaged-input cases also capture the log.
 */
#include "analysis/sequence/ChemotaxisIndexKind.h"
#include "analysis/sequence/RawExport.h"
#include "analysis/sequence/SequenceImages.h"
#include "analysis/sequence/SequenceWells.h"
#include "support/FixtureFiles.h"
#include "support/LogCapture.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Makes the parent folders, then an empty file; ASSERT_TRUE returns only from this helper, so a
// failed open does not end the calling test.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Rows vary fastest: A1, B1 come before A2. w6 and p35 give the same six wells; w96u and an empty
// code give none.
TEST(SequenceWells, ListsColumnByColumn)
{
    struct Case {
        const char* code;
        int count;
        QStringList head;
        const char* last;
    };
    const Case cases[] = {
        {"w6", 6, {"A1", "B1", "A2", "B2", "A3", "B3"}, "B3"},
        {"p35", 6, {"A1", "B1", "A2"}, "B3"},
        {"w24", 24, {"A1", "B1", "C1", "D1", "A2"}, "D6"},
        {"w12", 12, {"A1", "B1", "C1", "A2"}, "C4"},
        {"w48", 48, {"A1", "B1", "C1", "D1", "E1", "F1", "A2"}, "F8"},
        {"w96f", 96, {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "A2"}, "H12"},
        {"w96u", 0, {}, ""},
        {"", 0, {}, ""},
    };
    for (const Case& c : cases) {
        const QStringList wells = sequenceWellList(QString::fromLatin1(c.code));
        ASSERT_EQ(wells.size(), c.count) << c.code;
        EXPECT_EQ(wells.mid(0, int(c.head.size())), c.head) << c.code;
        // Only the first head.size() wells and the last one are compared; last() needs a non-empty
        // list, hence the guard.
        if (c.count > 0) {
            EXPECT_EQ(wells.last(), QString::fromLatin1(c.last)) << c.code;
        }
    }
}

// Frame numbers are padded to four digits, a longer one kept whole; an index plot name lowers the
// well and keeps its underscore even with an empty prefix; the bool picks the 3scans or 1scans
// folder.
TEST(SequenceImages, NamesAndFolders)
{
    EXPECT_EQ(frameImageName("A1", 12), "A1_0012.bmp");
    EXPECT_EQ(frameImageName("B2", 10000), "B2_10000.bmp");
    EXPECT_EQ(indexPlotName("CI_QR", "B2"), "CI_QR_b2.bmp");
    EXPECT_EQ(indexPlotName("", "B2"), "_b2.bmp");
    EXPECT_EQ(sequenceImagesFolder("/r/run", false), "/r/run/1scans_images");
    EXPECT_EQ(sequenceImagesFolder("/r/run", true), "/r/run/3scans_images");
}

// 0 covers a missing folder and a well with no frame (C1); other wells' frames and the index plot
// CI_XR_a1.bmp do not count for A1, and the five-digit 10000 is read beside the four-digit 0012.
TEST(SequenceImages, LastFrameIsTheNumberBeforeBmp)
{
    TempProgramFolder tmp;
    const QString folder = tmp.path("run/1scans_images");
    EXPECT_EQ(lastFrameNumber(folder, "A1"), 0); // no folder
    touch(folder + "/A1_0000.bmp");
    touch(folder + "/A1_0012.bmp");
    touch(folder + "/B1_0500.bmp");
    touch(folder + "/CI_XR_a1.bmp");
    EXPECT_EQ(lastFrameNumber(folder, "A1"), 12);
    touch(folder + "/A1_10000.bmp");
    EXPECT_EQ(lastFrameNumber(folder, "A1"), 10000);
    EXPECT_EQ(lastFrameNumber(folder, "B1"), 500);
    EXPECT_EQ(lastFrameNumber(folder, "C1"), 0);
}

// Case is ignored both ways: ci_qr_B2.BMP on disk matches CI_QR_b2.bmp, and the returned path
// keeps the spelling on disk. The 3scans folder was never made and gives an empty path.
TEST(SequenceImages, FindsAnImageWhateverItsCase)
{
    TempProgramFolder tmp;
    touch(tmp.path("run/1scans_images/ci_qr_B2.BMP"));
    EXPECT_EQ(QFileInfo(existingImage(tmp.path("run/1scans_images"), "CI_QR_b2.bmp")).fileName(), "ci_qr_B2.BMP");
    EXPECT_TRUE(existingImage(tmp.path("run/1scans_images"), "CI_QL_b2.bmp").isEmpty());
    EXPECT_TRUE(existingImage(tmp.path("run/3scans_images"), "CI_QR_b2.bmp").isEmpty());
}

TEST(ChemotaxisIndexName, OptionsOfTheListIndexInTableOrder)
{
    const auto with = [](std::initializer_list<int> on) {
        OptionSelection s{};
        for (int i : on)
            s[size_t(i)] = true;
        return s;
    };
    struct Case {
        int list;
        OptionSelection selected;
        const char* name;
    };
    // An option outside the list, or none, gives an empty name; with several, the first in table
    // order wins: {2, 3} gives CI_XL, and {1, 5, 6} on list 1 gives CI_QL since 1 is not list 1's.
    const Case cases[] = {
        {0, with({1}), "CI_XR"},      {0, with({2}), "CI_XL"},      {0, with({3}), "CI_YT"},
        {0, with({4}), "CI_YB"},      {1, with({5}), "CI_QL"},      {1, with({6}), "CI_QR"},
        {2, with({6}), "CI_QR"},      {0, with({6}), ""},           {1, with({1}), ""},
        {0, with({2, 3}), "CI_XL"},   {1, with({1, 5, 6}), "CI_QL"}, {0, with({}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chemotaxisIndexName(c.list, c.selected), QString::fromLatin1(c.name)) << c.list << c.name;
}

// In A1,57,,,1,2,,,3,4 the samples are split at ",,,": 1,2 is the first, 3,4 the second. Each
// block is a line break, one line per row, then two more; samples 3 to 10, absent from the line,
// still get an empty block, so there are ten.
TEST(RawExport, SamplesOfEachLineGoToTheirBlocks)
{
    TempProgramFolder tmp;
    ASSERT_TRUE(writeBytes(tmp.path("run/lastread00.csv"),
                           "scan,0\r\ntime[m],\"0.5\"\r\nA1,57,,,1,2,,,3,4\r\n\r\n"));
    ASSERT_EQ(exportRawSamples(tmp.path("run")), RawExportResult::Written);
    QByteArray expected = "\r\n1,2\r\n\r\n\r\n" "\r\n3,4\r\n\r\n\r\n";
    for (int k = 2; k < 10; ++k)
        expected += "\r\n\r\n\r\n";
    EXPECT_EQ(fileBytes(tmp.path("run/bmp_last/1.csv")), expected);
}

TEST(RawExport, TwoRowsAndSamplesBeyondTheTwelfth)
{
    TempProgramFolder tmp;
    QByteArray line = "A1,1";
    for (int k = 0; k < 14; ++k)
        line += ",,," + QByteArray::number(k);
    // Rows ending in a bare line feed are read like \r\n ones; each block then holds two lines,
    // and samples 11 to 14 are dropped.
    ASSERT_TRUE(writeBytes(tmp.path("run/lastread00.csv"), line + "\n" + line + "\n"));
    ASSERT_EQ(exportRawSamples(tmp.path("run")), RawExportResult::Written);
    QByteArray expected;
    for (int k = 0; k < 10; ++k)
        expected += "\r\n" + QByteArray::number(k) + "\r\n" + QByteArray::number(k) + "\r\n\r\n\r\n";
    EXPECT_EQ(fileBytes(tmp.path("run/bmp_last/1.csv")), expected);
}

// A pixel of an exported sample that is no number was once copied into the
// export as if measured: the run file is named with its line and field, and
// nothing is written. A sample past the tenth is not exported, nor checked;
// a last line without its line end is no record and is left out.
TEST(RawExport, APixelThatIsNoNumberIsNamedAndNothingIsWritten)
{
    const QByteArray good = "A1,57,,,1,-,,,-3,4\r\n";
    const struct {
        const char* what;
        QByteArray line;
        const char* field;
    } cases[] = {
        {"x in the first sample", "A1,58,,,1,x,,,3,4\r\n", "x"},
        {"nan in the second", "A1,58,,,1,2,,,nan,4\r\n", "nan"},
        {"a number with a letter", "A1,58,,,1,2,,,3,4q\r\n", "4q"},
        // Minus signs the one-pass check lets through only where a cell opens.
        {"a minus inside a pixel", "A1,58,,,1,5-3,,,3,4\r\n", "5-3"},
        {"a doubled minus", "A1,58,,,1,2,,,--,4\r\n", "--"},
        {"a minus closing a pixel", "A1,58,,,1,2,,,3,4-\r\n", "4-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        const QString source = tmp.path("run/lastread00.csv");
        ASSERT_TRUE(writeBytes(source, "scan,0\r\ntime[m],\"0.5\"\r\n" + good + c.line + "\r\n"));
        const LogCapture trace;
        const RawExport exported = exportRawSamples(tmp.path("run"));
        EXPECT_EQ(exported.result, RawExportResult::Damaged);
        EXPECT_EQ(exported.source.damageText(), QDir::toNativeSeparators(source) + " is damaged: line 4 holds \"" +
                                                    c.field + "\" where a number belongs.");
        // The log names the source as given, while the damage text uses native separators.
        EXPECT_EQ(trace.containing("veldo.analysis: damaged: " + source).size(), 1);
        EXPECT_FALSE(QFileInfo::exists(tmp.path("run/bmp_last/1.csv")));
    }

    TempProgramFolder tmp;
    QByteArray line = "A1,1";
    for (int k = 0; k < 12; ++k)
        line += ",,," + QByteArray(k < 10 ? "5" : "x");
    // The file opens with a UTF-8 byte-order mark, yet its first row is still read and exported.
    ASSERT_TRUE(writeBytes(tmp.path("run/lastread00.csv"), "\xEF\xBB\xBF" + line + "\r\nA1,2,,,x"));
    EXPECT_EQ(exportRawSamples(tmp.path("run")), RawExportResult::Written);
    QByteArray expected;
    for (int k = 0; k < 10; ++k)
        expected += "\r\n5\r\n\r\n\r\n";
    EXPECT_EQ(fileBytes(tmp.path("run/bmp_last/1.csv")), expected);

    // Numbers in a form the one-pass check leaves to the full one are pixels,
    // exported as they stand.
    TempProgramFolder typed;
    ASSERT_TRUE(writeBytes(typed.path("run/lastread00.csv"), "A1,1,,,+3,4.0,,, 4,-,,,-7\r\n"));
    EXPECT_EQ(exportRawSamples(typed.path("run")), RawExportResult::Written);
    // Three samples, then seven empty blocks, make the ten.
    EXPECT_EQ(fileBytes(typed.path("run/bmp_last/1.csv")),
              "\r\n+3,4.0\r\n\r\n\r\n" "\r\n 4,-\r\n\r\n\r\n" "\r\n-7\r\n\r\n\r\n" +
                  QByteArray("\r\n\r\n\r\n").repeated(7));
}

TEST(RawExport, NothingWithoutTheSource)
{
    TempProgramFolder tmp;
    QDir().mkpath(tmp.path("run"));
    EXPECT_EQ(exportRawSamples(tmp.path("run")), RawExportResult::NoSource);
    EXPECT_FALSE(QFileInfo::exists(tmp.path("run/bmp_last")));
}

} // namespace
