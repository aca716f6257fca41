/*
 * Tests ListProjects and the subpj.dat readers against small reports/ trees built in a fresh
 * TempProgramFolder per test, so no test sees another's files. ListProjects takes the program
 * folder and the names of the expanded projects, and returns lines (text, kind, project and run
 * folder names) plus the folder of the last project it listed. The run tests check every line's
 * text at once through texts, then single fields where the text is not enough. The reader test
 * runs one table of subpj.dat contents through all three readers.
 */
#include "projects/RecordedRunTree.h"
#include "projects/RunList.h"
#include "projects/SubpjInfo.h"

#include <gtest/gtest.h>

namespace {

// Only the texts are kept, so a whole listing can be checked in one EXPECT_EQ against a list of
// strings.
QStringList texts(const RunListing& listing)
{
    QStringList out;
    for (const RunListLine& line : listing.lines)
        out << line.text;
    return out;
}

TEST(RunList, ProjectsCollapsedShowTheirOldestRunDate)
{
    TempProgramFolder tmp;
    writeListFixtureTree(tmp);
    // With no expanded names every project stays collapsed; the date "2024.0115" comes from the
    // oldest run's folder name 20240115_143022mice.
    const RunListing listing = ListProjects(tmp.folder(), {});
    // The empty project gets no line.
    EXPECT_EQ(texts(listing), QStringList{QStringLiteral("+ 2024.0115\tp20240110_ab")});
    EXPECT_TRUE(listing.lastListedProjectFolder.isEmpty());
}

TEST(RunList, ExpandedProjectListsRecordedRunsOldestFirst)
{
    TempProgramFolder tmp;
    writeListFixtureTree(tmp);
    // Each run line's "ACQ14:30" is the hour and minute in its folder name (20240115_143022 gives
    // 14:30); the quoted name is subpj.dat's first line, or "" when that file is absent.
    const RunListing listing = ListProjects(tmp.folder(), {QStringLiteral("p20240110_ab")});
    // The broken folder has no current_activity.txt; the unnamed run has no subpj.dat.
    EXPECT_EQ(texts(listing), (QStringList{QStringLiteral("+ 2024.0115\tp20240110_ab"),
                                           QStringLiteral("  > 2024.0115\t ACQ14:30 \"mice\""),
                                           QStringLiteral("  > 2024.0301\t ACQ09:00 \"\"")}));
    // Stops the test here if the listing is short, so the index reads below cannot go past its
    // end.
    ASSERT_EQ(listing.lines.size(), 3u);
    EXPECT_EQ(listing.lines[1].kind, RunListLine::Kind::Run);
    EXPECT_EQ(listing.lines[1].runFolderName, QStringLiteral("20240115_143022mice"));
    EXPECT_EQ(listing.lines[2].runFolderName, QStringLiteral("20240301_090000"));
    EXPECT_EQ(listing.lines[2].projectName, QStringLiteral("p20240110_ab"));
    // Expanding a project makes its full reports/ path the last listed folder; with nothing
    // expanded the previous test expects it empty.
    EXPECT_EQ(listing.lastListedProjectFolder, tmp.path(QStringLiteral("reports/p20240110_ab")));
}

TEST(RunList, FolderWithoutActivityFileStillDatesTheProject)
{
    TempProgramFolder tmp;
    writeRecordedRun(tmp, QStringLiteral("proj"), QStringLiteral("20231231_235959late"),
                     "<Write Acquisition Name>\r\nacq_time=5\r\nplate_format=w6\r\n", "0.1 \"A1\" 0\r\n");
    // This folder has no current_activity.txt, so it gets no run line, yet its date 2023.0101 is
    // older than the recorded run's and the project line shows it.
    QDir().mkpath(tmp.path(QStringLiteral("reports/proj/20230101_000000")));
    const RunListing listing = ListProjects(tmp.folder(), {QStringLiteral("proj")});
    EXPECT_EQ(texts(listing), (QStringList{QStringLiteral("+ 2023.0101\tproj"),
                                           QStringLiteral("  > 2023.1231\t ACQ23:59 \"<Write Acquisition Name>\"")}));
}

TEST(RunList, ExpandedNameOfAVanishedProjectExpandsNothingElse)
{
    TempProgramFolder tmp;
    writeListFixtureTree(tmp);
    writeRecordedRun(tmp, QStringLiteral("aaa_first"), QStringLiteral("20240101_000000"), "x\r\n", "");
    // A project added in front of the expanded one does not take its fold state.
    const RunListing listing = ListProjects(tmp.folder(), {QStringLiteral("p20240110_ab"), QStringLiteral("gone")});
    // aaa_first collapsed, then p20240110_ab and its two runs: four lines, and the name "gone"
    // matches no folder and adds none.
    EXPECT_EQ(texts(listing).size(), 4);
    EXPECT_EQ(listing.lines[0].text, QStringLiteral("+ 2024.0101\taaa_first"));
    // The second line is still a project line, so the expansion followed the name p20240110_ab
    // rather than its place in the list.
    EXPECT_EQ(listing.lines[1].kind, RunListLine::Kind::Project);
}

TEST(SubpjReaders, EachPartOrEmpty)
{
    struct Case {
        const char* name;
        QByteArray file; // empty: no subpj.dat
        const char* firstLine;
        const char* blankList;
        const char* blankLoad;
    };
    const Case cases[] = {
        {"complete", "mice\r\nacq_time=30\r\nplate_format=w6\r\n", "mice", "mice", "30"},
        // An editor's byte-order mark is no part of the name: it once showed as "ï»¿window run".
        {"a byte-order mark", "\xEF\xBB\xBFwindow run\r\nacq_time=30\r\nplate_format=w6\r\n", "window run",
         "window run", "30"},
        {"time with letters", "mice\r\nacq_time=30ab\r\nplate_format=w6\r\n", "mice", "", ""},
        {"no time key", "mice\r\n30\r\nplate_format=w6\r\n", "mice", "mice", ""},
        {"one line", "only\r\n", "only", "only", ""},
        {"no file", "", "", "", ""},
    };
    for (const Case& c : cases) {
        TempProgramFolder tmp;
        const QString run = tmp.path(QStringLiteral("reports/p1/20240101_000000"));
        QDir().mkpath(run);
        // An empty file in the table means no subpj.dat at all, and all three readers are expected
        // to return empty.
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(writeFile(run + QStringLiteral("/subpj.dat"), c.file));
        }
        // A time value with letters ("30ab") empties both blank readers while the first line is
        // still read.
        EXPECT_EQ(ReadSubpjFirstLine(run), QString::fromLatin1(c.firstLine)) << c.name;
        EXPECT_EQ(ReadSubpjInfoBlankList(run), QString::fromLatin1(c.blankList)) << c.name;
        EXPECT_EQ(ReadSubpjInfoBlankLoad(run), QString::fromLatin1(c.blankLoad)) << c.name;
    }
}

} // namespace
