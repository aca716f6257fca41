#pragma once

#include <QString>

// What the image-sequence page's report is written with: the main window's
// report panel's choices at the moment "Process Files" is pressed.
class SequenceReportChoices {
public:
    virtual ~SequenceReportChoices() = default;
    virtual QString fileType() const = 0; // Combo_reportfile
    virtual QString divider() const = 0;  // Combo_reportdivider
};
