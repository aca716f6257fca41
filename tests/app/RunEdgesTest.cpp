// Runs at their edges, through the whole program against the simulated
// instrument: a camera in use that sees no well, STOP at any moment of a run
// (the lighting round included), and a format whose tables are not installed.
#include "ProgramRunRig.h"

#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowTestAccess.h"
#include "link/protocol/ExchangeScope.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "lib/Fault.h"

#include <QRegularExpression>

namespace {

class RunEdges : public ProgramRunRig {
protected:
    QPushButton& play() { return control<QPushButton>(window(), "cmdPlay"); }

    // The lines of a table file whose camera (first field) is not one of `cameras`; headers kept.
    bool dropCameras(const QString& path, const QStringList& cameras)
    {
        QStringList kept;
        for (const QString& line : fileLines(path))
            if (!cameras.contains(line.section(',', 0, 0).trimmed()))
                kept << line;
        return !kept.isEmpty() && writeBytes(path, kept.join(QStringLiteral("\r\n")).toLatin1());
    }

    int frameRequests(int camera)
    {
        int n = 0;
        for (const SimCommand& c : sim.receivedCommands())
            n += c.letter == 'C' && c.b == '+' && c.a == camera ? 1 : 0;
        return n;
    }

    QStringList runFolders()
    {
        return QDir(folder.path(QStringLiteral("reports/default_project"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

TEST_F(RunEdges, AnEnabledCameraThatSeesNoWellPassesWithNothingRecordedForIt)
{
    startProgram();
    // Tables in which cameras 4 and 5 see no well; all six cameras stay enabled.
    for (const QString& table : {QStringLiteral("config_SN12/w6_col.dat"), QStringLiteral("config_SN12/w6_row.dat"),
                                 QStringLiteral("config/w6_spc.dat")})
        ASSERT_TRUE(dropCameras(folder.path(table), {QStringLiteral("4"), QStringLiteral("5")})) << table.toStdString();

    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("fourcameras"));
    tickRun();
    ASSERT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    // The run went to its end: no "Communication Error CAM4", although no frame came from cameras 4 and 5.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(status(), "DONE!");
    EXPECT_EQ(play().text(), "New");
    EXPECT_EQ(frameRequests(4), 0);
    EXPECT_EQ(frameRequests(5), 0);
    EXPECT_GT(frameRequests(3), 0);

    // Each scan holds the four wells cameras 0 to 3 see, each with a value; nothing of cameras 4 and 5.
    const QStringList rows = QString::fromLatin1(runFile("current_activity.txt")).split("\r\n", Qt::SkipEmptyParts).mid(2);
    const int scans = MainWindowTestAccess::runLoop(window())->scanIndex() + 1;
    ASSERT_GE(scans, 10);
    EXPECT_EQ(rows.size(), 4 * scans);
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains("\"A1\"") || row.contains("\"B1\"") || row.contains("\"A2\"") ||
                    row.contains("\"B2\""))
            << row.toStdString();
    for (int camera = 0; camera < 6; ++camera)
        for (const char* file : {"lastread", "wellactivity"}) {
            const QString name = QString::fromLatin1(file) + QString::number(camera) + "0.csv"; // window 0
            EXPECT_EQ(QFile::exists(QDir(runFolder()).filePath(name)), camera < 4) << name.toStdString();
        }
    expectWholeRunFiles();
}

// A moment of a run at which the user clicks STOP, seen from inside the waits.
struct StopMoment {
    const char* name;
    bool inLightingRound; // else during the run's scans
    bool linkBusy;        // inside an exchange's waits
};

class StopAtAnyMoment : public RunEdges, public ::testing::WithParamInterface<StopMoment> {};

TEST_P(StopAtAnyMoment, LeavesTheInstrumentAsStopAfterAScanDoes)
{
    const StopMoment& moment = GetParam();
    startProgram();
    const QLabel& caption = control<QLabel>(window(), "lbl_autocalibra");
    size_t atStop = 0;
    int seen = 0;
    clock.onTick = [&] {
        if (atStop > 0 || program->comm().guard().busy() != moment.linkBusy)
            return;
        const bool inRound = !MainWindowTestAccess::runLoop(window()) && caption.text().startsWith("CAM[");
        const bool inScans = MainWindowTestAccess::runLoop(window()) && MainWindowTestAccess::runLoop(window())->sampleCount() >= 3;
        if (!(moment.inLightingRound ? inRound : inScans) || ++seen < 5)
            return;
        atStop = size_t(sim.totalCommandCount());
        play().click();
    };
    confirmRun(QStringLiteral("5"), QStringLiteral("stopped"));
    if (!moment.inLightingRound)
        tickRun(1);
    clock.onTick = nullptr;
    ASSERT_GT(atStop, 0u) << "no such moment came";

    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
    EXPECT_EQ(play().text(), "Play");
    EXPECT_NE(status(), kLinkBusyText);
    // STOP's commands, last of all: Peltier off, fan 128, light off, no camera.
    ASSERT_TRUE(sim.waitForCommandCount(int(atStop) + 4, 2000));
    const std::vector<ProgramSentCommand> sent = commandsSince(atStop);
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<ProgramSentCommand>(sent.end() - 4, sent.end()),
              (std::vector<ProgramSentCommand>{{'T', 1, 0}, {'T', 2, 128}, {'T', 15, 0}, {'C', 6, 0}}));
    const InstrumentState after = sim.state();
    EXPECT_EQ(after.stage.drive, 0);
    EXPECT_EQ(after.stage.fanLevel, 128);
    EXPECT_EQ(after.stage.lightLevel, 0);
    EXPECT_EQ(after.camera.selected, 6);
    // The line tells the state the stop left, not the round's progress or the last frame.
    EXPECT_EQ(status(), "Run stopped");
    prompts.messages.clear();
}

const StopMoment kStopMoments[] = {
    {"LightingRoundWhileAFrameComesIn", true, true},
    {"LightingRoundBetweenExchanges", true, false},
    {"ScanWhileAFrameComesIn", false, true},
};

INSTANTIATE_TEST_SUITE_P(RunEdges, StopAtAnyMoment, ::testing::ValuesIn(kStopMoments),
                         [](const ::testing::TestParamInfo<StopMoment>& c) { return std::string(c.param.name); });

TEST_F(RunEdges, TablesNotInstalledAreNamedAndNoRunFolderIsLeft)
{
    startProgram();
    const QStringList before = runFolders();
    // A format whose column and row tables the unit folder lacks, as a fresh
    // install lacks those of formats that only the factory calibration brings.
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("config_SN12/w6_col.dat"))));
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("config_SN12/w6_row.dat"))));
    confirmRun(QStringLiteral("5"), QStringLiteral("never"));

    const QString unit = folder.path(QStringLiteral("config_SN12"));
    const QString expected = "Configuration error\n" + QDir::toNativeSeparators(unit + "/w6_col.dat") +
                             " is missing.\n" + QDir::toNativeSeparators(unit + "/w6_row.dat") + " is missing.";
    EXPECT_EQ(prompts.messages, QStringList{expected});
    prompts.messages.clear();
    EXPECT_EQ(status(), "Run not started"); // not the set-up's "Setting up IR Video-Camera"
    // The run never began: no folder of it in the run list, no timer, the button back at "Play".
    EXPECT_EQ(runFolders(), before);
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
    EXPECT_EQ(play().text(), "Play");
}

