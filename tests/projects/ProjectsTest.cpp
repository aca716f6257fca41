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
    const QString file = QDir::toNativeSeparators(path);
    const ProjectSetupBoxes boxes{f.txtlapse, f.cmb_well, f.txttemp};

    writeBytes(path, "acq_time=120\r\nplate_format=w6\r\ntemperature=25.5\r\n");
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"), boxes, false);
    EXPECT_EQ(f.txtlapse, QStringLiteral("120"));
    EXPECT_EQ(f.cmb_well, QStringLiteral("w6"));
    EXPECT_EQ(f.txttemp, QStringLiteral("25.5"));
    EXPECT_TRUE(f.prompts.messages.isEmpty());

    // Each key from the line that holds it: a format on the first line is
    // the format, a second one is named, and the missing lapse is said. The
    // second line was once read as the format and the first passed over
    // silently.
    writeBytes(path, "plate_format=w12\nplate_format=w48\ntemperature=36\n");
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"), boxes, false);
    EXPECT_EQ(f.txtlapse, QStringLiteral("120"));
    EXPECT_EQ(f.cmb_well, QStringLiteral("w12"));
    EXPECT_EQ(f.txttemp, QStringLiteral("36"));
    EXPECT_EQ(f.prompts.messages.list(),
              QStringList{"error reading project setup file: " + file +
                          " holds no acq_time= line (the acquisition time shown stays). It holds lines that are not "
                          "read: line 2 \"plate_format=w48\" (plate_format= is read from line 1). The file was left "
                          "as it is."});
    f.prompts.messages.clear();

    // Two lines: both applied, then the message naming the file and what it lacks.
    writeBytes(path, "acq_time=7\r\nplate_format=p35\r\n");
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"), boxes, false);
    EXPECT_EQ(f.txtlapse, QStringLiteral("7"));
    EXPECT_EQ(f.cmb_well, QStringLiteral("p35"));
    EXPECT_EQ(f.prompts.messages.list(),
              QStringList{"error reading project setup file: " + file +
                          " holds no temperature= line (the set-point shown stays). The file was left as it is."});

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
    // A number of some 190 digits fits the box: it was written as typed, on
    // a line longer than the reader takes, and the next load refused the file.
    const QByteArray longLapse = QByteArray(190, '0') + "120";
    const QByteArray longSetPoint = QByteArray(190, '0') + "25";
    const struct {
        QByteArray lapse;
        QByteArray setPoint;
        QByteArray written;
    } cases[] = {
        {"30", "37 kbb", "acq_time=30\r\nplate_format=w6\r\ntemperature=37\r\n"},
        {"30", " kbb", "acq_time=30\r\nplate_format=w6\r\ntemperature=20\r\n"},
        {"30", " 22,5 ", "acq_time=30\r\nplate_format=w6\r\ntemperature=22\r\n"},
        {"30", "40", "acq_time=30\r\nplate_format=w6\r\ntemperature=37\r\n"},
        {"30x", "36.5", "acq_time=30\r\nplate_format=w6\r\ntemperature=36.5\r\n"},
        {"12.5", "20", "acq_time=12.5\r\nplate_format=w6\r\ntemperature=20\r\n"},
        // The lapse as the run reads it, and as a read of this file puts it
        // back: 7.5 minutes. It was written as the 7 Val reads.
        {"7,5", "20", "acq_time=7.5\r\nplate_format=w6\r\ntemperature=20\r\n"},
        {longLapse, longSetPoint, "acq_time=120\r\nplate_format=w6\r\ntemperature=25\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lapse.left(20).toStdString() + " / " + c.setPoint.left(20).toStdString());
        ProjectFixture f;
        f.txtlapse = QLatin1String(c.lapse);
        f.cmb_well = QStringLiteral("w6");
        f.txttemp = QLatin1String(c.setPoint);
        ASSERT_TRUE(QDir().mkpath(f.reports(QStringLiteral("default_project"))));
        ASSERT_TRUE(WriteProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                                      ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}));
        const QString path = f.reports(QStringLiteral("default_project/pjsetup.dat"));
        EXPECT_EQ(fileBytes(path), c.written);
        ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                         ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}, false);
        EXPECT_TRUE(f.prompts.messages.isEmpty()) << f.prompts.messages.join('|').toStdString();
        f.prompts.messages.clear();
    }
}

