// A heat-map load that stops short, through the whole program: a w6 run
// recorded on the simulated instrument, camera 3's window file spoiled as a
// lab meets it, and the map loaded on the saved-data page. Each way is named
// once with its cause, nothing is drawn and no export is offered; the sound
// file loaded again, played and loaded once more, and its activity-area
// export equals the areas worked out apart from the program.
#include "ProgramRunRig.h"

#include "analysis/panels/Frrm_offline.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/OfflinePageTestAccess.h"
#include "support/Shots.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// The active area of every well in every scan view, worked out from the run's
// window files apart from the program, as the map reads and counts them: each
// well's geometry from its first block, its grid by line position and cell,
// the bounds from well A1, the cells visited up to the well's counts.
class AreaOracle {
public:
    explicit AreaOracle(const QString& runFolder)
    {
        for (int camera = 0; camera < 6; ++camera)
            readWell(fileBytes(QDir(runFolder).filePath(QStringLiteral("wellactivity%1%2.csv").arg(camera).arg(0))), camera);
    }

    // The rows "minutes,area A1,area B1,..." of scan views 1 to the last scan.
    QList<QByteArray> rows() const
    {
        const Well& a1 = wells_.at(0);
        const int lastLine = int(std::nearbyint(a1.lineCount * 1.5));
        const int lastCell = int(std::nearbyint(a1.cellCount * 1.5));
        QList<QByteArray> out;
        for (int view = 1; view <= lastScan_; ++view) {
            const int s = view - 1;
            QByteArray row = QByteArray::number(qint64(std::nearbyint(a1.minutes.at(s))));
            for (int n = 0; n < 6; ++n) {
                const Well& w = wells_.at(n);
                int active = 0, zero = 0;
                for (int j = 0; j <= std::min(w.lineCount, lastLine); ++j)
                    for (int i = 0; i <= std::min(w.cellCount, lastCell); ++i) {
                        const auto line = w.grid.find({s, j});
                        const int v = line == w.grid.end() || i >= int(line->second.size()) ? 0 : line->second[size_t(i)];
                        active += v > 0 ? 1 : 0;
                        zero += v == 0 ? 1 : 0;
                    }
                // Written with the pattern "0": 15 significant digits, then halves away from zero.
                const double percent = active + zero > 0 ? double(active) / double(active + zero) * 100 : 0;
                row += ',' + QByteArray::number(qint64(std::round(QByteArray::number(percent, 'g', 15).toDouble())));
            }
            out << row;
        }
        return out;
    }

private:
    struct Well {
        int lineCount = 0, cellCount = 0, firstDataLine = 0, firstCell = 0;
        std::map<int, double> minutes;                       // by scan
        std::map<std::pair<int, int>, std::vector<int>> grid; // (scan, line) -> cells
    };

    void readWell(const QByteArray& bytes, int camera)
    {
        QList<QByteArray> lines = bytes.split('\n');
        for (QByteArray& l : lines)
            l = l.trimmed();
        int scan = -1;
        QByteArray name;
        std::vector<QList<QByteArray>> firstBlock; // the well's lines of the first scan, as fields
        std::vector<std::pair<int, QList<QByteArray>>> pixelLines; // scan, fields
        Well w;
        for (const QByteArray& l : lines) {
            const QList<QByteArray> f = l.split(',');
            if (f.size() < 2)
                continue;
            if (f[0] == "scan") {
                scan = f[1].toInt();
                if (camera == 0)
                    lastScan_ = scan;
            } else if (f[0] == "time[m]") {
                w.minutes[scan] = QByteArray(f[1]).replace('"', "").toDouble();
            } else {
                if (name.isEmpty())
                    name = f[0];
                if (f[0] != name)
                    continue;
                if (pixelLines.empty() || pixelLines.front().first == scan)
                    firstBlock.push_back(f);
                pixelLines.push_back({scan, f});
            }
        }
        // Geometry: data lines, the first one's place, the fewest leading "-"
        // and the most value cells of a line.
        w.firstCell = -1;
        for (size_t k = 0; k < firstBlock.size(); ++k) {
            const QList<QByteArray> cells = firstBlock[k].mid(2);
            int values = 0, leading = 0;
            bool seen = false;
            for (const QByteArray& c : cells) {
                if (c != "-" && !c.isEmpty()) {
                    ++values;
                    seen = true;
                } else if (!seen && c == "-") {
                    ++leading;
                }
            }
            if (values > 0) {
                if (w.lineCount == 0)
                    w.firstDataLine = int(k);
                ++w.lineCount;
                w.firstCell = w.firstCell < 0 ? leading : std::min(w.firstCell, leading);
                w.cellCount = std::max(w.cellCount, values);
            }
        }
        w.firstCell = std::max(w.firstCell, 0);
        for (const auto& [s, f] : pixelLines) {
            const int position = f[1].toInt();
            if (position < w.firstDataLine)
                continue;
            std::vector<int> cells;
            for (int i = 0; i <= w.cellCount && 2 + w.firstCell + i < f.size(); ++i) {
                const QByteArray& c = f[2 + w.firstCell + i];
                cells.push_back(c == "-" ? -1 : std::max(c.toInt(), 0));
            }
            w.grid[{s, position - w.firstDataLine}] = cells;
        }
        // The well's index from its name: down the columns of two rows.
        const int index = (name.mid(1).toInt() - 1) * 2 + (name.at(0) - 'A');
        wells_[index] = w;
    }