// A PLAY the run folder refuses (a name too long for a folder, a disk too
// full for the project's set-up) says why, leaves no run and keeps the panel
// open for another try; the status line says the run did not start, not the
// cameras' set-up it passed on the way.
TEST_F(RunEdges, APlayRefusedByItsFilesSaysTheRunDidNotStart)
{
    const struct {
        const char* what;
        QString name;
        rlim_t room; // the largest file that still fits; 0 for no limit
        QString failedPath;
        QString toldStart;
        QString toldEnd;
    } cases[] = {
        // Refused by name before any folder is tried: the run folder's name
        // would be the stamp and the name.
        {"a name too long for a folder", QString(300, QLatin1Char('n')), 0, QString(),
         "The acquisition name is 300 characters long", ": it can have at most 240."},
        {"a full disk", QStringLiteral("full"), 16, QStringLiteral("reports/default_project/pjsetup.dat"),
         "Error creating project folder/setup\n", " could not be written: the disk is full."},
    };
    startProgram();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = runFolders();
        const QByteArray setup = fileBytes(folder.path(QStringLiteral("reports/default_project/pjsetup.dat")));
        {
            std::optional<FileSizeLimit> full;
            if (c.room > 0)
                full.emplace(c.room);
            confirmRun(QStringLiteral("5"), c.name);
        }
        ASSERT_EQ(prompts.messages.size(), 1);
        const QString told = prompts.messages[0];
        prompts.messages.clear();
        EXPECT_TRUE(told.startsWith(c.toldStart)) << told.toStdString();
        EXPECT_TRUE(told.endsWith(c.toldEnd)) << told.toStdString();
        if (!c.failedPath.isEmpty()) {
            EXPECT_TRUE(told.contains(QDir::toNativeSeparators(folder.path(c.failedPath)))) << told.toStdString();
        }
        EXPECT_EQ(status(), "Run not started");
        EXPECT_EQ(runFolders(), before);
        EXPECT_EQ(fileBytes(folder.path(QStringLiteral("reports/default_project/pjsetup.dat"))), setup);
        EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
        // The panel is still open with the name as typed; Cancel closes it.
        auto& acquisitionName = control<QLineEdit>(window(), "txt_acqname");
        EXPECT_TRUE(acquisitionName.isVisible());
        EXPECT_EQ(acquisitionName.text(), c.name);
        control<QPushButton>(window(), "cmd_cancelacq").click();
        EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
        EXPECT_EQ(play().text(), "Play");
    }
}

