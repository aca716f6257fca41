#include "analysis/WellActivityLoader.h"
#include "support/FixtureFiles.h"
#include "support/LogCapture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// A w6 run of three scans, every camera's window file alike but for its well:
// positions 0 and 4 all "-", positions 1 to 3 with values in scans 0 and 1.
QByteArray wellFile(const QByteArray& well, const std::vector<std::array<const char*, 3>>& scans,
                    const char* edgeLine = "-,-,-,-,-,-")
{
    const char* times[] = {"\"12.5\"", "\"13.5\"", "\"14.0\""};
    QByteArray text;
    for (size_t s = 0; s < scans.size(); ++s) {
        text += "scan," + QByteArray::number(qulonglong(s)) + "\r\n";
        text += QByteArray("time[m],") + times[s % 3] + "\r\n";
        text += well + ",0," + edgeLine + "\r\n";
        for (int p = 0; p < 3; ++p)
            text += well + "," + QByteArray::number(p + 1) + "," + scans[s][size_t(p)] + "\r\n";
        text += well + ",4,-,-,-,-,-,-\r\n";
        text += "\r\n";
    }
    return text;
}

const std::vector<std::array<const char*, 3>> kScans = {
    {"-,2,0,1,-,-", "-,0,3,0,-,-", "-,4,0,0,-,-"},
    {"-,0,0,0,-,-", "-,0,0,5,-,-", "-,0,0,0,-,-"},
    {"-,0,0,0,-,-", "-,0,0,0,-,-", "-,0,0,0,-,-"},
};
const char* kWells[] = {"A1", "B1", "A2", "B2", "A3", "B3"};

struct RecordedRun {
    TempProgramFolder tmp;
    explicit RecordedRun(int cameras = 6)
    {
        for (int c = 0; c < cameras; ++c)
            write(c, wellFile(kWells[c], kScans));
    }
    void write(int camera, const QByteArray& bytes)
    {
        EXPECT_TRUE(writeBytes(tmp.path(QStringLiteral("run/wellactivity%1%2.csv").arg(camera).arg(0)), bytes));
    }
    WellActivityLoad load(const QString& format = "w6", const WellActivityLoadTuning& tuning = {})
    {
        WellActivityLoadView view{[this](const QString& t) { progress << t; }, {}, {}};
        return LoadWellActivityFiles(tmp.path("run"), format, data, view, prompts, tuning);
    }
    // As the page loads: the window's thread waits for the reading threads with its events running.
    WellActivityLoad loadWithEvents(const WellActivityLoadTuning& tuning)
    {
        WellActivityLoadView view{[this](const QString& t) { progress << t; }, [this] { ++pumps; }, {}};
        return LoadWellActivityFiles(tmp.path("run"), "w6", data, view, prompts, tuning);
    }
    int pumps = 0;
    HeatMapData data;
    ScriptedPrompts prompts;
    QStringList progress;
};

