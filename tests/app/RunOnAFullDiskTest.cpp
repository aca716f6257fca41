// A run as a user meets a disk that fills: the run ends as STOP ends it, the
// message names the file, and the run recorded so far opens on the saved-data
// page with its heat map.
#include "ProgramRunRig.h"

#include "acquisition/run/RunLoopText.h"
#include "analysis/panels/Frrm_offline.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/OfflinePageTestAccess.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using RunOnAFullDisk = ProgramRunRig;

TEST_F(RunOnAFullDisk, TheRunStopsSaysWhichFileAndWhatWasRecordedStillOpens)
{
    startProgram();
    startRun(QStringLiteral("w6"), QStringLiteral("30"), QStringLiteral("full"));
    tickRun(2);
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive());
    const QByteArray activity = runFile(QStringLiteral("current_activity.txt"));
    {
        // A window's frame file is the largest write by far: none fits any more.
        const FileSizeLimit full(100000);
        tickRun();
    }
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    EXPECT_EQ(control<QPushButton>(window(), "cmdPlay").text(), "Play");
    EXPECT_FALSE(control<QLineEdit>(window(), "txtlapse").isReadOnly());
    ASSERT_EQ(prompts.messages.size(), 1) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(prompts.messages[0], runFileFailureText(QDir(runFolder()).filePath(QStringLiteral("lastread00.csv"))));
    prompts.messages.clear();
    // Two whole scans and nothing of the third.
    EXPECT_EQ(runFile(QStringLiteral("current_activity.txt")), activity);
    EXPECT_EQ(fileLines(QDir(runFolder()).filePath(QStringLiteral("current_activity.txt"))).size(), 2 + 6 * 2 + 1);
    expectWholeRunFiles();

    // The run list still opens it, and its heat map loads both scans.
    control<QPushButton>(window(), "cmd_load_recording").click();
    auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
    ASSERT_NE(page, nullptr);
    for (const QString& line : {QStringLiteral("default_project"), QStringLiteral("full")}) {
        QListWidget& list = control<QListWidget>(*page, "Listpj");
        const QList<QListWidgetItem*> items = list.findItems(line, Qt::MatchContains);
        ASSERT_FALSE(items.isEmpty()) << line.toStdString();
        list.setCurrentItem(items.first());
        emit list.itemDoubleClicked(items.first());
    }
    EXPECT_EQ(QDir(OfflinePageTestAccess::state(*page).pageRunFolder).absolutePath(), QDir(runFolder()).absolutePath());
    control<QPushButton>(*page, "cmd_plotheat").click();
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(*page).loaded());
    EXPECT_EQ(OfflinePageTestAccess::heatMap(*page).lastScan, 1);
    page->close();
    prompts.messages.clear();
}

} // namespace
