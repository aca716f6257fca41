/*
 * Tests how well groups go to and from chgroup.dat, and the group editing built on WellGroupTable:
 * renaming, clearing and arranging groups, and the numbered list RefreshGroupCombo builds. Files
 * are written under reports/ in a fresh TempProgramFolder; ScriptedPrompts supplies answers and
 * typed inputs and records the messages and questions it was given; RecordingPlateRedraw records
 * which wells were redrawn and in what order. Loading returns the text of any damage message,
 * which the tests compare with what the prompts were told. Several tests compare whole files byte
 * for byte against defaultGroupFile with some records replaced.
 */
#include "projects/GroupEditing.h"
#include "projects/WellGroupFile.h"

#include "support/FixtureFiles.h"
#include "support/RecordingPlateRedraw.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The default file, built here line by line: header, then i,-1,"Free" for 0 to 383.
QByteArray defaultGroupFile()
{
    QByteArray bytes = "#Well, Group, name\r\n";
    // 384 records plus the header make the 385 CRLF-ended lines the round trip counts.
    for (int i = 0; i < 384; ++i)
        bytes += QByteArray::number(i) + ",-1,\"Free\"\r\n";
    return bytes;
}

} // namespace

TEST(WellGroupFile, MissingFileIsWrittenAsTheDefaultAndLeavesEveryWellFree)
{
    TempProgramFolder tmp;
    QDir().mkpath(tmp.path(QStringLiteral("reports/proj")));
    WellGroupTable g;
    // Stale values in the table, so the test shows that loading resets wells to -1 and names to
    // "Free".
    g.wellGroup[4] = 3;
    g.groupName[3] = QStringLiteral("Old");
    ScriptedPrompts prompts;
    // A missing file is created as the default file, and loading returns an empty string because
    // nothing needed telling.
    EXPECT_EQ(LoadWellGroups(tmp.folder(), QStringLiteral("proj"), g, prompts), QString()); // nothing told
    EXPECT_EQ(fileBytes(tmp.path(QStringLiteral("reports/proj/chgroup.dat"))), defaultGroupFile());
    EXPECT_EQ(g.wellGroup[4], -1);
    EXPECT_EQ(g.groupName[3], QStringLiteral("Free"));
    // With no well in a group, the list holds only group 0, as "000_Free": three-digit number,
    // underscore, name.
    EXPECT_EQ(RefreshGroupCombo(g, 0).entries, QStringList{QStringLiteral("000_Free")});
}

TEST(WellGroupFile, RoundTripKeepsCommasLosesQuotesAndAlwaysHas385Lines)
{
    TempProgramFolder tmp;
    QDir().mkpath(tmp.path(QStringLiteral("reports/proj/20240115_101010run")));
    WellGroupTable g;
    g.wellGroup[0] = 2;
    g.wellGroup[1] = 2;
    g.wellGroup[383] = 0;
    g.groupName[2] = QStringLiteral("Mutants, day 3");
    g.groupName[0] = QStringLiteral("say \"hi\"");
    // The run is given relative to reports/ with a backslash; the later Windows-1252 test passes a
    // forward slash, and both reach the same folder.
    ASSERT_TRUE(SaveWellGroups(tmp.folder(), QStringLiteral("proj\\20240115_101010run"), g));

    const QByteArray bytes = fileBytes(tmp.path(QStringLiteral("reports/proj/20240115_101010run/chgroup.dat")));
    QByteArray expected = defaultGroupFile();
    // The leading "\r\n" anchors each replacement to the start of a record, so "0,-1" cannot also
    // match inside the record of well 10 or 380.
    expected.replace("\r\n0,-1,\"Free\"\r\n1,-1,\"Free\"\r\n",
                     "\r\n0,2,\"Mutants, day 3\"\r\n1,2,\"Mutants, day 3\"\r\n");
    // The inner quotes are written as they are, between the outer quotes, with no escaping.
    expected.replace("\r\n383,-1,\"Free\"\r\n", "\r\n383,0,\"say \"hi\"\"\r\n");
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.count("\r\n"), 385);

    WellGroupTable back;
    ScriptedPrompts prompts;
    LoadWellGroupsProject(tmp.folder(), QStringLiteral("proj\\20240115_101010run"), back, prompts);
    EXPECT_EQ(back.wellGroup[0], 2);
    EXPECT_EQ(back.wellGroup[1], 2);
    EXPECT_EQ(back.wellGroup[383], 0);
    EXPECT_EQ(back.wellGroup[2], -1);
    EXPECT_EQ(back.groupName[2], QStringLiteral("Mutants, day 3"));
    // On reading, quotes inside the name are dropped, so say "hi" comes back as say hi.
    EXPECT_EQ(back.groupName[0], QStringLiteral("say hi"));
    // Entries run from group 0 up to the highest group in use (2), plus one more number, here 003,
    // shown Free; group 1 has no wells and its name is still "Free".
    EXPECT_EQ(RefreshGroupCombo(back, 0).entries,
              (QStringList{QStringLiteral("000_say hi"), QStringLiteral("001_Free"), QStringLiteral("002_Mutants, day 3"),
                           QStringLiteral("003_Free")}));

    // Saving into a folder that does not exist returns false with no message, and the folder is
    // not created.
    EXPECT_FALSE(SaveWellGroups(tmp.folder(), QStringLiteral("missing"), g)); // silent, no folder made
    EXPECT_FALSE(QFileInfo::exists(tmp.path(QStringLiteral("reports/missing"))));
}

