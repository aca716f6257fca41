#include "projects/LastProject.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectFolders.h"
#include "projects/ProjectSetup.h"
#include "projects/WellGroupFile.h"

#include "support/FakeClock.h"
#include "support/FixtureFiles.h"
#include "support/RecordingPlateRedraw.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A program folder, prompts, clock and the window's state that project
// commands work on; 15 January 2024.
struct ProjectFixture {
    TempProgramFolder tmp;
    ScriptedPrompts prompts;
    FakeClock clock{QDateTime(QDate(2024, 1, 15), QTime(10, 0, 0))};
    WellGroupTable groups;
    QString txtlapse = QStringLiteral("45");
    QString cmb_well = QStringLiteral("w24");
    QString txttemp = QStringLiteral("31");
    QString projectName;
    QString plateFormat = QStringLiteral("w24");
    int plateRows = 4;
    int plateColumns = 6;
    PlateGeometry geometry;
    RecordingPlateRedraw plate;
    ProjectCombo combo;

    ProjectFixture() { QDir().mkpath(tmp.path(QStringLiteral("reports/default_project"))); }
    ProjectContext context(bool blankRun = false)
    {
        return ProjectContext{tmp.folder(), prompts, clock, 0, groups, ProjectSetupBoxes{txtlapse, cmb_well, txttemp},
                              projectName, blankRun, plateFormat, plateRows, plateColumns, geometry, plate};
    }
    QString reports(const QString& rel) const { return tmp.path(QStringLiteral("reports/") + rel); }
};

} // namespace

TEST(MakeFolderSafeName, KeepsAsciiLettersAndDigitsLowerCasedAndReplacesEveryOtherCharacter)
{
    const struct {
        QString typed;
        QString safe;
    } cases[] = {
        {QStringLiteral("My Mice #2"), QStringLiteral("my_mice__2")},
        {QStringLiteral("MY MICE #2"), QStringLiteral("my_mice__2")},
        {QStringLiteral("my mice 2"), QStringLiteral("my_mice_2")},
        {QStringLiteral("Old Mice"), QStringLiteral("old_mice")},
        {QStringLiteral("../x\\y"), QStringLiteral("___x_y")},
        {QString::fromUtf8("Mäuse Ω"), QStringLiteral("m_use__")},
        {QString::fromUtf8("a\U0001F42Dz"), QStringLiteral("a_z")}, // one character outside 16 bits
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeFolderSafeName(c.typed), c.safe) << c.typed.toStdString();
        EXPECT_EQ(characterCount(MakeFolderSafeName(c.typed)), characterCount(c.typed));
    }
}

TEST(ProjectFolders, ProjectsAreEntriesWithoutDotLongerThanTwoInCaseBlindOrder)
{
    TempProgramFolder tmp;
    for (const char* name : {"default_project", "ab", "x.y", "Beta", "alpha", "p20240115_mice"})
        QDir().mkpath(tmp.path(QStringLiteral("reports/") + QLatin1String(name)));
    writeBytes(tmp.path(QStringLiteral("reports/pj_sn0.dat")), "default_project\r\n");
    writeBytes(tmp.path(QStringLiteral("reports/notes")), "a file without extension counts\r\n");

    EXPECT_EQ(listProjects(tmp.folder()),
              (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("default_project"),
                           QStringLiteral("notes"), QStringLiteral("p20240115_mice")}));
    EXPECT_EQ(CountProjectFolders(tmp.folder()), 5);

    EXPECT_TRUE(isExistingReportsFolder(tmp.folder(), QStringLiteral("alpha")));
    EXPECT_TRUE(isExistingReportsFolder(tmp.folder(), QStringLiteral("BETA")));
    for (const char* bad : {"", ".", "..", "../reports", "alpha/..", "..\\config", "notes", "missing"})
        EXPECT_FALSE(isExistingReportsFolder(tmp.folder(), QLatin1String(bad))) << bad;
}

