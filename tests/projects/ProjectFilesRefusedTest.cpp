// Projects on a disk that refuses their files, and project files that are
// damaged: a project is made whole or not at all, every failure is told with
// its reason, and a damaged file is told of once and left as it is.
#include "projects/LastProject.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectFolders.h"
#include "projects/ProjectSetup.h"
#include "projects/WellGroupFile.h"

#include "support/FakeClock.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureFiles.h"
#include "support/RecordingPlateRedraw.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Holds everything a project command needs, in a fresh program folder whose reports folder already
// has default_project, with the lapse, format and temperature boxes at 45, w24 and 31 and the
// clock at 2024-01-15 10:00, so a new project typed as "mice" becomes p20240115_mice.
struct RefusedProjectBench {
    RefusedProjectBench() { QDir().mkpath(tmp.path(QStringLiteral("reports/default_project"))); }
    // The boxes go in as ProjectSetupBoxes over the bench's own strings, so what a read puts in
    // them shows in txtlapse, cmb_well and txttemp, as the damaged set-up test checks.
    ProjectContext context()
    {
        return ProjectContext{tmp.folder(), prompts, clock, 0, groups, ProjectSetupBoxes{txtlapse, cmb_well, txttemp},
                              projectName, false, plateFormat, plateRows, plateColumns, geometry, plate};
    }
    QString reports(const QString& rel) const { return tmp.path(QStringLiteral("reports/") + rel); }
    // Builds the message a refused file gives when a project is made: the failure text for that
    // path and cause, passed through projectCreationErrorText.
    QString refused(const QString& rel, const char* cause) const
    {
        return projectCreationErrorText(FileWriteResult::failed(reports(rel), QLatin1String(cause)).failureText());
    }

    TempProgramFolder tmp;
    ScriptedPrompts prompts;
    FakeClock clock{QDateTime(QDate(2024, 1, 15), QTime(10, 0, 0))};
    WellGroupTable groups;
    QString txtlapse = QStringLiteral("45");
    QString cmb_well = QStringLiteral("w24");
    QString txttemp = QStringLiteral("31");
    QString projectName = QStringLiteral("default_project");
    QString plateFormat = QStringLiteral("w24");
    int plateRows = 4;
    int plateColumns = 6;
    PlateGeometry geometry;
    RecordingPlateRedraw plate;
    ProjectCombo combo;
};

// A fixed seed of 64 gives the same bytes on every run, so a failure seen once can be repeated.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(64);
    for (char& b : bytes)
        b = static_cast<char>(generator.bounded(256));
    return bytes;
}

