#pragma once

#include "analysis/sequence/ChemotaxisIndexKind.h"
#include "picture/PictureCanvas.h"

#include <QChar>
#include <QLocale>
#include <QString>

class Clock;
class DesktopOpener;
class FreeSpace;
class Prompts;

// What "Process Files" reads when it starts: the page's controls, the main
// window's report panel and the run folder.
struct ChemotaxisSettings {
    QString runFolder;
    QString formatCode;                   // txt_formatowell
    QString fileType = QStringLiteral(".csv"); // Combo_reportfile: ".csv", else a ".txt" report
    QString divider = QStringLiteral(",");     // Combo_reportdivider
    bool threePoint = false;              // chk_3point
    int analysisIndex = 0;                // cmb_analysis
    OptionSelection options{};            // option_axis
    bool grey = true;                     // chk_grey
    bool redCross = true;                 // chk_redcross
    QChar decimalSeparator = QLatin1Char('.'); // the system's
    QLocale locale;                       // the system's date form
};

// What the page shows of the processing as it goes, and whether it is still wanted.
class ChemotaxisProgress {
public:
    virtual ~ChemotaxisProgress() = default;
    virtual bool running() const = 0;               // processBusy still -1
    virtual void showWell(const QString& well) = 0; // cmb_well
    virtual void showLastScan(qint32 scan) = 0;     // txt_frame
    virtual void showScan(qint32 scan) = 0;         // txt_cframe
    virtual void refresh() = 0;                     // the pictures drawn anew
};

// Where the processing draws, shows its progress and learns of a stop.
struct ChemotaxisView {
    PictureCanvas& wellpicture;
    PictureCanvas& progress;  // Picture_progress
    PictureCanvas& progress2; // Picture_progress2
    ChemotaxisProgress& shown;
};

struct ChemotaxisServices {
    Clock& clock;
    Prompts& prompts;
    DesktopOpener& opener;
    const FreeSpace* freeSpace = nullptr; // the run folder's disk, checked before the images; none: the system's
};

enum class ChemotaxisOutcome {
    Finished, // report written and opened, "ok process"
    Stopped,  // the button was clicked again: the report holds its header only
    Failed,   // a message was shown (or, for a missing time line, none); also
              // when a file could not be written whole or the images would not fit
};

struct ChemotaxisResult {
    ChemotaxisOutcome outcome = ChemotaxisOutcome::Failed;
    QString reportPath;
};

// cmd_process_Click's work: every well of the format through its window file
// into well images, index plots and the report in the run folder.
ChemotaxisResult processChemotaxis(const ChemotaxisSettings& settings, ChemotaxisView& view,
                                   ChemotaxisServices& services);
