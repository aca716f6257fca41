#pragma once

#include "acquisition/panels/Frm_acquire.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "support/PortlessComm.h"
#include "support/ScriptedPrompts.h"

// Start-up where no instrument answers: the port question gets Enter, offline.
inline void loadOffline(Frm_acquire& window, ScriptedPrompts& prompts)
{
    prompts.inputs.push_back(QString());
    window.Form_Load();
}
