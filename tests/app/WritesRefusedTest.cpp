// The program on a disk that refuses writes, as a user meets it: the first
// start, a well-position save, a new project and closing each say which file
// could not be written and why, and nothing written before is lost.
#include "ProgramRunRig.h"

#include "acquisition/startup/StartupInstall.h"
#include "calibration/panels/Frame_calibration.h"
#include "link/search/ConfigTxt.h"
#include "projects/LastProject.h"
#include "projects/ProjectSetup.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/MainWindowTestAccess.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

class WritesRefused : public ProgramRunRig {
protected:
    QString file(const QString& relative) const { return folder.path(relative); }
};

TEST_F(WritesRefused, AFirstStartOnAFullDiskInstallsNothingSaysWhyAndTheNextStartInstalls)
{
    // A project the user had before this instrument came.
    const QByteArray setup = "acq_time=45\r\nplate_format=w24\r\ntemperature=31\r\n";
    // The project file is written before any start so both starts can be checked against these
    // exact bytes: neither the failed install nor the later one may touch it.
    ASSERT_TRUE(writeBytes(file("reports/default_project/pjsetup.dat"), setup));
    {
        // The limit exists only inside this block, so only this start() runs under it. Leaving the
        // block lifts it, and the second start below relies on that.
        const FileSizeLimit full(1000); // the LED positions take several times that
        program->start();
    }
    // Neither the unit folder nor its staging folder may remain, so a refused install leaves no
    // half-made configuration for the next start to find.
    EXPECT_FALSE(QFileInfo::exists(file("config_SN12")));
    EXPECT_FALSE(QFileInfo::exists(file(unitFolderStagingName(kSerial))));
    const QStringList shown = prompts.messages.list();
    ASSERT_FALSE(shown.isEmpty());
    // The first message must be the install failure naming ledxy.dat and the disk-full reason. Any
    // later messages are allowed, but the loop checks that none mentions the equipment memory.
    EXPECT_EQ(shown.first(), installFailureText(FileWriteResult::failed(file("config_SN12/ledxy.dat"),
                                                                        QStringLiteral("the disk is full"))));
    for (const QString& text : shown)
        EXPECT_FALSE(text.contains("VELDO equipment memory")) << text.toStdString();
    EXPECT_EQ(fileBytes(file("reports/default_project/pjsetup.dat")), setup);
    prompts.messages.clear();

    // With room again, the next start reads the flash and installs.
    window().close();
    // Closing may show boxes of its own; clearing again keeps them out of the check that the
    // second start shows nothing.
    prompts.messages.clear();
    program.reset();
    // The new composition is built only after the old one is destroyed, on the same folder, clock,
    // prompts and opener, so the second start sees only what the first left on disk.
    program = std::make_unique<AppComposition>(
        AppSeams{folder.folder(), clock, prompts, opener, QtSerialDevice::factory(), [this] { return screen; }});
    startProgram();
    EXPECT_TRUE(QFileInfo(file("config_SN12/ledxy.dat")).isFile());
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(fileBytes(file("reports/default_project/pjsetup.dat")), setup);
}

TEST_F(WritesRefused, AWellPositionSaveOnAFullDiskSaysSoAndStaysOnTheArea)
{
    startProgram();
    window().findChild<QAction*>("mncalibratewell")->trigger();
    const Frame_calibration& panel = MainWindowTestAccess::frameCalibration(window());
    ASSERT_FALSE(panel.isHidden());
    // The column file's bytes are taken before any move so they can show that the refused save
    // changed nothing and that the retry did.
    const QString columns = file("config_SN12/w6_col.dat");
    const QByteArray before = fileBytes(columns);
    control<QPushButton>(panel, "col_end_mas").click();
    // The text the move produced is kept so the test can show it survives the failed save
    // unchanged.
    const QString moved = control<QLineEdit>(panel, "txt_column_end").text();
    {
        // Under a 10-byte limit the save is refused, and exactly one box is expected: the bare
        // failure text of w6_col.dat, with no wrapping words.
        const FileSizeLimit full(10);
        control<QPushButton>(panel, "cmd_grabarconfig").click();
    }
    EXPECT_EQ(prompts.messages.list(),
              QStringList{FileWriteResult::failed(columns, QStringLiteral("the disk is full")).failureText()});
    prompts.messages.clear();
    // Still the first area, with its move: the user frees space and saves again.
    EXPECT_EQ(control<QComboBox>(panel, "cmb_column").currentText(), "1");
    EXPECT_EQ(control<QLineEdit>(panel, "txt_column_end").text(), moved);
    EXPECT_EQ(fileBytes(columns), before);

    // The same press with the limit gone must save with no box, and the file's bytes must now
    // differ.
    control<QPushButton>(panel, "cmd_grabarconfig").click();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_NE(fileBytes(columns), before);
    control<QPushButton>(window(), "cmd_menu").click();
}

