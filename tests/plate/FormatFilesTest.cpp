/*
 * Tests the reading and writing of the well format files, which give each camera its column and
 * row windows and their labels in a CameraWindowTables. UnitFolder copies fixture column and row
 * files into config_SN12 and the well tables into config. Each test then calls ReadWellFormatFiles
 * with the folder, a serial number and a format name, and checks the report's file states and
 * skipped-row count against the tables' first and last indices, windows and labels.
 * WriteFormatFiles is checked for byte-for-byte output and for reading back into equal tables. The
 * other tests cover cameras that see nothing, lines that fit no table, serial number zero and an
 * unknown format.
 */
#include "plate/files/FormatFiles.h"
#include "support/FixtureFiles.h"
#include "support/TempProgramFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A program folder holding the w24 and w6 files of unit 12 and the shared well tables.
struct UnitFolder {
    // The per-unit column and row files go under config_SN12, and the w24_spc and w6_spc files go
    // into the shared config folder. A copy that fails is reported, but construction goes on.
    UnitFolder()
    {
        for (const char* name : {"w24_col.dat", "w24_row.dat", "w6_col.dat", "w6_row.dat"})
            EXPECT_TRUE(copyFixture(QStringLiteral("plate/") + QLatin1String(name),
                                    tmp.path(QStringLiteral("config_SN12/") + QLatin1String(name))));
        for (const char* name : {"w24_spc.dat", "w6_spc.dat"})
            EXPECT_TRUE(copyFixture(QStringLiteral("plate/") + QLatin1String(name),
                                    tmp.path(QStringLiteral("config/") + QLatin1String(name))));
    }
    TempProgramFolder tmp;
};

// These are the two header lines a w24 row file starts with, a title and then quoted field names,
// each ended by CR LF. Tests append data lines of the form camera,row,start,end.
const QByteArray kRowTitle = "\"w24 row format\"\r\n\"camera\",\"row\",\"start\",\"end\"\r\n";

} // namespace

// The w24 tables of unit 12 give camera 3 columns 2 to 3 and rows 2 to 3, with no row skipped.
TEST(FormatFiles, DefaultW24TablesGiveEachCameraItsWindowsAndLabels)
{
    UnitFolder unit;
    CameraWindowTables t;
    const FormatReadReport r = ReadWellFormatFiles(unit.tmp.folder(), 12, QStringLiteral("w24"), t);
    EXPECT_TRUE(r.columnFile.isSound() && r.rowFile.isSound() && r.wellTable.isSound());
    EXPECT_EQ(r.rowsSkipped, 0);
    EXPECT_EQ(t.firstColumn[3], 2);
    EXPECT_EQ(t.lastColumn[3], 3);
    EXPECT_EQ(t.firstRow[3], 2);
    EXPECT_EQ(t.lastRow[3], 3);
    // Window slots count from the camera's first column, so slot 0 is column 2 (5 to 75) and slot
    // 1 is column 3 (75 to 142). Each window ends where the next one starts.
    EXPECT_EQ(t.columnStart[3][0], 5);
    EXPECT_EQ(t.columnStart[3][1], 75);
    EXPECT_EQ(t.columnEnd[3][0], 75);
    EXPECT_EQ(t.columnEnd[3][1], 142);
    EXPECT_EQ(t.rowStart[3][0], 10);
    EXPECT_EQ(t.rowStart[3][1], 90);
    EXPECT_EQ(t.rowEnd[3][0], 90);
    EXPECT_EQ(t.rowEnd[3][1], 170);
    // Labels are not indices: column index 2 is labelled "3" and row index 2 is labelled "C".
    EXPECT_EQ(t.columnLabel[3][0], QStringLiteral("3"));
    EXPECT_EQ(t.columnLabel[3][1], QStringLiteral("4"));
    EXPECT_EQ(t.rowLabel[3][0], QStringLiteral("C"));
    EXPECT_EQ(t.rowLabel[3][1], QStringLiteral("D"));
    // Camera 2 sees B4 (index 13): first column 2, first row 0.
    EXPECT_EQ(t.firstColumn[2], 2);
    EXPECT_EQ(t.firstRow[2], 0);
    // The kNoCamera slot keeps -1, as no line fills it.
    EXPECT_EQ(t.firstColumn[kNoCamera], -1);
}

