#pragma once

#include "core/Clock.h"
#include "core/DesktopOpener.h"
#include "core/Globals.h"
#include "core/LongWork.h"
#include "core/NumberText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/StoredFile.h"
#include "projects/RunResults.h"
#include "reporting/ReportChoices.h"
#include "reporting/ReportGenerator.h"
#include "reporting/ReportPanelState.h"

#include <QLocale>
#include <QString>

class JointReportProgress;
class LongWorkPacer;

// The report panel's actions without a window: the panel's controls are read
// into ReportChoices and its shown state is a ReportPanelState.

// The divider the panel starts with: the system's list separator, "," when
// it cannot be read.
QString GetListSeparator(const QString& systemSeparator = systemListSeparator());

// The start stamp of the run in a folder: the first line of its
// current_activity.txt up to the first blank, double quotes removed; "" when missing.
QString ReadAcquisitionDate(const QString& folder);

// The report of a single run: the window's groups and format code at this moment.
struct SingleRunOpening {
    const QString& plateFormatText;  // cmb_well
    const WellGroupTable& groups;    // the shared group table
    QString runFolder = {};          // the run "Generate" reports; empty while none
};

// The panel's title for the report of one run: "Report:" and the name of the
// run's folder, the run a "Generate" reports; "Report:" alone while there is none.
QString singleRunReportTitle(const QString& runFolder);

// cmdreport_Click: sets the panel up for a report of one run, titled by it, and
// shows it. The joint report's disabled choices come back too.
void openSingleRunReport(const SingleRunOpening& opening, ReportPanelState& panel, QString& welltype,
                         WellGroupTable& reportGroups);

// chk_blank_Click once ticked: whether the box stays ticked (the run's blank
// copy exists and is no empty blank, "none").
bool confirmRunBlank(const QString& runFolder, const QString& welltype, Prompts& prompts);

// Where the image-sequence page takes a map plot's format code and the folder
// of the run reported, which a page it loads works on.
class MapPlotTarget {
public:
    virtual ~MapPlotTarget() = default;
    virtual void showMapPlot(const QString& formatCode, const QString& runFolder) = 0;
};

struct ReportServices {
    const ProgramFolder& program;
    Clock& clock;
    Prompts& prompts;
    DesktopOpener& opener;
    MapPlotTarget& mapPlot; // the image-sequence page a "MapPlot" report opens
    QLocale locale = QLocale::system();
};

// The run a single report reads; reports/ stands in for its folder when that is gone.
struct ReportRun {
    const RunResults& run;
    const WellGroupTable& reportGroups;
    QString runFolder;
    QString formatCode; // txt_welltype
    int serialNumber = 0;
};

// What the window holding a report panel gives it: the run it holds (the run
// just recorded, or a recorded run opened) and the folder that run is filed
// in. Every panel is built with one.
class ReportRunHolder {
public:
    virtual ~ReportRunHolder() = default;
    // The folder of the run the window reports, as the window keeps it: the
    // report, its blank check and the image-sequence page a "MapPlot" opens
    // work on it. Only the window sets it.
    virtual QString runFolder() const = 0;
    // Whether the window holds a run to report.
    virtual bool holdsRun() const = 0;
    // The run's tables as its files give them back, read with the window's
    // events running; nullptr while the window holds no run, when the reading
    // was stopped, or when the run's files could not be read (the holder said so).
    virtual const RunResults* heldRun(LongWorkPacer& pacer) = 0;
    // The attached instrument's serial number: its internal-reference folder.
    virtual int serialNumber() const = 0;
    // The window's long work: a report is written inside it with the window's
    // events running, so the window's close and its other long work wait, and
    // a "Generate" meanwhile is refused.
    virtual LongWork& longWork() = 0;
    // The window's status line: how far its long report has come; empty once it is done.
    virtual void showProgress(const QString& text) = 0;
};

// Said when the activity file of the run to report cannot be read: nothing is written.
QString runFileUnreadableText(const QString& path);

// Said when a file of the run to report is damaged ("<file> is damaged:
// <cause>."): nothing is written.
QString runFileDamagedText(const FileReadResult& read);

// Said when "Generate" is pressed while the window holds no run: nothing is written.
inline const QString kNoRunToReportMessage =
    QStringLiteral("No run to report: record a run, or open a recorded one from the project list.");

struct GenerateOutcome {
    bool hidePanel = false;
    QString binText;  // Combo_reportbin afterwards
    QString filePath; // the report written, if any
};

// "Generate": the joint branch when the panel holds a joint table (its
// progress shown as it is written, into the table's folder), else the
// report of the run. The run's blank and factors are read into tables of
// this report alone, so a running acquisition keeps its own. The report of
// the run is written with the window's events running between its pieces.
GenerateOutcome generateFromPanel(const ReportChoices& choices, const ReportPanelState& panel, const ReportRun& run,
                                  ReportServices& services, LongWorkPacer& pacer, JointReportProgress& progress);

// "Generate" on a panel whose window holds no run: the joint branch when the
// panel holds a joint table; else the refusal is said and nothing is written.
GenerateOutcome generateWithoutRun(const ReportChoices& choices, const ReportPanelState& panel,
                                   ReportServices& services, LongWorkPacer& pacer, JointReportProgress& progress);
