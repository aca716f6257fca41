/*
 * Carries out the report panel's actions: setting the panel up for one run, checking a run's blank
 * copy, and "Generate". "Generate" first refuses an unusable bin or joining time. It then runs
 * either the joint branch or the single-run branch inside reportingErrors, which turns any
 * std::exception into a plain "Report Error". The single-run branch fills a ReportContext from the
 * run's folder, or from reports/ when that folder is gone, and reads the blank and the
 * internal-reference factors into it, refusing damaged files. It sends MapPlot and .bmp off early
 * and passes Rows and Array to generateReport, then shows the file written.
 */
#include "reporting/ReportPanelActions.h"

#include "calibration/InternalReferenceFactors.h"
#include "calibration/ReportFactorReaders.h"
#include "calibration/RunBlankFile.h"
#include "core/TextFile.h"
#include "projects/SubpjInfo.h"
#include "reporting/JointRebin.h"
#include "reporting/JointTable.h"
#include "reporting/ReportOpening.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// Joins the name to the folder and resolves the result with resolvePathIgnoringCase, so every run
// file is looked up the same way.
QString fileIn(const QString& folder, const QString& name)
{
    return resolvePathIgnoringCase(QDir(folder).filePath(name));
}

QString acquisitionName(const QString& folder)
{
    const QString name = ReadSubpjFirstLine(folder);
    // The placeholder text left in the first line counts as no name, so the report's context gets
    // an empty acquisition name.
    return name == QLatin1String("<Write Acquisition Name>") ? QString() : name;
}

// The heading of a run file: its date, then a column per well.
constexpr int kLongestHeading = 64 * 1024;

} // namespace

QString GetListSeparator(const QString& systemSeparator)
{
    return systemSeparator.isEmpty() ? QStringLiteral(",") : systemSeparator;
}

QString ReadAcquisitionDate(const QString& folder)
{
    // Its first line only: the file grows with the run, to gigabytes.
    const auto head = readTextFileHead(fileIn(folder, QStringLiteral("current_activity.txt")), 1, kLongestHeading,
                                       HeadReach::RecordsOnly);
    // A missing file, an unreadable one or one without a line gives an empty date rather than an
    // error.
    if (!head || head->lines.isEmpty())
        return QString();
    QString line = head->lines.first();
    // Only a blank after the first character cuts the line; a blank at 0 keeps the whole line. For
    // example, the line "X" 3 4 is cut at 3 to "X", and removing the quotes leaves X.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    if (blank > 0)
        line.truncate(blank);
    return line.remove(QLatin1Char('"'));
}

QString singleRunReportTitle(const QString& runFolder)
{
    // Takes the prefix from a default-built ReportPanelState, so the title always starts with the
    // panel's own default title.
    const QString title = ReportPanelState{}.title;
    if (runFolder.isEmpty())
        return title;
    // Only the folder's last part is added, after a space; for /runs/exp1 the title gains " exp1".
    return title + QLatin1Char(' ') + QDir(runFolder).dirName();
}

void openSingleRunReport(const SingleRunOpening& opening, ReportPanelState& panel, QString& welltype,
                         WellGroupTable& reportGroups)
{
    welltype = opening.plateFormatText;
    panel.jointReportMode = false;
    // Copies each group number and group name from the window's table into the report's table, for
    // slots 0 through kWellSlots - 2.
    for (int i = 0; i < kWellSlots - 1; ++i) {
        const auto w = static_cast<std::size_t>(i);
        reportGroups.wellGroup[w] = opening.groups.wellGroup[w];
        reportGroups.groupName[w] = opening.groups.groupName[w];
    }
    panel.outputEnabled[1] = true;
    panel.outputEnabled[2] = true;
    // After a joint report these were off; a single run offers them again.
    panel.intRefEnabled = true;
    panel.blankEnabled = true;
    panel.title = singleRunReportTitle(opening.runFolder);
    // The bin list, bin box and caption go back to the single-run defaults, so a joint report's
    // joining-time settings do not stay in place.
    panel.binItems = ReportPanelState{}.binItems;
    panel.binText = QStringLiteral("ScanTime");
    panel.binsizeCaption = QStringLiteral("Binsize");
    panel.generateCaption = QStringLiteral("Generate");
    panel.intRefIndex = 1;
    panel.visible = true;
}