TEST(WellGroupFile, LinesOutsideTheTablesAreSkippedAndLowValuesClamped)
{
    TempProgramFolder tmp;
    writeBytes(tmp.path(QStringLiteral("reports/proj/chgroup.dat")),
               "anything\n"
               "5,1,\"A\"\n"
               "385,1,\"past the wells\"\n"
               "6,385,\"past the groups\"\n"
               "99999999999,1,\"huge\"\n"
               "7 no commas\n"
               "8,2\n"
               "-4,-7,\"clamped\"\n"
               "9,3,\"\"\n"
               "10,3,Last, with comma\n");
    WellGroupTable g;
    ScriptedPrompts prompts;
    const QString told = LoadWellGroups(tmp.folder(), QStringLiteral("proj"), g, prompts);
    // The three lines that are no record are told of once, and said to the caller.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0],
              QDir::toNativeSeparators(tmp.path(QStringLiteral("reports/proj/chgroup.dat"))) +
                  " is damaged: 3 lines are no well record (line 5 holds no well number; line 6 has no two commas; "
                  "line 7 has no two commas). Those lines were passed over and their wells are Free; the file was "
                  "left as it is, and saving the groups keeps those lines while their wells stay Free.");
    EXPECT_EQ(told, prompts.messages[0]);
    EXPECT_EQ(g.wellGroup[5], 1);
    EXPECT_EQ(g.groupName[1], QStringLiteral("A"));
    EXPECT_EQ(g.wellGroup[6], -1);
    EXPECT_EQ(g.wellGroup[7], -1);
    EXPECT_EQ(g.wellGroup[8], -1);
    // Numbers below range are raised: well -4 becomes 0 and group -7 becomes -1, so well 0 stays
    // Free.
    EXPECT_EQ(g.wellGroup[0], -1); // well -4 taken as 0, group -7 as -1
    EXPECT_EQ(g.wellGroup[9], 3);
    EXPECT_EQ(g.wellGroup[10], 3);
    // A name without quotes keeps everything after the second comma, commas included, and replaces
    // the empty name that the record for well 9 gave group 3.
    EXPECT_EQ(g.groupName[3], QStringLiteral("Last, with comma")); // the later line wins
    EXPECT_EQ(g.groupName[384], QStringLiteral("Free"));
}