// Factory factors that are no numbers would have been read as 0 and zeroed
// the wells that moved: PLAY refuses them as it refuses the other tables.
TEST_F(RunEdges, DamagedFactoryFactorsAreNamedAndNoRunFolderIsLeft)
{
    startProgram();
    const QStringList before = runFolders();
    const QString table = folder.path(QStringLiteral("config_SN12/intfactor_w6.dat"));
    ASSERT_TRUE(writeBytes(table, "\"2025/01/01_10:00:00_FACTORYDEFAULT[SN12]\"\r\nwell A1 B1 A2 B2 A3 B3\r\n"
                                  "mult_factor 1.00 nan x 1e999 1.00 1.00\r\n\r\n"));
    confirmRun(QStringLiteral("5"), QStringLiteral("zeroed"));

    EXPECT_EQ(prompts.messages, QStringList{"Configuration error\n" + QDir::toNativeSeparators(table) +
                                            " is damaged: line 3 holds \"nan\" where a number belongs."});
    prompts.messages.clear();
    EXPECT_EQ(runFolders(), before);
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
    EXPECT_EQ(play().text(), "Play");
}

// A column table whose last line was cut ("5,2,9,13" of "5,2,9,136") once ran
// camera 5 on a strip of five pixels: PLAY names the table and leaves nothing.
TEST_F(RunEdges, ACutWellTableIsRefusedByNameAndNoRunFolderIsLeft)
{
    startProgram();
    const QStringList before = runFolders();
    const QString table = folder.path(QStringLiteral("config_SN12/w6_col.dat"));
    QByteArray bytes = fileBytes(table);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    bytes.chop(3); // the line end and the last digit
    ASSERT_TRUE(writeBytes(table, bytes));
    int framesBefore = 0;
    for (int camera = 0; camera < 6; ++camera)
        framesBefore += frameRequests(camera);
    confirmRun(QStringLiteral("5"), QStringLiteral("narrowed"));

    // The damage and its cause, as the trace has it: once only "is damaged.".
    EXPECT_EQ(prompts.messages, QStringList{"Configuration error\n" + QDir::toNativeSeparators(table) +
                                            " is damaged: its last line has no line end."});
    prompts.messages.clear();
    EXPECT_EQ(status(), "Run not started");
    EXPECT_EQ(runFolders(), before);
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Idle));
    EXPECT_EQ(play().text(), "Play");
    // No camera took a frame for it.
    int framesAfter = 0;
    for (int camera = 0; camera < 6; ++camera)
        framesAfter += frameRequests(camera);
    EXPECT_EQ(framesAfter, framesBefore);
}

// A damage done to ledxy.dat.
struct LedPositionDamage {
    const char* name;
    bool (*damage)(const QString& path);
};

class DamagedLedPositions : public RunEdges, public ::testing::WithParamInterface<LedPositionDamage> {};

// Rows of ledxy.dat that are no numbers, or a folder in its place, once gave
// their LEDs empty rectangles from which the lighting round wrote
// ledpower.dat; a file far too long was read whole. PLAY names the file.
TEST_P(DamagedLedPositions, AreRefusedByNameAndLightNothing)
{
    startProgram();
    const QStringList before = runFolders();
    const QString positions = folder.path(QStringLiteral("config_SN12/ledxy.dat"));
    const QString powers = folder.path(QStringLiteral("config_SN12/ledpower.dat"));
    const QByteArray powersBefore = fileBytes(powers);
    ASSERT_TRUE(GetParam().damage(positions));
    const size_t commandsBefore = sim.receivedCommands().size();
    confirmRun(QStringLiteral("5"), QStringLiteral("unlit"));

    // The file and why, as its reader found it.
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString refusal = "Configuration error\n" + QDir::toNativeSeparators(positions) + " is damaged: ";
    EXPECT_TRUE(prompts.messages[0].startsWith(refusal)) << prompts.messages[0].toStdString();
    EXPECT_GT(prompts.messages[0].size(), refusal.size() + 1) << "a cause";
    EXPECT_TRUE(prompts.messages[0].endsWith('.'));
    prompts.messages.clear();
    EXPECT_EQ(status(), "Run not started");
    EXPECT_EQ(runFolders(), before);
    EXPECT_EQ(fileBytes(powers), powersBefore);
    EXPECT_EQ(play().text(), "Play");
    for (size_t i = commandsBefore; i < sim.receivedCommands().size(); ++i)
        EXPECT_NE(QChar(sim.receivedCommands()[i].letter).toLower(), QLatin1Char('l')) << i;
}