// In the w6 tables camera 4 sees a single column and a single row, so first equals last and only
// slot 0 holds a window.
TEST(FormatFiles, DefaultW6TablesWithBlanksInTheHeader)
{
    UnitFolder unit;
    CameraWindowTables t;
    ReadWellFormatFiles(unit.tmp.folder(), 12, QStringLiteral("w6"), t);
    EXPECT_EQ(t.firstColumn[4], 2);
    EXPECT_EQ(t.lastColumn[4], 2);
    EXPECT_EQ(t.firstRow[4], 0);
    EXPECT_EQ(t.lastRow[4], 0);
    EXPECT_EQ(t.columnStart[4][0], 5);
    EXPECT_EQ(t.columnEnd[4][0], 140);
    EXPECT_EQ(t.rowStart[4][0], 10);
    EXPECT_EQ(t.rowEnd[4][0], 165);
    EXPECT_EQ(t.columnLabel[4][0], QStringLiteral("3"));
    EXPECT_EQ(t.rowLabel[4][0], QStringLiteral("A"));
}

// Unit 40 has no folder before the write, so the check that config_SN40 exists shows that
// WriteFormatFiles creates it. The written files must equal the fixtures they were read from,
// header and line ends included.
TEST(FormatFiles, WrittenFilesReadBackAndMatchTheCalibrationLayoutByteForByte)
{
    UnitFolder unit;
    CameraWindowTables t;
    ReadWellFormatFiles(unit.tmp.folder(), 12, QStringLiteral("w24"), t);
    ASSERT_TRUE(WriteFormatFiles(unit.tmp.folder(), 40, QStringLiteral("w24"), t));
    EXPECT_TRUE(QFileInfo(unit.tmp.path(QStringLiteral("config_SN40"))).isDir());
    for (const char* name : {"w24_col.dat", "w24_row.dat"})
        EXPECT_EQ(fileBytes(unit.tmp.path(QStringLiteral("config_SN40/") + QLatin1String(name))),
                  fileBytes(QStringLiteral(VELDO_FIXTURES "/plate/") + QLatin1String(name)))
            << name;

    CameraWindowTables back;
    ReadWellFormatFiles(unit.tmp.folder(), 40, QStringLiteral("w24"), back);
    EXPECT_EQ(back.firstColumn, t.firstColumn);
    EXPECT_EQ(back.lastRow, t.lastRow);
    EXPECT_EQ(back.columnStart, t.columnStart);
    EXPECT_EQ(back.rowEnd, t.rowEnd);
}

// There is no column file, so every camera's lastColumn stays -1. The row file names only cameras
// 0 to 3, so cameras 4 and 5 keep -1 rows as well.
TEST(FormatFiles, CamerasThatSeeNothingKeepMinusOneAndGetNoLines)
{
    TempProgramFolder tmp;
    ASSERT_TRUE(writeBytes(tmp.path(QStringLiteral("config_SN12/w24_row.dat")),
                           kRowTitle + "0,0,10,90\r\n1,2,10,90\r\n2,0,10,90\r\n3,2,10,90\r\n"));
    CameraWindowTables t;
    const FormatReadReport r = ReadWellFormatFiles(tmp.folder(), 12, QStringLiteral("w24"), t);
    EXPECT_TRUE(r.columnFile.isMissing());
    EXPECT_TRUE(r.rowFile.isSound());
    for (int c : {4, 5}) {
        EXPECT_EQ(t.firstRow[c], -1) << c;
        EXPECT_EQ(t.lastRow[c], -1) << c;
    }
    for (int c = 0; c < kCameraCount; ++c)
        EXPECT_EQ(t.lastColumn[c], -1) << c;

    // Writing back reproduces the four row lines exactly. The column file gets only its two header
    // lines, because no camera has a column.
    ASSERT_TRUE(WriteFormatFiles(tmp.folder(), 12, QStringLiteral("w24"), t));
    EXPECT_EQ(fileBytes(tmp.path(QStringLiteral("config_SN12/w24_row.dat"))),
              kRowTitle + "0,0,10,90\r\n1,2,10,90\r\n2,0,10,90\r\n3,2,10,90\r\n");
    EXPECT_EQ(fileBytes(tmp.path(QStringLiteral("config_SN12/w24_col.dat"))),
              QByteArray("\"w24 column format\"\r\n\"camera\",\"column\",\"start\",\"end\"\r\n"));
}

