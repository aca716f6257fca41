// The trace a lab sends when something went wrong, switched on as a user
// switches it on, through the whole program against the simulated
// instrument: a port lost during a run, an instrument that falls silent and
// a start with damaged files each leave their cause, the command that went
// unanswered and the file named, every line with its time. A support
// engineer follows it step by step: the program's version, what the user
// chose, every command sent with its reply, the flash transfers and the files
// they rewrote, progress texts folded, and no fault claimed that is none.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "analysis/panels/Frrm_offline.h"
#include "lib/Fault.h"
#include "link/protocol/SendSteps.h"
#include "plate/files/TempFactorFile.h"
#include "support/FixtureFiles.h"
#include "support/IdleCost.h"
#include "support/LogCapture.h"
#include "support/MainWindowTestAccess.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>

#include <gtest/gtest.h>

namespace {

class TraceTellsWhatHappened : public ProgramRunRig {
protected:
    QPushButton& play() { return control<QPushButton>(window(), "cmdPlay"); }

    void tickOnce()
    {
        clock.advance(200);
        fireTimer(window(), "Timer2");
    }

    static QString joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

    // Every line as it is printed carries its date and time to the
    // millisecond, then its category, and stays one line.
    static void expectEachLineTimed(const LogCapture& trace)
    {
        static const QRegularExpression timed(
            QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} veldo\.[a-z]+(\.[a-z]+)? debug: \S)"));
        ASSERT_FALSE(trace.printed().isEmpty());
        for (const QString& line : trace.printed()) {
            EXPECT_TRUE(timed.match(line).hasMatch()) << line.toStdString();
            EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << line.toStdString();
        }
    }

    // The framed commands the traffic trace names, once for each time they
    // went out ("(x3)" counts a run of three), as "T,2,128".
    static QStringList framedCommandsTraced(const QStringList& lines)
    {
        static const QRegularExpression sent(QStringLiteral(
            R"(^veldo\.link\.traffic: COM1 at \S+ sent ([^,\s]),(\d+),(\d+), (?:.*?)(?: \(x(\d+)\))?$)"));
        QStringList commands;
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = sent.match(line);
            if (!m.hasMatch())
                continue;
            const QString command = m.captured(1) + ',' + m.captured(2) + ',' + m.captured(3);
            // A run's closing line counts the first, traced already.
            const int times = m.captured(4).isEmpty() ? 1 : m.captured(4).toInt() - 1;
            for (int i = 0; i < times; ++i)
                commands << command;
        }
        return commands;
    }

    // The framed commands the instrument took in, in order.
    QStringList framedCommandsReceived() const
    {
        QStringList commands;
        for (const SimCommand& c : sim.receivedCommands()) {
            if (c.framed)
                commands << QStringLiteral("%1,%2,%3").arg(QChar(c.letter)).arg(c.a).arg(c.b);
        }
        return commands;
    }

    // The link's lines: none right after one just like it (repeats are folded).
    static void expectRepeatsFolded(const LogCapture& trace)
    {
        const QStringList link = trace.lines().filter(QRegularExpression(QStringLiteral("^veldo\\.link: ")));
        for (qsizetype i = 1; i < link.size(); ++i)
            EXPECT_NE(link[i], link[i - 1]) << i;
    }
};

