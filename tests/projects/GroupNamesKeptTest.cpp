// Group names as chgroup.dat holds them: a name typed where the file cannot
// give it back as typed is refused there, saying why, and asked again holding
// what was typed; every name a rename takes comes back from the file as
// typed. A project's lines the load passed over are named with their causes
// and stay in its file when the groups are saved, while their wells are Free.
#include "projects/GroupCombo.h"
#include "projects/GroupEditing.h"
#include "projects/WellGroupFile.h"

#include "support/FixtureFiles.h"
#include "support/GroupFileLines.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Group 1 of well 0 renamed as typed; the table, the list and the answer.
struct Renamed {
    WellGroupTable groups;
    GroupComboList list;
    bool changed = false;
};

Renamed renamedTo(ScriptedPrompts& prompts)
{
    Renamed r;
    r.groups.wellGroup[0] = 1;
    r.groups.groupName[1] = QStringLiteral("Controls");
    r.list = RefreshGroupCombo(r.groups, 1);
    r.changed = renameGroup(r.groups, r.list, prompts);
    return r;
}

// A name of n characters holding each character the file gives back, the
// double quote excepted.
QString longestName(int n)
{
    const QString specials = QStringLiteral(u" ,;=#'\\/\t\u00a0\u00ad\u00ff\u00df\u00e9\u2019\u2013\u20ac\u0152 ");
    QString name = QStringLiteral("Mice") + specials;
    while (name.size() < n)
        name += QLatin1Char('x');
    return name.left(n);
}

TEST(GroupNames, ANameTheFileCannotGiveBackIsRefusedSayingWhyAndAskedAgainAsTyped)
{
    const QString tooLong = longestName(290);
    const struct {
        const char* what;
        QString typed;
        QString told;
    } cases[] = {
        {"290 characters", tooLong, "The group name is 290 characters long: it can have at most 255."},
        {"256 characters", longestName(256), "The group name is 256 characters long: it can have at most 255."},
        {"the file's quote", QStringLiteral("5\" plate"),
         "The group name cannot hold \": chgroup.dat writes each name between two of them."},
        {"a line break", QStringLiteral("WT\nday 3"),
         "The group name cannot hold a line feed (U+000A): it is kept as one line of text."},
        {"a NUL and a DEL", QStringLiteral("WT") + QChar(0) + QChar(0x7f),
         "The group name cannot hold U+0000, U+007F: it is kept as one line of text."},
        {"Greek", QStringLiteral(u"Maus \u03a9"),
         QStringLiteral(u"The group name cannot hold \u03a9 (U+03A9): the program's files store only Western "
                        u"European (Windows-1252) characters.")},
        {"Greek and a quote", QStringLiteral(u"\u03a9\""),
         QStringLiteral(u"The group name cannot hold \u03a9 (U+03A9): the program's files store only Western "
                        u"European (Windows-1252) characters. The group name cannot hold \": chgroup.dat writes "
                        u"each name between two of them.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Refused, then mended in the box that holds what was typed.
        ScriptedPrompts prompts;
        prompts.inputs = {c.typed, QStringLiteral("Mended")};
        const Renamed r = renamedTo(prompts);
        EXPECT_EQ(prompts.messages.list(), QStringList{c.told});
        prompts.messages.clear();
        EXPECT_EQ(prompts.inputDefaults, (QStringList{QStringLiteral("Controls"), c.typed}));
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(r.groups.groupName[1], QStringLiteral("Mended"));
        EXPECT_EQ(r.list.entries.at(1), QStringLiteral("001_Mended"));

        // Refused, then the second box cancelled: the group keeps its name.
        ScriptedPrompts cancelled;
        cancelled.inputs = {c.typed, QString()};
        const Renamed kept = renamedTo(cancelled);
        EXPECT_EQ(cancelled.messages.list(), QStringList{c.told});
        cancelled.messages.clear();
        EXPECT_FALSE(kept.changed);
        EXPECT_EQ(kept.groups.groupName[1], QStringLiteral("Controls"));
    }
}

// Every name a rename takes, up to its longest, with each character it
// takes: written into the project and a run, read back as typed by both
// loaders, without a word.
TEST(GroupNames, EveryNameARenameTakesComesBackFromTheFileAsTyped)
{
    const struct {
        const char* what;
        QString typed;
        QByteArray bytes; // as the file holds it, worked out by hand
    } cases[] = {
        {"the longest, with every special character", longestName(255),
         "Mice ,;=#'\\/\t\xa0\xad\xff\xdf\xe9\x92\x96\x80\x8c " + QByteArray(255 - 23, 'x')},
        {"blanks around it", QStringLiteral("  WT day 3  "), "  WT day 3  "},
        {"commas only", QStringLiteral(",,"), ",,"},
        {"a tab alone", QStringLiteral("\t"), "\t"},
        {"one character", QStringLiteral("a"), "a"},
        {"the word Free of another case", QStringLiteral("free"), "free"},
    };
    ASSERT_EQ(longestName(255).size(), 255);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("reports/proj/20240115_101010run"))));
        ScriptedPrompts prompts;
        prompts.inputs = {c.typed};
        Renamed r = renamedTo(prompts);
        ASSERT_TRUE(r.changed);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

        for (const QString& where : {QStringLiteral("proj"), QStringLiteral("proj\\20240115_101010run")})
            ASSERT_TRUE(SaveWellGroups(tmp.folder(), where, r.groups));
        QByteArrayList expected = defaultGroupFileLines();
        expected[1] = "0,1,\"" + c.bytes + "\"";
        EXPECT_EQ(fileBytes(tmp.path(QStringLiteral("reports/proj/chgroup.dat"))), crlfFile(expected));

        WellGroupTable project;
        EXPECT_EQ(LoadWellGroups(tmp.folder(), QStringLiteral("proj"), project, prompts), QString());
        EXPECT_EQ(project.groupName[1], c.typed);
        EXPECT_EQ(project.wellGroup[0], 1);
        WellGroupTable run;
        LoadWellGroupsProject(tmp.folder(), QStringLiteral("proj\\20240115_101010run"), run, prompts);
        EXPECT_EQ(run.groupName[1], c.typed);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    }
}

