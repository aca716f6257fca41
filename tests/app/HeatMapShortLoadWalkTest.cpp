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
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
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
        for (int camera = 0; camera < 6; ++camera) {
            const QString path = QDir(runFolder).filePath(QStringLiteral("wellactivity%1%2.csv").arg(camera).arg(0));
            if (QFile::exists(path))
                readWell(fileBytes(path));
        }
        // Camera 0's last scan numbers the views; a scan counts as a value
        // once every window file holds it: the run finished it.
        lastScan_ = fileLastScans_.empty() ? -1 : fileLastScans_.front();
        finished_ = fileLastScans_.empty() ? -1 : *std::min_element(fileLastScans_.begin(), fileLastScans_.end());
    }

    // Camera 0's last scan: the map's scan views are 1 to it.
    int lastScan() const { return lastScan_; }

    // Each well's cell sums over the finished scans, [well][line][cell], the
    // cells the map visits: up to the well's counts and the bounds from A1.
    std::map<int, std::vector<std::vector<qint64>>> sums() const
    {
        const Well& a1 = wells_.at(0);
        const int lastLine = int(std::nearbyint(a1.lineCount * 1.5));
        const int lastCell = int(std::nearbyint(a1.cellCount * 1.5));
        std::map<int, std::vector<std::vector<qint64>>> out;
        for (const auto& [n, w] : wells_) {
            auto& grid = out[n];
            grid.assign(size_t(std::min(w.lineCount, lastLine) + 1),
                        std::vector<qint64>(size_t(std::min(w.cellCount, lastCell) + 1), 0));
            for (const auto& [at, cells] : w.grid) {
                const auto [scan, line] = at;
                if (scan > finished_ || line >= int(grid.size()))
                    continue;
                for (size_t i = 0; i < cells.size() && i < grid[size_t(line)].size(); ++i)
                    grid[size_t(line)][i] += std::max(cells[i], 0);
            }
        }
        return out;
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

    void readWell(const QByteArray& bytes)
    {
        // Lines end in CR LF, LF or CR alone, as the editor that saved the file wrote them.
        QList<QByteArray> lines = QByteArray(bytes).replace("\r\n", "\n").replace('\r', '\n').split('\n');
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
        fileLastScans_.push_back(scan);
    }

    std::map<int, Well> wells_; // by well index
    std::vector<int> fileLastScans_;
    int lastScan_ = 0;
    int finished_ = 0;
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

    // A w6 run started and its timer fired step by step until `stopHere`
    // holds, then STOP: where a user's STOP lands.
    void recordRunUntil(const QString& name, const std::function<bool()>& stopHere)
    {
        pickPlateFormat(window(), prompts, QStringLiteral("w6"));
        confirmRun(QStringLiteral("30"), name);
        ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        for (int ticks = 0; ticks < 100000 && !stopHere(); ++ticks) {
            ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << status().toStdString();
            clock.advance(200);
            fireTimer(window(), "Timer2");
        }
        ASSERT_TRUE(stopHere());
        control<QPushButton>(window(), "cmdPlay").click(); // STOP
        ASSERT_FALSE(control<QTimer>(window(), "Timer2").isActive());
    }

    // Whether the run's window file of `camera` holds `text`.
    bool windowFileHolds(int camera, const QByteArray& text)
    {
        return runFile(QStringLiteral("wellactivity%1%2.csv").arg(camera).arg(0)).contains(text);
    }

    Frrm_offline* openPage()
    {
        control<QPushButton>(window(), "cmd_load_recording").click();
        return qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
    }

    // "Export %ACTIVITY AREA .csv ": the rows after its header.
    QList<QByteArray> exportedRows(Frrm_offline& page, const QString& run)
    {
        control<QAction>(page, "bmpexporta_csvseq").trigger();
        const QList<QByteArray> written = fileBytes(QDir(run).filePath(QStringLiteral("percent_activity.csv"))).split('\n');
        QList<QByteArray> rows;
        for (qsizetype k = 7; k < written.size(); ++k)
            if (!written[k].isEmpty())
                rows << written[k].chopped(1);
        return rows;
    }

    // The map's sums equal the oracle's, cell by cell.
    static void expectSums(const HeatMapData& map, const AreaOracle& oracle)
    {
        for (const auto& [well, lines] : oracle.sums())
            for (size_t j = 0; j < lines.size(); ++j)
                for (size_t i = 0; i < lines[j].size(); ++i)
                    ASSERT_EQ(map.sum(well, int(j), int(i)), lines[j][i]) << well << " " << j << " " << i;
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
         "error file\n" + file + " is damaged: it holds nothing but a byte-order mark, no line of text. The heat map "
                                 "was not loaded."},
        // Cut 5 bytes into its third line.
        {"cut in the middle of a line", sound.left(sound.indexOf("\r\n", sound.indexOf("\r\n") + 2) + 2 + 5),
         file + " is damaged: line 3 breaks off in the middle: the file was cut short there. The heat map was not "
                "loaded."},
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

// Files a lab may bring: an empty line inside a first scan's block, lines
// ended in CR alone or in LF. Each loads as the run wrote it: the map's areas
// equal those worked out apart from the program, and those of the file as
// written.
TEST_F(HeatMapShortLoadWalk, EmptyLinesAndEveryEditorsLineEndsLoadAsTheRunWroteThem)
{
    screen = QRect(0, 0, 1024, 768);
    sim.updateState([](InstrumentState& s) {
        constexpr int kPace[] = {3, 0, 7, 12, 5, 20};
        for (SimWell& well : s.frames.plate.wells)
            well.movement = kPace[well.camera];
    });
    startProgram();
    ASSERT_NO_FATAL_FAILURE(recordRun(5));
    const QString run = runFolder();
    std::map<int, QByteArray> sound;
    int b2Camera = -1; // the camera whose window holds well B2
    for (int c = 0; c < 6; ++c) {
        sound[c] = runFile(QStringLiteral("wellactivity%1%2.csv").arg(c).arg(0));
        if (sound[c].contains("\r\nB2,"))
            b2Camera = c;
    }
    ASSERT_GE(b2Camera, 0);
    // Line 13 lies inside the first scan's block of both files.
    for (const int c : {0, b2Camera})
        ASSERT_GT(sound[c].left(sound[c].indexOf("\r\n\r\n")).count('\n'), 13) << c;
    const QList<QByteArray> soundRows = AreaOracle(run).rows();
    ASSERT_GE(soundRows.size(), 3);
    // After the file's line `after`, an empty line.
    const auto emptyLineAfter = [](QByteArray bytes, int after) {
        qsizetype at = 0;
        for (int line = 0; line < after; ++line)
            at = bytes.indexOf('\n', at) + 1;
        return bytes.insert(at, "\r\n");
    };
    const struct {
        const char* name;
        int camera;
        std::function<QByteArray(QByteArray)> spoil;
    } cases[] = {
        {"camera 0: an empty line 13 inside its first scan", 0, [&](QByteArray b) { return emptyLineAfter(b, 12); }},
        {"B2's camera: an empty line 13 inside its first scan", b2Camera,
         [&](QByteArray b) { return emptyLineAfter(b, 12); }},
        {"B2's camera: an empty line right after the first time line", b2Camera,
         [&](QByteArray b) { return emptyLineAfter(b, 2); }},
        {"camera 3 saved with CR line ends", 3, [](QByteArray b) { return b.replace("\r\n", "\r"); }},
        {"camera 3 saved with LF line ends", 3, [](QByteArray b) { return b.replace("\r\n", "\n"); }},
        {"every camera saved with CR line ends", -1, [](QByteArray b) { return b.replace("\r\n", "\r"); }},
    };
    prompts.messages.clear();
    Frrm_offline* page = openPage();
    ASSERT_NE(page, nullptr);
    openLine(*page, QFileInfo(run).dir().dirName());
    openLine(*page, QStringLiteral("moving"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int camera = 0; camera < 6; ++camera)
            ASSERT_TRUE(writeBytes(QDir(run).filePath(QStringLiteral("wellactivity%1%2.csv").arg(camera).arg(0)),
                                   c.camera < 0 || camera == c.camera ? c.spoil(sound[camera]) : sound[camera]));
        control<QPushButton>(*page, "cmd_plotheat").click();
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
        prompts.messages.clear();
        ASSERT_TRUE(OfflinePageTestAccess::heatMap(*page).loaded());
        const AreaOracle oracle(run);
        EXPECT_EQ(OfflinePageTestAccess::heatMap(*page).lastScan, oracle.lastScan());
        ASSERT_NO_FATAL_FAILURE(expectSums(OfflinePageTestAccess::heatMap(*page), oracle));
        control<QPushButton>(*page, "cmd_plotheatkin").click();
        const QList<QByteArray> rows = exportedRows(*page, run);
        EXPECT_EQ(rows, oracle.rows());
        EXPECT_EQ(rows, soundRows);
    }
    page->close();
}

// Where a STOP lands: a scan the run did not finish is no value in any map.
// Stopped during the first scan there is no map; right after it, one finished
// scan, shown as the sum, and no scan to step through; during the fourth, the
// scans before it. A missing window file of a camera the run used
// is named, and nothing is drawn.
TEST_F(HeatMapShortLoadWalk, AScanTheRunDidNotFinishIsNoValueAndAMissingFileIsNamed)
{
    screen = QRect(0, 0, 1024, 768);
    sim.updateState([](InstrumentState& s) {
        constexpr int kPace[] = {3, 9, 7, 12, 5, 20};
        for (SimWell& well : s.frames.plate.wells)
            well.movement = kPace[well.camera];
    });
    startProgram();
    struct Stopped {
        QString name;
        QString run;
    };
    std::vector<Stopped> runs;
    ASSERT_NO_FATAL_FAILURE(recordRunUntil(QStringLiteral("first"), [&] { return windowFileHolds(2, "scan,0"); }));
    ASSERT_FALSE(QFile::exists(QDir(runFolder()).filePath(QStringLiteral("wellactivity30.csv"))));
    runs.push_back({QStringLiteral("first"), runFolder()});
    ASSERT_NO_FATAL_FAILURE(recordRunUntil(QStringLiteral("single"), [&] { return windowFileHolds(5, "scan,0"); }));
    ASSERT_FALSE(windowFileHolds(0, "scan,1"));
    runs.push_back({QStringLiteral("single"), runFolder()});
    ASSERT_NO_FATAL_FAILURE(recordRunUntil(QStringLiteral("fourth"), [&] { return windowFileHolds(2, "scan,3"); }));
    ASSERT_FALSE(windowFileHolds(3, "scan,3"));
    runs.push_back({QStringLiteral("fourth"), runFolder()});
    prompts.messages.clear();

    Frrm_offline* page = openPage();
    ASSERT_NE(page, nullptr);
    openLine(*page, QFileInfo(runs[0].run).dir().dirName());
    const auto openRun = [&](const Stopped& r) {
        openLine(*page, r.name);
        ASSERT_EQ(QDir(OfflinePageTestAccess::state(*page).pageRunFolder).absolutePath(), QDir(r.run).absolutePath());
    };

    // The first scan, not finished: no map.
    ASSERT_NO_FATAL_FAILURE(openRun(runs[0]));
    const QImage bars = control<PictureBox>(*page, "Picreal").canvas().image();
    control<QPushButton>(*page, "cmd_plotheat").click();
    EXPECT_EQ(prompts.messages, QStringList{"The run was stopped during its first scan: no scan of it was finished, "
                                            "so it has no map to draw. The heat map was not loaded."});
    prompts.messages.clear();
    EXPECT_FALSE(OfflinePageTestAccess::heatMap(*page).loaded());
    EXPECT_EQ(control<PictureBox>(*page, "Picreal").canvas().image(), bars) << "nothing drawn";
    EXPECT_FALSE(control<QFrame>(*page, "frame_heatmap").isVisible());
    EXPECT_EQ(offeredExports(*page), QStringList{"Export .BMP"});

    // Stopped once its first scan was finished: the sum shows that scan; no
    // scan to step through or export.
    ASSERT_NO_FATAL_FAILURE(openRun(runs[1]));
    control<QPushButton>(*page, "cmd_plotheat").click();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(*page).loaded());
    EXPECT_EQ(OfflinePageTestAccess::heatMap(*page).lastScan, 0);
    EXPECT_EQ(AreaOracle(runs[1].run).lastScan(), 0);
    ASSERT_NO_FATAL_FAILURE(expectSums(OfflinePageTestAccess::heatMap(*page), AreaOracle(runs[1].run)));
    control<QPushButton>(*page, "cmd_plotheatkin").click();
    EXPECT_EQ(prompts.messages, QStringList{"The run has one finished scan, which the sum map shows: there is no "
                                            "scan to step through."});
    prompts.messages.clear();
    EXPECT_FALSE(control<QScrollBar>(*page, "HScroll_time").isVisible());
    EXPECT_EQ(control<QPushButton>(*page, "cmd_plotheatkin").text(), QStringLiteral("[KINETICS]"));
    EXPECT_EQ(offeredExports(*page), QStringList{"Export .BMP"});
    page->bmpexporta_seq_Click();
    page->bmpexporta_csvseq_Click();
    EXPECT_FALSE(QDir(QDir(runs[1].run).filePath(QStringLiteral("bmpseq"))).exists());
    EXPECT_FALSE(QFile::exists(QDir(runs[1].run).filePath(QStringLiteral("percent_activity.csv"))));
    EXPECT_TRUE(opener.opened.isEmpty());
    keepShot(control<QWidget>(*page, "Frrm_offline_page"), QStringLiteral("HeatMapShortLoadWalk 4 one finished scan.png"));

    // Stopped in its fourth scan: the sums of scans 0 to 2, and their views
    // and areas; camera 0's scan 3, unfinished, in none.
    ASSERT_NO_FATAL_FAILURE(openRun(runs[2]));
    control<QPushButton>(*page, "cmd_plotheat").click();
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(*page).loaded());
    const AreaOracle oracle(runs[2].run);
    EXPECT_EQ(oracle.lastScan(), 3);
    EXPECT_EQ(OfflinePageTestAccess::heatMap(*page).lastScan, 3);
    EXPECT_EQ(OfflinePageTestAccess::heatMap(*page).scanMinutes.size(), 3u) << "scan 3's time is no value";
    ASSERT_NO_FATAL_FAILURE(expectSums(OfflinePageTestAccess::heatMap(*page), oracle));
    control<QPushButton>(*page, "cmd_plotheatkin").click();
    EXPECT_EQ(exportedRows(*page, runs[2].run), oracle.rows());

    // Camera 3's window file gone, its lastread beside: named, nothing drawn.
    const QString missing = QDir(runs[2].run).filePath(QStringLiteral("wellactivity30.csv"));
    ASSERT_TRUE(QFile::exists(QDir(runs[2].run).filePath(QStringLiteral("lastread30.csv"))));
    ASSERT_TRUE(QFile::remove(missing));
    ASSERT_NO_FATAL_FAILURE(openRun(runs[2]));
    const QImage runBars = control<PictureBox>(*page, "Picreal").canvas().image();
    control<QPushButton>(*page, "cmd_plotheat").click();
    EXPECT_EQ(prompts.messages,
              QStringList{QDir::toNativeSeparators(QDir(OfflinePageTestAccess::state(*page).pageRunFolder)
                                                       .filePath(QStringLiteral("wellactivity30.csv"))) +
                          " is missing. Camera 3 took part in the run. The heat map was not loaded."});
    EXPECT_FALSE(OfflinePageTestAccess::heatMap(*page).loaded());
    EXPECT_EQ(control<PictureBox>(*page, "Picreal").canvas().image(), runBars) << "nothing drawn";
    EXPECT_EQ(offeredExports(*page), QStringList{"Export .BMP"});
    page->close();
}