TEST_F(TraceTellsWhatHappened, APortLostDuringARunNamesTheLossAsTheRunsEnd)
{
    startProgram();
    const LogCapture trace;
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("lost"));
    tickRun(1);
    sim.hangUp();
    for (int tick = 0; tick < 100 && control<QTimer>(window(), "Timer2").isActive(); ++tick) {
        tickOnce();
        idleFor(5);
    }
    idleFor(200);
    ASSERT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    ASSERT_EQ(prompts.messages, QStringList{kPortNotOpenText});
    prompts.messages.clear();

    const QStringList& lines = trace.lines();
    const qsizetype lost = lines.indexOf(QStringLiteral("veldo.link: port lost: COM1"));
    ASSERT_GE(lost, 0) << joined(lines).toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("run end:")),
              QStringList{"veldo.acquisition: run end: the port was lost (COM1) - run folder " + runFolder()});
    // One loss, one cause, one wording: the stage's lines name it as the
    // run's end does, each part once, as a switch-off that could not go out.
    const QStringList stage = lines.mid(lost + 1).filter(QStringLiteral("veldo.link: stage "));
    static const QRegularExpression notSent(QStringLiteral(
        R"(^veldo\.link: stage (drive|light): switch-off for the port was lost \(COM1\) not sent: .+ - no port open)"
        R"(( \(held by [^()]+\))?$)"));
    QStringList parts;
    for (const QString& line : stage) {
        const QRegularExpressionMatch m = notSent.match(line);
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        parts << m.captured(1);
    }
    parts.sort();
    EXPECT_EQ(parts, (QStringList{"drive", "light"})) << joined(stage).toStdString();
    // Nothing after the loss reads as a time-out of a port that is gone.
    const QStringList after = lines.mid(lost + 1);
    EXPECT_TRUE(after.filter(QStringLiteral("no reply")).isEmpty()) << joined(after).toStdString();
    EXPECT_TRUE(after.filter(QStringLiteral("timed out")).isEmpty()) << joined(after).toStdString();
    // What the user was told is there too, in the order it was told.
    const qsizetype box = lines.indexOf(R"(veldo.core: box: "COMPORT not opened. Click Connect")");
    EXPECT_GT(box, lost);
    EXPECT_GT(lines.indexOf(R"(veldo.core: Frm_acquire status: "Port lost. COMPORT closed")"), lost);
    expectEachLineTimed(trace);
}

// The instrument stops answering camera 1's frames and the stage's readings
// as the run moves to camera 1; the user then stops the run.
TEST_F(TraceTellsWhatHappened, ASilentInstrumentNamesTheCommandsThatWentUnanswered)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("silent"));
    const RunLoop& loop = *MainWindowTestAccess::runLoop(window());
    while (loop.sampleCount() < 10)
        tickOnce();
    const LogCapture trace;
    sim.setFault(Fault::silent('C').onArguments(1, '+'));
    sim.addFault(Fault::silent('T'));
    tickOnce(); // camera 1's discarded frame
    tickOnce(); // camera 1's first sample, then the stage's reading
    ASSERT_EQ(status(), "No answer from the instrument (1 of 21)");
    sim.setFault(Fault::none());
    play().click();
    ASSERT_EQ(status(), "Run stopped");

    const QStringList& lines = trace.lines();
    const QString all = joined(lines);
    // The frame request and the stage's command, each by letter, A and B.
    const QRegularExpression frame(
        QStringLiteral(R"(^veldo\.link: frame of C,1,43 on port 1 cut short: 0 of \d+ bytes$)"));
    const QRegularExpression reading(QStringLiteral(R"(^veldo\.link: no reply to T,\d+,\d+: timed out on port 1)"));
    EXPECT_FALSE(lines.filter(frame).isEmpty()) << all.toStdString();
    EXPECT_FALSE(lines.filter(reading).isEmpty()) << all.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("no reply: ")).isEmpty()) << all.toStdString();
    expectRepeatsFolded(trace);
    EXPECT_GE(lines.indexOf(R"x(veldo.core: Frm_acquire status: "No answer from the instrument (0 of 21)")x"), 0)
        << all.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("run end:")),
              QStringList{"veldo.acquisition: run end: STOP - run folder " + runFolder()});
    expectEachLineTimed(trace);
}

