// The service page's "Background light" left by the page's "Close" or by
// closing its window, as a technician does it: the mapping stops within a
// second, the main window is shown and usable, and a run started then records
// its rows. A run asked for while the mapping goes on is refused by its name.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "support/LedMappingInputs.h"
#include "support/LinkBystander.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>

namespace {

class ServicePageClose : public ProgramRunRig {
protected:
    // The program started, the page's LED layout in config, the page open.
    void openPage()
    {
        startProgram();
        ASSERT_FALSE(writeLedMappingInputs(folder.folder(), kSerial).isEmpty());
        ASSERT_TRUE(QFile::copy(folder.path("config/ldsetup1.dat"), folder.path("config/ledsetup.dat")));
        program->pages().openAdvancedPage();
        page = program->pages().advancedPage();
        ASSERT_NE(page, nullptr);
        bystander.emplace(program->comm().guard());
    }

    // "Background light" from the page's menu; `during` runs once, `afterMs`
    // of virtual time into the mapping, in one of its waits.
    void runBackgroundLight(qint64 afterMs, const std::function<void()>& during)
    {
        prompts.answers = {PromptAnswer::Ok}; // "Remove Microplate and press OK"
        const qint64 start = clock.elapsedMs();
        bool done = false;
        clock.onTick = [&] {
            if (done || clock.elapsedMs() - start < afterMs)
                return;
            done = true;
            during();
        };
        page->findChild<QAction*>("mncalibralightback")->trigger();
        clock.onTick = nullptr;
        ASSERT_TRUE(done) << "the mapping ended before " << afterMs << " ms";
        // A stopped mapping says so, and no box says it finished; the link
        // is free at once.
        EXPECT_FALSE(prompts.messages.contains(QStringLiteral("Calibration Finished")))
            << prompts.messages.join('|').toStdString();
        EXPECT_EQ(bystander->runningNow(), QString());
        EXPECT_FALSE(program->comm().guard().held());
        if (page) {
            EXPECT_EQ(control<QLineEdit>(*page, "txt_status").text(), "Calibration stopped");
        }
    }

