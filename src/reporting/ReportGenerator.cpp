#include "reporting/ReportGenerator.h"

#include "core/DateStamp.h"
#include "core/LongWorkPacer.h"
#include "plate/geometry/PlateFormat.h"
#include "reporting/MinuteBins.h"
#include "reporting/ReportCorrections.h"
#include "reporting/ReportFileWriter.h"
#include "reporting/ReportingLog.h"
#include "reporting/ReportLayout.h"

#include <QDir>
#include <optional>

QString minuteBinWarningText()
{
    return QStringLiteral("Warning Message:\r\n\r\n"
                          "Rebining of data implemented from Software Version >V1.6\r\n"
                          "Activity counts are now extrapolated in one minute resolution timeframes\r\n\r\n"
                          "[Refer to Installation guide for more information]");
}

QString noBinText(const QString& binText)
{
    return QStringLiteral("A bin size of ") + binText + QStringLiteral(" minutes leaves no bin: no report was written.");
}

namespace {

ReportResult writeReport(const ReportChoices& choices, const RunResults& run, const ReportContext& context,
                         Prompts& prompts, LongWorkPacer* pacer)
{
    ReportResult result;
    result.binText = choices.binText;
    if (choices.output != ReportOutput::Rows && choices.output != ReportOutput::Array)
        return result;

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
            prompts.message(noBinText(bins->binText));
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
