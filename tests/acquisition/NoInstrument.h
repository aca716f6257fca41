#pragma once

#include "acquisition/panels/Frm_acquire.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowTestAccess.h"
#include "support/PortlessComm.h"
#include "support/ScriptedPrompts.h"

#include <QPushButton>

#include <gtest/gtest.h>

// Start-up where no instrument answers: the port question gets Enter, offline.
inline void loadOffline(Frm_acquire& window, ScriptedPrompts& prompts)
{
    prompts.inputs.push_back(QString());
    window.Form_Load();
}

// A run in dummy mode, its frames made up, on the w6 plate chosen: the w6
// tables and a light calibration in `unitFolder`, then Play and the
// confirmation's Play.
inline void startDummyRun(Frm_acquire& window, ModCOMM& comm, const QString& unitFolder)
{
    ASSERT_TRUE(copyFormatFixtures("w6", unitFolder, unitFolder));
    ASSERT_TRUE(writeBytes(unitFolder + "/ledxy.dat", "0,10,10\r\n"));
    comm.setDummyMode(true);
    control<QPushButton>(window, "cmdPlay")->click();
    control<QPushButton>(window, "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(window).is(RunPhase::Phase::Running));
}