// Six lines are skipped: cameras 7, 6 and -1, row -3, row 1 (below camera 1's first row 2, fixed
// by its first accepted line) and row 11. The empty line is not counted.
TEST(FormatFiles, LinesOutsideTheTablesAreSkipped)
{
    TempProgramFolder tmp;
    CameraWindowTables t;
    t.rowStart[1][3] = 77; // a window beyond what the file names keeps its value
    ASSERT_TRUE(writeBytes(tmp.path(QStringLiteral("config_SN12/w24_row.dat")),
                           kRowTitle +
                               "7,0,10,90\r\n"      // no camera 7
                               "6,0,10,90\r\n"      // nor 6: the reader fills cameras 0 to 5
                               "-1,0,10,90\r\n"
                               "0,-3,10,90\r\n"     // no plate row -3
                               "1,2,10,90\r\n"
                               "1,1,10,90\r\n"      // before the camera's first row
                               "1,11,10,90\r\n"     // ninth window after the first: no room
                               "1,3,0,170\r\n"
                               "\r\n"
                               "3,2,10.5,89.5\r\n")); // halves to the even neighbour
    const FormatReadReport r = ReadWellFormatFiles(tmp.folder(), 12, QStringLiteral("w24"), t);
    EXPECT_EQ(r.rowsSkipped, 6);
    EXPECT_TRUE(r.rowFile.isSound());
    EXPECT_EQ(t.firstRow[0], -1);
    EXPECT_EQ(t.firstRow[1], 2);
    EXPECT_EQ(t.lastRow[1], 3);
    EXPECT_EQ(t.rowStart[1][1], 0);
    EXPECT_EQ(t.rowEnd[1][1], 170);
    EXPECT_EQ(t.rowStart[1][3], 77);
    EXPECT_EQ(t.firstRow[2], -1);
    EXPECT_EQ(t.firstRow[kNoCamera], -1);
    // With halves rounded to even, 10.5 gives 10 and 89.5 gives 90.
    EXPECT_EQ(t.rowStart[3][0], 10);
    EXPECT_EQ(t.rowEnd[3][0], 90);
}

// Serial number 0 reads and writes in config rather than a config_SN folder, and a write creates
// both files of a new format name there. A format name holding "../" makes WriteFormatFiles return
// false.
TEST(FormatFiles, SerialNumberZeroUsesTheSharedConfigFolder)
{
    TempProgramFolder tmp;
    ASSERT_TRUE(copyFixture(QStringLiteral("plate/w6_col.dat"), tmp.path(QStringLiteral("config/w6_col.dat"))));
    CameraWindowTables t;
    EXPECT_TRUE(ReadWellFormatFiles(tmp.folder(), 0, QStringLiteral("w6"), t).columnFile.isSound());
    EXPECT_EQ(t.firstColumn[5], 2);
    ASSERT_TRUE(WriteFormatFiles(tmp.folder(), 0, QStringLiteral("p35"), t));
    EXPECT_TRUE(QFileInfo::exists(tmp.path(QStringLiteral("config/p35_col.dat"))));
    EXPECT_TRUE(QFileInfo::exists(tmp.path(QStringLiteral("config/p35_row.dat"))));
    EXPECT_FALSE(WriteFormatFiles(tmp.folder(), 0, QStringLiteral("../w6"), t));
}

// A second read with the unknown format w7 finds none of its three files and resets the first and
// last indices of every slot to -1. Labels from the earlier w24 read are left as they were.
TEST(FormatFiles, UnknownFormatLeavesEveryCameraSeeingNothing)
{
    UnitFolder unit;
    CameraWindowTables t;
    ReadWellFormatFiles(unit.tmp.folder(), 12, QStringLiteral("w24"), t);
    const FormatReadReport r = ReadWellFormatFiles(unit.tmp.folder(), 12, QStringLiteral("w7"), t);
    EXPECT_TRUE(r.columnFile.isMissing() && r.rowFile.isMissing() && r.wellTable.isMissing());
    for (int c = 0; c < kCameraSlots; ++c) {
        EXPECT_EQ(t.firstColumn[c], -1);
        EXPECT_EQ(t.lastRow[c], -1);
    }
    EXPECT_EQ(t.columnLabel[3][0], QStringLiteral("3")); // labels keep earlier values
}