TEST(ProjectOnAFullDisk, NewIsMadeWholeOrNotAtAllAndSaysWhichFileAndWhy)
{
    const struct {
        const char* what;
        // The size limit in bytes; 0 refuses the first byte of any file written.
        rlim_t room;
        const char* refused; // below reports
    } cases[] = {
        {"no room at all", 0, "p20240115_mice/pjsetup.dat"},
        // Room for the set-up's few bytes, not for the groups.
        {"one page free", 200, "p20240115_mice/chgroup.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RefusedProjectBench b;
        ProjectContext ctx = b.context();
        // The name the prompt answers with when New asks for one.
        b.prompts.inputs = {QStringLiteral("mice")};
        std::optional<QString> made;
        {
            // The limit lasts only to the closing brace, so the checks after it read the files
            // without it.
            const FileSizeLimit full(c.room);
            made = createProject(ctx, b.combo);
        }
        EXPECT_FALSE(made);
        EXPECT_EQ(b.prompts.messages, QStringList{b.refused(QLatin1String(c.refused), "the disk is full")});
        // Made whole or not at all: no half-made p20240115_mice folder is left in the list.
        EXPECT_EQ(listProjects(b.tmp.folder()), QStringList{QStringLiteral("default_project")});
        EXPECT_EQ(b.projectName, QStringLiteral("default_project"));
    }
}

TEST(ProjectOnAFullDisk, ANewOfAProjectThatIsThereLeavesItAsItWas)
{
    RefusedProjectBench b;
    ProjectContext ctx = b.context();
    // The second answer, "Mice", is what the second New is given; the check shows it comes to the
    // same folder as "mice".
    b.prompts.inputs = {QStringLiteral("mice"), QStringLiteral("Mice")};
    ASSERT_EQ(createProject(ctx, b.combo), QStringLiteral("p20240115_mice"));
    const QByteArray setup = fileBytes(b.reports(QStringLiteral("p20240115_mice/pjsetup.dat")));
    const QByteArray groups = fileBytes(b.reports(QStringLiteral("p20240115_mice/chgroup.dat")));
    // A changed lapse, so a set-up written under the full disk would differ from the one kept.
    b.txtlapse = QStringLiteral("90");
    {
        const FileSizeLimit full(0);
        EXPECT_FALSE(createProject(ctx, b.combo));
    }
    EXPECT_EQ(b.prompts.messages,
              QStringList{b.refused(QStringLiteral("p20240115_mice/pjsetup.dat"), "the disk is full")});
    EXPECT_EQ(fileBytes(b.reports(QStringLiteral("p20240115_mice/pjsetup.dat"))), setup);
    EXPECT_EQ(fileBytes(b.reports(QStringLiteral("p20240115_mice/chgroup.dat"))), groups);
}

TEST(ProjectNames, EachWrongNameSaysWhatIsWrongWithIt)
{
    const QString shorter = QStringLiteral("Invalid name. Write a longer name for your project. minimum len=2char");
    const QString longer = QStringLiteral("Invalid name. Write a shorter name for your project. maximum len=100char");
    const struct {
        QString typed;
        bool full;
        QString message; // empty: none
    } cases[] = {
        {QString(), false, QString()},
        {QStringLiteral("a"), true, shorter},
        {QString(300, QLatin1Char('x')), true, longer},
        {QStringLiteral("ab"), true, QStringLiteral("p20240115_ab/pjsetup.dat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.size());
        RefusedProjectBench b;
        ProjectContext ctx = b.context();
        b.prompts.inputs = {c.typed};
        {
            // With no room, a name that passes its checks fails on its first file; RLIM_INFINITY
            // sets no limit, so the empty answer fails for itself and tells nothing.
            const FileSizeLimit full(c.full ? 0 : RLIM_INFINITY);
            EXPECT_FALSE(createProject(ctx, b.combo));
        }
        // A case naming a .dat file expects the refused-file message for it; the others expect
        // their text as it stands.
        const QString expected = c.message.endsWith(QLatin1String(".dat"))
            ? b.refused(c.message, "the disk is full")
            : c.message;
        EXPECT_EQ(b.prompts.messages, expected.isEmpty() ? QStringList{} : QStringList{expected});
    }
}

// 300 characters against the 100 allowed; the folder must still be there under its old name.
TEST(ProjectNames, ARenameToANameTooLongIsRefusedForItsLength)
{
    RefusedProjectBench b;
    QDir().mkpath(b.reports(QStringLiteral("p20240115_mice")));
    ProjectContext ctx = b.context();
    FillProjectCombo(b.tmp.folder(), b.prompts, QStringLiteral("p20240115_mice"), b.combo);
    b.prompts.inputs = {QString(300, QLatin1Char('r'))};
    EXPECT_FALSE(renameProject(ctx, b.combo));
    EXPECT_EQ(b.prompts.messages,
              QStringList{QStringLiteral("Invalid name. Write a shorter name for your project. maximum len=100char")});
    EXPECT_TRUE(QFileInfo(b.reports(QStringLiteral("p20240115_mice"))).isDir());
}

TEST(LastProjectOnAFullDisk, AFailedWriteIsSaidAndTheFileBeforeStays)
{
    RefusedProjectBench b;
    ASSERT_TRUE(WriteLastProject(b.tmp.folder(), 12, QStringLiteral("p20240115_old")));
    // Starts as a written result only so it can be assigned inside the braces and read after them.
    FileWriteResult kept = FileWriteResult::written(QString());
    {
        const FileSizeLimit full(0);
        kept = WriteLastProject(b.tmp.folder(), 12, QStringLiteral("p20240115_new"));
    }
    // The message names the file by its native path, the cause, and that the project is not
    // remembered for the next start.
    EXPECT_FALSE(kept);
    EXPECT_EQ(lastProjectNotKeptText(kept),
              QDir::toNativeSeparators(b.reports(QStringLiteral("pj_sn12.dat"))) +
                  QStringLiteral(" could not be written: the disk is full. The project in use is not remembered "
                                 "for the next start."));
    // The old name with its line end is still there, byte for byte.
    EXPECT_EQ(fileBytes(b.reports(QStringLiteral("pj_sn12.dat"))), QByteArray("p20240115_old\r\n"));
}

// Random bytes after the lapse's line: the lapse is read (held to its
// limits), the lines of no text are named, and the boxes of the keys it
// lacks keep their texts; it was once refused whole, its lapse too.
TEST(DamagedProjectFiles, RandomBytesInTheSetUpAreToldAndTheOtherBoxesKeepTheirTexts)
{
    RefusedProjectBench b;
    const QString path = b.reports(QStringLiteral("default_project/pjsetup.dat"));
    // 3 is below the lapse's lower limit of 5, so it is read as 5; the random bytes that follow
    // hold no plate_format= or temperature= line.
    const QByteArray damaged = "acq_time=3\r\n" + randomBytes(4000);
    ASSERT_TRUE(writeBytes(path, damaged));
    ReadProjectSetup(b.tmp.folder(), b.prompts, QStringLiteral("default_project"),
                     ProjectSetupBoxes{b.txtlapse, b.cmb_well, b.txttemp}, false);
    // The whole damage is told in one message, not once for each bad line.
    ASSERT_EQ(b.prompts.messages.size(), 1);
    const QString& told = b.prompts.messages[0];
    EXPECT_TRUE(told.startsWith(QStringLiteral("error reading project setup file: ") + QDir::toNativeSeparators(path) +
                                QStringLiteral(" holds no plate_format= line (the plate format shown stays), no "
                                               "temperature= line (the set-point shown stays). It holds values outside "
                                               "the set-up's limits: acq_time=3 (5 is used). It holds lines that are "
                                               "not read: line 2 (")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(". The file was left as it is."))) << told.toStdString();
    // The lapse is read but held to its limit, while the format and set-point boxes keep what they
    // held.
    EXPECT_EQ(b.txtlapse, QStringLiteral("5"));
    EXPECT_EQ(b.cmb_well, QStringLiteral("w24"));
    EXPECT_EQ(b.txttemp, QStringLiteral("31"));
    // The reader leaves the damaged file as it found it.
    EXPECT_EQ(fileBytes(path), damaged);
}

TEST(DamagedProjectFiles, RandomBytesInTheGroupsGiveNoNamesAndOneMessage)
{
    RefusedProjectBench b;
    const QString path = b.reports(QStringLiteral("default_project/chgroup.dat"));
    // The header, two good records, then random bytes.
    const QByteArray damaged = "#Well, Group, name\r\n0,1,\"Alpha\"\r\n1,1,\"Alpha\"\r\n" + randomBytes(8000);
    ASSERT_TRUE(writeBytes(path, damaged));
    WellGroupTable groups;
    LoadWellGroups(b.tmp.folder(), QStringLiteral("default_project"), groups, b.prompts);
    ASSERT_EQ(b.prompts.messages.size(), 1);
    EXPECT_TRUE(b.prompts.messages[0].startsWith(QDir::toNativeSeparators(path) + QStringLiteral(" is damaged: ")))
        << b.prompts.messages[0].toStdString();
    // The two records before the damage still give well 0 and well 1 group 1, named Alpha.
    EXPECT_EQ(groups.wellGroup[0], 1);
    EXPECT_EQ(groups.wellGroup[1], 1);
    EXPECT_EQ(groups.groupName[1], QStringLiteral("Alpha"));
    // No name holds anything but text.
    for (int g = 0; g < 384; ++g)
        EXPECT_TRUE(isPlainTextLine(groups.groupName[g]) && groups.groupName[g].size() <= kLongestGroupName) << g;
    EXPECT_EQ(fileBytes(path), damaged);
}

TEST(DamagedProjectFiles, AnEndlessLineInTheGroupsIsPassedOverQuickly)
{
    RefusedProjectBench b;
    const QString path = b.reports(QStringLiteral("default_project/chgroup.dat"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Well 1's record opens a quoted name that runs on through the 50 blocks below.
        f.write("#Well, Group, name\r\n0,2,\"Beta\"\r\n1,3,\"");
        const QByteArray block(1 << 20, 'n');
        for (int i = 0; i < 50; ++i)
            f.write(block);
        f.write("\"\r\n2,2,\"Beta\"\r\n");
    }
    QElapsedTimer timer;
    timer.start();
    WellGroupTable groups;
    LoadWellGroups(b.tmp.folder(), QStringLiteral("default_project"), groups, b.prompts);
    // A 50 MiB line must be passed over in under five seconds, not read in whole.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(b.prompts.messages,
              QStringList{QDir::toNativeSeparators(path) +
                          " is damaged: 1 line is no well record (line 3 is longer than a record's 265 characters). "
                          "Those lines were passed over and their wells are Free; the file was left as it is, and "
                          "saving the groups does not keep line 3, too long to keep."});
    EXPECT_EQ(groups.wellGroup[0], 2);
    // Well 1's record was passed over, so the well is left Free, which shows as -1.
    EXPECT_EQ(groups.wellGroup[1], -1);
    EXPECT_EQ(groups.wellGroup[2], 2);
    EXPECT_EQ(groups.groupName[2], QStringLiteral("Beta"));
    // The passed-over line names no group, so group 3 keeps "Free".
    EXPECT_EQ(groups.groupName[3], QStringLiteral("Free"));
    // 50 blocks of 1 MiB plus the 52 bytes around them: header 20, first record 12, "1,3,\"" 5,
    // and the closing quote, line end and last record 15.
    EXPECT_EQ(QFileInfo(path).size(), 50LL * (1 << 20) + 52);
}

} // namespace
