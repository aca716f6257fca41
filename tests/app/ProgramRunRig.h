#pragma once

#include "ProgramRig.h"

#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/run/RunLoop.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <vector>

// One command as the instrument received it. 'T' sub-commands: Peltier drive 1,
// fan 2, blue light 15; 'C' 6: no camera.
struct ProgramSentCommand {
    char letter;
    int a;
    int b;
    bool operator==(const ProgramSentCommand&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ProgramSentCommand& c)
{
    return out << c.letter << "," << c.a << "," << c.b;
}

// The program's rig with a user's way through a run: start-up, Start with a
// name and PLAY, the run timer on the fake clock, and the run's files.
class ProgramRunRig : public ProgramRig {
protected:
    // Start-up as main() runs it; the instrument is found on COM1.
    void startProgram()
    {
        program->start();
        ASSERT_EQ(status(), "OK. Connected to VELDO SN12");
    }

    // Start, a name typed into the confirmation and PLAY, as a user does it.
    void startRun(const QString& format, const QString& minutes, const QString& name)
    {
        pickPlateFormat(window(), prompts, format);
        confirmRun(minutes, name);
        ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
    }

    // A line of the saved-data page's project list double-clicked, as a user opens it.
    void openLine(QWidget& page, const QString& text)
    {
        QListWidget& list = control<QListWidget>(page, "Listpj");
        const QList<QListWidgetItem*> items = list.findItems(text, Qt::MatchContains);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        list.setCurrentItem(items.first());
        emit list.itemDoubleClicked(items.first());
    }

    // Start and PLAY on the current plate, as startRun does, but without waiting for the timer.
    void confirmRun(const QString& minutes, const QString& name)
    {
        control<QLineEdit>(window(), "txtlapse").setText(minutes);
        confirmRunAsTheBoxesStand(name);
    }

    // Start, a name and PLAY, the boxes as they stand.
    void confirmRunAsTheBoxesStand(const QString& name)
    {
        control<QPushButton>(window(), "cmdPlay").click();
        auto& acquisitionName = control<QLineEdit>(window(), "txt_acqname");
        ASSERT_TRUE(acquisitionName.isVisible()) << prompts.messages.join('|').toStdString();
        QTest::mouseClick(&acquisitionName, Qt::LeftButton);
        QTest::keyClicks(&acquisitionName, name);
        control<QPushButton>(window(), "cmd_playacq").click();
    }

    // The run timer fires every `stepMs` of virtual time until the run ends
    // by itself or has taken `scans` scans.
    void tickRun(int scans = 1 << 30, int stepMs = 200)
    {
        for (int ticks = 0; ticks < 200000 && control<QTimer>(window(), "Timer2").isActive(); ++ticks) {
            if (MainWindowTestAccess::runLoop(window())->scanIndex() >= scans)
                return;
            clock.advance(stepMs);
            fireTimer(window(), "Timer2");
        }
    }

    // The main window's report of its last run: Rows, one column per scan,
    // a .csv with ","; the bytes of the file it opened.
    QByteArray mainWindowReport()
    {
        control<QPushButton>(window(), "cmdreport").click();
        control<QRadioButton>(window(), "Option_output0").click();
        control<QComboBox>(window(), "Combo_reportbin").setCurrentText("ScanTime");
        control<QComboBox>(window(), "Combo_reportfile").setCurrentIndex(0);
        control<QComboBox>(window(), "Combo_reportdivider").setCurrentText(",");
        const qsizetype before = opener.opened.size();
        control<QPushButton>(window(), "cmd_generatereport").click();
        EXPECT_EQ(opener.opened.size(), before + 1) << prompts.messages.join('|').toStdString();
        return opener.opened.size() == before + 1 ? fileBytes(opener.opened.last()) : QByteArray();
    }

    // The folder the main window's report reads: its last run's.
    QString runFolder() { return MainWindowTestAccess::runFolder(window()); }
    QByteArray runFile(const QString& name) { return fileBytes(QDir(runFolder()).filePath(name)); }

    // Every file of the run folder is whole text: CR LF line ends throughout.
    void expectWholeRunFiles()
    {
        const QStringList names = QDir(runFolder()).entryList(QDir::Files);
        ASSERT_FALSE(names.isEmpty());
        for (const QString& name : names)
            EXPECT_TRUE(endsInWholeCrLfLines(runFile(name))) << name.toStdString();
    }

    // The closing steps' commands, last of all: Peltier off, fan 0, light off, no camera.
    void expectClosingStepsLast(size_t first)
    {
        const std::vector<ProgramSentCommand> sent = commandsSince(first);
        ASSERT_GE(sent.size(), 4u);
        EXPECT_EQ(std::vector<ProgramSentCommand>(sent.end() - 4, sent.end()),
                  (std::vector<ProgramSentCommand>{{'T', 1, 0}, {'T', 2, 0}, {'T', 15, 0}, {'C', 6, 0}}));
    }

    static constexpr int kNotEnded = 99;
    // main()'s event loop, given thirty seconds of real time: its status, or
    // kNotEnded. Its ending is queued, not timed, so only a loop that never
    // ends meets the limit; a loaded build machine needs more than five. The
    // time limit goes with this test, so that it never ends a later test's loop.
    static int programStatus()
    {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(kNotEnded); });
        limit.start(30000);
        return QApplication::exec();
    }

    std::vector<ProgramSentCommand> commandsSince(size_t first)
    {
        std::vector<ProgramSentCommand> sent;
        const std::vector<SimCommand> all = sim.receivedCommands();
        for (size_t i = first; i < all.size(); ++i)
            sent.push_back({static_cast<char>(all[i].letter), all[i].a, all[i].b});
        return sent;
    }
};