INSTANTIATE_TEST_SUITE_P(
    EachDamage, DamagedLedPositions,
    ::testing::Values(
        LedPositionDamage{"RowsThatAreNoNumbers",
                          [](const QString& path) {
                              const QByteArray sound = fileBytes(path);
                              QByteArray bytes = sound;
                              bytes.replace("\r\n100,", "\r\nx,");
                              return bytes != sound && writeBytes(path, bytes);
                          }},
        LedPositionDamage{"AFolder", [](const QString& path) { return QFile::remove(path) && QDir().mkpath(path); }},
        LedPositionDamage{"FarTooLong",
                          [](const QString& path) {
                              return writeBytes(path, fileBytes(path) + QByteArray(64 << 20, '7'));
                          }}),
    [](const ::testing::TestParamInfo<LedPositionDamage>& damage) { return std::string(damage.param.name); });

TEST_F(RunEdges, ASilentInstrumentShowsAtTheRunsFirstUnansweredCommand)
{
    startProgram();
    sim.setFault(Fault::silent());
    const int atSilence = sim.totalCommandCount();
    int seenAfter = -1; // commands sent when the status line first said so
    bool stopped = false;
    clock.onTick = [&] {
        const int sent = sim.totalCommandCount() - atSilence;
        if (seenAfter < 0 && status() == QStringLiteral("No answer from the instrument (0 of 21)"))
            seenAfter = sent;
        // Enough is known: the instrument answers again and the run is stopped.
        if (!stopped && (seenAfter >= 0 || sent >= 8) && MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Running)) {
            stopped = true;
            sim.setFault(Fault::none());
            play().click();
        }
    };
    confirmRun(QStringLiteral("5"), QStringLiteral("silent"));
    clock.onTick = nullptr;
    ASSERT_TRUE(stopped);
    // The run start's first command (the fan) went unanswered: the line said so
    // by the time the next one was out, not after the whole start.
    EXPECT_GE(seenAfter, 1);
    EXPECT_LE(seenAfter, 2);
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    prompts.messages.clear();
}

// The instrument falls silent for camera 1 as the run moves to it: the first
// unanswered read is the frame discarded after the new settings. The line
// says so at once with the count, and keeps that one form while the stage's
// reading goes unanswered too.
TEST_F(RunEdges, ASilentInstrumentShowsAtTheFirstUnansweredReadWithItsCountOnOneLine)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("silentcamera"));
    const RunLoop& loop = *MainWindowTestAccess::runLoop(window());
    const auto tick = [&] {
        clock.advance(200);
        fireTimer(window(), "Timer2");
    };
    while (loop.sampleCount() < 10)
        tick();
    ASSERT_EQ(MainWindowTestAccess::runLoop(window())->frameRetryCount(), 0);
    sim.setFault(Fault::silent('C').onArguments(1, '+'));
    sim.addFault(Fault::silent('T'));
    QStringList shown;
    QObject::connect(&control<QLineEdit>(window(), "txt_status"), &QLineEdit::textChanged,
                     [&](const QString& text) { shown << text; });

    tick(); // camera 0's last sample, its evaluation, then camera 1's discarded frame
    EXPECT_EQ(status(), "No answer from the instrument (0 of 21)");
    tick(); // camera 1's first sample, then the stage's reading
    EXPECT_EQ(status(), "No answer from the instrument (1 of 21)");
    EXPECT_EQ(loop.frameRetryCount(), 1);
    const QRegularExpression counted(QStringLiteral("^No answer from the instrument \\(\\d+ of 21\\)$"));
    for (const QString& text : shown) {
        if (text.startsWith(QStringLiteral("No answer"))) {
            EXPECT_TRUE(counted.match(text).hasMatch()) << text.toStdString();
        }
    }

    sim.setFault(Fault::none());
    play().click();
    EXPECT_EQ(status(), "Run stopped");
    prompts.messages.clear();
}

} // namespace