TEST(AutoArrange, BlocksRunDownEachBlockColumnThenAcross)
{
    WellGroupTable g;
    g.groupName[7] = QStringLiteral("lost");
    g.wellGroup[30] = 7;
    RecordingPlateRedraw plate;
    // A 4 x 6 plate in blocks of 2 rows by 3 columns gives 2 x 2 blocks; a well's group is block
    // column times 2 plus block row, so well 14 (column 3, row 2) is 1*2+1 = 3.
    std::optional<GroupComboList> list = AutoArrangeWellGroups(g, 4, 6, QStringLiteral("02x03 [RowsxColumn]"), plate);
    ASSERT_TRUE(list);
    // w24, wells down the columns: A1=0 B1=1 C1=2 D1=3, A2=4 ...
    const int expected[24] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3, 2, 2, 3, 3};
    for (int w = 0; w < 24; ++w)
        EXPECT_EQ(g.wellGroup[w], expected[w]) << w;
    // Wells and names outside the new arrangement are reset: well 30 lies past the 24 wells and
    // goes to -1, and group 7 goes back to "Free".
    EXPECT_EQ(g.wellGroup[30], -1);
    EXPECT_EQ(g.groupName[7], QStringLiteral("Free"));
    EXPECT_EQ(list->entries, (QStringList{QStringLiteral("000_Group0"), QStringLiteral("001_Group1"),
                                          QStringLiteral("002_Group2"), QStringLiteral("003_Group3"),
                                          QStringLiteral("004_Free")}));
    EXPECT_EQ(list->currentIndex, 0);
    ASSERT_EQ(plate.redrawn.size(), 24);
    // Redraws go row by row: indices 0, 4, 8 are A1, A2, A3, because wells are numbered down each
    // column of four rows.
    EXPECT_EQ(plate.redrawn.mid(0, 3), (QList<int>{0, 4, 8})); // rows outer

    // Blocks of 1 x 1 give each of the 96 wells its own group, named GroupN, and the list adds one
    // free number: 97 entries.
    list = AutoArrangeWellGroups(g, 8, 12, QStringLiteral("01x01 [RowsxColumn]"), plate);
    for (int w = 0; w < 96; ++w)
        EXPECT_EQ(g.wellGroup[w], w);
    EXPECT_EQ(g.groupName[8], QStringLiteral("Group8"));
    EXPECT_EQ(g.groupName[95], QStringLiteral("Group95"));
    EXPECT_EQ(list->entries.size(), 97);

    // One block the size of the plate puts every well into group 0, and group 1's name is reset to
    // "Free".
    AutoArrangeWellGroups(g, 8, 12, QStringLiteral("08x12 [RowsxColumn]"), plate);
    EXPECT_EQ(g.wellGroup[95], 0);
    EXPECT_EQ(g.groupName[1], QStringLiteral("Free"));

    plate.redrawn.clear();
    // With no shape text the call returns nothing, leaves every well as it was and redraws none.
    EXPECT_FALSE(AutoArrangeWellGroups(g, 8, 12, QString(), plate)); // no shape: nothing changes
    EXPECT_EQ(g.wellGroup[95], 0);
    EXPECT_TRUE(plate.redrawn.isEmpty());
}

// A group name reaches chgroup.dat, which is Windows-1252: a name it would
// spoil is refused as typed, naming what it cannot store, and the group keeps
// its name; a name of its characters goes into the file byte for byte. The
// euro sign, typographic quotes and dashes were refused as no Latin-1.
TEST(GroupEditing, ARenameTheGroupFileCannotStoreIsRefusedNamingTheCharacters)
{
    const struct {
        const char* what;
        QString answer;
        QString told;        // empty: accepted
        QByteArray fileName; // the name as chgroup.dat holds it afterwards
    } cases[] = {
        {"Greek and CJK", QStringLiteral(u"Maus \u03a9 \u5bfe\u7167 \u00fc"),
         QStringLiteral(u"The group name cannot hold \u03a9 (U+03A9), \u5bfe (U+5BFE), \u7167 (U+7167): the "
                        u"program's files store only Western European (Windows-1252) characters."),
         "Controls"},
        {"the euro sign, a quote and a dash", QStringLiteral(u"Mice\u2019 \u2013 5\u20ac"), QString(),
         "Mice\x92 \x96 5\x80"},
        {"Latin-1 letters", QStringLiteral(u"M\u00fcller \u00e9"), QString(), "M\xfcller \xe9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        WellGroupTable g;
        g.wellGroup[0] = 1;
        g.groupName[1] = QStringLiteral("Controls");
        GroupComboList list = RefreshGroupCombo(g, 1);
        ScriptedPrompts prompts;
        prompts.inputs = {c.answer};
        if (!c.told.isEmpty())
            prompts.inputs.push_back(QString()); // the box asked again, holding the name, cancelled

        // renameGroup returns true only when a name was accepted.
        EXPECT_EQ(renameGroup(g, list, prompts), c.told.isEmpty());
        EXPECT_EQ(prompts.messages.list(), c.told.isEmpty() ? QStringList() : QStringList{c.told});
        prompts.messages.clear();
        const QString kept = c.told.isEmpty() ? c.answer : QStringLiteral("Controls");
        EXPECT_EQ(g.groupName[1], kept);
        EXPECT_EQ(list.entries.at(1), QStringLiteral("001_") + kept);

        ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("reports/proj"))));
        ASSERT_TRUE(SaveWellGroups(tmp.folder(), QStringLiteral("proj"), g));
        const QByteArray file = fileBytes(tmp.path(QStringLiteral("reports/proj/chgroup.dat")));
        // The accepted names are stored as Windows-1252 bytes, such as 0x80 for the euro sign; for
        // the refused case the file keeps "Controls".
        EXPECT_TRUE(file.contains("\r\n0,1,\"" + c.fileName + "\"\r\n")) << file.left(60).toStdString();
        // No character is replaced by '?' on the way to the file.
        EXPECT_FALSE(file.contains('?'));
    }
}