TEST(ProjectSetup, MissingFileIsCreatedWithW96fDefaultsAndTheBoxesKeepTheirTexts)
{
    ProjectFixture f;
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                     ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}, false);
    EXPECT_EQ(fileBytes(f.reports(QStringLiteral("default_project/pjsetup.dat"))),
              QByteArray("acq_time=30\r\nplate_format=w96f\r\ntemperature=20\r\n"));
    EXPECT_EQ(f.txtlapse, QStringLiteral("45"));
    EXPECT_EQ(f.cmb_well, QStringLiteral("w24"));
    EXPECT_EQ(f.txttemp, QStringLiteral("31"));
    EXPECT_TRUE(f.prompts.messages.isEmpty());
}

TEST(ProjectSetup, ReadsEachLineByItsKeyAndWritesTheBoxesAsTheyStand)
{
    ProjectFixture f;
    const QString path = f.reports(QStringLiteral("default_project/pjsetup.dat"));
    const ProjectSetupBoxes boxes{f.txtlapse, f.cmb_well, f.txttemp};

    writeBytes(path, "acq_time=120\r\nplate_format=w6\r\ntemperature=25.5\r\n");
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"), boxes, false);
    EXPECT_EQ(f.txtlapse, QStringLiteral("120"));
    EXPECT_EQ(f.cmb_well, QStringLiteral("w6"));
    EXPECT_EQ(f.txttemp, QStringLiteral("25.5"));

    // A first line without its key leaves txtlapse; the second is still the format line.
    writeBytes(path, "plate_format=w12\nplate_format=w48\ntemperature=36\n");
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"), boxes, false);
    EXPECT_EQ(f.txtlapse, QStringLiteral("120"));
    EXPECT_EQ(f.cmb_well, QStringLiteral("w48"));
    EXPECT_EQ(f.txttemp, QStringLiteral("36"));
    EXPECT_TRUE(f.prompts.messages.isEmpty());

    // Two lines: both applied, then the message.
    writeBytes(path, "acq_time=7\r\nplate_format=p35\r\n");
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"), boxes, false);
    EXPECT_EQ(f.txtlapse, QStringLiteral("7"));
    EXPECT_EQ(f.cmb_well, QStringLiteral("p35"));
    EXPECT_EQ(f.prompts.messages, QStringList{QStringLiteral("error reading project setup file")});

    // While a blank run is set nothing is read.
    writeBytes(path, "acq_time=99\r\nplate_format=w6\r\ntemperature=1\r\n");
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"), boxes, true);
    EXPECT_EQ(f.txtlapse, QStringLiteral("7"));

    f.txttemp = QStringLiteral("22.5");
    ASSERT_TRUE(WriteProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"), boxes));
    EXPECT_EQ(fileBytes(path), QByteArray("acq_time=7\r\nplate_format=p35\r\ntemperature=22.5\r\n"));

    EXPECT_FALSE(WriteProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("gone"), boxes));
    // The text of old, then which file and why.
    EXPECT_EQ(f.prompts.messages.last(),
              QStringLiteral("Error creating project folder/setup\n") +
                  QDir::toNativeSeparators(f.reports(QStringLiteral("gone/pjsetup.dat"))) +
                  QStringLiteral(" could not be written: its folder is missing."));
    EXPECT_FALSE(QFileInfo::exists(f.reports(QStringLiteral("gone"))));
}