// A project's file as another program saved it: lines the load cannot read
// (a byte Windows-1252 leaves undefined, a NUL, a name in UTF-8, a line
// longer than a record, a line of no record). The box names each line and
// why; saving the groups into that project keeps the lines, bytes and place,
// while their wells stay Free, and a well given a group since takes its
// record. The run's copy and another project hold the groups as read.
TEST(GroupFileKept, LinesTheLoadPassedOverStayInTheProjectWhileTheirWellsAreFree)
{
    TempProgramFolder tmp;
    const QString project = QStringLiteral("p20240110_kept");
    const QString path = tmp.path(QStringLiteral("reports/") + project + QStringLiteral("/chgroup.dat"));
    QByteArrayList lines = defaultGroupFileLines();
    lines[1] = "0,1,\"Alpha\"";
    lines[2] = "1,2,\"Bad\x81name\"";
    lines[3] = QByteArray("2,2,\"N\0L\"", 9);
    lines[4] = "3,3,\"\xc5\x81\xc3\xb3" "d\xc5\xba\""; // Łódź in UTF-8
    lines[5] = "4,4,\"" + QByteArray(300, 'n') + "\"";
    lines.insert(6, "a note of no well");
    const QByteArray original = crlfFile(lines);
    ASSERT_TRUE(writeBytes(path, original));
    ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("reports/") + project + QStringLiteral("/20240115_101010run"))));
    ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("reports/other"))));

    WellGroupTable groups;
    ScriptedPrompts prompts;
    const LogCapture trace;
    const QString told = LoadWellGroups(tmp.folder(), project, groups, prompts);
    const QString expectedCause =
        "5 lines are no well record (line 3 holds the byte 0x81, which Windows-1252 leaves undefined; line 4 holds "
        "the byte 0x00, a control character; line 5 holds the byte 0x81, which Windows-1252 leaves undefined; "
        "line 6 is longer than a record's 265 characters";
    EXPECT_EQ(told, QDir::toNativeSeparators(path) + " is damaged: " + expectedCause +
                        "; and 1 more). Those lines were passed over and their wells are Free; the file was left as "
                        "it is, and saving the groups keeps those lines while their wells stay Free.");
    EXPECT_EQ(prompts.messages.list(), QStringList{told});
    prompts.messages.clear();
    // The trace names every line.
    EXPECT_EQ(trace.containing(expectedCause + "; line 7 has no two commas)").size(), 1) << trace.lines().join('\n').toStdString();
    EXPECT_EQ(groups.wellGroup[0], 1);
    for (int well = 1; well <= 4; ++well)
        EXPECT_EQ(groups.wellGroup[well], -1) << well;

    // Saved as read: the file's own bytes.
    ASSERT_TRUE(SaveWellGroups(tmp.folder(), project, groups));
    EXPECT_EQ(fileBytes(path), original);

    // Well 2 given group 5 since: its record; the others stay.
    groups.wellGroup[2] = 5;
    groups.groupName[5] = QStringLiteral("New");
    ASSERT_TRUE(SaveWellGroups(tmp.folder(), project, groups));
    QByteArrayList assigned = lines;
    assigned[3] = "2,5,\"New\"";
    EXPECT_EQ(fileBytes(path), crlfFile(assigned));

    // The run's copy and another project: the groups as the program has them.
    QByteArrayList asRead = defaultGroupFileLines();
    asRead[1] = "0,1,\"Alpha\"";
    asRead[3] = "2,5,\"New\"";
    for (const QString& where : {project + QStringLiteral("\\20240115_101010run"), QStringLiteral("other")}) {
        SCOPED_TRACE(where.toStdString());
        ASSERT_TRUE(SaveWellGroups(tmp.folder(), where, groups));
        EXPECT_EQ(fileBytes(tmp.path(QStringLiteral("reports/") + QString(where).replace('\\', '/') +
                                     QStringLiteral("/chgroup.dat"))),
                  crlfFile(asRead));
    }

    // Loading another project forgets them.
    EXPECT_EQ(LoadWellGroups(tmp.folder(), QStringLiteral("other"), groups, prompts), QString());
    ASSERT_TRUE(SaveWellGroups(tmp.folder(), project, groups));
    EXPECT_EQ(fileBytes(path), crlfFile(asRead));
}

