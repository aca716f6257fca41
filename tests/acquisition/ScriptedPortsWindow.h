#pragma once

#include "acquisition/panels/Frm_acquire.h"
#include "core/TextFile.h"
#include "link/port/ModCOMM.h"
#include "support/MainWindowParts.h"
#include "support/ScriptedSerialDevice.h"

#include <algorithm>
#include <initializer_list>

// The main window over scripted ports on which only `present` exist
// (port n is /dev/ttyUSB<n-1> without links).
struct ScriptedPortsWindow : MainWindowSeams {
    explicit ScriptedPortsWindow(std::initializer_list<int> present)
    {
        for (int port = 1; port <= ModCOMM::kPortCount; ++port) {
            if (std::find(present.begin(), present.end(), port) == present.end())
                line.openErrors[QStringLiteral("/dev/ttyUSB") + QString::number(port - 1)] = kErrorFileNotFound;
        }
    }
    // An instrument met before: its unit folder is there, so start-up reads no flash.
    bool knownUnit(int serialNumber) const
    {
        return makeFolder(folder.path(ProgramFolder::unitFolderName(serialNumber)));
    }
    QStringList configTxt() const { return readTextFile(folder.path("config.txt")).value_or(QStringList()); }

    ScriptedSerialLine line{clock};
    ModCOMM comm{PortMapping(folder.folder()), line.factory(), clock};
    Frm_acquire window{context(comm)};
};