// A group file a Windows installation wrote, or an editor saved, is read as
// the editor shows it: its names in Windows-1252, a tab in a name, any line
// end, a last line without one, blank lines after. Each of these made its
// lines "no well record", the wells Free and the run's reports without the group.
TEST(WellGroupFile, AGroupFileAsAnEditorSavedItKeepsItsGroups)
{
    // The Unicode form of the bytes that most cases below put in the file.
    const QString name = QStringLiteral(u"Mice\u2019 \u2013 5\u20ac");
    const struct {
        const char* what;
        QByteArray file;
        QString name;
    } cases[] = {
        {"Windows-1252 names", "#Well, Group, name\r\n0,2,\"Mice\x92 \x96 5\x80\"\r\n1,2,\"Mice\x92 \x96 5\x80\"\r\n",
         name},
        {"Notepad's last line without its end",
         "#Well, Group, name\r\n0,2,\"Mice\x92 \x96 5\x80\"\r\n1,2,\"Mice\x92 \x96 5\x80\"", name},
        {"CR-only line ends", "#Well, Group, name\r0,2,\"Mice\x92 \x96 5\x80\"\r1,2,\"Mice\x92 \x96 5\x80\"\r", name},
        {"three blank lines after",
         "#Well, Group, name\r\n0,2,\"Mice\x92 \x96 5\x80\"\r\n1,2,\"Mice\x92 \x96 5\x80\"\r\n\r\n\r\n\r\n", name},
        {"a tab in the name", "#Well, Group, name\r\n0,2,\"WT\tday 3\"\r\n1,2,\"WT\tday 3\"\r\n",
         QStringLiteral("WT\tday 3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder tmp;
        ASSERT_TRUE(writeBytes(tmp.path(QStringLiteral("reports/proj/chgroup.dat")), c.file));
        WellGroupTable g;
        ScriptedPrompts prompts;
        // Each of these files loads without a message, and an empty string comes back.
        EXPECT_EQ(LoadWellGroups(tmp.folder(), QStringLiteral("proj"), g, prompts), QString());
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        EXPECT_EQ(g.wellGroup[0], 2);
        EXPECT_EQ(g.wellGroup[1], 2);
        // Well 2 has no record in these files and stays Free.
        EXPECT_EQ(g.wellGroup[2], -1);
        EXPECT_EQ(g.groupName[2], c.name);
        EXPECT_EQ(RefreshGroupCombo(g, 0).entries.value(2), QStringLiteral("002_") + c.name);
    }
}

// What the program reads back it writes back byte for byte: a run's copy of
// the groups holds the names as the project's file held them.
TEST(WellGroupFile, AWindows1252NameIsWrittenBackWithTheSameBytes)
{
    TempProgramFolder tmp;
    QByteArray file = defaultGroupFile();
    file.replace("\r\n0,-1,\"Free\"\r\n1,-1,\"Free\"\r\n",
                 "\r\n0,2,\"Mice\x92 \x96 5\x80\"\r\n1,2,\"Mice\x92 \x96 5\x80\"\r\n");
    // The string is split after "\xb0" because C is a hex digit and would otherwise join the
    // escape as one byte.
    file.replace("\r\n383,-1,\"Free\"\r\n", "\r\n383,0,\"\x93WT\x94 \xb0" "C \x85\"\r\n");
    ASSERT_TRUE(writeBytes(tmp.path(QStringLiteral("reports/proj/chgroup.dat")), file));
    ASSERT_TRUE(QDir().mkpath(tmp.path(QStringLiteral("reports/proj/20240115_101010run"))));
    WellGroupTable g;
    ScriptedPrompts prompts;
    EXPECT_EQ(LoadWellGroups(tmp.folder(), QStringLiteral("proj"), g, prompts), QString());
    // Loading decodes the bytes 0x93, 0x94 and 0x85 as typographic quotes and an ellipsis, and
    // 0xB0 as the degree sign.
    EXPECT_EQ(g.groupName[0], QStringLiteral(u"\u201cWT\u201d \u00b0C \u2026"));
    ASSERT_TRUE(SaveWellGroups(tmp.folder(), QStringLiteral("proj/20240115_101010run"), g));
    // Saving into the run folder gives back the project's file exactly, the unchanged default
    // records included.
    EXPECT_EQ(fileBytes(tmp.path(QStringLiteral("reports/proj/20240115_101010run/chgroup.dat"))), file);
}

// Only a line no text holds is passed over and named; the others stand.
TEST(WellGroupFile, ALineNoTextHoldsIsNamedAndTheOthersAreRead)
{
    TempProgramFolder tmp;
    const QString path = tmp.path(QStringLiteral("reports/proj/chgroup.dat"));
    // A control character, and a byte the code page leaves undefined.
    ASSERT_TRUE(writeBytes(path, "#Well, Group, name\r\n0,2,\"A\x01\"\r\n1,3,\"B\x81\"\r\n2,4,\"C\x92\"\r\n"));
    WellGroupTable g;
    ScriptedPrompts prompts;
    const QString told = LoadWellGroups(tmp.folder(), QStringLiteral("proj"), g, prompts);
    EXPECT_EQ(told, QDir::toNativeSeparators(path) +
                        " is damaged: 2 lines are no well record (line 2 holds the byte 0x01, a control character; "
                        "line 3 holds the byte 0x81, which Windows-1252 leaves undefined). Those lines were passed "
                        "over and their wells are Free; the file was left as it is, and saving the groups keeps those "
                        "lines while their wells stay Free.");
    EXPECT_EQ(prompts.messages.list(), QStringList{told});
    EXPECT_EQ(g.wellGroup[0], -1);
    EXPECT_EQ(g.wellGroup[1], -1);
    EXPECT_EQ(g.wellGroup[2], 4);
    // Byte 0x92 is read as U+2019, the right single quote.
    EXPECT_EQ(g.groupName[4], QStringLiteral(u"C\u2019"));
}

TEST(GroupEditing, RenameAndClearFollowTheirAnswers)
{
    WellGroupTable g;
    g.wellGroup[0] = 1;
    // Group 1 is in use, so the list holds 000 and 001 and selects 001, the group the renames
    // below act on.
    GroupComboList list = RefreshGroupCombo(g, 1);
    ASSERT_EQ(list.currentIndex, 1);
    ScriptedPrompts prompts;
    // One input for each rename, taken in order: "Controls", then an empty answer.
    prompts.inputs = {QStringLiteral("Controls"), QString()};

    ASSERT_TRUE(renameGroup(g, list, prompts));
    EXPECT_EQ(list.entries.at(1), QStringLiteral("001_Controls"));
    EXPECT_EQ(g.groupName[1], QStringLiteral("Controls"));
    // An empty answer is accepted and names the group "Free".
    ASSERT_TRUE(renameGroup(g, list, prompts)); // empty answer: "Free"
    EXPECT_EQ(list.entries.at(1), QStringLiteral("001_Free"));
    EXPECT_EQ(g.groupName[1], QStringLiteral("Free"));
    EXPECT_EQ(prompts.inputPrompts, (QStringList{QStringLiteral("Enter Group Name"), QStringLiteral("Enter Group Name")}));

    // Both clearWellGroups calls below ask a question: the first is answered No, the second Yes.
    prompts.answers = {PromptAnswer::No, PromptAnswer::Yes};
    RecordingPlateRedraw plate;
    // The No answer returns nothing and leaves wells and plate untouched.
    EXPECT_FALSE(clearWellGroups(g, 2, 3, prompts, plate));
    EXPECT_EQ(g.wellGroup[0], 1);
    EXPECT_TRUE(plate.redrawn.isEmpty());
    const std::optional<GroupComboList> cleared = clearWellGroups(g, 2, 3, prompts, plate);
    // In the 2 x 3 grid a well's index is column times 2 plus row, so row 0 gives 0, 2, 4 and row
    // 1 gives 1, 3, 5.
    EXPECT_EQ(plate.redrawn, (QList<int>{0, 2, 4, 1, 3, 5})); // the 2 x 3 grid, rows outer
    ASSERT_TRUE(cleared);
    // After clearing, no well has a group, so the list holds only 000_Free.
    EXPECT_EQ(cleared->entries, QStringList{QStringLiteral("000_Free")});
    EXPECT_EQ(g.wellGroup[0], -1);
    EXPECT_EQ(prompts.questions.first(), QStringLiteral("Do you like to Clear Group lists?"));
}