// The unit's files as a start meets them after damage: a garbled
// tempfactor.dat, a garbled line in w6_col.dat, a camconf.dat of garbage.
TEST_F(TraceTellsWhatHappened, AStartWithDamagedFilesNamesEachFileItFellBackFrom)
{
    const QString unit = folder.path(QStringLiteral("config_SN12"));
    ASSERT_TRUE(copyFormatFixtures(QStringLiteral("w6"), folder.path(QStringLiteral("config")), unit));
    QByteArray columns = fileBytes(unit + "/w6_col.dat");
    ASSERT_TRUE(columns.endsWith("\r\n5,2,5,140\r\n"));
    // Camera 5's window garbled into a line no window is that long.
    columns.replace("\r\n5,2,5,140\r\n", "\r\n5,2,5,140" + QByteArray(100, '\xfe') + "\r\n");
    ASSERT_TRUE(writeBytes(unit + "/w6_col.dat", columns));
    ASSERT_TRUE(
        writeBytes(unit + "/tempfactor.dat", "\"Temperature sensor parameters\"\r\nOFFSET=#0x3F\r\nSLOPE=1.7\r\n"));
    ASSERT_TRUE(writeBytes(unit + "/camconf.dat", "\x01\xfe garbage\r\n"));

    const LogCapture trace;
    ASSERT_TRUE(program->start());

    const QStringList& lines = trace.lines();
    const QString all = joined(lines);
    const QString tempFactors = QDir::toNativeSeparators(unit + "/tempfactor.dat");
    const QString columnFile = QDir::toNativeSeparators(unit + "/w6_col.dat");
    const QString cameraFlags = QDir::toNativeSeparators(unit + "/camconf.dat");
    // Each says to what it fell back, and why.
    EXPECT_EQ(lines.filter(QStringLiteral(" fell back to ")),
              (QStringList{"veldo.acquisition: start-up: read the cameras in use fell back to cameras 1, 2, 3, 4, 5 "
                           "and 6 in use: " + cameraFlags +
                               " is damaged: its first line is no set of camera flags. Only a camera marked \"0\" is "
                               "left out.",
                           "veldo.acquisition: start-up: read the temperature calibration fell back to the default "
                           "factors: " + tempFactors +
                               " is damaged: line 2 holds \"#0x3F\" where a number belongs. The default factors "
                               "are in force.",
                           "veldo.acquisition: start-up: read the unit's well tables fell back to the windows the "
                           "tables give, none where a file failed: " + columnFile +
                               " is damaged: line 8 is longer than a record."}))
        << all.toStdString();
    // The last line of start-up says which steps fell back and to what, not that all was well.
    EXPECT_FALSE(lines.contains(QStringLiteral("veldo.acquisition: start-up: every step ran"))) << all.toStdString();
    EXPECT_TRUE(lines.contains("veldo.acquisition: start-up: every step ran, 3 of them on a fallback: read the "
                               "cameras in use (cameras 1, 2, 3, 4, 5 and 6 in use); read the temperature "
                               "calibration (the default factors); read the unit's well tables (the windows the "
                               "tables give, none where a file failed)"))
        << all.toStdString();
    // And the boxes the user saw, as the trace keeps them: the camera flags
    // told once, in the words the trace gives their fallback.
    const QString flagsTold = cameraFlags + " is damaged: its first line is no set of camera flags. Only a camera "
                                            "marked \"0\" is left out.";
    const QString told =
        kTempFactorFileError + "\n" + tempFactors + " is damaged: line 2 holds \"#0x3F\" where a number belongs.";
    EXPECT_EQ(prompts.messages.list(), (QStringList{flagsTold, told}));
    prompts.messages.clear();
    EXPECT_GE(lines.indexOf("veldo.core: box: \"" + QString(told).replace("\n", "\\n").replace("\"", "\\\"") + "\""), 0)
        << all.toStdString();
    expectEachLineTimed(trace);
}