// What the program writes, its next load reads back without a word: a typed
// value that is no number or lies outside its limits is written as a read
// would hold it, not as it was typed.
TEST(ProjectSetup, WhatIsWrittenIsReadBackAsItIsWithoutAWord)
{
    const struct {
        const char* lapse;
        const char* setPoint;
        const char* written;
    } cases[] = {
        {"30", "37 kbb", "acq_time=30\r\nplate_format=w6\r\ntemperature=37\r\n"},
        {"30", " kbb", "acq_time=30\r\nplate_format=w6\r\ntemperature=20\r\n"},
        {"30", " 22,5 ", "acq_time=30\r\nplate_format=w6\r\ntemperature=22\r\n"},
        {"30", "40", "acq_time=30\r\nplate_format=w6\r\ntemperature=37\r\n"},
        {"30x", "36.5", "acq_time=30\r\nplate_format=w6\r\ntemperature=36.5\r\n"},
        {"12.5", "20", "acq_time=12.5\r\nplate_format=w6\r\ntemperature=20\r\n"},
    };
    for (const auto& c : cases) {
        ProjectFixture f;
        f.txtlapse = QLatin1String(c.lapse);
        f.cmb_well = QStringLiteral("w6");
        f.txttemp = QLatin1String(c.setPoint);
        ASSERT_TRUE(QDir().mkpath(f.reports(QStringLiteral("default_project"))));
        ASSERT_TRUE(WriteProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                                      ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}));
        const QString path = f.reports(QStringLiteral("default_project/pjsetup.dat"));
        EXPECT_EQ(fileBytes(path), QByteArray(c.written)) << c.setPoint;
        ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                         ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}, false);
        EXPECT_TRUE(f.prompts.messages.isEmpty()) << c.setPoint << ": " << f.prompts.messages.join('|').toStdString();
        f.prompts.messages.clear();
    }
}

namespace {
// The project's pjsetup.dat written as `file`, then read into the boxes.
QString readSetupFile(ProjectFixture& f, const char* file)
{
    const QString path = f.reports(QStringLiteral("default_project/pjsetup.dat"));
    EXPECT_TRUE(writeBytes(path, file));
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                     ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}, false);
    return path;
}
} // namespace

TEST(ProjectSetup, ReadValuesAreHeldToTheLimitsTypedOnesFollowAndTheFileIsNamedOnce)
{
    // Boxes before: 45, w24, 31. What is held is told once, with what is used.
    const struct {
        const char* file;
        const char* lapse;
        const char* format;
        const char* setPoint;
        const char* held; // the values named in the message; none when all are good
    } cases[] = {
        {"acq_time=-5\r\nplate_format=../../x\r\ntemperature=18\r\n", "5", "w24", "20",
         "acq_time=-5 (5 is used), plate_format=../../x (not a plate format; the one shown stays), "
         "temperature=18 (20 is used)"},
        {"acq_time=40000\r\nplate_format=w96u\r\ntemperature=99\r\n", "32000", "w96u", "37",
         "acq_time=40000 (32000 is used), temperature=99 (37 is used)"},
        // The limits themselves, and a lapse with a fraction, are kept as they stand.
        {"acq_time=5\r\nplate_format=w12\r\ntemperature=20\r\n", "5", "w12", "20", nullptr},
        {"acq_time=32000\r\nplate_format=p35\r\ntemperature=37\r\n", "32000", "p35", "37", nullptr},
        {"acq_time=12.5\r\nplate_format=w6\r\ntemperature=36.5\r\n", "12.5", "w6", "36.5", nullptr},
        // A decimal comma reads as a point and shows as one: "36,5" in the box
        // was 20 to the regulation, which reads a point only.
        {"acq_time=12,5\r\nplate_format=w6\r\ntemperature=36,5\r\n", "12.5", "w6", "36.5", nullptr},
    };
    for (const auto& c : cases) {
        ProjectFixture f;
        const QString path = readSetupFile(f, c.file);
        EXPECT_EQ(f.txtlapse, QLatin1String(c.lapse)) << c.file;
        EXPECT_EQ(f.cmb_well, QLatin1String(c.format)) << c.file;
        EXPECT_EQ(f.txttemp, QLatin1String(c.setPoint)) << c.file;
        const QStringList expected = c.held ? QStringList{QDir::toNativeSeparators(path) +
                                                          " holds values outside the set-up's limits: " +
                                                          QLatin1String(c.held) + ". The file was left as it is."}
                                            : QStringList{};
        EXPECT_EQ(f.prompts.messages, expected) << c.file;
        EXPECT_EQ(fileBytes(path), QByteArray(c.file)) << "the file stays as it is";
    }

    // A lapse or set-point that holds no number leaves its box and is named;
    // it once damaged the whole file, and the set-up shown stood for it all.
    const struct {
        const char* file;
        const char* lapse;
        const char* format;
        const char* setPoint;
        const char* told;
    } noNumber[] = {
        {"acq_time=abc\r\nplate_format=W6\r\ntemperature=18\r\n", "45", "w24", "20",
         "acq_time=abc (no number; the one shown stays), plate_format=W6 (not a plate format; the one shown "
         "stays), temperature=18 (20 is used)"},
        {"acq_time=\r\nplate_format=\r\ntemperature=\r\n", "45", "w24", "31",
         "acq_time= (no number; the one shown stays), plate_format= (not a plate format; the one shown stays), "
         "temperature= (no number; the one shown stays)"},
        // What a typed box reads: the number the text begins with, held.
        {"acq_time=30\r\nplate_format=w6\r\ntemperature=99x\r\n", "30", "w6", "37", "temperature=99x (37 is used)"},
        {"acq_time=30\r\nplate_format=w6\r\ntemperature=1e308\r\n", "30", "w6", "20",
         "temperature=1e308 (20 is used)"},
        {"acq_time=nan\r\nplate_format=w6\r\ntemperature=inf\r\n", "45", "w6", "31",
         "acq_time=nan (no number; the one shown stays), temperature=inf (no number; the one shown stays)"},
    };
    for (const auto& c : noNumber) {
        ProjectFixture f;
        const QString path = readSetupFile(f, c.file);
        EXPECT_EQ(f.txtlapse, QLatin1String(c.lapse)) << c.file;
        EXPECT_EQ(f.cmb_well, QLatin1String(c.format)) << c.file;
        EXPECT_EQ(f.txttemp, QLatin1String(c.setPoint)) << c.file;
        EXPECT_EQ(f.prompts.messages, QStringList{QDir::toNativeSeparators(path) +
                                                  " holds values outside the set-up's limits: " +
                                                  QLatin1String(c.told) + ". The file was left as it is."})
            << c.file;
        EXPECT_EQ(fileBytes(path), QByteArray(c.file)) << "the file stays as it is";
    }

    // A short file: one message, the read error and what was held on the way.
    ProjectFixture f;
    const QString path = readSetupFile(f, "acq_time=0\r\n");
    EXPECT_EQ(f.txtlapse, QStringLiteral("5"));
    EXPECT_EQ(f.prompts.messages, QStringList{"error reading project setup file\n" + QDir::toNativeSeparators(path) +
                                              " holds values outside the set-up's limits: acq_time=0 (5 is used). "
                                              "The file was left as it is."});
}

