// How long the window's event loop stalls during long work against the
// simulated instrument paced at 115200 baud on the system clock: the worst
// lateness of a 50 ms timer, beside the 0.25 s goal.
// - the lighting round and a w6 run started from the main window (Play, then
//   the confirmation's Play), the run kept going for VELDO_STALL_RUN_S seconds
//   (default 30: some fifteen frames of 1.8 s and a change of window);
// - a flash SEND of three sections (well format, LED XY, temperature).
#include "OffscreenWidgetBenchmarks.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "acquisition/run/RunLoop.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "flash/FlashTransfers.h"
#include "picture/PictureCanvas.h"
#include "support/CountingPages.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "PacedSimulatorLink.h"
#include "SilentSeams.h"
#include "StallProbe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Lets the window's events run for `ms` milliseconds.
void runEvents(int ms)
{
    // A nested loop dispatches the window's timers, serial reads and run ticks while the benchmark
    // waits. The single-shot timer is parented to the loop, so it quits that same loop after `ms`.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename T>
T* child(const QObject& parent, const char* name)
{
    // Looks a widget up by its objectName. Qt's findChild gives null on no match, and the callers
    // dereference the result unchecked, so each name passed must exist in the panel.
    return parent.findChild<T*>(QString::fromLatin1(name));
}

void BM_StallDuringLightingRoundAndRun(benchmark::State& state)
{
    // VELDO_STALL_RUN_S is whole seconds, for example "45" gives 45000 ms. A value atoi cannot
    // read gives 0, so the run phase then lasts no time at all.
    const char* runSeconds = std::getenv("VELDO_STALL_RUN_S");
    const int runMs = (runSeconds ? std::atoi(runSeconds) : 30) * 1000;
    for (auto _ : state) {
        PacedSimulatorLink line;
        const QString root = line.dir.path();
        line.sim.setSerialNumber(12);
        // open returns null when the paced link came up, and otherwise a message that becomes the
        // skip reason.
        if (const char* failure = line.open(115200)) {
            state.SkipWithError(failure);
            return;
        }
        // The tables go to both the generic config folder and config_SN12, the folder for serial
        // number 12 set on the simulator above.
        if (!copyFormatFixtures("w6", root + "/config", root + "/config_SN12")) {
            state.SkipWithError("no w6 tables");
            return;
        }
        QFile ledxy(root + "/config_SN12/ledxy.dat");
        // "0,10,10\r\n" is exactly 9 bytes, so any shorter write counts as a failure.
        if (!ledxy.open(QIODevice::WriteOnly) || ledxy.write("0,10,10\r\n") != 9) {
            state.SkipWithError("no ledxy.dat");
            return;
        }
        // Closed before the window is built, so the file's contents are on disk when start-up
        // reads them.
        ledxy.close();
        // SystemClock rather than a no-wait clock: the paced instrument and the stall probe both
        // need real waiting.
        SystemClock clock;
        NoPrompts prompts;
        FakeDesktopOpener opener;
        CountingPages pages;
        RecordingMapPlot mapPlot;
        Frm_acquire window(
            AppContext{line.globals, ProgramFolder(root), clock, prompts, opener, *line.comm, pages, mapPlot});
        // Start-up finds the instrument and takes the default project's w6.
        if (!window.Form_Load() || !chooseInFormatBox(window, QStringLiteral("w6")) ||
            child<QComboBox>(window, "cmb_well")->currentText() != QStringLiteral("w6")) {
            state.SkipWithError("start-up did not end on w6");
            return;
        }

        const Frame_menu& menu = MainWindowTestAccess::frameMenu(window);
        const frm_confirmacq& confirm = MainWindowTestAccess::confirmPanel(window);
        // The lapse is set and Play is clicked on the menu, which brings up the confirmation whose
        // name field is then filled.
        child<QLineEdit>(menu, "txtlapse")->setText(QStringLiteral("60"));
        child<QPushButton>(menu, "cmdPlay")->click();
        child<QLineEdit>(confirm, "txt_acqname")->setText(QStringLiteral("stall"));

        // The confirmation's Play runs the lighting round before the run's first tick.
        StallProbe probe;
        // The probe runs from before the click, because the click returns only after the lighting
        // round. The click's own duration is therefore the round's time.
        probe.start();
        QElapsedTimer round;
        round.start();
        child<QPushButton>(confirm, "cmd_playacq")->click();
        const double roundSeconds = double(round.elapsed()) / 1000.0;
        reportStall(state, "lighting round (w6, 115200 baud)", probe, roundSeconds);
        state.counters["round_worst_stall_s"] = probe.worstSeconds();

        // Restarting the probe keeps the round's worst stall out of the run's figure.
        probe.start();
        runEvents(runMs);
        // The run loop may be absent, for example if the run did not start. Its counters then read
        // -1.
        const RunLoop* loop = MainWindowTestAccess::runLoop(window);
        reportStall(state, "w6 run (115200 baud)", probe, runMs / 1000.0);
        state.counters["run_samples_in_window"] = loop ? loop->sampleCount() : -1;
        state.counters["run_scan"] = loop ? loop->scanIndex() : -1;
        // The same Play button now stops the run. The 500 ms of events let the stop finish before
        // the simulator is halted.
        child<QPushButton>(menu, "cmdPlay")->click(); // STOP
        runEvents(500);
        line.sim.stop();
    }
}
BENCHMARK(BM_StallDuringLightingRoundAndRun)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_StallDuringFlashSend(benchmark::State& state)
{
    for (auto _ : state) {
        PacedSimulatorLink line;
        const QString root = line.dir.path();
        line.sim.setSerialNumber(12);
        if (const char* failure = line.open(115200)) {
            state.SkipWithError(failure);
            return;
        }
        // No window start-up happens here, so the serial number is applied to the globals
        // directly. This makes the config_SN12 fixtures the ones the SEND reads.
        line.globals.applySerialNumber(12);
        for (const char* file : {"w6_col.dat", "w6_row.dat", "p35_col.dat", "p35_row.dat", "w24_col.dat",
                                 "w24_row.dat", "ledxy.dat", "tempfactor.dat"})
            if (!copyFixture(QStringLiteral("flash/") + file, root + "/config_SN12/" + file)) {
                state.SkipWithError("a fixture is missing");
                return;
            }
        SystemClock clock;
        NoPrompts prompts;
        MemoryConsole console;
        LinkContext ctx{line.globals, *line.comm, clock, console, prompts};
        const ProgramFolder folder(root);
        PictureCanvas progress(160, 24);
        FlashSendContext send{ctx, folder, progress};

        StallProbe probe;
        probe.start();
        QElapsedTimer took;
        took.start();
        // Only the first three of the five section flags are set.
        const FlashAction done = sendFlashSections(send, {true, true, true, false, false});
        const double seconds = double(took.elapsed()) / 1000.0;
        // A SEND that fails is marked as an error, but its stall is still reported.
        if (done != FlashAction::Done)
            state.SkipWithError("the SEND did not finish");
        reportStall(state, "flash SEND, 3 sections (115200 baud)", probe, seconds);
        line.sim.stop();
    }
}
BENCHMARK(BM_StallDuringFlashSend)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarksOffscreen(argc, argv); }