// A first start, a run whose instrument falls silent, a RECEIVE of the
// unit's calibration, the saved-data page and a close, the trace switched on
// from the very start as a lab switches it on.
TEST_F(TraceTellsWhatHappened, AWholeSessionCanBeFollowedStepByStep)
{
    const LogCapture trace;
    // A box still open is in the trace already, as a trace sent then holds it.
    QStringList whileAsked;
    prompts.whileAsked = [&](const QString&) { whileAsked = trace.lines(); };
    startProgram();
    ASSERT_FALSE(trace.lines().isEmpty());
    EXPECT_EQ(trace.lines().first(), "veldo.core: program start: Oscivane VELDO V2.5 Rev2025-03-13 - Qt " +
                                         QString::fromLatin1(qVersion()) + " - folder " + folder.folder().root());

    prompts.answers.push_back(PromptAnswer::No);
    ASSERT_TRUE(chooseInFormatBox(window(), QStringLiteral("w24")));
    ASSERT_EQ(prompts.questions, QStringList{"Change Plate to w24?"});
    prompts.questions.clear();
    ASSERT_FALSE(whileAsked.isEmpty());
    EXPECT_EQ(whileAsked.last(), R"(veldo.core: question shown: "Change Plate to w24?")");
    EXPECT_TRUE(trace.lines().contains(R"(veldo.core: question: "Change Plate to w24?" answered No)"));

    // The run: its lighting round, ten samples, then camera 1 and the stage fall silent; STOP.
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("silent"));
    const RunLoop& loop = *MainWindowTestAccess::runLoop(window());
    while (loop.sampleCount() < 10)
        tickOnce();
    sim.setFault(Fault::silent('C').onArguments(1, '+'));
    sim.addFault(Fault::silent('T'));
    tickOnce();
    tickOnce();
    ASSERT_EQ(status(), "No answer from the instrument (1 of 21)");
    sim.setFault(Fault::none());
    play().click();
    ASSERT_EQ(status(), "Run stopped");
    const QString run = runFolder();

    // RECEIVE of every section, through the factory menu and its password.
    prompts.inputs.push_back(QStringLiteral("Tulip5082"));
    control<QAction>(window(), "mnfactory_param").trigger();
    for (const char* tick : {"Check_flash0", "Check_flash1", "Check_flash2", "Check_flash3", "Check_flash4"})
        control<QCheckBox>(window(), tick).click();
    control<QPushButton>(window(), "cmd_receiveflash").click();
    control<QPushButton>(window(), "cmd_closeflashmenu").click();

    // The saved-data page opens the run and writes its report; "<< Back".
    control<QPushButton>(window(), "cmd_load_recording").click();
    auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
    ASSERT_NE(page, nullptr);
    for (const QString& line : {QStringLiteral("default_project"), QStringLiteral("silent")}) {
        QListWidget& list = control<QListWidget>(*page, "Listpj");
        const QList<QListWidgetItem*> items = list.findItems(line, Qt::MatchContains);
        ASSERT_FALSE(items.isEmpty()) << line.toStdString();
        list.setCurrentItem(items.first());
        emit list.itemDoubleClicked(items.first());
    }
    control<QPushButton>(*page, "cmd_report").click();
    control<QPushButton>(*page, "cmd_generatereport").click();
    // Stopped before camera 1 answered, the run finished no scan: no report.
    EXPECT_TRUE(prompts.messages.contains(
        "The run ended before it finished its first scan and holds no values: no report was written."))
        << prompts.messages.join('|').toStdString();
    control<QPushButton>(*page, "cmd_closeoffline").click();
    ASSERT_TRUE(window().isVisible());

    const size_t beforeClose = sim.receivedCommands().size();
    window().close();
    ASSERT_TRUE(sim.waitForCommandCount(static_cast<int>(beforeClose) + 4, 2000));
    prompts.messages.clear();

    const QStringList& lines = trace.lines();
    const QString all = joined(lines);
    const auto at = [&lines](const QString& line) { return lines.indexOf(line); };

    // What the user chose, in order, with the captions as they were clicked.
    const QStringList chosen{
        R"(veldo.core: clicked "Start" (cmdPlay, Frm_acquire))",
        R"(veldo.core: clicked "PLAY" (cmd_playacq, Frm_acquire))",
        R"(veldo.core: clicked "STOP" (cmdPlay, Frm_acquire))",
        R"x(veldo.core: menu "Tools > Advanced > Factory Tools > Factory Parameters(Require Password)" (mnfactory_param, Frm_acquire))x",
        R"(veldo.core: password box shown: "Enter password")",
        R"(veldo.core: password box: "Enter password" answered)",
        R"(veldo.core: clicked "RECEIVE" (cmd_receiveflash, Frm_acquire))",
        R"(veldo.core: clicked "LOAD RECORDED EXPERIMENTS" (cmd_load_recording, Frm_acquire))",
        R"(veldo.core: clicked "<< Back" (cmd_closeoffline, Frrm_offline))",
        R"(veldo.core: window close asked: Frm_acquire)",
    };
    qsizetype previous = -1;
    for (const QString& line : chosen) {
        const qsizetype found = lines.indexOf(line, previous + 1);
        EXPECT_GT(found, previous) << line.toStdString() << "\n" << all.toStdString();
        previous = std::max(previous, found);
    }
    EXPECT_TRUE(lines.contains(R"x(veldo.core: clicked "Well FORMAT (w24,w6,p35)" ticked (Check_flash0, Frm_acquire))x"))
        << all.toStdString();
    EXPECT_TRUE(lines.filter("Tulip5082").isEmpty()) << "a password stays out of the trace";

    // Every framed command the instrument took in is in the traffic trace, in order, with its reply.
    EXPECT_EQ(joined(framedCommandsTraced(lines)).toStdString(), joined(framedCommandsReceived()).toStdString());
    EXPECT_FALSE(lines.filter(QRegularExpression(R"(^veldo\.link\.traffic: COM1 at \S+ sent T,\d+,\d+, reply [Tt];\d+;\d+$)"))
                     .isEmpty())
        << all.toStdString();
    EXPECT_FALSE(lines.filter(QRegularExpression(R"(^veldo\.link\.traffic: COM1 at \S+ sent T,\d+,\d+, no reply)")).isEmpty())
        << all.toStdString();
    EXPECT_FALSE(lines.filter(QRegularExpression(R"(^veldo\.link\.traffic: COM1 at \S+ sent C,1,43, reply \d+ bytes: )"))
                     .isEmpty())
        << all.toStdString();
    // Closing switched the Peltier, the fan and the light off and let go of the cameras, after it was asked.
    const qsizetype closing = at(QStringLiteral("veldo.core: window close asked: Frm_acquire"));
    const QStringList afterClose = lines.mid(closing + 1);
    for (const char* off : {"T,1,0", "T,2,0", "T,15,0", "C,6,0"})
        EXPECT_EQ(afterClose.filter(QRegularExpression(QStringLiteral("^veldo\\.link\\.traffic: COM1 at \\S+ sent ") +
                                                       QLatin1String(off) + ", reply "))
                      .size(),
                  1)
            << off << "\n" << joined(afterClose).toStdString();

    // The run's progress texts, each run of one shape folded into its count and range.
    const QStringList leds = lines.filter(QStringLiteral("Frm_acquire status: \"setting led="));
    ASSERT_EQ(leds.size(), 2) << joined(leds).toStdString();
    const QRegularExpression ledRun(QStringLiteral(R"x(^veldo\.core: Frm_acquire status: "setting led=(\d+)" \(x416 of this shape, (\d+)\.\.(\d+)\)$)x"));
    const QRegularExpressionMatch folded = ledRun.match(leds[1]);
    ASSERT_TRUE(folded.hasMatch()) << leds[1].toStdString();
    EXPECT_EQ(leds[0], R"(veldo.core: Frm_acquire status: "setting led=)" + folded.captured(2) + '"');
    EXPECT_EQ(folded.captured(3).toInt() - folded.captured(2).toInt(), 415);
    const QStringList statuses = lines.filter(QStringLiteral(" status: "));
    const QRegularExpression lastRound(
        QStringLiteral(R"x(^veldo\.core: Frm_acquire status: "Autocalibration status = 100%" \(x\d+ of this shape, \d+\.\.100\)$)x"));
    EXPECT_EQ(statuses.filter(lastRound).size(), 1) << joined(statuses).toStdString();
    // No status line follows one of its shape unless it closes their run.
    const auto shape = [](QString line) {
        return line.replace(QRegularExpression(QStringLiteral(R"(\d+(\.\d+)?)")), QStringLiteral("#"));
    };
    for (qsizetype i = 1; i < statuses.size(); ++i) {
        if (shape(statuses[i]) == shape(statuses[i - 1])) {
            EXPECT_TRUE(statuses[i].endsWith(')')) << statuses[i].toStdString();
        }
    }
    EXPECT_EQ(lines.filter("run end:"), QStringList{"veldo.acquisition: run end: STOP - run folder " + run});

    // RECEIVE named every file it rewrote, and went through.
    const QString unit = QDir::toNativeSeparators(folder.path(QStringLiteral("config_SN12")));
    const qsizetype receive = at(R"x(veldo.core: clicked "RECEIVE" (cmd_receiveflash, Frm_acquire))x");
    ASSERT_GE(receive, 0);
    EXPECT_EQ(joined(lines.mid(receive).filter(QStringLiteral("veldo.flash: "))).toStdString(),
              joined(QStringList{"veldo.flash: flash read-back: rewrote in " + unit +
                               ": w6_col.dat, w6_row.dat, p35_col.dat, p35_row.dat, w24_col.dat, w24_row.dat",
                           "veldo.flash: flash read-back: rewrote in " + unit + ": ledxy.dat",
                           "veldo.flash: flash read-back: rewrote in " + unit + ": tempfactor.dat",
                           "veldo.flash: flash read-back: rewrote in " + unit +
                               ": intfactor_w6.dat, intfactor_p35.dat, intfactor_w24.dat",
                           "veldo.flash: flash read-back: rewrote in " + unit +
                               ": blank_w6.dat, blank_p35.dat, blank_w24.dat",
                           "veldo.flash: flash RECEIVE went through: Well FORMAT (w24,w6,p35), LED XY (Light "
                           "Calibration), Temperature Calibration, Internal Reference Factor, Blank measure"})
                  .toStdString());

    // The saved-data page's status line is traced as the main window's is.
    EXPECT_FALSE(lines.filter(QStringLiteral("veldo.core: Frrm_offline status: ")).isEmpty()) << all.toStdString();

    // No fault claimed that is none: a first start's shared defaults come a
    // few steps on, a new run has no factor file to back up, a new unit no camera flags.
    for (const QString& fine : {QStringLiteral("w6_spc.dat"), QStringLiteral("factor_correction.txt"),
                                QStringLiteral("camconf.dat"), QStringLiteral("fell back")})
        EXPECT_TRUE(lines.filter(fine).isEmpty()) << fine.toStdString() << "\n" << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("veldo.acquisition: start-up: every step ran"))) << all.toStdString();
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral(R"(run folder\s*$)"))).isEmpty()) << all.toStdString();
    expectEachLineTimed(trace);
}

