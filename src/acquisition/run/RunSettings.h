#pragma once

#include "core/NumberText.h"
#include "plate/geometry/PlateFormat.h"
#include "projects/ProjectSetup.h"

#include <QString>

// The command column's boxes as the confirmation's PLAY found them. The
// window reads them once and hands them over; the run keeps them to its end,
// whatever the boxes say later.
struct RunSettings {
    QString lapseText;              // txtlapse as typed: subpj.dat and pjsetup.dat keep it so
    double lapseMinutes = 0;        // its value, as pjsetup.dat's reader reads it: the run's length
    PlateFormat format;             // cmb_well, resolved once
    QString setPointText;           // txttemp, for the project's set-up
    bool temperatureTicked = false; // chk_temp: the fan at full from the start

    static RunSettings fromBoxes(const QString& lapseText, const QString& format, const QString& setPointText,
                                 bool temperatureTicked)
    {
        return {lapseText, typedLapseMinutes(lapseText), resolvePlateFormat(format), setPointText, temperatureTicked};
    }
};

// The confirmation panel's boxes as PLAY found them.
struct ConfirmationBoxes {
    QString projectName;     // txt_pjname
    QString acquisitionName; // txt_acqname, as typed
    bool reference = false;  // chk_internalref
};