bool confirmRunBlank(const QString& runFolder, const QString& welltype, Prompts& prompts)
{
    const QString date = ReadAcquisitionDate(runFolder);
    // Every run keeps a copy of the blank in use when it started; a run started
    // with none has the empty blank's copy, which subtracts nothing.
    if (runRecordedWithBlank(runFolder, welltype)) {
        prompts.question(QStringLiteral("Using blank file available on ") + date, PromptButtons::OkCancel,
                         QStringLiteral("Beta version: background noise correction"));
        return true;
    }
    // Returning false unticks the box; the date still tells the user which run was checked.
    prompts.message(QStringLiteral("Not blank for this experiment dated ") + date);
    return false;
}

namespace {

GenerateOutcome generateRun(const ReportChoices& choices, const ReportRun& in, ReportServices& s,
                            LongWorkPacer& pacer)
{
    GenerateOutcome out;
    // Starts from the chosen bin text, so every early return below leaves the bin box as the user
    // left it.
    out.binText = choices.binText;
    // When the run folder is no longer a directory, the reports folder stands in. The blank, the
    // factors, the acquisition name and the report file then all use that folder.
    const QString folder = QFileInfo(in.runFolder).isDir() ? in.runFolder : s.program.reportsFolder();

    ReportContext context;
    context.formatCode = in.formatCode;
    context.groups = in.reportGroups;
    context.folder = folder;
    context.when = s.clock.now();
    context.locale = s.locale;
    context.acquisitionName = acquisitionName(folder);

    // MapPlot is checked against the format codes before any folder is made or file read. Because
    // it takes no bin, the box is set to ScanTime.
    if (choices.output == ReportOutput::MapPlot) {
        static const QStringList mapFormats{QStringLiteral("w24"), QStringLiteral("p35"), QStringLiteral("w6")};
        if (!mapFormats.contains(in.formatCode)) {
            s.prompts.message(QStringLiteral("MapPlot only available for w6 and p35 microplate"));
            return out;
        }
        out.binText = QStringLiteral("ScanTime");
    }
    makeFolder(s.program.reportsFolder());
    makeFolder(s.program.internalReferenceFolder(in.serialNumber));

    // The blank is read for every output, but a damaged copy stops the report only when the blank
    // is to be applied.
    const StoredBlank blank = ReadRunBlankFile(folder, in.formatCode);
    // A blank read from a damaged copy would take counts nobody measured off every well.
    if (choices.applyBlank && blank.read.isDamaged()) {
        s.prompts.message(runFileDamagedText(blank.read));
        return out;
    }
    context.blank = blank.record;
    // With a stored factor_correction.txt and Apply, the stored factors are read as they are. With
    // any other choice except No, or with no stored file, the factors are computed from the
    // instrument's sources.
    if (choices.intRef != IntRefChoice::No) {
        const bool stored = QFileInfo::exists(fileIn(folder, QStringLiteral("factor_correction.txt")));
        if (stored && choices.intRef == IntRefChoice::Apply) {
            // A factor read from "nan" or lost to a cut line would be every
            // value of its wells' groups: no group is computed from it.
            if (const FileReadResult read = ReadFactorCorrectionValues(folder, in.formatCode, context.factors).read;
                read.isDamaged()) {
                s.prompts.message(runFileDamagedText(read));
                return out;
            }
        } else {
            const StoredRunSerial recorded = ReadSerialFile(folder);
            // Another instrument's factors would stand in for the run's own.
            if (recorded.read.isDamaged()) {
                s.prompts.message(runFileDamagedText(recorded.read));
                return out;
            }
            // The serial comes from the run folder's serial file, not from in.serialNumber, so the
            // run's own instrument picks the factory table.
            const int serial = recorded.serialNumber;
            const InternalReferenceSources sources = readInternalReferenceSources(s.program, serial, in.formatCode);
            // Read leniently, a damaged factory table would zero the wells it names.
            if (sources.factoryDamaged()) {
                s.prompts.message(sources.factoryRefusalText());
                return out;
            }
            if (!stored)
                s.prompts.message(QStringLiteral("Internal reference updated with latest value"));
            const InternalReferenceSetting setting{s.program, s.clock, s.prompts, static_cast<int>(choices.intRef)};
            const InternalReferenceFactors computed = LoadInternalReferenceFactors(setting, sources, folder, 1);
            // Only the multiplication table is taken from the computed factors; the other fields
            // of context.factors keep the values a default ReportContext gives them.
            context.factors.mult_factor = computed.table;
        }
        // Read whenever factors are chosen; generateReport puts it in the report only when a
        // factor was actually applied.
        context.factorSource = ReadFactorCorrectionFirstLine(folder);
    }

    // MapPlot and .bmp end here, after the blank and factor checks, so a damaged file still
    // refuses them. A .bmp writes nothing and only hides the panel.
    switch (choices.output) {
    case ReportOutput::MapPlot:
        s.mapPlot.showMapPlot(in.formatCode, folder);
        out.hidePanel = true;
        return out;
    case ReportOutput::Bmp:
        out.hidePanel = true;
        return out;
    case ReportOutput::Rows:
    case ReportOutput::Array:
        break;
    }

    const ReportResult written = generateReport(choices, in.run, context, s.prompts, pacer);
    // generateReport returns the bin text after its width rules; an empty text keeps the one set
    // above (the choice, or ScanTime).
    out.binText = written.binText.isEmpty() ? out.binText : written.binText;
    // The path passes on even when the status is not Written; after a stop generateReport has
    // already cleared it.
    out.filePath = written.filePath;
    if (written.status != ReportResult::Status::Written)
        return out; // "Report Error" was shown; the panel stays open
    // The checked writer returned with the report whole on disk: it is shown at once.
    showWrittenReport(written.filePath, s.opener, s.prompts);
    out.hidePanel = true;
    return out;
}

GenerateOutcome generateJoint(const ReportChoices& choices, const ReportPanelState& panel, ReportServices& services,
                              const JointReportWork& work)
{
    const JointReportContext context{jointTablePath(services.program, panel.jointFileName), panel.jointFolder,
                                     services.clock.now()};
    const ReportResult r = generateJointReport(choices, context, services.prompts, services.opener, work);
    // The panel hides only when the joint report was written; its bin text and path pass back as
    // the joint writer gave them.
    return {r.status == ReportResult::Status::Written, r.binText, r.filePath};
}

// Before anything is read or written (an "Update" would rewrite the run's
// factors): a bin or joining time nobody can count in is refused by name.
// MapPlot and ".bmp" take no bin.
bool refusedBin(const ReportChoices& choices, const ReportPanelState& panel, Prompts& prompts)
{
    // A joint report always takes a joining time, whatever output is chosen.
    const bool binned = panel.jointReportMode || choices.output == ReportOutput::Rows ||
                        choices.output == ReportOutput::Array;
    if (!binned)
        return false;
    // The trailing colon is dropped so the refusal reads Binsize reads "abc" rather than Binsize:
    // reads "abc".
    QString caption = panel.binsizeCaption;
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    const std::optional<QString> refusal = unusableBinText(choices.binText, caption);
    if (refusal)
        prompts.message(*refusal);
    return refusal.has_value();
}

// Any std::exception from reading or writing becomes a bare "Report Error" message. The panel
// stays open, the chosen bin text is kept and no path is returned. Exceptions of other types pass
// through.
template <typename Generate>
GenerateOutcome reportingErrors(const ReportChoices& choices, ReportServices& services, Generate generate)
{
    try {
        return generate();
    } catch (const std::exception&) {
        services.prompts.message(QStringLiteral("Report Error"));
        return {false, choices.binText, QString()};
    }
}

} // namespace

