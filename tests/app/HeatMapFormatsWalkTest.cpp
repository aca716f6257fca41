// The heat map through the whole program: a w96f run recorded on the
// simulated instrument is refused by name on the saved-data page, with
// nothing shown as loaded, while a w24 run of the same program still draws.
#include "ProgramRunRig.h"

#include "analysis/panels/Frrm_offline.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/OfflinePageTestAccess.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A 96-well plate as the user's installation supplies it: each camera sees a
// block of four columns by four rows, one window per column.
void writeNinetySixWellTables(const TempProgramFolder& folder)
{
    QByteArray spc = "w96f specifications,,,,,,,,,\r\ncamera,column,row,dataindex,name,plotindex,col_ini,col_end,"
                     "row_ini,row_end\r\n";
    QByteArray columns = "\"w96f column format\"\r\n\"camera\", \"column\", \"start\", \"end\"\r\n";
    QByteArray rows = "\"w96f row format\"\r\n\"camera\", \"row\", \"start\", \"end\"\r\n";
    for (int camera = 0; camera < 6; ++camera) {
        const int firstColumn = camera / 2 * 4;
        const int firstRow = camera % 2 * 4;
        for (int k = 0; k < 4; ++k) {
            columns += QByteArray::number(camera) + ',' + QByteArray::number(firstColumn + k) + ',' +
                       QByteArray::number(5 + 34 * k) + ',' + QByteArray::number(5 + 34 * (k + 1)) + "\r\n";
            rows += QByteArray::number(camera) + ',' + QByteArray::number(firstRow + k) + ',' +
                    QByteArray::number(10 + 40 * k) + ',' + QByteArray::number(10 + 40 * (k + 1)) + "\r\n";
        }
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) {
                const int index = (firstColumn + column) * 8 + firstRow + row;
                const QByteArray name = QByteArray(1, char('A' + firstRow + row)) +
                                        QByteArray::number(firstColumn + column + 1);
                spc += QByteArray::number(camera) + ',' + QByteArray::number(column) + ',' +
                       QByteArray::number(row) + ',' + QByteArray::number(index) + ',' + name + ',' +
                       QByteArray::number(index) + ",0,100,0,100\r\n";
            }
    }
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("config/w96f_spc.dat")), spc));
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("config_SN12/w96f_col.dat")), columns));
    ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("config_SN12/w96f_row.dat")), rows));
}

class HeatMapFormatsWalk : public ProgramRunRig {
protected:
    // A run of two scans recorded, then stopped; `answers` and `told`: what
    // its start asks and says.
    void recordRun(const QString& format, const QString& name, const QList<PromptAnswer>& answers = {},
                   const QStringList& told = {})
    {
        pickPlateFormat(window(), prompts, format);
        prompts.answers.assign(answers.begin(), answers.end());
        confirmRun(QStringLiteral("30"), name);
        ASSERT_EQ(prompts.messages, told);
        prompts.messages.clear();
        ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
        tickRun(2);
        ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        ASSERT_FALSE(control<QTimer>(window(), "Timer2").isActive());
        ASSERT_GE(MainWindowTestAccess::runLoop(window())->scanIndex(), 2);
    }
};

TEST_F(HeatMapFormatsWalk, AW96fRunIsRefusedByNameWhileAW24RunStillDraws)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(recordRun(QStringLiteral("w24"), QStringLiteral("still")));
    const QString w24Run = runFolder();
    // The unit folder the flash filled, then the 96-well tables beside it.
    ASSERT_NO_FATAL_FAILURE(writeNinetySixWellTables(folder));
    ASSERT_NO_FATAL_FAILURE(listEveryFormat(window(), prompts));
    // No usable reference run of the format yet: the run is its reference run.
    ASSERT_NO_FATAL_FAILURE(recordRun(QStringLiteral("w96f"), QStringLiteral("wide"), {PromptAnswer::Yes},
                                      {"Internal Reference (homogeneous plate) is mandatory for this plate format"}));
    const QString w96fRun = runFolder();
    // Its window files hold movement the map could be asked to show.
    const QByteArray firstWindow = fileBytes(QDir(w96fRun).filePath(QStringLiteral("wellactivity00.csv")));
    ASSERT_TRUE(firstWindow.startsWith("scan,0")) << firstWindow.left(200).toStdString();
    prompts.messages.clear();

    control<QPushButton>(window(), "cmd_load_recording").click();
    auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
    ASSERT_NE(page, nullptr);
    openLine(*page, QFileInfo(w96fRun).dir().dirName());
    openLine(*page, QStringLiteral("w96f_reference")); // the reference run's own name
    ASSERT_EQ(QDir(OfflinePageTestAccess::state(*page).pageRunFolder).absolutePath(), QDir(w96fRun).absolutePath());
    ASSERT_EQ(OfflinePageTestAccess::state(*page).plateFormat, "w96f");
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    const QImage bars = control<PictureBox>(*page, "Picreal").canvas().image();

    control<QPushButton>(*page, "cmd_plotheat").click();
    EXPECT_EQ(prompts.messages, QStringList{"The heat map is drawn for runs of w6, p35 and w24 only; this run is "
                                            "w96f. Nothing was loaded."});
    EXPECT_FALSE(OfflinePageTestAccess::heatMap(*page).loaded());
    EXPECT_EQ(OfflinePageTestAccess::state(*page).plotView, 1);
    EXPECT_FALSE(control<QFrame>(*page, "frame_heatmap").isVisible());
    EXPECT_EQ(control<PictureBox>(*page, "Picreal").canvas().image(), bars) << "no grid drawn";
    EXPECT_EQ(control<QPushButton>(*page, "cmd_plotheat").text(), QStringLiteral("Load HeatMAP"));
    // The map's exports have no scan view to offer or step through.
    EXPECT_FALSE(control<QAction>(*page, "bmpexporta_seq").isVisible());
    EXPECT_FALSE(control<QAction>(*page, "bmpexporta_csvseq").isVisible());
    page->bmpexporta_seq_Click();
    page->bmpexporta_csvseq_Click();
    EXPECT_FALSE(QDir(QDir(w96fRun).filePath(QStringLiteral("bmpseq"))).exists());
    EXPECT_FALSE(QFile::exists(QDir(w96fRun).filePath(QStringLiteral("percent_activity.csv"))));
    EXPECT_TRUE(opener.opened.isEmpty());
    prompts.messages.clear();

    // The w24 run of the same program still loads and draws its map.
    openLine(*page, QFileInfo(w24Run).dir().dirName());
    openLine(*page, QStringLiteral("still"));
    ASSERT_EQ(OfflinePageTestAccess::state(*page).plateFormat, "w24");
    control<QPushButton>(*page, "cmd_plotheat").click();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    const HeatMapData& map = OfflinePageTestAccess::heatMap(*page);
    ASSERT_TRUE(map.loaded());
    EXPECT_EQ(map.wells, 24);
    EXPECT_GT(map.lastScan, 0);
    EXPECT_GT(map.maxSumActivity, 0) << "the simulated organisms moved";
    EXPECT_EQ(OfflinePageTestAccess::state(*page).plotView, 2);
    EXPECT_TRUE(control<QFrame>(*page, "frame_heatmap").isVisible());
    EXPECT_NE(control<PictureBox>(*page, "Picreal").canvas().image(), bars);
    page->close();
}

} // namespace