    // Every folder under reports, so a run folder made anywhere shows.
    QStringList reportFolders()
    {
        QStringList all;
        QDirIterator it(folder.path("reports"), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        all.sort();
        return all;
    }

    qint64 lastReceiptMs()
    {
        const std::vector<SimTimeSource::Time> times = sim.receiptTimes();
        return std::chrono::duration_cast<std::chrono::milliseconds>(times.back().time_since_epoch()).count();
    }

    // The main window shown and idle, and a run that records its first two
    // scans: one row a well and scan in current_activity.txt.
    void expectARunRecordsItsRows()
    {
        EXPECT_TRUE(window().isVisible());
        EXPECT_FALSE(window().isMinimized());
        EXPECT_TRUE(control<QPushButton>(window(), "cmdPlay").isEnabled());
        EXPECT_EQ(status(), "OK. Connected to VELDO SN12");
        startRun(QStringLiteral("w6"), QStringLiteral("5"), QStringLiteral("after"));
        tickRun(2);
        ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        const QStringList rows =
            QString::fromLatin1(runFile("current_activity.txt")).split("\r\n", Qt::SkipEmptyParts).mid(2);
        EXPECT_EQ(rows.size(), 6 * 2);
    }

    Frm_advance* page = nullptr;
    std::optional<LinkBystander> bystander; // asks what holds the link
};

TEST_F(ServicePageClose, ThePagesCloseStopsTheMappingAndARunThenRecordsItsRows)
{
    openPage();
    const QString ledPower = folder.path("config_SN12/ledpower.dat");
    QByteArray powerAtClose;
    size_t atClose = 0;
    qint64 closedMs = 0;
    runBackgroundLight(8000, [&] {
        powerAtClose = fileBytes(ledPower);
        atClose = static_cast<size_t>(sim.totalCommandCount());
        closedMs = clock.elapsedMs();
        page->findChild<QPushButton*>("cmd_menu")->click();
        EXPECT_TRUE(window().isVisible());
    });
    // The mapping ended at its next step; nothing of it reached the files after.
    EXPECT_LT(lastReceiptMs() - closedMs, 1000) << commandsSince(atClose).size() << " commands after Close";
    EXPECT_EQ(fileBytes(ledPower), powerAtClose);
    EXPECT_TRUE(page->isVisible()); // the page stays loaded, without its panel
    EXPECT_FALSE(page->findChild<QGroupBox*>("frame_advanced")->isVisible());

    expectARunRecordsItsRows();
}

// After the page's Close the status goes from the camera being mapped to
// "Calibration stopped" without showing a later camera as tested.
TEST_F(ServicePageClose, ThePagesCloseShowsNoLaterCameraBeforeCalibrationStopped)
{
    openPage();
    QLineEdit& status = control<QLineEdit>(*page, "txt_status");
    QLineEdit& camera = control<QLineEdit>(*page, "txt_cam");
    QStringList shownAfter;
    QString cameraAtClose;
    QObject watching; // ends before the list it fills
    runBackgroundLight(8000, [&] {
        cameraAtClose = camera.text();
        QObject::connect(&status, &QLineEdit::textChanged, &watching, [&](const QString& text) { shownAfter << text; });
        page->findChild<QPushButton*>("cmd_menu")->click();
    });
    ASSERT_FALSE(shownAfter.isEmpty());
    EXPECT_EQ(shownAfter.last().toStdString(), "Calibration stopped");
    EXPECT_TRUE(shownAfter.filter(QStringLiteral("Testing Camera #")).isEmpty()) << shownAfter.join('|').toStdString();
    ASSERT_NE(cameraAtClose, "5") << "closed while a later camera was still to map";
    EXPECT_EQ(camera.text().toStdString(), cameraAtClose.toStdString()) << "no later camera taken up";
}

TEST_F(ServicePageClose, ClosingThePagesWindowStopsTheMappingAndShowsTheMainWindow)
{
    openPage();
    qint64 closedMs = 0;
    runBackgroundLight(8000, [&] {
        closedMs = clock.elapsedMs();
        page->close(); // waits for the mapping's end
    });
    EXPECT_LT(lastReceiptMs() - closedMs, 1000);
    QCoreApplication::sendPostedEvents(); // the close that waited for the mapping
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(program->pages().advancedPage(), nullptr);

    expectARunRecordsItsRows();
}

TEST_F(ServicePageClose, ARunAskedForDuringTheMappingIsRefusedByItsName)
{
    openPage();
    const QStringList before = reportFolders();
    runBackgroundLight(8000, [&] {
        control<QPushButton>(window(), "cmdPlay").click();
        EXPECT_EQ(prompts.messages, QStringList{"Link busy: Background light is running"});
        prompts.messages.clear();
        EXPECT_FALSE(control<QLineEdit>(window(), "txt_acqname").isVisible()) << "no confirmation opened";
        page->findChild<QPushButton*>("cmd_menu")->click();
    });
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_EQ(reportFolders(), before);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    // The mapping over, the same click opens the run's confirmation.
    expectARunRecordsItsRows();
}

// Closing the main window, or the system ending the program, while the page's
// mapping runs: the mapping stops at its next step, the closing steps go out
// after its last command, the instrument is left off and the program ends,
// with no box after the close.
enum class EndingWay { MainWindowClosed, TerminationSignal };

class ServicePageEnding : public ServicePageClose, public ::testing::WithParamInterface<EndingWay> {
protected:
    void endProgram()
    {
        if (GetParam() == EndingWay::MainWindowClosed) {
            window().close();
            return;
        }
        std::raise(SIGTERM);
        QCoreApplication::processEvents(); // the signal's notifier closes the window
    }
};

TEST_P(ServicePageEnding, DuringTheMappingStopsItAndEndsTheProgram)
{
    openPage();
    size_t atClose = 0;
    QTimer::singleShot(0, [&] {
        runBackgroundLight(8000, [&] {
            atClose = static_cast<size_t>(sim.totalCommandCount());
            endProgram();
            EXPECT_TRUE(window().isVisible()) << "the window waits for the mapping's end";
            EXPECT_TRUE(program->comm().portOpen());
        });
    });
    EXPECT_EQ(programStatus(), 0) << "the program ended";

    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(program->comm().portOpen());
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    // The closing steps came last, after the mapping's own commands, and left it all off.
    expectClosingStepsLast(atClose);
    const InstrumentState left = sim.state();
    EXPECT_EQ(std::vector<int>({left.stage.drive, left.stage.fanLevel, left.stage.lightLevel}),
              std::vector<int>({0, 0, 0}));
    EXPECT_EQ(std::count(left.ledPower.begin(), left.ledPower.end(), 0), kSimLedCount) << "every LED off";
}

INSTANTIATE_TEST_SUITE_P(Ways, ServicePageEnding,
                         ::testing::Values(EndingWay::MainWindowClosed, EndingWay::TerminationSignal),
                         [](const ::testing::TestParamInfo<EndingWay>& way) {
                             return std::string(way.param == EndingWay::MainWindowClosed ? "MainWindowClosed"
                                                                                         : "TerminationSignal");
                         });

// A mapping of all six cameras that ran to its end tells it once the link
// is free: while its box is up, nothing holds the link and Start is not refused.
TEST_F(ServicePageClose, TheFinishedBoxComesWithTheLinkFree)
{
    openPage();
    prompts.answers = {PromptAnswer::Ok}; // "Remove Microplate and press OK"
    QString heldBy;
    clock.onTick = [&] {
        if (heldBy.isEmpty())
            heldBy = bystander->runningNow();
    };
    QStringList whileBox;
    prompts.whileShown = [&](const QString& text) {
        whileBox << text;
        EXPECT_FALSE(program->comm().guard().held());
        EXPECT_EQ(bystander->runningNow(), QString());
    };
    page->findChild<QAction*>("mncalibralightback")->trigger();
    clock.onTick = nullptr;
    prompts.whileShown = nullptr;
    EXPECT_EQ(heldBy, "Background light");
    EXPECT_EQ(whileBox, QStringList{"Calibration Finished"});
    EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    prompts.messages.clear();
    expectARunRecordsItsRows();
}

// A loop of the page asked for while the main window's "Background light"
// maps is refused by that procedure's name, also when the click lands inside
// one of its exchanges.
TEST_F(ServicePageClose, APageLoopAskedForDuringTheMainWindowsMappingIsRefusedByItsName)
{
    openPage();
    prompts.answers = {PromptAnswer::Ok}; // "Remove Microplate and press OK"
    QStringList refusals;
    int insideExchange = 0;
    clock.onTick = [&] {
        if (refusals.size() >= 2)
            return;
        const bool busy = program->comm().guard().busy();
        if ((refusals.size() == 0) != busy)
            return; // once inside an exchange, then once between two
        insideExchange += busy ? 1 : 0;
        control<QPushButton>(*page, "Command_fullframe").click();
        refusals << control<QLineEdit>(*page, "txt_status").text();
    };
    window().findChild<QAction*>("mncalibralightback")->trigger();
    clock.onTick = nullptr;
    EXPECT_EQ(insideExchange, 1);
    EXPECT_EQ(refusals, QStringList(2, "Link busy: Background light is running"));
    EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
}

} // namespace
