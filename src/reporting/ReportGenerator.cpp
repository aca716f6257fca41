#include "reporting/ReportGenerator.h"

#include "core/DateStamp.h"
#include "core/NumberText.h"
#include "core/LongWorkPacer.h"
#include "plate/geometry/PlateFormat.h"
#include "reporting/MinuteBins.h"
#include "reporting/ReportCorrections.h"
#include "reporting/ReportFileWriter.h"
#include "reporting/ReportingLog.h"
#include "reporting/ReportLayout.h"

#include <QDir>

#include <algorithm>
#include <optional>

QString minuteBinWarningText()
{
    return QStringLiteral("Warning Message:\r\n\r\n"
                          "Rebining of data implemented from Software Version >V1.6\r\n"
                          "Activity counts are now extrapolated in one minute resolution timeframes\r\n\r\n"
                          "[Refer to Installation guide for more information]");
}

namespace {

// Minutes as the user reads them: whole, or to a tenth.
QString minutesText(double minutes)
{
    QString text = formatNumber(minutes, QStringLiteral("0.0"));
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

// The same with its unit: "1 minute", "1.5 minutes".
QString minutesPhrase(double minutes)
{
    const QString text = minutesText(minutes);
    return text + (text == QLatin1String("1") ? QStringLiteral(" minute") : QStringLiteral(" minutes"));
}

// Whether the run holds a value of any well in any scan: a run stopped
// before its first scan holds none.
bool holdsAValue(const RunResults& run)
{
    return std::any_of(run.wellActivity.begin(), run.wellActivity.end(), [](double v) { return v >= 0; });
}

} // namespace

QString noValuesText()
{
    return QStringLiteral("The run ended before it finished its first scan and holds no values: "
                          "no report was written.");
}

std::optional<QString> unusableBinText(const QString& binText, const QString& caption)
{
    if (binText == QLatin1String("ScanTime"))
        return std::nullopt;
    // The whole text a number, or the bins would be of a width nobody typed.
    const std::optional<double> minutes = strictNumberValue(binText);
    if (minutes && *minutes > 0)
        return std::nullopt;
    return caption + QStringLiteral(" reads \"") + binText +
           QStringLiteral("\", which is neither ScanTime nor a number of minutes above 0: no report was written.");
}

QString noBinText(const QString& chosenBin, const MinuteBins& bins)
{
    // The bins are 10 minutes at least; the run may be a single minute.
    const QString run = minutesPhrase(bins.reportedMinutes);
    // Below the smallest bin the rules widened it: the chosen one would have fitted.
    if (textValue(chosenBin) < bins.width)
        return QStringLiteral("A run of ") + run + QStringLiteral(" holds no bin of ") +
               minutesText(bins.width) + QStringLiteral(" minutes, the smallest: no report was written.");
    return QStringLiteral("A bin size of ") + minutesText(textValue(chosenBin)) +
           QStringLiteral(" minutes leaves no bin in a run of ") + run +
           QStringLiteral(": no report was written.");
}

std::optional<QString> narrowedBinText(const QString& chosenBin, const MinuteBins& bins)
{
    const double chosen = textValue(chosenBin);
    if (!bins.made || bins.width >= chosen)
        return std::nullopt;
    return QStringLiteral("The run is shorter than ") + minutesText(chosen) +
           QStringLiteral(" minutes: the report used bins of ") + minutesText(bins.width) +
           QStringLiteral(" minutes.");
}

namespace {

ReportResult writeReport(const ReportChoices& choices, const RunResults& run, const ReportContext& context,
                         Prompts& prompts, LongWorkPacer* pacer)
{
    ReportResult result;
    result.binText = choices.binText;
    if (choices.output != ReportOutput::Rows && choices.output != ReportOutput::Array)
        return result;

    if (const std::optional<QString> refusal = unusableBinText(choices.binText, kBinsizeCaption)) {
        qCDebug(veldoReportingLog).noquote() << "report not written: the bin text is no number of minutes";
        prompts.message(*refusal);
        result.status = ReportResult::Status::Failed;
        return result;
    }

    // A report of headings alone would look like that of a run that did
    // nothing: refused as a bin that closes none is.
    if (!holdsAValue(run)) {
        qCDebug(veldoReportingLog).noquote() << "report not written: the run holds no values";
        prompts.message(noValuesText());
        result.status = ReportResult::Status::Failed;
        return result;
    }

    const PlateGrid grid = plateGrid(context.formatCode);
    const bool withFactors = choices.intRef != IntRefChoice::No;
    const CorrectedActivity activity =
        correctActivity(run, grid.wells(), choices.noiseFilter, choices.applyBlank ? &context.blank : nullptr,
                        withFactors ? &context.factors : nullptr);

    std::optional<MinuteBins> bins;
    if (!choices.scanTimeColumns()) {
        prompts.message(minuteBinWarningText());
        bins = makeMinuteBins(activity, run, choices.binText);
        result.binText = bins->binText;
        // A bin longer than the run closes none: a report of headings alone
        // would look like a report of a run that did nothing.
        if (bins->made && bins->count == 0) {
            prompts.message(noBinText(choices.binText, *bins));
            result.status = ReportResult::Status::Failed;
            return result;
        }
    }

    const QString name = formatDateStamp(context.when, QStringLiteral("yyyymmddhhmmss")) + QStringLiteral("_report");
    result.filePath = QDir(context.folder).filePath(name + choices.extension());

    ReportContent content{run, grid, context.groups, activity, bins ? &*bins : nullptr, choices.divider.toLatin1(),
                          ReportNumbers(decimalSeparatorOf(context.locale)),
                          generalDateText(context.when, context.locale), context.folder, context.acquisitionName,
                          std::nullopt};
    if (withFactors && activity.factorApplied)
        content.factorSource = context.factorSource;

    std::optional<ReportFileWriter> file;
    if (pacer)
        file.emplace(result.filePath, *pacer);
    else
        file.emplace(result.filePath);
    bool written = file->open();
    if (written) {
        if (choices.output == ReportOutput::Rows)
            writeRowsLayout(*file, content);
        else
            writeArrayLayout(*file, content);
        if (pacer && pacer->stopped()) {
            file->abandon();
            result.filePath.clear();
            return result;
        }
        written = file->finish();
    }
    if (!written) {
        file->abandon();
        qCDebug(veldoReportingLog).noquote() << "report not written:" << file->failureText();
        prompts.message(reportWriteErrorText(file->failureText()));
        result.status = ReportResult::Status::Failed;
        return result;
    }
    result.status = ReportResult::Status::Written;
    // The bin box shows what the rules made of the choice; this says the width used.
    if (bins)
        if (const std::optional<QString> narrowed = narrowedBinText(choices.binText, *bins))
            prompts.message(*narrowed);
    return result;
}

} // namespace

ReportResult generateReport(const ReportChoices& choices, const RunResults& run, const ReportContext& context,
                            Prompts& prompts)
{
    return writeReport(choices, run, context, prompts, nullptr);
}

ReportResult generateReport(const ReportChoices& choices, const RunResults& run, const ReportContext& context,
                            Prompts& prompts, LongWorkPacer& pacer)
{
    return writeReport(choices, run, context, prompts, &pacer);
}
