#pragma once

#include "core/SerialNumberBands.h"
#include "core/TempCalibration.h"

#include <QString>
#include <array>
#include <vector>

// Wells and groups are indexed 0 to 384 by well index (column * rows + row).
inline constexpr int kWellSlots = 385;

// The group of each well and the name and use of each group.
struct WellGroupTable {
    std::array<QString, kWellSlots> groupName;
    std::array<int, kWellSlots> wellGroup;
    std::array<bool, kWellSlots> groupUsed;

    // A line of a project's group file that its load passed over, as it was
    // read; the well it begins with, or for a line that names none of the
    // file's (-1) the well whose line it followed (-1: the header).
    struct UnreadLine {
        int well = -1;
        int after = -1;
        QString text;
    };
    // Those lines and the project folder whose file held them: saving the
    // groups into that file writes them back while their wells have no group,
    // so that the user's lines stay as the load's box said.
    std::vector<UnreadLine> unreadLines;
    QString unreadFolder;

    WellGroupTable() { clear(); }
    void clear()
    {
        groupName.fill(QStringLiteral("Free"));
        wellGroup.fill(-1);
        groupUsed.fill(false);
        unreadLines.clear();
        unreadFolder.clear();
    }
};

// What several subsystems truly share: the instrument's identity and what follows
// from it, the temperature factors in force and the group table. What the link
// knows lives with the link (ModCOMM, LinkState), the run being recorded with its
// controller, the run a window reports with that window, the program folder with
// ProgramFolder. The application owns one record and passes it by reference; a
// test builds its own.
struct Globals {
    int serialNumber = 0;            // 0 when no instrument answered
    int hardwareGeneration = 1;      // 1 below serial number 50, else 2
    int defaultGain = 10;
    int exposureUnit = 20;
    int windowPixels = 0;
    // The temperature factors in force, held here alone: start-up reads them
    // from tempfactor.dat, a temperature calibration replaces them, and the
    // stage's regulation and the advanced page convert with them.
    TempCalibration tempCalibration;
    WellGroupTable groups;

    // Sets the serial number and what follows from it: generation, gain, exposure unit.
    // Every place that sets the serial number goes through here.
    void applySerialNumber(int sn)
    {
        const SerialNumberBand band = serialNumberBand(sn);
        serialNumber = sn;
        hardwareGeneration = band.hardwareGeneration;
        defaultGain = band.defaultGain;
        exposureUnit = band.exposureUnit;
    }
};