// The box and the file read a lapse one way: "7,5" is 7.5 minutes in both.
TEST(ProjectSetup, ATypedLapseIsReadAsTheFileReadsIt)
{
    const struct {
        const char* typed;
        double minutes;
    } cases[] = {{"7,5", 7.5}, {"7.5", 7.5}, {"120min", 120}, {" 30 ", 30}, {"x", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(typedLapseMinutes(QLatin1String(c.typed)), c.minutes) << c.typed;
}

namespace {
// The project's pjsetup.dat written as `file`, then read into the boxes.
QString readSetupFile(ProjectFixture& f, const QByteArray& file)
{
    const QString path = f.reports(QStringLiteral("default_project/pjsetup.dat"));
    EXPECT_TRUE(writeBytes(path, file));
    ReadProjectSetup(f.tmp.folder(), f.prompts, QStringLiteral("default_project"),
                     ProjectSetupBoxes{f.txtlapse, f.cmb_well, f.txttemp}, false);
    return path;
}

// The one message of a read: the file's name and what follows it; none for an empty text.
QStringList setupMessage(const QString& path, const char* told, bool missing = false)
{
    if (!told)
        return {};
    return {(missing ? QStringLiteral("error reading project setup file: ") : QString()) +
            QDir::toNativeSeparators(path) + QLatin1Char(' ') + QLatin1String(told) +
            QStringLiteral(" The file was left as it is.")};
}

// Reads `file` into the boxes as the default project left them (30, w6, 20):
// what they show, the one message, and the file left as it is.
void expectSetupRead(ProjectFixture& f, const QByteArray& file, const char* lapse, const char* format,
                     const char* setPoint, const char* told, bool missing)
{
    f.txtlapse = QStringLiteral("30");
    f.cmb_well = QStringLiteral("w6");
    f.txttemp = QStringLiteral("20");
    const QString path = readSetupFile(f, file);
    EXPECT_EQ(f.txtlapse, QLatin1String(lapse));
    EXPECT_EQ(f.cmb_well, QLatin1String(format));
    EXPECT_EQ(f.txttemp, QLatin1String(setPoint));
    EXPECT_EQ(f.prompts.messages.list(), setupMessage(path, told, missing));
    EXPECT_EQ(fileBytes(path), file) << "the file stays as it is";
}
} // namespace

TEST(ProjectSetup, ReadValuesAreHeldToTheLimitsTypedOnesFollowAndTheFileIsNamedOnce)
{
    // Boxes before: 45, w24, 31. What is held is told once, each kind in its own words.
    const struct {
        const char* file;
        const char* lapse;
        const char* format;
        const char* setPoint;
        const char* told; // after the file's name; none when all are good
    } cases[] = {
        {"acq_time=-5\r\nplate_format=../../x\r\ntemperature=18\r\n", "5", "w24", "20",
         "holds values outside the set-up's limits: acq_time=-5 (5 is used), temperature=18 (20 is used). It names "
         "no plate format in plate_format=../../x (the plate format shown stays)."},
        {"acq_time=40000\r\nplate_format=w96u\r\ntemperature=99\r\n", "32000", "w96u", "37",
         "holds values outside the set-up's limits: acq_time=40000 (32000 is used), temperature=99 (37 is used)."},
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
        EXPECT_EQ(f.prompts.messages.list(), setupMessage(path, c.told)) << c.file;
        EXPECT_EQ(fileBytes(path), QByteArray(c.file)) << "the file stays as it is";
    }

    // A lapse or set-point that holds no number leaves its box and is named
    // as what it is; it was once listed among "values outside the set-up's
    // limits", and before that damaged the whole file.
    const struct {
        const char* file;
        const char* lapse;
        const char* format;
        const char* setPoint;
        const char* told;
    } noNumber[] = {
        {"acq_time=abc\r\nplate_format=W7\r\ntemperature=18\r\n", "45", "w24", "20",
         "holds values outside the set-up's limits: temperature=18 (20 is used). It holds no number in acq_time=abc "
         "(the acquisition time shown stays). It names no plate format in plate_format=W7 (the plate format shown "
         "stays)."},
        {"acq_time=\r\nplate_format=\r\ntemperature=\r\n", "45", "w24", "31",
         "holds no number in acq_time= (the acquisition time shown stays), temperature= (the set-point shown stays). "
         "It names no plate format in plate_format= (the plate format shown stays)."},
        // What a typed box reads: the number the text begins with, held.
        {"acq_time=30\r\nplate_format=w6\r\ntemperature=99x\r\n", "30", "w6", "37",
         "holds values outside the set-up's limits: temperature=99x (37 is used)."},
        {"acq_time=30\r\nplate_format=w6\r\ntemperature=1e308\r\n", "30", "w6", "20",
         "holds values outside the set-up's limits: temperature=1e308 (20 is used)."},
        {"acq_time=nan\r\nplate_format=w6\r\ntemperature=inf\r\n", "45", "w6", "31",
         "holds no number in acq_time=nan (the acquisition time shown stays), temperature=inf (the set-point shown "
         "stays)."},
    };
    for (const auto& c : noNumber) {
        ProjectFixture f;
        const QString path = readSetupFile(f, c.file);
        EXPECT_EQ(f.txtlapse, QLatin1String(c.lapse)) << c.file;
        EXPECT_EQ(f.cmb_well, QLatin1String(c.format)) << c.file;
        EXPECT_EQ(f.txttemp, QLatin1String(c.setPoint)) << c.file;
        EXPECT_EQ(f.prompts.messages.list(), setupMessage(path, c.told)) << c.file;
        EXPECT_EQ(fileBytes(path), QByteArray(c.file)) << "the file stays as it is";
    }

    // A short file: one message, naming the file, what it lacks and what was held on the way.
    ProjectFixture f;
    const QString path = readSetupFile(f, "acq_time=0\r\n");
    EXPECT_EQ(f.txtlapse, QStringLiteral("5"));
    EXPECT_EQ(f.prompts.messages.list(),
              setupMessage(path,
                           "holds no plate_format= line (the plate format shown stays), no temperature= line (the "
                           "set-point shown stays). It holds values outside the set-up's limits: acq_time=0 (5 is "
                           "used).",
                           true));
}

// Earlier installations wrote the boxes' texts as typed ("120min"): each line
// goes into its box as a typed value does, one that holds no number leaves
// its box and is named, and none keeps the others from being read. Once the
// first such value refused the whole file, and the default project's set-up
// stood in for the project's own.
TEST(ProjectSetup, ATypedSetUpIsReadLineByLineAsItsBoxesHoldIt)
{
    const struct {
        const char* what;
        QByteArray file;
        const char* lapse;
        const char* format;
        const char* setPoint;
        const char* told;     // after the file's name; none when nothing is told
        bool missing = false; // a key missing: "error reading project setup file" first
    } cases[] = {
        {"a lapse with its unit", "acq_time=120min\r\nplate_format=w24\r\ntemperature=25\r\n", "120", "w24", "25",
         nullptr},
        {"an empty lapse", "acq_time=\r\nplate_format=w24\r\ntemperature=25\r\n", "30", "w24", "25",
         "holds no number in acq_time= (the acquisition time shown stays)."},
        {"a lapse of letters", "acq_time=abc\r\nplate_format=w24\r\ntemperature=25\r\n", "30", "w24", "25",
         "holds no number in acq_time=abc (the acquisition time shown stays)."},
        // Read as a point: 37.5 degrees lie past the highest set-point.
        {"decimal commas", "acq_time=12,5\r\nplate_format=w24\r\ntemperature=37,5\r\n", "12.5", "w24", "37",
         "holds values outside the set-up's limits: temperature=37,5 (37 is used)."},
        // Blanks around a value are no part of it: they showed in the boxes and went back into the file.
        {"blanks around", "acq_time= 30 \r\nplate_format=w24\r\ntemperature= 25\r\n", "30", "w24", "25",
         nullptr},
        {"a short file", "acq_time=120min\r\n", "120", "w6", "20",
         "holds no plate_format= line (the plate format shown stays), no temperature= line (the set-point shown "
         "stays).",
         true},
        // The set-point stands on the second line: it is read there.
        {"the format's line missing", "acq_time=120min\r\ntemperature=25\r\n", "120", "w6", "25",
         "holds no plate_format= line (the plate format shown stays).", true},
        {"an empty line for the format", "acq_time=120min\r\n\r\ntemperature=25\r\n", "120", "w6", "25",
         "holds no plate_format= line (the plate format shown stays).", true},
        {"a key without its value", "acq_time=120min\r\nplate_format=w24\r\ntemperature\r\n", "120", "w24", "20",
         "holds no temperature= line (the set-point shown stays). It holds lines that are not read: line 3 "
         "\"temperature\".",
         true},
        {"a byte-order mark", "\xEF\xBB\xBF" "acq_time=120min\r\nplate_format=w24\r\ntemperature=25\r\n", "120",
         "w24", "25", nullptr},
        {"LF line ends", "acq_time=120min\nplate_format=w24\ntemperature=25\n", "120", "w24", "25", nullptr},
        {"no number, and one held", "acq_time=abc\nplate_format=w24\ntemperature=40 C\n", "30", "w24", "37",
         "holds values outside the set-up's limits: temperature=40 C (37 is used). It holds no number in "
         "acq_time=abc (the acquisition time shown stays)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFixture f;
        expectSetupRead(f, c.file, c.lapse, c.format, c.setPoint, c.told, c.missing);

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

// A set-up saved by a text editor is read as the editor shows it. Each of
// these was refused whole ("its last line has no line end", "characters no
// text file holds", "goes on past its last record") or, keys in another order,
// passed over silently; the window showed w6, 30 and 20, and the next PLAY
// wrote them over the file.
TEST(ProjectSetup, ASetUpATextEditorSavedIsReadAsTheEditorShowsIt)
{
    const struct {
        const char* what;
        QByteArray file;
        const char* setPoint;
    } cases[] = {
        {"Notepad's last line without its end", "acq_time=120\r\nplate_format=w24\r\ntemperature=25", "25"},
        {"tabs", "acq_time=120\r\nplate_format=w24\t\r\ntemperature=\t25\r\n", "25"},
        {"CR-only line ends", "acq_time=120\rplate_format=w24\rtemperature=25\r", "25"},
        {"three blank lines after", "acq_time=120\r\nplate_format=w24\r\ntemperature=25\r\n\r\n\r\n\r\n", "25"},
        {"every line end, the last without", "acq_time=120\nplate_format=w24\rtemperature=25", "25"},
        {"keys in another order", "temperature=25\r\nacq_time=120\r\nplate_format=w24\r\n", "25"},
        {"keys in upper case", "ACQ_TIME=120\r\nPlate_Format=w24\r\nTEMPERATURE = 25\r\n", "25"},
        {"a blank line between", "acq_time=120\r\n\r\nplate_format=w24\r\ntemperature=25\r\n", "25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFixture f;
        expectSetupRead(f, c.file, "120", "w24", c.setPoint, nullptr, false);
    }
}

// Only what is not text, or none of the set-up's, is named: the other lines
// are still read, each in the one message as what it is.
TEST(ProjectSetup, ALineThatIsNotTheSetUpsIsNamedAndTheOthersAreRead)
{
    const struct {
        const char* what;
        QByteArray file;
        const char* lapse;
        const char* format;
        const char* setPoint;
        const char* told;
        bool missing;
    } cases[] = {
        {"a control character", "acq_time=120\r\nplate_format=w24\x01\r\ntemperature=25\r\n", "120", "w6", "25",
         "holds no plate_format= line (the plate format shown stays). It holds lines that are not read: line 2 "
         "(characters no text holds).",
         true},
        {"a line longer than a set-up line", "acq_time=120\r\nnote=" + QByteArray(300, 'x') + "\r\nplate_format=w24\r\ntemperature=25\r\n",
         "120", "w24", "25", "holds lines that are not read: line 2 (longer than a line of the set-up).", false},
        {"another key and a key again",
         "acq_time=120\r\nplate_format=w24\r\nnotes=wild type\r\ntemperature=25\r\nACQ_TIME=60\r\n", "120", "w24",
         "25",
         "holds lines that are not read: line 3 \"notes=wild type\", line 5 \"ACQ_TIME=60\" (acq_time= is read from "
         "line 1).",
         false},
        {"each kind at once", "acq_time=-5\r\nplate_format=../../x\r\ntemperature=abc\r\nmice\r\n", "5", "w6", "20",
         "holds values outside the set-up's limits: acq_time=-5 (5 is used). It holds no number in temperature=abc "
         "(the set-point shown stays). It names no plate format in plate_format=../../x (the plate format shown "
         "stays). It holds lines that are not read: line 4 \"mice\".",
         false},
        {"an empty file", "", "30", "w6", "20",
         "holds no acq_time= line (the acquisition time shown stays), no plate_format= line (the plate format shown "
         "stays), no temperature= line (the set-point shown stays).",
         true},
        {"lines past the set-up's", "acq_time=120\r\nplate_format=w24\r\ntemperature=25\r\n" + QByteArray(4 << 20, '\0'),
         "120", "w24", "25",
         "holds lines that are not read: line 4 (longer than a line of the set-up), what follows line 4.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFixture f;
        expectSetupRead(f, c.file, c.lapse, c.format, c.setPoint, c.told, c.missing);
    }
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
        EXPECT_EQ(f.prompts.messages.takeLast(), "Last project folder Not found!. setting default...\nThe last project \"" +
                                                     QLatin1String(bad) + "\" is no folder in " +
                                                     QDir::toNativeSeparators(f.tmp.path(QStringLiteral("reports"))) + ".");
    }

    // A byte-order mark an editor put before the name is no part of it: the
    // project was once "Not found!".
    writeBytes(f.reports(QStringLiteral("pj_sn5.dat")), "\xEF\xBB\xBFp20240115_ab\r\n");
    const QString named = ReadLastProject(folder, 5, f.prompts);
    EXPECT_EQ(named, QStringLiteral("p20240115_ab"));
    EXPECT_EQ(lastProjectOrDefault(folder, f.prompts, named), QStringLiteral("p20240115_ab"));
    EXPECT_TRUE(f.prompts.messages.isEmpty());
}

// The last project's name as an editor saves it is the name: it was called
// damaged without its line end, with CR-only line ends or with blank lines
// after it, and start-up went to the default project.
TEST(LastProject, ANameATextEditorSavedIsTheName)
{
    const struct {
        const char* what;
        QByteArray file;
        const char* name;
    } cases[] = {
        {"Notepad's line without its end", "p20240115_ab", "p20240115_ab"},
        {"a CR only", "p20240115_ab\r", "p20240115_ab"},
        {"LF", "p20240115_ab\n", "p20240115_ab"},
        {"three blank lines after", "p20240115_ab\r\n\r\n\r\n\r\n", "p20240115_ab"},
        {"a line after it, which is not read", "p20240115_ab\r\nold notes\r\n", "p20240115_ab"},
        // Only the first line is the name: none here.
        {"a blank line first", "\r\np20240115_ab\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFixture f;
        QDir().mkpath(f.reports(QStringLiteral("p20240115_ab")));
        ASSERT_TRUE(writeBytes(f.reports(QStringLiteral("pj_sn12.dat")), c.file));
        EXPECT_EQ(ReadLastProject(f.tmp.folder(), 12, f.prompts), QLatin1String(c.name));
        EXPECT_TRUE(f.prompts.messages.isEmpty()) << f.prompts.messages.join('|').toStdString();
    }
    // A name no text holds is named, and the default project stands in.
    ProjectFixture f;
    ASSERT_TRUE(writeBytes(f.reports(QStringLiteral("pj_sn12.dat")), "p2024\x01" "0115_ab\r\n"));
    EXPECT_EQ(ReadLastProject(f.tmp.folder(), 12, f.prompts), QStringLiteral("default_project"));
    EXPECT_EQ(f.prompts.messages.list(),
              QStringList{QDir::toNativeSeparators(f.reports(QStringLiteral("pj_sn12.dat"))) +
                          " is damaged: line 1 holds characters no text holds. The default project is used."});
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