// The service page's Close switches its light off, and a trace sent while
// the program then idles says so: each command is traced as its reply is in,
// timed on the program's clock when it went out, not when the next command
// starts half a minute later.
TEST_F(TraceTellsWhatHappened, TheServicePagesCloseIsTracedAtOnceEachCommandTimedAtItsSending)
{
    startProgram();
    program->pages().openAdvancedPage();
    const QPointer<Frm_advance> page = program->pages().advancedPage();
    ASSERT_TRUE(page);
    control<QLineEdit>(*page, "txt_blue").setText(QStringLiteral("7"));
    control<QPushButton>(*page, "Cmd_bluelight").click();
    ASSERT_EQ(sim.state().stage.lightLevel, 7);
    clock.advance(5000);

    const LogCapture trace(QStringLiteral("veldo.link.traffic=true"));
    const qsizetype before = framedCommandsReceived().size();
    const QTime closed = clock.now().time();
    control<QPushButton>(*page, "cmd_menu").click();
    QCoreApplication::processEvents();
    ASSERT_EQ(sim.state().stage.lightLevel, 0);
    const QTime closeDone = clock.now().time();
    clock.advance(30000); // the program idles: nothing is sent

    // Every command the instrument took in since, the light's off among them, is in the trace already.
    const QStringList sinceClose = framedCommandsReceived().mid(before);
    EXPECT_TRUE(sinceClose.contains(QStringLiteral("T,15,0"))) << joined(sinceClose).toStdString();
    const QStringList traced = trace.lines();
    EXPECT_EQ(joined(framedCommandsTraced(traced)).toStdString(), joined(sinceClose).toStdString());
    // In order, each timed between the click and the Close's end.
    static const QRegularExpression timed(QStringLiteral(R"(^veldo\.link\.traffic: COM1 at (\S+) )"));
    const auto sentAt = [](const QString& line) {
        return QTime::fromString(timed.match(line).captured(1), QStringLiteral("hh:mm:ss.zzz"));
    };
    QTime previous = closed;
    for (const QString& line : traced) {
        const QTime at = sentAt(line);
        ASSERT_TRUE(at.isValid()) << line.toStdString();
        EXPECT_GE(at, previous) << line.toStdString();
        EXPECT_LE(at, closeDone) << line.toStdString();
        previous = at;
    }

    // The next command, half a minute on, has its own line and time; the Close's lines stay as they were.
    const QTime lit = clock.now().time();
    control<QPushButton>(*page, "Cmd_bluelight").click();
    ASSERT_EQ(sim.state().stage.lightLevel, 7);
    const QStringList after = trace.lines();
    ASSERT_GT(after.size(), traced.size());
    EXPECT_EQ(after.mid(0, traced.size()), traced);
    for (const QString& line : after.mid(traced.size()))
        EXPECT_GE(sentAt(line), lit) << line.toStdString();
}

