#pragma once

#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "acquisition/run/RunLoop.h"
#include "support/Controls.h"
#include "support/CountingPages.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"
#include "support/SimulatedLink.h"

#include <QDir>
#include <QTimer>

#include <memory>

// The main window against the simulated instrument of serial number 12 on the
// fake clock: w6 and w24 tables, a ledxy.dat, the default project, shown.
class MainWindowSimRig : public SimulatedLinkTest<FakeClock> {
protected:
    static constexpr int kSerial = 12;

    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(kSerial);
        globals.applySerialNumber(kSerial);
        ASSERT_TRUE(copyFormatFixtures("w6", folder.path("config"), folder.path("config_SN12")));
        ASSERT_TRUE(copyFormatFixtures("w24", folder.path("config"), folder.path("config_SN12")));
        ASSERT_TRUE(writeBytes(folder.path("config_SN12/ledxy.dat"), "0,10,10\r\n"));
        connect();
        window = std::make_unique<Frm_acquire>(
            AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        MainWindowTestAccess::state(*window).projectName = QStringLiteral("default_project");
        useFormat("w6");
        window->show();
    }

    void useFormat(const QString& code)
    {
        MainWindowTestAccess::state(*window).plateFormat = code;
        fillFormatLists(MainWindowTestAccess::formatControls(*window), code);
        MainWindowTestAccess::formatControls(*window).cmb_well = code;
        MainWindowTestAccess::showFormatControls(*window);
    }

    Frame_menu& menu() { return MainWindowTestAccess::frameMenu(*window); }
    frm_confirmacq& confirm() { return MainWindowTestAccess::confirmPanel(*window); }
    QString runFile(const QString& name) const { return QDir(globals.viewedRunFolder).filePath(name); }

    // Timer2 firing `stepMs` after each armed tick, until the scan is reached or the run ends.
    void tickToScan(int scan, int stepMs = 200)
    {
        for (int ticks = 0; ticks < 20000 && control<QTimer>(*window, "Timer2")->isActive() && MainWindowTestAccess::runLoop(*window)->scanIndex() < scan;
             ++ticks) {
            clock.advance(stepMs);
            control<QTimer>(*window, "Timer2")->stop();
            MainWindowTestAccess::Timer2_Timer(*window);
        }
    }

    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    std::unique_ptr<Frm_acquire> window;
};
