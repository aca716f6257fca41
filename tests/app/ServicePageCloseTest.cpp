// The service page's "Background light" left by the page's "Close" or by
// closing its window, as a technician does it: the mapping stops within a
// second, the main window is shown and usable, and a run started then records
// its rows. A run asked for while the mapping goes on is refused by its name.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "support/LedMappingInputs.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>

#include <gtest/gtest.h>

#include <chrono>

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
        // Said after a stopped mapping too, as "STOP Setup" leaves it.
        ASSERT_FALSE(prompts.messages.isEmpty());
        EXPECT_EQ(prompts.messages.takeLast(), "Calibration Finished");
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

} // namespace