// Earlier installations wrote the boxes' texts as typed ("120min"): each line
// goes into its box as a typed value does, one that holds no number leaves
// its box and is named, and none keeps the others from being read. Once the
// first such value refused the whole file, and the default project's set-up
// stood in for the project's own.
TEST(ProjectSetup, ATypedSetUpIsReadLineByLineAsItsBoxesHoldIt)
{
    const char* const kShort = "error reading project setup file";
    const struct {
        const char* what;
        QByteArray file;
        const char* lapse;
        const char* format;
        const char* setPoint;
        const char* held;      // what the one message lists; none when nothing is held
        const char* readError; // the short read's message, before the list
    } cases[] = {
        {"a lapse with its unit", "acq_time=120min\r\nplate_format=w24\r\ntemperature=25\r\n", "120", "w24", "25",
         nullptr, nullptr},
        {"an empty lapse", "acq_time=\r\nplate_format=w24\r\ntemperature=25\r\n", "30", "w24", "25",
         "acq_time= (no number; the one shown stays)", nullptr},
        {"a lapse of letters", "acq_time=abc\r\nplate_format=w24\r\ntemperature=25\r\n", "30", "w24", "25",
         "acq_time=abc (no number; the one shown stays)", nullptr},
        // Read as a point: 37.5 degrees lie past the highest set-point.
        {"decimal commas", "acq_time=12,5\r\nplate_format=w24\r\ntemperature=37,5\r\n", "12.5", "w24", "37",
         "temperature=37,5 (37 is used)", nullptr},
        {"blanks around", "acq_time= 30 \r\nplate_format=w24\r\ntemperature= 25\r\n", " 30 ", "w24", " 25",
         nullptr, nullptr},
        {"a short file", "acq_time=120min\r\n", "120", "w6", "20", nullptr, kShort},
        {"the format's line missing", "acq_time=120min\r\ntemperature=25\r\n", "120", "w6", "20", nullptr,
         kShort},
        {"an empty line for the format", "acq_time=120min\r\n\r\ntemperature=25\r\n", "120", "w6", "25",
         "line 2 \"\" (no value; the one shown stays)", nullptr},
        {"a key without its value", "acq_time=120min\r\nplate_format=w24\r\ntemperature\r\n", "120", "w24", "20",
         "line 3 \"temperature\" (no value; the one shown stays)", nullptr},
        {"a byte-order mark", "\xEF\xBB\xBF" "acq_time=120min\r\nplate_format=w24\r\ntemperature=25\r\n", "120",
         "w24", "25", nullptr, nullptr},
        {"LF line ends", "acq_time=120min\nplate_format=w24\ntemperature=25\n", "120", "w24", "25", nullptr,
         nullptr},
        {"no number, and one held", "acq_time=abc\nplate_format=w24\ntemperature=40 C\n", "30", "w24", "37",
         "acq_time=abc (no number; the one shown stays), temperature=40 C (37 is used)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFixture f;
        // The boxes as the default project left them.
        f.txtlapse = QStringLiteral("30");
        f.cmb_well = QStringLiteral("w6");
        f.txttemp = QStringLiteral("20");
        const QString path = readSetupFile(f, c.file.constData());
        EXPECT_EQ(f.txtlapse, QLatin1String(c.lapse));
        EXPECT_EQ(f.cmb_well, QLatin1String(c.format));
        EXPECT_EQ(f.txttemp, QLatin1String(c.setPoint));
        const QString held = c.held ? QDir::toNativeSeparators(path) + " holds values outside the set-up's limits: " +
                                          QLatin1String(c.held) + ". The file was left as it is."
                                    : QString();
        QStringList told;
        if (c.readError)
            told << (held.isEmpty() ? QString::fromLatin1(c.readError) : QString::fromLatin1(c.readError) + '\n' + held);
        else if (!held.isEmpty())
            told << held;
        EXPECT_EQ(f.prompts.messages, told);
        EXPECT_EQ(fileBytes(path), c.file) << "the file stays as it is";

        // What is written next reads back as it was read, without a word.
        f.prompts.messages.clear();
        ASSERT_TRUE(WriteProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                                      ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}));
        const QString lapse = f.txtlapse, format = f.cmb_well, setPoint = f.txttemp;
        ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                         ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}, false);
        EXPECT_EQ(f.prompts.messages, QStringList{});
        EXPECT_EQ(f.txtlapse, lapse);
        EXPECT_EQ(f.cmb_well, format);
        EXPECT_EQ(f.txttemp, setPoint);
    }
    // The file of the first case, as the next run leaves it.
    ProjectFixture f;
    readSetupFile(f, "acq_time=120min\r\nplate_format=w24\r\ntemperature=25\r\n");
    ASSERT_TRUE(WriteProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                                  ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}));
    EXPECT_EQ(fileBytes(f.reports(QStringLiteral("default_project/pjsetup.dat"))),
              QByteArray("acq_time=120\r\nplate_format=w24\r\ntemperature=25\r\n"));
}