TEST_F(WritesRefused, ANewProjectOnAFullDiskIsNotMadeAndClosingSaysTheLastProjectIsNotKept)
{
    startProgram();
    const QString last = file("reports/pj_sn12.dat");
    const QByteArray lastBefore = fileBytes(last);
    // The last-project file must already hold content after start; the closing check compares
    // against these bytes.
    ASSERT_FALSE(lastBefore.isEmpty());
    auto& projects = control<QComboBox>(window(), "cmb_project");
    const int projectCount = projects.count();
    // The expected folder name is "p", the clock's date as yyyyMMdd and "_mice"; a clock on 14
    // March 2025 gives p20250314_mice.
    const QString project = QStringLiteral("p") + clock.now().toString(QStringLiteral("yyyyMMdd")) +
                            QStringLiteral("_mice");

    prompts.inputs = {QStringLiteral("mice")};
    {
        // A zero limit refuses every write, so pjsetup.dat, the file the message names, fails and
        // creation stops.
        const FileSizeLimit full(0);
        control<QPushButton>(window(), "cmd_loadpj").click();
    }
    EXPECT_EQ(prompts.messages.list(),
              QStringList{projectCreationErrorText(
                  FileWriteResult::failed(file("reports/" + project + "/pjsetup.dat"), QStringLiteral("the disk is full"))
                      .failureText())});
    prompts.messages.clear();
    // The folder is absent and the project list keeps its count, so the failure leaves no partial
    // project.
    EXPECT_FALSE(QFileInfo::exists(file("reports/" + project)));
    EXPECT_EQ(projects.count(), projectCount);

    {
        const FileSizeLimit full(0);
        window().close();
    }
    // contains is used because closing shows both boxes here; their order is checked in the run
    // test below.
    EXPECT_TRUE(prompts.messages.contains(
        lastProjectNotKeptText(FileWriteResult::failed(last, QStringLiteral("the disk is full")))))
        << prompts.messages.join('|').toStdString();
    EXPECT_TRUE(prompts.messages.contains(settingsNotKeptText(
        FileWriteResult::failed(file("config.txt"), QStringLiteral("the disk is full")))))
        << prompts.messages.join('|').toStdString();
    prompts.messages.clear();
    // The refused write leaves the earlier last-project file byte for byte as it was.
    EXPECT_EQ(fileBytes(last), lastBefore);
}

// Closing during a run while config.txt cannot be written: the run ends
// with the closing, before any box, so its timer ticks no step on the port
// closing has closed; the boxes say only which files were not kept.
TEST_F(WritesRefused, ClosingDuringARunOnAFullDiskTellsOnlyWhatWasNotKept)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("closed"));
    // One tick makes the run folder exist and leaves Timer2 active, so closing happens mid-run.
    tickRun(1);
    const QString run = runFolder();
    QTimer& runTimer = control<QTimer>(window(), "Timer2");
    ASSERT_TRUE(runTimer.isActive());
    std::optional<bool> tickingAtTheBox;
    // Only the first box shown records whether the run's timer was still active at that moment;
    // later boxes leave the value alone.
    prompts.whileShown = [&](const QString&) {
        if (!tickingAtTheBox)
            tickingAtTheBox = runTimer.isActive();
    };
    // The acquisition log category is captured so the reason the run ended can be checked.
    const LogCapture trace(QStringLiteral("veldo.acquisition=true"));
    {
        const FileSizeLimit full(0);
        window().close();
    }
    ASSERT_TRUE(tickingAtTheBox.has_value()) << "no box told that config.txt was not written";
    EXPECT_FALSE(*tickingAtTheBox) << "the run's timer still ran as closing showed its box";
    // What the event loop would still fire.
    for (int tick = 0; tick < 5 && runTimer.isActive(); ++tick) {
        clock.advance(200);
        fireTimer(window(), "Timer2");
    }
    EXPECT_FALSE(runTimer.isActive());
    // Exactly two boxes, config.txt first and then the last project; nothing about the run.
    EXPECT_EQ(prompts.messages.list(),
              (QStringList{settingsNotKeptText(FileWriteResult::failed(file("config.txt"), QStringLiteral("the disk is full"))),
                           lastProjectNotKeptText(
                               FileWriteResult::failed(file("reports/pj_sn12.dat"), QStringLiteral("the disk is full")))}));
    prompts.messages.clear();
    // Exactly one run-end line must be logged, giving the closed window as the reason and naming
    // the run folder.
    EXPECT_EQ(trace.containing(QStringLiteral("run end:")),
              QStringList{"veldo.acquisition: run end: the window closed - run folder " + run});
}

} // namespace