    std::map<int, Well> wells_; // by well index
    int lastScan_ = 0;
};

class HeatMapShortLoadWalk : public ProgramRunRig {
protected:
    // A w6 run of `scans` scans recorded, then stopped.
    void recordRun(int scans)
    {
        pickPlateFormat(window(), prompts, QStringLiteral("w6"));
        confirmRun(QStringLiteral("30"), QStringLiteral("moving"));
        ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
        tickRun(scans);
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        ASSERT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    }

    static QStringList offeredExports(const Frrm_offline& page)
    {
        QStringList offered;
        for (const QAction* item : ::control<QMenu>(page, "mn_exporta")->actions())
            if (item->isVisible())
                offered << item->text();
        return offered;
    }
};

TEST_F(HeatMapShortLoadWalk, ASpoiledWindowFileIsNamedAndNothingOfTheLoadIsDrawnOrExported)
{
    screen = QRect(0, 0, 1024, 768);
    // Each camera's organisms at their own pace, one still: areas that differ from well to well.
    sim.updateState([](InstrumentState& s) {
        constexpr int kPace[] = {3, 0, 7, 12, 5, 20};
        for (SimWell& well : s.frames.plate.wells)
            well.movement = kPace[well.camera];
    });
    startProgram();
    ASSERT_NO_FATAL_FAILURE(recordRun(5));
    const QString run = runFolder();
    const QByteArray sound = runFile(QStringLiteral("wellactivity30.csv"));
    ASSERT_TRUE(sound.startsWith("scan,0\r\ntime[m],")) << sound.left(100).toStdString();
    prompts.messages.clear();

    control<QPushButton>(window(), "cmd_load_recording").click();
    auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
    ASSERT_NE(page, nullptr);
    // Before any run: no scan bar, no progress.
    EXPECT_FALSE(control<QScrollBar>(*page, "HScroll_time").isVisible());
    EXPECT_FALSE(control<QLabel>(*page, "lbl_scan").isVisible());
    EXPECT_FALSE(control<QLabel>(*page, "txt_cframe").isVisible());
    keepShot(*page, QStringLiteral("HeatMapShortLoadWalk 1 before any run.png"));
    openLine(*page, QFileInfo(run).dir().dirName());
    openLine(*page, QStringLiteral("moving"));
    const QString pageRun = OfflinePageTestAccess::state(*page).pageRunFolder;
    ASSERT_EQ(QDir(pageRun).absolutePath(), QDir(run).absolutePath());
    ASSERT_EQ(OfflinePageTestAccess::state(*page).plateFormat, "w6");
    EXPECT_FALSE(control<QLabel>(*page, "txt_cframe").isVisible());
    const QImage bars = control<PictureBox>(*page, "Picreal").canvas().image();
    const QString file = QDir::toNativeSeparators(QDir(pageRun).filePath(QStringLiteral("wellactivity30.csv")));
    const QString path = QDir(run).filePath(QStringLiteral("wellactivity30.csv"));

    const struct {
        const char* name;
        QByteArray bytes;
        QString said;
    } spoiled[] = {
        {"without its first scan's time line", QByteArray(sound).remove(8, sound.indexOf("\r\n", 8) + 2 - 8),
         "error file\n" + file + " is damaged: its first \"scan\" line is not followed by its \"time[m]\" line. "
                                 "The heat map was not loaded."},
        {"empty", QByteArray(), "error file\n" + file + " is damaged: it is empty. The heat map was not loaded."},
        {"a byte-order mark alone", QByteArray("\xef\xbb\xbf"),
         "error file\n" + file + " is damaged: it is empty. The heat map was not loaded."},
    };
    for (const auto& c : spoiled) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(path, c.bytes));
        control<QPushButton>(*page, "cmd_plotheat").click();
        EXPECT_EQ(prompts.messages, QStringList{c.said});
        prompts.messages.clear();
        EXPECT_FALSE(OfflinePageTestAccess::heatMap(*page).loaded());
        EXPECT_EQ(control<PictureBox>(*page, "Picreal").canvas().image(), bars) << "nothing drawn";
        EXPECT_EQ(OfflinePageTestAccess::state(*page).plotView, 1);
        EXPECT_EQ(control<QPushButton>(*page, "cmd_plotheat").text(), QStringLiteral("Load HeatMAP"));
        EXPECT_FALSE(control<QFrame>(*page, "frame_heatmap").isVisible());
        EXPECT_FALSE(control<QScrollBar>(*page, "HScroll_time").isVisible());
        EXPECT_EQ(offeredExports(*page), QStringList{"Export .BMP"});
        if (c.name == spoiled[0].name)
            keepShot(*page, QStringLiteral("HeatMapShortLoadWalk 2 not loaded.png"));
    }
    EXPECT_FALSE(QFile::exists(QDir(run).filePath(QStringLiteral("percent_activity.csv"))));
    EXPECT_TRUE(opener.opened.isEmpty());

    // The sound file: load, play to the end, load again, play, export.
    ASSERT_TRUE(writeBytes(path, sound));
    control<QPushButton>(*page, "cmd_plotheat").click();
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(*page).loaded());
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(OfflinePageTestAccess::heatMap(*page).files.size(), 6u);
    control<QPushButton>(*page, "cmd_plotheatkin").click();
    EXPECT_EQ(control<QPushButton>(*page, "cmd_plotheatkin").text(), QStringLiteral("[Kinetic]"));
    control<QPushButton>(*page, "cmd_plotheat").click();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(offeredExports(*page), QStringList{"Export .BMP"}) << "the sum map has no scans to export";
    control<QPushButton>(*page, "cmd_plotheatkin").click();
    EXPECT_EQ(offeredExports(*page),
              (QStringList{"Export .BMP", "Export .BMP sequence", "Export %ACTIVITY AREA .csv "}));
    keepShot(*page, QStringLiteral("HeatMapShortLoadWalk 3 scan view.png"));
    control<QAction>(*page, "bmpexporta_csvseq").trigger();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();

    const QList<QByteArray> written =
        fileBytes(QDir(run).filePath(QStringLiteral("percent_activity.csv"))).split('\n');
    ASSERT_GE(written.size(), 8);
    EXPECT_EQ(written[6], "Time[m],A1,B1,A2,B2,A3,B3\r");
    QList<QByteArray> rows;
    for (qsizetype k = 7; k < written.size(); ++k)
        if (!written[k].isEmpty())
            rows << written[k].chopped(1);
    const QList<QByteArray> expected = AreaOracle(run).rows();
    ASSERT_GE(expected.size(), 3);
    EXPECT_EQ(rows, expected);
    // The simulated organisms move: some well is active in some scan.
    bool active = false;
    for (const QByteArray& row : expected)
        for (const QByteArray& area : row.split(',').mid(1))
            active = active || area.toInt() > 0;
    EXPECT_TRUE(active);
    page->close();
}

} // namespace