TEST(LastProject, FilePerInstrumentCreatedWithTheDefaultAndOnlyPlainExistingFoldersAreUsed)
{
    ProjectFixture f;
    const ProgramFolder& folder = f.tmp.folder();
    EXPECT_EQ(ReadLastProject(folder, 0, f.prompts), QStringLiteral("default_project"));
    EXPECT_EQ(fileBytes(f.reports(QStringLiteral("pj_sn0.dat"))), QByteArray("default_project\r\n"));

    EXPECT_TRUE(WriteLastProject(folder, 12, QStringLiteral("p20240115_ab")));
    EXPECT_EQ(fileBytes(f.reports(QStringLiteral("pj_sn12.dat"))), QByteArray("p20240115_ab\r\n"));
    EXPECT_EQ(ReadLastProject(folder, 12, f.prompts), QStringLiteral("p20240115_ab"));
    EXPECT_EQ(ReadLastProject(folder, 0, f.prompts), QStringLiteral("default_project"));

    // An empty file names no project: the default one, and it is said.
    writeBytes(f.reports(QStringLiteral("pj_sn3.dat")), "");
    EXPECT_EQ(ReadLastProject(folder, 3, f.prompts), QStringLiteral("default_project"));
    EXPECT_EQ(f.prompts.messages.takeLast(), QDir::toNativeSeparators(f.reports(QStringLiteral("pj_sn3.dat")))
                                                 + " is damaged: it is empty. The default project is used.");

    QDir().mkpath(f.reports(QStringLiteral("p20240115_ab")));
    EXPECT_EQ(lastProjectOrDefault(folder, f.prompts, QStringLiteral("p20240115_ab")), QStringLiteral("p20240115_ab"));
    EXPECT_TRUE(f.prompts.messages.isEmpty());
    for (const char* bad : {"", "..", "../config", "missing", "p20240115_ab/.."}) {
        EXPECT_EQ(lastProjectOrDefault(folder, f.prompts, QLatin1String(bad)), QStringLiteral("default_project"));
        EXPECT_EQ(f.prompts.messages.takeLast(), QStringLiteral("Last project folder Not found!. setting default..."));
    }

    // A byte-order mark an editor put before the name is no part of it: the
    // project was once "Not found!".
    writeBytes(f.reports(QStringLiteral("pj_sn5.dat")), "\xEF\xBB\xBFp20240115_ab\r\n");
    const QString named = ReadLastProject(folder, 5, f.prompts);
    EXPECT_EQ(named, QStringLiteral("p20240115_ab"));
    EXPECT_EQ(lastProjectOrDefault(folder, f.prompts, named), QStringLiteral("p20240115_ab"));
    EXPECT_TRUE(f.prompts.messages.isEmpty());
}