// The box names a few lines and counts the rest; one too long to keep is
// said to be lost at the next save, and a run's file is never saved again.
// The reader reads two lines past the wells' own: kept lines that name no well
// beyond those would push the last wells out of the next load.
TEST(GroupFileKept, LinesKeptNeverPushTheLastWellsOutOfTheNextLoad)
{
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("reports/proj/chgroup.dat"));
    // Wells 1 to 3 have no line, so three notes stay within the reader's
    // reach; written back with every well's line, only two can.
    QByteArrayList lines = defaultGroupFileLines();
    lines[384] = "383,2,\"Last\"";
    lines.remove(2, 3);
    for (const char* note : {"note one", "note two", "note three"})
        lines.insert(2, note); // after well 0's line: lines 3, 4 and 5
    ASSERT_TRUE(writeBytes(path, crlfFile(lines)));

    WellGroupTable groups;
    ScriptedPrompts prompts;
    const QString told = LoadWellGroups(tmp.folder(), QStringLiteral("proj"), groups, prompts);
    EXPECT_TRUE(told.contains("saving the groups does not keep line 5: the file holds no more than 2 lines besides "
                              "its wells' own"))
        << told.toStdString();
    EXPECT_EQ(prompts.messages.list(), QStringList{told});
    prompts.messages.clear();
    ASSERT_TRUE(SaveWellGroups(tmp.folder(), QStringLiteral("proj"), groups));
    QByteArrayList kept = defaultGroupFileLines();
    kept[384] = "383,2,\"Last\"";
    kept.insert(2, "note two");
    kept.insert(2, "note three");
    EXPECT_EQ(fileBytes(path), crlfFile(kept));

    // Read again, the last well keeps its group and the file its bytes.
    WellGroupTable again;
    const QString toldAgain = LoadWellGroups(tmp.folder(), QStringLiteral("proj"), again, prompts);
    EXPECT_FALSE(toldAgain.contains("does not keep")) << toldAgain.toStdString();
    EXPECT_EQ(prompts.messages.list(), QStringList{toldAgain});
    prompts.messages.clear();
    EXPECT_EQ(again.wellGroup[383], 2);
    EXPECT_EQ(again.groupName[2], QStringLiteral("Last"));
    ASSERT_TRUE(SaveWellGroups(tmp.folder(), QStringLiteral("proj"), again));
    EXPECT_EQ(fileBytes(path), crlfFile(kept));
}

TEST(GroupFileKept, TheBoxSaysWhatTheNextSaveKeeps)
{
    const QByteArray endless = "1,3,\"" + QByteArray(70 * 1024, 'n') + "\"";
    const struct {
        const char* what;
        QByteArray file;
        bool run;
        QString told; // after the path
    } cases[] = {
        {"a line too long to keep", "#Well, Group, name\r\n0,2,\"Beta\"\r\n" + endless + "\r\n", false,
         " is damaged: 1 line is no well record (line 3 is longer than a record's 265 characters). Those lines were "
         "passed over and their wells are Free; the file was left as it is, and saving the groups does not keep line "
         "3, too long to keep."},
        {"one kept, one too long", "#Well, Group, name\r\n0,2,\"B\x81\"\r\n" + endless + "\r\n", false,
         " is damaged: 2 lines are no well record (line 2 holds the byte 0x81, which Windows-1252 leaves undefined; "
         "line 3 is longer than a record's 265 characters). Those lines were passed over and their wells are Free; "
         "the file was left as it is, and saving the groups keeps those lines while their wells stay Free (not line "
         "3, too long to keep)."},
        {"a run's file", "#Well, Group, name\r\n0,2,\"B\x81\"\r\n", true,
         " is damaged: 1 line is no well record (line 2 holds the byte 0x81, which Windows-1252 leaves undefined). "
         "Those lines were passed over and their wells are Free; the file was left as it is."},
        {"an empty file", "", false, " is damaged: it is empty. Every well is Free; the file was left as it is "
                                     "until the groups are saved into it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        const QString path = tmp.path(QStringLiteral("reports/proj/chgroup.dat"));
        ASSERT_TRUE(writeBytes(path, c.file));
        WellGroupTable groups;
        ScriptedPrompts prompts;
        if (c.run)
            LoadWellGroupsProject(tmp.folder(), QStringLiteral("proj"), groups, prompts);
        else
            LoadWellGroups(tmp.folder(), QStringLiteral("proj"), groups, prompts);
        EXPECT_EQ(prompts.messages.list(), QStringList{QDir::toNativeSeparators(path) + c.told});
        prompts.messages.clear();
    }
}

} // namespace
