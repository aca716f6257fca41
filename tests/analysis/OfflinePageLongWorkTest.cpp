// The saved-data page's long work on its own thread: opening a long run and
// writing its report let the page's events run; meanwhile what would change
// or read the run is refused, and a close waits for the work's end, which it asks for.
#include "OfflinePageRig.h"
#include "analysis/panels/Frrm_offline.h"
#include "projects/RecordedRunTree.h"
#include "reporting/panels/Frm_report.h"
#include "support/Controls.h"
#include "support/OfflinePageTestAccess.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString kLongRun = QStringLiteral("20240101_000000long");
const QString kShortRun = QStringLiteral("20240102_000000short");

// A w6 run of 40,000 scans of one A1 row each, 6 s apart, its total growing
// by 5 a scan; and a run of one scan beside it.
struct TwoRuns {
    Page p;
    QString longRun;
    Frrm_offline* page = nullptr;

    TwoRuns()
    {
        QByteArray activity;
        QByteArray temperature;
        for (int scan = 0; scan < 40000; ++scan) {
            const QByteArray minutes = QByteArray::number(scan / 10) + '.' + QByteArray::number(scan % 10);
            activity += minutes + " \"A1\" " + QByteArray::number(5 * (scan + 1)) + "\r\n";
            temperature += minutes + " 20.5\r\n";
        }
        longRun = writeRecordedRun(p.tmp, QStringLiteral("proj"), kLongRun, "long\r\nacq_time=5\r\nplate_format=w6\r\n",
                                   activity, temperature);
        writeRecordedRun(p.tmp, QStringLiteral("proj"), kShortRun, "short\r\nacq_time=5\r\nplate_format=w6\r\n",
                         "0.5 \"A1\" 7\r\n");
        page = &p.open();
        p.doubleClick(0); // the project unfolds
    }
    int rowOf(const QString& runFolderName) const
    {
        const std::vector<RunListLine>& lines = page->listLines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].runFolderName == runFolderName)
                return int(i);
        ADD_FAILURE() << "no line for " << runFolderName.toStdString();
        return -1;
    }
    const OfflinePageState& state() { return OfflinePageTestAccess::state(*page); }
    // What a user could click while the page's work lets events run.
    void clickEverythingThatMustWait()
    {
        p.doubleClick(rowOf(kShortRun));
        control<QPushButton>(*page, "cmd_generatereport")->click();
        page->cmd_plotheat_Click();
        page->cmd_plotbar_Click();
    }
    void showReportPanelWithoutFactors()
    {
        control<QPushButton>(*page, "cmd_report")->click();
        control<QComboBox>(*page, "combo_intref")->setCurrentIndex(0); // "No"
    }
};

TEST(OfflinePageLongWork, OpeningALongRunLetsEventsRunAndRefusesWhatWouldCutIn)
{
    TwoRuns r;
    bool clicked = false;
    r.p.clock.onTick = [&] {
        if (!std::exchange(clicked, true))
            r.clickEverythingThatMustWait();
    };
    r.p.doubleClick(r.rowOf(kLongRun));
    EXPECT_TRUE(clicked);
    // 40,000 lines of each table: events after every 16,384.
    EXPECT_EQ(r.p.clock.pumpCount(), 4);
    EXPECT_EQ(r.state().pageRunFolder, r.longRun);
    EXPECT_EQ(OfflinePageTestAccess::runFolder(*r.page), r.longRun);
    ASSERT_EQ(r.state().run.scanCount(), 40000);
    EXPECT_EQ(r.state().run.activity(0, 39999), 5);
    EXPECT_DOUBLE_EQ(r.state().run.scanTemperature[39999], 20.5);
    EXPECT_TRUE(r.p.opener.opened.isEmpty()); // no report was written
    EXPECT_EQ(OfflinePageTestAccess::loadRunning(*r.page), 0);
    EXPECT_TRUE(QDir(r.longRun).entryList(QStringList{QStringLiteral("*report*")}, QDir::Files).isEmpty());
}

TEST(OfflinePageLongWork, ACloseWhileARunIsReadEndsTheReadingAndClosesThePageAfter)
{
    TwoRuns r;
    bool asked = false;
    bool closedAtOnce = false;
    r.p.clock.onTick = [&] {
        if (std::exchange(asked, true))
            return;
        r.page->close();
        closedAtOnce = !r.page->isVisible();
    };
    r.p.doubleClick(r.rowOf(kLongRun));
    EXPECT_FALSE(closedAtOnce);
    EXPECT_EQ(r.p.clock.pumpCount(), 1); // the reading ended at its next step
    EXPECT_TRUE(r.state().pageRunFolder.isEmpty());
    EXPECT_EQ(r.state().run.scanCount(), 0);
    EXPECT_TRUE(OfflinePageTestAccess::runFolder(*r.page).isEmpty());
    EXPECT_TRUE(r.page->isVisible());
    QCoreApplication::sendPostedEvents(); // the close that waited for the work's end
    EXPECT_FALSE(r.page->isVisible());
    EXPECT_TRUE(r.p.mainWindow.isVisible());
}

TEST(OfflinePageLongWork, AReportBeingWrittenLetsEventsRunAndRefusesASecond)
{
    TwoRuns r;
    r.p.doubleClick(r.rowOf(kLongRun));
    r.showReportPanelWithoutFactors();
    const int before = r.p.clock.pumpCount();
    bool clicked = false;
    r.p.clock.onTick = [&] {
        if (!std::exchange(clicked, true))
            r.clickEverythingThatMustWait();
    };
    control<QPushButton>(*r.page, "cmd_generatereport")->click();
    EXPECT_TRUE(clicked);
    ASSERT_EQ(r.p.opener.opened.size(), 1);
    EXPECT_TRUE(r.p.opener.opened.first().startsWith(r.longRun + QLatin1Char('/')));
    EXPECT_EQ(QDir(r.longRun).entryList(QStringList{QStringLiteral("*report*")}, QDir::Files).size(), 1);
    EXPECT_EQ(r.state().pageRunFolder, r.longRun);
    EXPECT_EQ(r.state().run.scanCount(), 40000);
    // While the report of more than 1 MiB is written; once written it is shown.
    EXPECT_GE(r.p.clock.pumpCount() - before, 1);
}

TEST(OfflinePageLongWork, ACloseWhileAReportIsWrittenLeavesNoReportAndClosesThePageAfter)
{
    TwoRuns r;
    r.p.doubleClick(r.rowOf(kLongRun));
    r.showReportPanelWithoutFactors();
    bool asked = false;
    r.p.clock.onTick = [&] {
        if (!std::exchange(asked, true))
            r.page->close();
    };
    control<QPushButton>(*r.page, "cmd_generatereport")->click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(r.p.opener.opened.isEmpty());
    EXPECT_TRUE(QDir(r.longRun).entryList(QStringList{QStringLiteral("*report*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(r.page->isVisible());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(r.page->isVisible());
    EXPECT_TRUE(r.p.mainWindow.isVisible());
}

} // namespace
