// The trace a lab sends when something went wrong, switched on as a user
// switches it on, through the whole program against the simulated
// instrument: a port lost during a run, an instrument that falls silent and
// a start with damaged files each leave their cause, the command that went
// unanswered and the file named, every line with its time.
#include "ProgramRunRig.h"

#include "lib/Fault.h"
#include "link/protocol/SendSteps.h"
#include "plate/files/TempFactorFile.h"
#include "support/FixtureFiles.h"
#include "support/IdleCost.h"
#include "support/LogCapture.h"
#include "support/MainWindowTestAccess.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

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
            QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} veldo\.[a-z]+ debug: \S)"));
        ASSERT_FALSE(trace.printed().isEmpty());
        for (const QString& line : trace.printed()) {
            EXPECT_TRUE(timed.match(line).hasMatch()) << line.toStdString();
            EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << line.toStdString();
        }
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
    EXPECT_EQ(lines.filter(QStringLiteral("fell back:")),
              (QStringList{"veldo.acquisition: start-up: read the cameras in use fell back: " + cameraFlags +
                               " is damaged: its first line is no set of camera flags. Only a camera marked \"0\" is "
                               "left out.",
                           "veldo.acquisition: start-up: read the temperature calibration fell back: " + tempFactors +
                               " is damaged: line 2 holds \"#0x3F\" where a number belongs. The default factors "
                               "are in force.",
                           "veldo.acquisition: start-up: read the unit's well tables fell back: " + columnFile +
                               " is damaged: line 8 is longer than a record."}))
        << all.toStdString();
    // The last line of start-up says which steps fell back, not that all was well.
    EXPECT_FALSE(lines.contains(QStringLiteral("veldo.acquisition: start-up: every step ran"))) << all.toStdString();
    EXPECT_TRUE(lines.contains("veldo.acquisition: start-up: every step ran, 3 of them on a fallback: read the "
                               "cameras in use; read the temperature calibration; read the unit's well tables"))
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

} // namespace