TEST(FillProjectCombo, SelectsTheProjectIgnoringCaseElseTheDefaultWithAMessage)
{
    ProjectFixture f;
    QDir().mkpath(f.reports(QStringLiteral("p20240115_Mice")));
    std::optional<QString> chosen = FillProjectCombo(f.tmp.folder(), f.prompts, QStringLiteral("P20240115_mice"), f.combo);
    EXPECT_EQ(f.combo.entries, (QStringList{QStringLiteral("default_project"), QStringLiteral("p20240115_Mice")}));
    EXPECT_EQ(chosen, QStringLiteral("p20240115_Mice"));
    EXPECT_EQ(f.combo.currentIndex, 1);
    EXPECT_TRUE(f.prompts.messages.isEmpty());

    chosen = FillProjectCombo(f.tmp.folder(), f.prompts, QStringLiteral("gone"), f.combo);
    EXPECT_EQ(chosen, QStringLiteral("default_project"));
    EXPECT_EQ(f.combo.toolTip, QStringLiteral("default_project"));
    EXPECT_EQ(f.prompts.messages, QStringList{QStringLiteral("last project folder not found!")});
}

TEST(NewProject, NamesOfOneTwoHundredAndHundredOneCharacters)
{
    ProjectFixture f;
    f.groups.wellGroup[0] = 2;
    f.groups.groupName[2] = QStringLiteral("Mutants");
    ProjectContext ctx = f.context();

    f.prompts.inputs = {QStringLiteral("a"), QString(101, QLatin1Char('x'))};
    EXPECT_FALSE(createProject(ctx, f.combo));
    EXPECT_FALSE(createProject(ctx, f.combo));
    EXPECT_EQ(f.prompts.messages,
              (QStringList{QStringLiteral("Invalid name. Write a longer name for your project. minimum len=2char"),
                           QStringLiteral("Invalid name. Write a shorter name for your project. maximum len=100char")}));
    EXPECT_EQ(listProjects(f.tmp.folder()), QStringList{QStringLiteral("default_project")});
    EXPECT_EQ(f.prompts.inputPrompts.first(), QStringLiteral("Enter a name for your project"));

    f.prompts.messages.clear();
    f.prompts.inputs = {QString(), QStringLiteral("ab"), QString(100, QLatin1Char('Y'))};
    EXPECT_FALSE(createProject(ctx, f.combo)); // empty answer: nothing
    EXPECT_EQ(createProject(ctx, f.combo), QStringLiteral("p20240115_ab"));
    EXPECT_EQ(f.projectName, QStringLiteral("p20240115_ab"));
    EXPECT_EQ(fileBytes(f.reports(QStringLiteral("p20240115_ab/pjsetup.dat"))),
              QByteArray("acq_time=45\r\nplate_format=w24\r\ntemperature=31\r\n"));
    const QByteArray groups = fileBytes(f.reports(QStringLiteral("p20240115_ab/chgroup.dat")));
    EXPECT_TRUE(groups.startsWith("#Well, Group, name\r\n0,2,\"Mutants\"\r\n1,-1,\"Free\"\r\n"));

    const QString longName = QStringLiteral("p20240115_") + QString(100, QLatin1Char('y'));
    EXPECT_EQ(createProject(ctx, f.combo), longName);
    EXPECT_EQ(f.combo.currentText(), longName);
    EXPECT_TRUE(f.prompts.messages.isEmpty());
    EXPECT_EQ(f.clock.elapsedMs(), 20); // 10 ms after each project made
}

