#pragma once

#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "acquisition/run/RunLoop.h"
#include "support/Controls.h"
#include "support/CountingPages.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"
#include "support/SimulatedLink.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <memory>

// The main window started against the simulated instrument of serial number
// 12 on the fake clock: w6 and w24 tables, a ledxy.dat, the default project,
// and its plate format w6.
class MainWindowSimRig : public SimulatedLinkTest<FakeClock> {
protected:
    static constexpr int kSerial = 12;

    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(kSerial);
        ASSERT_TRUE(copyFormatFixtures("w6", folder.path("config"), folder.path("config_SN12")));
        ASSERT_TRUE(copyFormatFixtures("w24", folder.path("config"), folder.path("config_SN12")));
        ASSERT_TRUE(writeBytes(folder.path("config_SN12/ledxy.dat"), "0,10,10\r\n"));
        sim.start();
        window = std::make_unique<Frm_acquire>(AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        ASSERT_TRUE(window->Form_Load());
        ASSERT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "OK. Connected to VELDO SN12");
        ASSERT_EQ(MainWindowTestAccess::state(*window).projectName, "default_project");
        ASSERT_EQ(control<QComboBox>(*window, "cmb_well")->currentText(), "w6"); // the default project's
    }

    // A plate format chosen in `cmb_well`, as a user chooses it.
    void useFormat(const QString& code) { pickPlateFormat(*window, prompts, code); }

    // A format start-up does not list, listed by enabling internal-reference
    // runs, which lists every format with a well table, then chosen.
    void useUnlistedFormat(const QString& code)
    {
        if (!QFileInfo::exists(folder.path("config/" + code + "_spc.dat"))) {
            ASSERT_TRUE(writeBytes(folder.path("config/" + code + "_spc.dat"), "x"));
        }
        listEveryFormat(*window, prompts);
        useFormat(code);
    }

    const Frame_menu& menu() const { return MainWindowTestAccess::frameMenu(*window); }
    const frm_confirmacq& confirm() const { return MainWindowTestAccess::confirmPanel(*window); }
    QString runFile(const QString& name) const { return QDir(MainWindowTestAccess::runFolder(*window)).filePath(name); }

    // Timer2 firing `stepMs` after each armed tick, until the scan is reached or the run ends.
    void tickToScan(int scan, int stepMs = 200)
    {
        for (int ticks = 0; ticks < 20000 && control<QTimer>(*window, "Timer2")->isActive() &&
                            MainWindowTestAccess::runLoop(*window)->scanIndex() < scan;
             ++ticks) {
            clock.advance(stepMs);
            fireTimer(*window, "Timer2");
        }
    }

    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    std::unique_ptr<Frm_acquire> window;
};