// The scan bar: "100% OK" stays after a load; each position reads its own
// scan (none reads as another's); a playback paints the bar's thumb at every
// scan it shows, and so does an arrow's step.
TEST_F(HeatMapShortLoadWalk, TheScanBarShowsTheScanItStandsOn)
{
    screen = QRect(0, 0, 1024, 768);
    startProgram();
    ASSERT_NO_FATAL_FAILURE(recordRun(5));
    const QString run = runFolder();
    prompts.messages.clear();
    Frrm_offline* page = openPage();
    ASSERT_NE(page, nullptr);
    openLine(*page, QFileInfo(run).dir().dirName());
    openLine(*page, QStringLiteral("moving"));
    control<QPushButton>(*page, "cmd_plotheat").click();
    ASSERT_TRUE(OfflinePageTestAccess::heatMap(*page).loaded());
    EXPECT_TRUE(control<QLabel>(*page, "txt_cframe").isVisible());
    EXPECT_EQ(control<QLabel>(*page, "txt_cframe").text(), QStringLiteral("100% OK"));
    keepShot(*page, QStringLiteral("HeatMapShortLoadWalk 5 loaded.png"));
    // The whole page, past what the window shows of it at a larger text.
    keepShot(control<QWidget>(*page, "Frrm_offline_page"), QStringLiteral("HeatMapShortLoadWalk 5 loaded, page.png"));

    auto& bar = control<QScrollBar>(*page, "HScroll_time");
    // Where the thumb stands each time the bar is painted.
    struct ThumbPaints : QObject {
        std::vector<int> at;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                at.push_back(static_cast<QScrollBar*>(watched)->value());
            return false;
        }
    } paints;
    // On screen, scrolled into view at a larger text as a user scrolls to it;
    // the window's own events do not run meanwhile (the playback's clock runs none).
    auto* area = qobject_cast<QScrollArea*>(control<QWidget>(*page, "Frrm_offline_page").parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    area->ensureWidgetVisible(&bar);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    bar.installEventFilter(&paints);
    control<QPushButton>(*page, "cmd_plotheatkin").click();
    const int lastScan = OfflinePageTestAccess::heatMap(*page).lastScan;
    ASSERT_GE(lastScan, 3);
    EXPECT_EQ(bar.minimum(), 1);
    EXPECT_EQ(bar.maximum(), lastScan);
    std::vector<int> shown;
    for (const int v : paints.at)
        if (shown.empty() || shown.back() != v)
            shown.push_back(v);
    std::vector<int> every(static_cast<size_t>(lastScan));
    std::iota(every.begin(), every.end(), 1);
    EXPECT_EQ(shown, every) << "the thumb painted at each scan the playback showed";

    // Each position the user can reach reads its own scan.
    QStringList captions;
    for (int k = bar.minimum(); k <= bar.maximum(); ++k) {
        bar.setValue(k);
        captions << control<QLabel>(*page, "lbl_scan").text();
        EXPECT_TRUE(captions.back().startsWith(QStringLiteral("Scan(%1) ").arg(k))) << captions.back().toStdString();
    }
    EXPECT_EQ(captions.removeDuplicates(), 0) << captions.join('|').toStdString();
    // An arrow's step paints the thumb where it now stands.
    paints.at.clear();
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(paints.at.empty() ? -1 : paints.at.back(), lastScan - 1);
    EXPECT_TRUE(control<QLabel>(*page, "lbl_scan").text().startsWith(QStringLiteral("Scan(%1) ").arg(lastScan - 1)));
    keepShot(control<QWidget>(*page, "Frrm_offline_page"), QStringLiteral("HeatMapShortLoadWalk 6 scan bar.png"));
    bar.removeEventFilter(&paints);
    page->close();
}

} // namespace