QString runFileUnreadableText(const QString& path)
{
    // The path is shown with the platform's own separators, as the user sees it in the file
    // browser.
    return QDir::toNativeSeparators(path) + QStringLiteral(" could not be read: the run was not reported.");
}

QString runFileDamagedText(const FileReadResult& read)
{
    return read.damageText() + QStringLiteral(" The run was not reported.");
}

GenerateOutcome generateFromPanel(const ReportChoices& choices, const ReportPanelState& panel, const ReportRun& run,
                                  ReportServices& services, LongWorkPacer& pacer, JointReportProgress& progress)
{
    // The bin is checked outside reportingErrors, before anything is read or written. A refusal
    // therefore shows its own text rather than "Report Error".
    if (refusedBin(choices, panel, services.prompts))
        return {false, choices.binText, QString()};
    return reportingErrors(choices, services, [&] {
        return panel.jointReportMode ? generateJoint(choices, panel, services, {pacer, progress})
                                     : generateRun(choices, run, services, pacer);
    });
}

GenerateOutcome generateWithoutRun(const ReportChoices& choices, const ReportPanelState& panel,
                                   ReportServices& services, LongWorkPacer& pacer, JointReportProgress& progress)
{
    // Without a run, only a joint report needs the bin check, since the single-run branch is
    // refused below in any case.
    if (panel.jointReportMode && refusedBin(choices, panel, services.prompts))
        return {false, choices.binText, QString()};
    if (panel.jointReportMode)
        return reportingErrors(choices, services,
                               [&] { return generateJoint(choices, panel, services, {pacer, progress}); });
    // The refusal keeps the panel open and the bin text unchanged.
    services.prompts.message(kNoRunToReportMessage);
    return {false, choices.binText, QString()};
}