TEST(WellActivityLoader, SixWellRunSumsMaximaTimesAndProgress)
{
    RecordedRun run;
    ASSERT_EQ(run.load(), WellActivityLoad::Loaded);
    EXPECT_TRUE(run.prompts.messages.isEmpty());
    EXPECT_EQ(run.progress, (QStringList{"0% Read", "17% Read", "33% Read", "50% Read", "67% Read", "83% Read",
                                         "100% OK"}));
    const HeatMapData& d = run.data;
    EXPECT_EQ(d.lastLine, 4) << "3 lines x 1.5, halves to even";
    EXPECT_EQ(d.lastCell, 4);
    EXPECT_EQ(d.lastScan, 2);
    EXPECT_EQ(d.scanMinutes, (std::vector<double>{12.5, 13.5, 14.0}));
    EXPECT_EQ(d.maxSumActivity, 5);
    EXPECT_EQ(d.maxScanActivity, 5);
    for (int well = 0; well < 6; ++well) {
        SCOPED_TRACE(well);
        EXPECT_EQ(d.geometry[size_t(well)].lineCount, 3);
        EXPECT_EQ(d.geometry[size_t(well)].cellCount, 3);
        EXPECT_EQ(d.sum(well, 0, 0), 2);
        EXPECT_EQ(d.sum(well, 0, 2), 1);
        EXPECT_EQ(d.sum(well, 1, 1), 3);
        EXPECT_EQ(d.sum(well, 2, 0), 4);
        EXPECT_EQ(d.sum(well, 1, 2), 5);
        EXPECT_EQ(d.sum(well, 0, 1), 0);
    }

    // One scan's grid, read again from its offset: [line][cell], the cell past
    // the well's count unread (0), "-" as -1.
    const WellGrid g0 = scanGrid(d, 3, 0); // B2
    ASSERT_EQ(g0.lines, 5);
    const std::vector<qint32> rows0 = {2, 0, 1, -1, 0, 0, 3, 0, -1, 0, 4, 0, 0, -1, 0, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(g0.values, rows0);
    const WellGrid g1 = scanGrid(d, 0, 1);
    EXPECT_EQ(g1.at(1, 2), 5);
    EXPECT_EQ(g1.at(0, 0), 0);
    EXPECT_TRUE(scanGrid(d, 0, 3).values.empty()) << "no such scan";
}

// Every load that stops short names the file and its cause once and keeps
// nothing: what was read of the wells before the fault would pass for the
// whole run's map.
TEST(WellActivityLoader, FaultyRuns)
{
    struct Case {
        const char* name;
        std::function<void(RecordedRun&)> spoil;
        WellActivityLoad outcome;
        QStringList messages;
    };
    const QByteArray b2 = wellFile("B2", kScans);
    const Case cases[] = {
        // Camera 0's first window file is named when nothing can be read of it.
        {"no scan line", [](RecordedRun& r) { r.write(0, "A1,1,-,2\r\n"); }, WellActivityLoad::ErrorFile,
         {"error file\n{run}/wellactivity00.csv is damaged: it holds no \"scan\" line. The heat map was not loaded."}},
        {"an empty file", [](RecordedRun& r) { r.write(0, ""); }, WellActivityLoad::ErrorFile,
         {"error file\n{run}/wellactivity00.csv is damaged: it is empty. The heat map was not loaded."}},
        {"a byte-order mark alone", [](RecordedRun& r) { r.write(0, "\xef\xbb\xbf"); }, WellActivityLoad::ErrorFile,
         {"error file\n{run}/wellactivity00.csv is damaged: it holds nothing but a byte-order mark, no line of text. "
          "The heat map was not loaded."}},
        {"a first scan without wells", [](RecordedRun& r) { r.write(0, "scan,0\r\ntime[m],1\r\n\r\n"); },
         WellActivityLoad::ErrorFile,
         {"error file\n{run}/wellactivity00.csv is damaged: its first scan holds no well. The heat map was not loaded."}},
        // A later camera's file, after three cameras were read whole.
        {"camera 3 empty", [](RecordedRun& r) { r.write(3, ""); }, WellActivityLoad::ErrorFile,
         {"error file\n{run}/wellactivity30.csv is damaged: it is empty. The heat map was not loaded."}},
        {"camera 3 a byte-order mark alone", [](RecordedRun& r) { r.write(3, "\xef\xbb\xbf"); },
         WellActivityLoad::ErrorFile,
         {"error file\n{run}/wellactivity30.csv is damaged: it holds nothing but a byte-order mark, no line of "
          "text. The heat map was not loaded."}},
        {"camera 3 without its first scan's time line",
         [&b2](RecordedRun& r) { r.write(3, QByteArray(b2).replace("time[m],\"12.5\"\r\n", "")); },
         WellActivityLoad::NoTimeLine,
         {"error file\n{run}/wellactivity30.csv is damaged: its first \"scan\" line is not followed by its "
          "\"time[m]\" line. The heat map was not loaded."}},
        {"no time line", [](RecordedRun& r) { r.write(2, "scan,0\r\nA2,1,-,2,0,1,-,-\r\n"); },
         WellActivityLoad::NoTimeLine,
         {"error file\n{run}/wellactivity20.csv is damaged: its first \"scan\" line is not followed by its "
          "\"time[m]\" line. The heat map was not loaded."}},
        // Written a scan at a time, each closed by an empty line: a file ending
        // otherwise was cut.
        {"camera 3 cut inside a line", [&b2](RecordedRun& r) { r.write(3, b2.left(b2.size() - 25)); },
         WellActivityLoad::Damaged,
         {"{run}/wellactivity30.csv is damaged: line 22 breaks off in the middle: the file was cut short there. "
          "The heat map was not loaded."}},
        {"camera 3 cut at a line's end", [&b2](RecordedRun& r) { r.write(3, b2.left(b2.size() - 2)); },
         WellActivityLoad::Damaged,
         {"{run}/wellactivity30.csv is damaged: its last scan ends without the empty line that closes it. "
          "The heat map was not loaded."}},
        {"a well line without a comma", [](RecordedRun& r) { r.write(1, "scan,0\r\ntime[m],1\r\nB1\r\n\r\n"); },
         WellActivityLoad::FileError,
         {"File error c1b0.csv\n{run}/wellactivity10.csv is damaged: line 3 holds no comma where a well's line "
          "belongs. The heat map was not loaded."}},
        {"a cell beyond the bounds",
         [](RecordedRun& r) { r.write(4, wellFile("A3", {{"-,1,1,1,1,1,1,1", "-,0,0,0,-,-", "-,0,0,0,-,-"}})); },
         WellActivityLoad::ProcessingError,
         {"Error processing files\n{run}/wellactivity40.csv is damaged: line 4 holds a cell beyond the map's "
          "bounds, which well A1 sets. The heat map was not loaded."}},
        {"a scan past the run's",
         [](RecordedRun& r) { r.write(2, wellFile("A2", {kScans[0], kScans[1], kScans[2], kScans[2]})); },
         WellActivityLoad::ProcessingError,
         {"Error processing files\n{run}/wellactivity20.csv is damaged: line 25 holds scan 3, past the run's last "
          "scan 2. The heat map was not loaded."}},
        {"a line position no window has",
         [](RecordedRun& r) { r.write(5, wellFile("B3", kScans).replace("B3,2,", "B3,99999999999,")); },
         WellActivityLoad::ProcessingError,
         {"Error processing files\n{run}/wellactivity50.csv is damaged: line 5 holds the line position "
          "99999999999, which no window has. The heat map was not loaded."}},
        {"a camera whose window file is missing",
         [&b2](RecordedRun& r) {
             QFile::remove(r.tmp.path("run/wellactivity30.csv"));
             EXPECT_TRUE(writeBytes(r.tmp.path("run/wellactivity31.csv"), b2));
         },
         WellActivityLoad::Missing,
         {"{run}/wellactivity30.csv is missing. Camera 3 took part in the run. The heat map was not loaded."}},
        {"a well the format does not have", [](RecordedRun& r) { r.write(0, wellFile("A4", kScans)); },
         WellActivityLoad::ProcessingError,
         {"Error processing files\n{run}/wellactivity00.csv is damaged: its first scan holds the well \"A4\", "
          "which a w6 plate does not have. The heat map was not loaded."}},
        // On the two rows of w6, column 2147483647 of row E would wrap round to A1.
        {"a column past any plate", [](RecordedRun& r) { r.write(0, wellFile("E2147483647", kScans)); },
         WellActivityLoad::ProcessingError,
         {"Error processing files\n{run}/wellactivity00.csv is damaged: its first scan holds the well "
          "\"E2147483647\", which a w6 plate does not have. The heat map was not loaded."}},
        // Camera 0's first file sizes the tables by its scans: a damaged scan
        // number must not have them take gigabytes.
        {"a scan number past any run",
         [](RecordedRun& r) { r.write(0, wellFile("A1", kScans).replace("scan,0\r\n", "scan,222222220\r\n")); },
         WellActivityLoad::ProcessingError,
         {"Error processing files\n{run}/wellactivity00.csv is damaged: line 1 holds scan 222222220, which no run "
          "reaches. The heat map was not loaded."}},
        {"the last scan number a run can reach",
         [](RecordedRun& r) {
             for (int c = 0; c < 6; ++c)
                 r.write(c, wellFile(kWells[c], kScans).replace("scan,2\r\n", "scan,1920000\r\n"));
         },
         WellActivityLoad::Loaded, {}},
        {"no camera 5", [](RecordedRun& r) { QFile::remove(r.tmp.path("run/wellactivity50.csv")); },
         WellActivityLoad::Loaded, {}},
        {"no camera 0", [](RecordedRun& r) { QFile::remove(r.tmp.path("run/wellactivity00.csv")); },
         WellActivityLoad::ErrorFile,
         {"error file\n{run}/wellactivity00.csv is missing. The heat map was not loaded."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedRun run;
        c.spoil(run);
        EXPECT_EQ(run.load(), c.outcome);
        QStringList messages = c.messages;
        messages.replaceInStrings("{run}", run.tmp.path("run"));
        for (QString& m : messages)
            m = QDir::toNativeSeparators(m);
        EXPECT_EQ(run.prompts.messages, messages);
        int loaded = 0;
        if (run.data.loaded())
            for (int well = 0; well < 6; ++well)
                loaded += run.data.sum(well, 1, 2) == 5 ? 1 : 0;
        if (c.outcome != WellActivityLoad::Loaded) {
            EXPECT_FALSE(run.data.loaded());
            EXPECT_TRUE(run.data.files.empty());
            EXPECT_EQ(run.data.maxSumActivity, 0);
            EXPECT_EQ(run.data.lastScan, 0);
            EXPECT_EQ(loaded, 0);
        } else {
            // A run without camera 5's files has its wells of cameras 0 to 4.
            EXPECT_EQ(loaded, QFile::exists(run.tmp.path("run/wellactivity50.csv")) ? 6 : 5);
        }
    }
}

// What a load keeps of the scans the run finished, to compare two loads.
void expectSameMap(const HeatMapData& d, const HeatMapData& sound)
{
    EXPECT_EQ(d.lastLine, sound.lastLine);
    EXPECT_EQ(d.lastCell, sound.lastCell);
    EXPECT_EQ(d.scanMinutes, sound.scanMinutes);
    EXPECT_EQ(d.sumActivity, sound.sumActivity);
    EXPECT_EQ(d.maxSumActivity, sound.maxSumActivity);
    EXPECT_EQ(d.maxScanActivity, sound.maxScanActivity);
    for (int well = 0; well < 6; ++well) {
        EXPECT_EQ(d.geometry[size_t(well)].lineCount, sound.geometry[size_t(well)].lineCount) << well;
        EXPECT_EQ(d.geometry[size_t(well)].cellCount, sound.geometry[size_t(well)].cellCount) << well;
        EXPECT_EQ(d.geometry[size_t(well)].firstDataLine, sound.geometry[size_t(well)].firstDataLine) << well;
        for (int scan = 0; scan < int(sound.scanMinutes.size()); ++scan)
            EXPECT_EQ(scanGrid(d, well, scan).values, scanGrid(sound, well, scan).values) << well << " " << scan;
    }
}

// The bytes with an empty line put in after the file's line `after` (1-based).
QByteArray withEmptyLineAfter(const QByteArray& bytes, int after, const QByteArray& empty = "\r\n")
{
    qsizetype at = 0;
    for (int line = 0; line < after; ++line)
        at = bytes.indexOf('\n', at) + 1;
    return QByteArray(bytes).insert(at, empty);
}

// A scan's block ends at the next scan line: an empty line inside it holds no
// value and is read past, as the values pass and the scan views read past
// it; the map is the one of the file without it.
TEST(WellActivityLoader, AnEmptyLineInsideAScanIsReadPast)
{
    RecordedRun sound;
    ASSERT_EQ(sound.load(), WellActivityLoad::Loaded);
    const struct {
        const char* name;
        int camera;
        int after;
        QByteArray empty;
    } cases[] = {
        {"camera 0 after the first time line", 0, 2, "\r\n"},
        {"camera 0 among A1's lines", 0, 4, "\r\n"},
        {"camera 3 among B2's lines", 3, 5, "\r\n"},
        {"camera 3 two empty lines", 3, 4, "\r\n\r\n"},
        {"camera 3 an LF alone", 3, 5, "\n"},
        {"camera 5 in its second scan", 5, 12, "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedRun run;
        run.write(c.camera, withEmptyLineAfter(wellFile(kWells[c.camera], kScans), c.after, c.empty));
        ASSERT_EQ(run.load(), WellActivityLoad::Loaded);
        EXPECT_TRUE(run.prompts.messages.isEmpty()) << run.prompts.messages.join('|').toStdString();
        expectSameMap(run.data, sound.data);
        EXPECT_EQ(run.data.lastScan, sound.data.lastScan);
    }
}

// Text files end their lines in CR LF, LF or CR alone (an old Mac editor's):
// a window file saved either way loads as written, and a fault in it is
// named by its own line.
TEST(WellActivityLoader, LinesEndingInCrLfLfOrCrAloneLoadAlike)
{
    RecordedRun sound;
    ASSERT_EQ(sound.load(), WellActivityLoad::Loaded);
    const auto lineEnds = [](QByteArray bytes, const char* end) { return bytes.replace("\r\n", end); };
    for (const char* end : {"\n", "\r"}) {
        for (const std::vector<int>& cameras : {std::vector<int>{0}, std::vector<int>{3}, std::vector<int>{0, 1, 2, 3, 4, 5}}) {
            SCOPED_TRACE(std::string(end == std::string("\r") ? "CR" : "LF") + " cameras " + std::to_string(cameras.size()));
            RecordedRun run;
            for (const int c : cameras)
                run.write(c, lineEnds(wellFile(kWells[c], kScans), end));
            ASSERT_EQ(run.load(), WellActivityLoad::Loaded);
            EXPECT_TRUE(run.prompts.messages.isEmpty()) << run.prompts.messages.join('|').toStdString();
            expectSameMap(run.data, sound.data);
            EXPECT_EQ(run.data.lastScan, sound.data.lastScan);
        }
        // A byte-order mark before CR lines, and a cell that is no number on line 13.
        RecordedRun damaged;
        damaged.write(3, "\xef\xbb\xbf" + lineEnds(wellFile("B2", kScans).replace("B2,2,-,0,0,5", "B2,2,-,0,x,5"), end));
        EXPECT_EQ(damaged.load(), WellActivityLoad::Damaged);
        EXPECT_EQ(damaged.prompts.messages,
                  QStringList{QDir::toNativeSeparators(damaged.tmp.path("run/wellactivity30.csv")) +
                              " is damaged: line 13 holds \"x\" where a number belongs. The heat map was not loaded."});
    }
}

// The run stopped between two windows of its last scan: the files it reached
// hold that scan, the others end a scan before. That scan is no value in any
// map: not in the sums, the maxima or the times; the scan views, which show
// the scans before camera 0's last, never show it.
TEST(WellActivityLoader, AScanTheRunDidNotFinishIsNoValue)
{
    RecordedRun sound;
    ASSERT_EQ(sound.load(), WellActivityLoad::Loaded);
    // Scan 3 of the cameras reached moves everywhere, more than any finished scan.
    const std::array<const char*, 3> moving = {"-,9,9,9,-,-", "-,9,9,9,-,-", "-,9,9,9,-,-"};
    for (const int reached : {1, 3, 5}) {
        SCOPED_TRACE(reached);
        RecordedRun run;
        for (int c = 0; c < reached; ++c)
            run.write(c, wellFile(kWells[c], {kScans[0], kScans[1], kScans[2], moving}));
        ASSERT_EQ(run.load(), WellActivityLoad::Loaded);
        EXPECT_TRUE(run.prompts.messages.isEmpty()) << run.prompts.messages.join('|').toStdString();
        expectSameMap(run.data, sound.data);
        EXPECT_EQ(run.data.lastScan, 3) << "views 1 to 3 show the finished scans 0 to 2";
        EXPECT_TRUE(scanGrid(run.data, 0, 3).values.empty()) << "no view of the unfinished scan";
    }
    // Stopped during the second scan: the first is the one finished.
    RecordedRun second;
    for (int c = 0; c < 6; ++c)
        second.write(c, wellFile(kWells[c], c < 2 ? std::vector{kScans[0], moving} : std::vector{kScans[0]}));
    ASSERT_EQ(second.load(), WellActivityLoad::Loaded);
    EXPECT_EQ(second.data.lastScan, 1);
    EXPECT_EQ(second.data.scanMinutes, std::vector<double>{12.5});
    EXPECT_EQ(second.data.maxScanActivity, 4);
    EXPECT_EQ(second.data.maxSumActivity, 4);
    EXPECT_EQ(second.data.sum(0, 1, 1), 3) << "scan 0's 3, not scan 1's 9";
    EXPECT_TRUE(scanGrid(second.data, 0, 1).values.empty());
}

// The first scan: a camera not yet reached has no file, as one the run did not
// use. The run's current_activity.txt, which gets every camera's rows after
// each window, says whether the scan was finished.
TEST(WellActivityLoader, ARunStoppedDuringItsFirstScanHasNoMap)
{
    const QByteArray header = "\"2024/01/01_00:00:00\" \"<Raw_activity_file_without_internal_factor_correction>\"\r\n"
                              "\"Time[m]\" \"Well\" \"Accumulated_activity\"\r\n";
    const QByteArray threeWells = header + "0.1 \"A1\" 6\r\n0.2 \"B1\" 0\r\n0.3 \"A2\" 2\r\n";
    const QByteArray sixWells = threeWells + "0.4 \"B2\" 0\r\n0.5 \"A3\" 0\r\n0.6 \"B3\" 0\r\n";
    const QString notFinished = "The run was stopped during its first scan: no scan of it was finished, so it has no "
                                "map to draw. The heat map was not loaded.";
    const struct {
        const char* name;
        std::optional<QByteArray> activity;
        WellActivityLoad outcome;
        QString said;
    } cases[] = {
        {"stopped after camera 2", threeWells, WellActivityLoad::NoFinishedScan, notFinished},
        {"stopped after camera 2, its second scan begun", sixWells + "1.0 \"A1\" 9\r\n", WellActivityLoad::Loaded, {}},
        {"cameras 3 to 5 not in use", sixWells, WellActivityLoad::Loaded, {}},
        {"no current_activity.txt", std::nullopt, WellActivityLoad::Missing,
         "{run}/current_activity.txt is missing. It tells whether the run finished its first scan. The heat map "
         "was not loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedRun run(3);
        for (int camera = 0; camera < 3; ++camera)
            run.write(camera, wellFile(kWells[camera], {kScans[0]}));
        if (c.activity) {
            ASSERT_TRUE(writeBytes(run.tmp.path("run/current_activity.txt"), *c.activity));
        }
        EXPECT_EQ(run.load(), c.outcome);
        const QStringList said =
            c.said.isEmpty() ? QStringList{}
                             : QStringList{QDir::toNativeSeparators(QString(c.said).replace("{run}", run.tmp.path("run")))};
        EXPECT_EQ(run.prompts.messages, said);
        EXPECT_EQ(run.data.loaded(), c.outcome == WellActivityLoad::Loaded);
        if (run.data.loaded()) {
            EXPECT_EQ(run.data.lastScan, 0);
            EXPECT_EQ(run.data.sum(0, 1, 1), 3);
        }
    }
    // A window of the first scan not reached: camera 0's second w24 window.
    RecordedRun w24(0);
    w24.write(0, wellFile("A1", {kScans[0]}).replace("\r\n\r\n", "\r\n") + wellFile("A2", {kScans[0]}).mid(24));
    ASSERT_TRUE(writeBytes(w24.tmp.path("run/current_activity.txt"), sixWells));
    EXPECT_EQ(w24.load("w24"), WellActivityLoad::NoFinishedScan);
    EXPECT_EQ(w24.prompts.messages, QStringList{notFinished});
}

// A camera the run used writes its window file beside its lastread file; one
// it did not use writes neither, and is passed over. A used camera's missing
// file, or one cut short by scans, is named and nothing is drawn.
TEST(WellActivityLoader, AMissingOrShortWindowFileOfACameraTheRunUsed)
{
    const struct {
        const char* name;
        std::function<void(RecordedRun&)> spoil;
        WellActivityLoad outcome;
        QString said;
    } cases[] = {
        {"its lastread beside, no window file",
         [](RecordedRun& r) {
             QFile::remove(r.tmp.path("run/wellactivity30.csv"));
             EXPECT_TRUE(writeBytes(r.tmp.path("run/lastread30.csv"), "1,2\r\n"));
         },
         WellActivityLoad::Missing,
         "{run}/wellactivity30.csv is missing. Camera 3 took part in the run. The heat map was not loaded."},
        {"neither file: not in use",
         [](RecordedRun& r) { QFile::remove(r.tmp.path("run/wellactivity30.csv")); }, WellActivityLoad::Loaded, {}},
        {"a file two scans short",
         [](RecordedRun& r) { r.write(4, wellFile("A3", {kScans[0]})); }, WellActivityLoad::Damaged,
         "{run}/wellactivity40.csv is damaged: it ends at scan 0, while wellactivity00.csv goes on to scan 2. The "
         "heat map was not loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedRun run;
        c.spoil(run);
        EXPECT_EQ(run.load(), c.outcome);
        const QStringList said =
            c.said.isEmpty() ? QStringList{}
                             : QStringList{QDir::toNativeSeparators(QString(c.said).replace("{run}", run.tmp.path("run")))};
        EXPECT_EQ(run.prompts.messages, said);
        EXPECT_EQ(run.data.loaded(), c.outcome == WellActivityLoad::Loaded);
    }
}

// A load the page stops between window files keeps nothing of the files it read.
TEST(WellActivityLoader, AStoppedLoadKeepsNothing)
{
    RecordedRun run;
    QStringList progress;
    const WellActivityLoadView view{[&progress](const QString& t) { progress << t; }, {},
                                    [&progress] { return progress.size() >= 3; }};
    EXPECT_EQ(LoadWellActivityFiles(run.tmp.path("run"), "w6", run.data, view, run.prompts), WellActivityLoad::Stopped);
    EXPECT_EQ(progress, (QStringList{"0% Read", "17% Read", "33% Read"}));
    EXPECT_FALSE(run.data.loaded());
    EXPECT_TRUE(run.data.files.empty());
    EXPECT_TRUE(run.data.sumActivity.empty());
    EXPECT_TRUE(run.prompts.messages.isEmpty());
}

TEST(WellActivityLoader, PositionZeroLastCellsAndLargeSums)
{
    RecordedRun run(1);
    // Position 0 holds a value; the last cell of a line is read; sums pass 16 bits.
    run.write(0, wellFile("A1", {{"-,20000,0,7", "-,0,3,0,-,-", "-,4,0,0,-,-"},
                                 {"-,20000,0,0,-,-", "-,0,0,5,-,-", "-,0,0,0,-,-"}},
                          "-,9,-,-,-,-"));
    ASSERT_EQ(run.load(), WellActivityLoad::Loaded);
    const HeatMapData& d = run.data;
    EXPECT_EQ(d.geometry[0].firstDataLine, 0) << "position 0 holds a value";
    EXPECT_EQ(d.sum(0, 0, 0), 18) << "position 0: 9 in both scans";
    EXPECT_EQ(d.sum(0, 1, 0), 40000);
    EXPECT_EQ(d.sum(0, 1, 2), 7) << "the line's last cell";
    EXPECT_EQ(d.maxSumActivity, 40000);
    EXPECT_EQ(d.maxScanActivity, 20000);
    EXPECT_TRUE(run.prompts.messages.isEmpty());
}

// A format without a layout once loaded nothing and called it loaded: it is
// refused, saying which formats the map draws, and nothing is read.
TEST(WellActivityLoader, FormatsWithoutLayoutAreRefusedAndLoadNothing)
{
    for (const char* format : {"w96f", "dummy"}) {
        SCOPED_TRACE(format);
        RecordedRun run;
        EXPECT_EQ(run.load(format), WellActivityLoad::NotDrawn);
        EXPECT_FALSE(run.data.loaded());
        EXPECT_TRUE(run.progress.isEmpty());
        EXPECT_EQ(run.prompts.messages, QStringList{"The heat map is drawn for runs of w6, p35 and w24 only; this run is " +
                                                    QString::fromLatin1(format) + ". Nothing was loaded."});
    }
    for (const char* format : {"w6", "p35", "w24"})
        EXPECT_EQ(heatMapFormatRefusal(QString::fromLatin1(format)), QString()) << format;
}

} // namespace

namespace {

// One A1 window file: a first block of `cells` zero cells at position 0, then
// the given value lines at position 0, a scan each.
QByteArray oneLineRun(int cells, const std::vector<QByteArray>& lines)
{
    QByteArray zeros;
    for (int c = 0; c < cells; ++c)
        zeros += ",0";
    QByteArray text = "scan,0\r\ntime[m],\"0.5\"\r\nA1,0" + zeros + "\r\n\r\n";
    for (size_t s = 0; s < lines.size(); ++s)
        text += "scan," + QByteArray::number(qulonglong(s + 1)) + "\r\ntime[m],\"1.0\"\r\nA1,0," + lines[s] + "\r\n\r\n";
    return text;
}

TEST(WellActivityLoader, CellFormsAcrossALongLine)
{
    // Each cell as the loader reads it: a whole number above 0 counts, "-",
    // 0 and numbers below 0 count nothing; blanks around a number, a sign, a
    // fraction (halves to even) and a number longer than the fast reader takes
    // are numbers too. Enough cells that they cross 64-byte blocks.
    const std::vector<std::pair<QByteArray, qint64>> cells = {
        {"7", 7},          {"12", 12},        {"123", 123},           {"12345678", 12345678}, {"123456789", 123456789},
        {"-", 0},          {" 4", 4},         {" 5", 5},              {"5 ", 5},              {"+3", 3},
        {"1.5", 2},        {"2.5", 2},        {"-3", 0},              {"00000012", 12},       {"99999999", 99999999},
        {"0000000000000000042", 42},          {"9", 9},               {"0.4", 0},             {"10", 10},
        {"1234", 1234},    {"0", 0},          {"22", 22},             {"-", 0},               {"3", 3},
    };
    QByteArray line;
    for (size_t i = 0; i < cells.size(); ++i)
        line += (i ? "," : "") + cells[i].first;
    RecordedRun run(0);
    run.write(0, oneLineRun(int(cells.size()), {line}));
    ASSERT_EQ(run.load(), WellActivityLoad::Loaded);
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(run.data.sum(0, 0, int(i)), cells[i].second) << "cell " << i << " \"" << cells[i].first.constData() << "\"";
    EXPECT_EQ(run.data.maxScanActivity, 123456789);
    EXPECT_EQ(run.data.maxSumActivity, 123456789);
    // The scan view reads them alike.
    const WellGrid grid = scanGrid(run.data, 0, 1);
    ASSERT_EQ(grid.cells, run.data.lastCell + 1);
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(grid.at(0, int(i)), cells[i].first == "-" ? -1 : cells[i].second) << "cell " << i;
}

// A cell, a time, a scan or a position that is no number once read as 0 (a
// cell) or as a number it was not: "Load HeatMAP" said "100% OK" and the
// activity-area export held a 0 where the run measured 3. The file is named
// with the line and the field, and nothing of the run is loaded.
TEST(WellActivityLoader, AFieldThatIsNoNumberDamagesTheFileAndNothingIsLoaded)
{
    struct Case {
        const char* what;
        QByteArray from;
        QByteArray to;
        int line; // from 1
        const char* field;
    };
    // Camera 0's file: scan 0 is lines 1 to 8, scan 1 begins at line 9 with
    // its time line at 10 and its pixel lines at 11 to 15.
    const Case cases[] = {
        {"a cell of x", "A1,2,-,0,0,5,-,-\r\n", "A1,2,-,0,0,x,-,-\r\n", 13, "x"},
        {"a cell of nan", "A1,2,-,0,0,5,-,-\r\n", "A1,2,-,0,0,nan,-,-\r\n", 13, "nan"},
        {"an empty cell", "A1,2,-,0,0,5,-,-\r\n", "A1,2,-,0,,5,-,-\r\n", 13, ""},
        {"a cell past any number", "A1,2,-,0,0,5,-,-\r\n", "A1,2,-,0,0,1e999,-,-\r\n", 13, "1e999"},
        {"a cell with a letter after it", "A1,2,-,0,0,5,-,-\r\n", "A1,2,-,0,0,5x,-,-\r\n", 13, "5x"},
        // Named once quoted: the file's own quotes once doubled them.
        {"a time of x", "time[m],\"13.5\"", "time[m],\"1x\"", 10, "1x"},
        {"a position of x", "A1,2,-,0,0,5,-,-\r\n", "A1,x,-,0,0,5,-,-\r\n", 13, "x"},
        {"a scan number of x", "scan,1\r\n", "scan,x\r\n", 9, "x"},
        {"a first scan number of x", "scan,0\r\n", "scan,x\r\n", 1, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedRun run;
        QByteArray bytes = wellFile("A1", kScans);
        ASSERT_TRUE(bytes.contains(c.from));
        bytes.replace(bytes.indexOf(c.from), c.from.size(), c.to);
        run.write(0, bytes);
        const QString path = run.tmp.path("run/wellactivity00.csv");
        const LogCapture trace;
        EXPECT_EQ(run.load(), WellActivityLoad::Damaged);
        const QString cause = QStringLiteral("line %1 holds \"%2\" where a number belongs").arg(c.line).arg(c.field);
        EXPECT_EQ(run.prompts.messages,
                  QStringList{QDir::toNativeSeparators(path) + " is damaged: " + cause + ". The heat map was not loaded."});
        EXPECT_EQ(trace.containing("veldo.analysis: damaged: " + path + " - " + cause).size(), 1);
        EXPECT_FALSE(run.data.loaded());
        EXPECT_FALSE(run.progress.contains("100% OK"));
    }
}

// A window file that changed after the load: the scan view meets its cell that
// is no number, names the file and shows nothing of the scan.
TEST(WellActivityLoader, AScanGridNamesAFileDamagedSinceTheLoad)
{
    RecordedRun run;
    ASSERT_EQ(run.load(), WellActivityLoad::Loaded);
    const QString path = run.tmp.path("run/wellactivity00.csv");
    QByteArray bytes = fileBytes(path);
    const QByteArray row = "A1,2,-,0,0,5,-,-\r\n";
    ASSERT_TRUE(bytes.contains(row));
    // The same length, so every scan keeps its offset.
    bytes.replace(bytes.indexOf(row), row.size(), QByteArray("A1,2,-,0,0,x,-,-\r\n"));
    ASSERT_TRUE(writeBytes(path, bytes));
    WellGrid grid;
    const LogCapture trace;
    const FileReadResult read = readScanGrid(run.data, 0, 1, grid);
    EXPECT_TRUE(read.isDamaged());
    EXPECT_EQ(read.damageText(),
              QDir::toNativeSeparators(path) + " is damaged: line 13 holds \"x\" where a number belongs.");
    EXPECT_TRUE(grid.values.empty());
    EXPECT_EQ(trace.containing("veldo.analysis: damaged: " + path).size(), 1);
    EXPECT_TRUE(readScanGrid(run.data, 0, 0, grid).isSound()) << "the scan before it is whole";
}

TEST(WellActivityLoader, FileLongerThanTheReadBuffer)
{
    // 2500 scans of a 1000-cell line (about 5 MB, past the 4 MB chunk): lines
    // cross the reader's chunks and every scan's offset still finds its block.
    // The first cell of the line of file scan n is (n - 1) % 7 + 1, the rest 1.
    QByteArray ones;
    for (int c = 1; c < 1000; ++c)
        ones += ",1";
    std::vector<QByteArray> lines;
    for (int s = 0; s < 2500; ++s)
        lines.push_back(QByteArray::number(s % 7 + 1) + ones);
    RecordedRun run(0);
    run.write(0, oneLineRun(1000, lines));
    ASSERT_EQ(run.load(), WellActivityLoad::Loaded);
    EXPECT_EQ(run.data.lastScan, 2500);
    EXPECT_EQ(run.data.sum(0, 0, 0), 357 * 28 + 1);
    EXPECT_EQ(run.data.sum(0, 0, 999), 2500);
    EXPECT_EQ(run.data.maxSumActivity, 357 * 28 + 1);
    for (const auto& [scan, first] : {std::pair{2000, 5}, {1999, 4}, {2500, 1}, {3, 3}}) {
        const WellGrid grid = scanGrid(run.data, 0, scan);
        ASSERT_EQ(grid.lines, run.data.lastLine + 1);
        EXPECT_EQ(grid.at(0, 0), first) << "scan " << scan;
        EXPECT_EQ(grid.at(0, 999), 1);
    }
}

// A w24 window of two wells whose later blocks hold, between A1's two lines,
// a line of no well longer than what a scan view reads ahead: views
// asking in any order, both wells of one block after another and a copy of
// the data each get their scan's grid.
TEST(WellActivityLoader, ScanGridsInAnyOrderPastALongLine)
{
    // Scan s: A1 "s + 1, s + 2, -" and "-, 2s + 1, 0"; B1 "s + 1, -, s + 5" and "0, 3s + 1, -".
    QByteArray text;
    for (int s = 0; s < 4; ++s) {
        const auto n = [](int v) { return QByteArray::number(v); };
        text += "scan," + n(s) + "\r\ntime[m],\"1.0\"\r\n";
        text += "A1,0," + n(s + 1) + "," + n(s + 2) + ",-\r\n";
        if (s > 0)
            text += QByteArray(300000, 'x') + "\r\n";
        text += "A1,1,-," + n(2 * s + 1) + ",0\r\n";
        text += "B1,0," + n(s + 1) + ",-," + n(s + 5) + "\r\nB1,1,0," + n(3 * s + 1) + ",-\r\n\r\n";
    }
    RecordedRun run(0);
    run.write(0, text);
    QByteArray secondWindow; // as many scans as the first: the run finished them all
    for (int s = 0; s < 4; ++s)
        secondWindow += "scan," + QByteArray::number(s) + "\r\ntime[m],1\r\nC1,0,1\r\nD1,0,1\r\n\r\n";
    ASSERT_TRUE(writeBytes(run.tmp.path("run/wellactivity01.csv"), secondWindow));
    ASSERT_EQ(run.load("w24"), WellActivityLoad::Loaded);
    ASSERT_EQ(run.data.lastScan, 3);
    const auto expectGrid = [](const WellGrid& g, int well, int s) {
        ASSERT_EQ(g.lines, 4); // 2 lines x 1.5, halves to even: lines 0 to 3
        ASSERT_EQ(g.cells, 4);
        const std::vector<qint32> a1 = {s + 1, s + 2, -1, 0, -1, 2 * s + 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const std::vector<qint32> b1 = {s + 1, -1, s + 5, 0, 0, 3 * s + 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(g.values, well == 0 ? a1 : b1) << "scan " << s;
    };
    for (const auto& [scan, well] :
         {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}, {3, 1}, {3, 0}, {2, 0}, {0, 1}, {2, 1}, {2, 1}, {1, 0}}) {
        SCOPED_TRACE(QStringLiteral("scan %1, well %2").arg(scan).arg(well).toStdString());
        expectGrid(scanGrid(run.data, well, scan), well, scan);
    }
    const HeatMapData copy = run.data;
    expectGrid(scanGrid(copy, 1, 3), 1, 3);
    expectGrid(scanGrid(copy, 0, 2), 0, 2);
    EXPECT_EQ(scanGrid(copy, 2, 0).at(0, 0), 1) << "window 1's C1";
    EXPECT_TRUE(scanGrid(copy, 0, 4).values.empty()) << "no such scan";
}

} // namespace

namespace {

void expectSameLoad(const HeatMapData& a, const HeatMapData& b)
{
    EXPECT_EQ(a.lastLine, b.lastLine);
    EXPECT_EQ(a.lastCell, b.lastCell);
    EXPECT_EQ(a.lastScan, b.lastScan);
    EXPECT_EQ(a.scanMinutes, b.scanMinutes);
    EXPECT_EQ(a.sumActivity, b.sumActivity);
    EXPECT_EQ(a.maxSumActivity, b.maxSumActivity);
    EXPECT_EQ(a.maxScanActivity, b.maxScanActivity);
    for (size_t w = 0; w < a.geometry.size(); ++w) {
        EXPECT_EQ(a.geometry[w].lineCount, b.geometry[w].lineCount);
        EXPECT_EQ(a.geometry[w].cellCount, b.geometry[w].cellCount);
        EXPECT_EQ(a.geometry[w].file, b.geometry[w].file);
    }
    ASSERT_EQ(a.files.size(), b.files.size());
    for (size_t f = 0; f < a.files.size(); ++f)
        EXPECT_EQ(a.files[f].scanOffsets, b.files[f].scanOffsets);
}

TEST(WellActivityLoader, StretchesReadAtOnceLoadAsOnePass)
{
    // Forty scans a file, cut at scan lines into four stretches read on their
    // own threads, against one pass: the same tables, faults at the same place.
    std::vector<std::array<const char*, 3>> scans;
    for (int s = 0; s < 40; ++s)
        scans.push_back(kScans[size_t(s % 2)]);
    const auto longRun = [&](RecordedRun& r) {
        for (int c = 0; c < 6; ++c)
            r.write(c, wellFile(kWells[c], scans));
    };
    struct Case {
        const char* name;
        std::function<void(RecordedRun&)> make;
    };
    const Case cases[] = {
        {"a whole run", longRun},
        {"a cell beyond the bounds in scan 25 of camera 2",
         [&](RecordedRun& r) {
             longRun(r);
             auto spoiled = scans;
             spoiled[25] = {"-,1,1,1,1,1,1,1", "-,0,0,0,-,-", "-,0,0,0,-,-"};
             r.write(2, wellFile("A2", spoiled));
         }},
        {"a scan beyond camera 0's last in camera 3",
         [&](RecordedRun& r) {
             longRun(r);
             r.write(3, wellFile("B2", scans) + "scan,41\r\ntime[m],1\r\nB2,1,-,9,9,9,-,-\r\n\r\n");
         }},
        {"lines keeping the last position at the start of every later scan",
         [&](RecordedRun& r) {
             longRun(r);
             // Position 4 of the scan before: line 3 of the well gets 7s.
             QByteArray text = wellFile("A1", scans);
             const qsizetype second = text.indexOf("scan,1\r\n");
             r.write(0, text.left(second) + text.mid(second).replace("A1,0,-,-,-,-,-,-", "A1,-1,-,7,7,7,-,-"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedRun one, stretches;
        c.make(one);
        c.make(stretches);
        const WellActivityLoad whole = one.load("w6", {1, 1});
        EXPECT_EQ(stretches.load("w6", {4, 1}), whole);
        // Each names its own folder's file.
        EXPECT_EQ(stretches.prompts.messages.join('|').replace(stretches.tmp.path("run"), "{run}"),
                  one.prompts.messages.join('|').replace(one.tmp.path("run"), "{run}"));
        expectSameLoad(stretches.data, one.data);
    }
}

TEST(WellActivityLoader, ReadWhileThePagesEventsRunLoadsTheSame)
{
    std::vector<std::array<const char*, 3>> scans;
    for (int s = 0; s < 40; ++s)
        scans.push_back(kScans[size_t(s % 2)]);
    struct Case {
        const char* name;
        WellActivityLoadTuning tuning;
        bool keepLastPosition; // a stretch cannot be read apart: the file is read again in one piece
        int pumps; // at least: once while each file is read, once after it
    };
    const Case cases[] = {
        {"one stretch a file", {1, 1}, false, 12},
        {"four stretches a file", {4, 1}, false, 12},
        {"camera 0 read again whole", {4, 1}, true, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedRun waited, read;
        for (RecordedRun* r : {&waited, &read}) {
            for (int camera = 0; camera < 6; ++camera)
                r->write(camera, wellFile(kWells[camera], scans));
            if (c.keepLastPosition) {
                QByteArray text = wellFile("A1", scans);
                const qsizetype second = text.indexOf("scan,1\r\n");
                r->write(0, text.left(second) + text.mid(second).replace("A1,0,-,-,-,-,-,-", "A1,-1,-,7,7,7,-,-"));
            }
        }
        EXPECT_EQ(waited.loadWithEvents(c.tuning), WellActivityLoad::Loaded);
        EXPECT_EQ(read.load("w6", c.tuning), WellActivityLoad::Loaded);
        EXPECT_GE(waited.pumps, c.pumps);
        EXPECT_EQ(waited.progress, read.progress);
        EXPECT_TRUE(waited.prompts.messages.isEmpty());
        expectSameLoad(waited.data, read.data);
    }
}

} // namespace