TEST(NewProject, SameCleanedNameOnTheSameDayReusesTheFolderAndRewritesItsFiles)
{
    ProjectFixture f;
    ProjectContext ctx = f.context();
    f.prompts.inputs = {QStringLiteral("My Mice #2"), QStringLiteral("MY MICE #2"), QStringLiteral("my mice 2")};
    EXPECT_EQ(createProject(ctx, f.combo), QStringLiteral("p20240115_my_mice__2"));
    writeBytes(f.reports(QStringLiteral("p20240115_my_mice__2/run.txt")), "kept");
    f.txtlapse = QStringLiteral("60");
    f.groups.wellGroup[5] = 0;
    EXPECT_EQ(createProject(ctx, f.combo), QStringLiteral("p20240115_my_mice__2"));
    EXPECT_EQ(fileBytes(f.reports(QStringLiteral("p20240115_my_mice__2/run.txt"))), QByteArray("kept"));
    EXPECT_TRUE(fileBytes(f.reports(QStringLiteral("p20240115_my_mice__2/pjsetup.dat"))).startsWith("acq_time=60\r\n"));
    EXPECT_TRUE(fileBytes(f.reports(QStringLiteral("p20240115_my_mice__2/chgroup.dat"))).contains("\r\n5,0,\"Free\"\r\n"));
    EXPECT_EQ(createProject(ctx, f.combo), QStringLiteral("p20240115_my_mice_2"));
    EXPECT_EQ(CountProjectFolders(f.tmp.folder()), 3);
}

