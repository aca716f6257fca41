#pragma once

#include "calibration/BlankRecord.h"
#include "calibration/IntRefFactors.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "projects/RunResults.h"
#include "reporting/MinuteBins.h"
#include "reporting/ReportChoices.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

class LongWorkPacer;

// What a report of one run reads besides the run and the panel's choices.
struct ReportContext {
    QString formatCode;     // txt_welltype
    WellGroupTable groups;  // reportWellGroup / reportGroupName
    BlankRecord blank;      // the run's blank copy
    IntRefFactors factors;  // intRefFactor
    QString acquisitionName; // empty when none was typed
    QString factorSource;   // first line of the run's factor_correction.txt
    QString folder;         // where the report goes
    QDateTime when;         // names the file and fills "DATE:"
    QLocale locale;         // the system's number and date format
};

struct [[nodiscard]] ReportResult {
    enum class Status { Written, NotWritten, Failed };
    Status status = Status::NotWritten;
    QString filePath; // the report file, also when a failure left part of it
    QString binText;  // Combo_reportbin's text after the bin-width rules
};

// Writes the Rows or Array report of a run into the context's folder: noise
// filter, blank and internal-reference corrections, minute bins when the bin
// text is not "ScanTime". The run itself is left as it is, so the same inputs
// always give the same report. A bin text that is no number of minutes above
// 0 says so (unusableBinText) and writes nothing. A run without a single value says so
// (noValuesText) and writes nothing. Minute bins are announced by a warning box; a
// bin width that closes no bin in the run says so (noBinText) and writes
// nothing, and a report written with narrower bins than chosen says which
// (narrowedBinText); a failure shows "Report Error" and leaves what was written. Other
// outputs (MapPlot, .bmp) write nothing here.
ReportResult generateReport(const ReportChoices& choices, const RunResults& run, const ReportContext& context,
                            Prompts& prompts);
// The same on the window's thread: the window's events run between the
// report's pieces. A stop asked meanwhile leaves no report and says nothing
// (NotWritten).
ReportResult generateReport(const ReportChoices& choices, const RunResults& run, const ReportContext& context,
                            Prompts& prompts, LongWorkPacer& pacer);

// The warning shown before every report with minute bins.
QString minuteBinWarningText();
// Said when the run holds no value in any well and scan (it was stopped
// before its first scan): no report is written, whatever the layout.
QString noValuesText();
// Said when the bin box holds neither "ScanTime" nor a number of minutes above
// 0 ("abc", "0", "-5", "12abc"): no report is written. `caption` names the box
// as the panel shows it ("Binsize", "Joining time"). Nothing for a usable text.
std::optional<QString> unusableBinText(const QString& binText, const QString& caption);
inline const QString kBinsizeCaption = QStringLiteral("Binsize");
// Said when the bin width, after its rules, is longer than the run's reported
// time: no report is written. Names the bin chosen and the run's length.
QString noBinText(const QString& chosenBin, const MinuteBins& bins);
// Said after a report whose bins the rules made narrower than the bin chosen
// (a run shorter than it): the width used. Nothing when the choice was kept.
std::optional<QString> narrowedBinText(const QString& chosenBin, const MinuteBins& bins);