// A run that never began made no folder: the trace says why it did not
// begin, and names no run folder (none, or the last run's).
TEST_F(TraceTellsWhatHappened, ARunThatNeverBeganNamesItsReasonAndNoFolder)
{
    startProgram();
    const QString table = folder.path(QStringLiteral("config_SN12/intfactor_w6.dat"));
    const QByteArray factors = fileBytes(table);
    const QString columns = folder.path(QStringLiteral("config_SN12/w6_col.dat"));
    const QByteArray columnBytes = fileBytes(columns);
    struct Case {
        const char* what;
        std::function<void()> act;
        QString traced;
        bool wholeLine = true; // else the line's start: the reader's words follow
    };
    const Case cases[] = {
        {"Cancel on the confirmation",
         [&] {
             play().click();
             control<QPushButton>(window(), "cmd_cancelacq").click();
         },
         "veldo.acquisition: run not begun: Cancel on the run's confirmation"},
        {"a PLAY refused for damaged factory factors",
         [&] {
             ASSERT_TRUE(writeBytes(table, "\"2025/01/01_10:00:00_FACTORYDEFAULT[SN12]\"\r\nwell A1 B1 A2 B2 A3 B3\r\n"
                                           "mult_factor 1.00 nan x 1e999 1.00 1.00\r\n\r\n"));
             confirmRun(QStringLiteral("5"), QStringLiteral("refused"));
             ASSERT_EQ(prompts.messages.size(), 1);
             prompts.messages.clear();
             ASSERT_TRUE(writeBytes(table, factors));
         },
         "veldo.acquisition: run not begun: the factory factors are damaged: Configuration error - " +
             QDir::toNativeSeparators(table) + " is damaged: ",
         false},
        {"a PLAY refused for a cut well table, by its file and what is wrong, as its box said",
         [&] {
             ASSERT_TRUE(writeBytes(columns, columnBytes.chopped(3))); // the line end and the last digit
             confirmRun(QStringLiteral("5"), QStringLiteral("refused"));
             ASSERT_EQ(prompts.messages, QStringList{"Configuration error\n" + QDir::toNativeSeparators(columns) +
                                                     " is damaged: its last line has no line end."});
             prompts.messages.clear();
             ASSERT_TRUE(writeBytes(columns, columnBytes));
         },
         "veldo.acquisition: run not begun: the cameras could not be set up: Configuration error - " +
             QDir::toNativeSeparators(columns) + " is damaged: its last line has no line end."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture trace;
        c.act();
        const QString traced = joined(trace.lines().filter(QStringLiteral("veldo.acquisition: run ")));
        if (c.wholeLine) {
            EXPECT_EQ(traced.toStdString(), c.traced.toStdString());
        } else {
            EXPECT_TRUE(traced.startsWith(c.traced) && !traced.contains('\n')) << traced.toStdString();
        }
        EXPECT_TRUE(trace.lines().filter(QStringLiteral("run folder")).isEmpty()) << joined(trace.lines()).toStdString();
    }
}

} // namespace