TEST(RenameProject, UserProjectKeepsItsPrefixAndOtherProjectsAreLeftAlone)
{
    ProjectFixture f;
    QDir().mkpath(f.reports(QStringLiteral("p20240115_my_mice/20240116_101010run")));
    QDir().mkpath(f.reports(QStringLiteral("_internal_referenceSN12")));
    ProjectContext ctx = f.context();

    for (const char* other : {"default_project", "_internal_referenceSN12"}) {
        FillProjectCombo(f.tmp.folder(), f.prompts, QLatin1String(other), f.combo);
        f.prompts.inputs = {QStringLiteral("never asked")};
        EXPECT_FALSE(renameProject(ctx, f.combo));
        EXPECT_TRUE(f.prompts.inputPrompts.isEmpty());
    }
    f.prompts.inputs.clear();

    FillProjectCombo(f.tmp.folder(), f.prompts, QStringLiteral("p20240115_my_mice"), f.combo);
    f.prompts.inputs = {QStringLiteral("Old Mice")};
    EXPECT_EQ(renameProject(ctx, f.combo), QStringLiteral("p20240115_old_mice"));
    EXPECT_EQ(f.prompts.inputPrompts, QStringList{QStringLiteral("Project Name:")});
    EXPECT_TRUE(QFileInfo(f.reports(QStringLiteral("p20240115_old_mice/20240116_101010run"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(f.reports(QStringLiteral("p20240115_my_mice"))));
    EXPECT_EQ(f.combo.currentText(), QStringLiteral("p20240115_old_mice"));
    EXPECT_TRUE(f.prompts.messages.isEmpty());

    // Cancel: nothing.
    f.prompts.inputs = {QString()};
    EXPECT_FALSE(renameProject(ctx, f.combo));
    EXPECT_EQ(f.prompts.inputPrompts.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(f.reports(QStringLiteral("p20240115_old_mice"))));
}

TEST(RenameProject, ANameInUseLeavesTheProjectAsItWasAndSaysSo)
{
    ProjectFixture f;
    QDir().mkpath(f.reports(QStringLiteral("p20240115_a1")));
    QDir().mkpath(f.reports(QStringLiteral("p20240115_B2")));
    ProjectContext ctx = f.context();
    FillProjectCombo(f.tmp.folder(), f.prompts, QStringLiteral("p20240115_a1"), f.combo);
    f.prompts.inputs = {QStringLiteral("b2")}; // the other folder, in another case
    EXPECT_FALSE(renameProject(ctx, f.combo));
    ASSERT_EQ(f.prompts.messages.size(), 1);
    EXPECT_TRUE(f.prompts.messages.first().startsWith(QStringLiteral("The project could not be renamed")));
    EXPECT_TRUE(QFileInfo(f.reports(QStringLiteral("p20240115_a1"))).isDir());
    EXPECT_TRUE(QFileInfo(f.reports(QStringLiteral("p20240115_B2"))).isDir());
    EXPECT_EQ(f.combo.currentText(), QStringLiteral("p20240115_a1"));
}

TEST(SelectProject, AppliesSetupFormatGroupsAndRedrawsEveryWell)
{
    ProjectFixture f;
    writeBytes(f.reports(QStringLiteral("p20240115_ab/pjsetup.dat")), "acq_time=90\r\nplate_format=w6\r\ntemperature=37\r\n");
    writeBytes(f.reports(QStringLiteral("p20240115_ab/chgroup.dat")), "#Well, Group, name\r\n0,1,\"Alpha\"\r\n");
    FillProjectCombo(f.tmp.folder(), f.prompts, QStringLiteral("p20240115_ab"), f.combo);
    ProjectContext ctx = f.context();

    const ProjectSelection sel = selectProject(ctx, f.combo);
    EXPECT_EQ(f.projectName, QStringLiteral("p20240115_ab"));
    EXPECT_EQ(f.combo.toolTip, QStringLiteral("p20240115_ab"));
    EXPECT_EQ(f.txtlapse, QStringLiteral("90"));
    EXPECT_EQ(f.txttemp, QStringLiteral("37"));
    EXPECT_EQ(f.plateFormat, QStringLiteral("w6"));
    EXPECT_EQ(f.plateRows, 2);
    EXPECT_EQ(f.plateColumns, 3);
    EXPECT_EQ(f.plate.drawn, QStringList{QStringLiteral("w6")});
    EXPECT_EQ(sel.cmb_formatplate, QStringLiteral("w6"));
    ASSERT_TRUE(sel.mnopciongrup);
    EXPECT_EQ(sel.mnopciongrup->size(), 4);
    EXPECT_EQ(sel.combogrup.entries, (QStringList{QStringLiteral("000_Free"), QStringLiteral("001_Alpha"),
                                                  QStringLiteral("002_Free")}));
    EXPECT_EQ(f.plate.redrawn, (QList<int>{0, 2, 4, 1, 3, 5}));

    // During a blank run the boxes keep their texts, the groups are still loaded.
    f.txtlapse = QStringLiteral("5");
    ProjectContext blank = f.context(true);
    selectProject(blank, f.combo);
    EXPECT_EQ(f.txtlapse, QStringLiteral("5"));
    EXPECT_EQ(f.groups.groupName[1], QStringLiteral("Alpha"));
}
