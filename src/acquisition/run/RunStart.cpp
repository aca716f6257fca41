/*
 * Runs the start checks that need no window, the limits of the time box, the run folder's name and
 * the files a run writes before its first frame. createRunFolder makes the reports,
 * internal-reference, project and run folders, then writes the project set-up, well groups,
 * camconf.dat, the blank copy, serial.dat, subpj.dat and the run file headers. The first failure
 * stops it. MadeFolder lets a failed start remove only the folders it created itself.
 */
#include "acquisition/run/RunStart.h"

#include "acquisition/run/RunFiles.h"
#include "calibration/RunBlankFile.h"
#include "core/Clock.h"
#include "core/DateStamp.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/TextFile.h"
#include "projects/ProjectFolders.h"
#include "projects/ProjectSetup.h"
#include "projects/WellGroupFile.h"

#include <QDir>
#include <QFileInfo>

std::optional<RunStartRefusal> runBoxesRefusal(const QString& lapseText, const QString& formatText)
{
    // Written as a negation so that any value that does not compare above 1, exactly 1 included,
    // is refused.
    if (!(typedLapseMinutes(lapseText) > 1))
        return RunStartRefusal{QStringLiteral("invalid acquisition time"), RunStartFocus::Lapse};
    // Only these six codes can be run; any other format code is refused with the focus on the
    // format box.
    static const QStringList runFormats = {"p35", "w6", "w12", "w24", "w48", "w96f"};
    if (!runFormats.contains(formatText))
        return RunStartRefusal{QStringLiteral("Microplate format error"), RunStartFocus::Format};
    return std::nullopt;
}

std::optional<RunStartRefusal> runInstrumentRefusal(bool dummyMode, bool portOpen, const QString& unitFolder)
{
    // Dummy mode skips only the port check: ledxy.dat is required either way.
    if (!dummyMode && !portOpen)
        return RunStartRefusal{QStringLiteral("COMPORT not found. Plug the equipment and restart the software")};
    if (!QFile::exists(resolvePathIgnoringCase(QDir(unitFolder).filePath(QStringLiteral("ledxy.dat")))))
        return RunStartRefusal{QStringLiteral("Light Calibration Needed before run!!")};
    return std::nullopt;
}

QString panelLapseText(const QString& lapseText)
{
    const double minutes = typedLapseMinutes(lapseText);
    // "3" opens as "5" and "40000" as "32000"; a value in between keeps its typed text.
    if (minutes < 5)
        return QStringLiteral("5");
    if (minutes > 32000)
        return QStringLiteral("32000");
    // Shown as a read of pjsetup.dat shows it: "7,5" is 7.5 minutes.
    return withDecimalPoint(lapseText);
}

std::optional<QString> typedLapseLimit(const QString& lapseText)
{
    // Only the upper limit is applied while typing; a low value is refused later by
    // runBoxesRefusal.
    if (typedLapseMinutes(lapseText) > 32000)
        return QStringLiteral("32000");
    return std::nullopt;
}

bool formatNeedsInternalReference(const QString& format)
{
    return format == QLatin1String("w12") || format == QLatin1String("w96f") || format == QLatin1String("w48");
}

QString referenceProjectName(int serialNumber)
{
    // A serial number of 0 or less gives the bare "_internal_reference"; 42 gives
    // "_internal_reference" followed by "SN42".
    return QStringLiteral("_internal_reference") +
           (serialNumber >= 1 ? QStringLiteral("SN") + QString::number(serialNumber) : QString());
}

QString referenceAcquisitionName(const QString& format) { return format + QStringLiteral("_reference"); }

QString runFolderName(const QDateTime& when, const QString& acquisitionText)
{
    const QString stamp = formatDateStamp(when, QStringLiteral("yyyymmdd_hhmmss"));
    if (acquisitionText == kAcquisitionPlaceholder)
        return stamp;
    // The cleaned name follows the stamp with no separator.
    return stamp + MakeFolderSafeName(acquisitionText);
}

NameRoom acquisitionNameRoom()
{
    constexpr int kLongestFolderName = 255;
    // 255 - 15 leaves 240 characters for the acquisition name.
    constexpr int kStampLength = 15; // yyyymmdd_hhmmss
    return NameRoom{QStringLiteral("The acquisition name"), QStringLiteral("subpj.dat"),
                    kLongestFolderName - kStampLength, QChar(), false};
}

FileWriteResult writeSerialFile(const QString& runFolder, int serialNumber)
{
    return writeTextFile(QDir(runFolder).filePath(QStringLiteral("serial.dat")),
                         {QStringLiteral("SN") + QString::number(serialNumber)});
}

FileWriteResult writeSubpjFile(const QString& runFolder, const QString& acquisitionText, const QString& lapseText,
                               const QString& formatText)
{
    return writeTextFile(QDir(runFolder).filePath(QStringLiteral("subpj.dat")),
                         {acquisitionText, QStringLiteral("acq_time=") + lapseText,
                          QStringLiteral("plate_format=") + formatText});
}

namespace {

// A folder made for a run that never began goes again, so that no empty run
// is listed; one that was there before stays.
class MadeFolder {
public:
    // Whether the folder existed is taken before make(), so removeIfMade never deletes a folder
    // that was there before this run.
    explicit MadeFolder(QString path)
        : path_(std::move(path)), existed_(QFileInfo(resolvePathIgnoringCase(path_)).isDir())
    {
    }
    FileWriteResult make() const
    {
        return makeFolder(path_) ? FileWriteResult::written(path_) : folderNotMade(path_);
    }
    void removeIfMade() const
    {
        // Removes the folder with everything written into it so far.
        if (!existed_)
            QDir(path_).removeRecursively();
    }

private:
    QString path_;
    bool existed_;
};

} // namespace

CreatedRun createRunFolder(const ProgramFolder& folder, Clock& clock, Prompts& prompts, const RunConfirmation& run,
                           BlankRecord& blank)
{
    CreatedRun created;
    // The check is on the cleaned name, so a name that cleans down to 2 characters is refused even
    // if it was typed longer.
    created.projectFolder = MakeFolderSafeName(run.projectText);
    // A name of 2 characters or fewer is no project: its runs would never be listed.
    if (created.projectFolder.size() <= 2) {
        prompts.message(kProjectFolderError);
        return created;
    }
    const MadeFolder project(folder.path(QStringLiteral("reports/") + created.projectFolder));
    // Each failure after this point reports the folder or file and its cause, removes the project
    // folder if this call made it, and returns with created still false.
    const auto refuse = [&prompts, &created, &project](const FileWriteResult& failure) {
        prompts.message(projectCreationErrorText(failure.failureText()));
        project.removeIfMade();
        return created;
    };
    // These shared folders are kept even when a later step fails.
    for (const QString& path : {folder.reportsFolder(), folder.internalReferenceFolder(run.serialNumber)})
        if (!makeFolder(path))
            return refuse(folderNotMade(path));
    if (const FileWriteResult made = project.make(); !made)
        return refuse(made);

    // One folder per run: a confirmation in the last run's second waits for the next.
    QDateTime now = clock.now();
    while (formatDateStamp(now, QStringLiteral("yyyymmdd_hhmmss")) == run.lastRunStamp) {
        // At 300 ms into the last run's second this sleeps 700 ms; the loop checks again in case
        // the clock is still in that second.
        clock.sleepMs(int(1000 - now.time().msec()));
        now = clock.now();
    }
    created.stamp = formatDateStamp(now, QStringLiteral("yyyymmdd_hhmmss"));
    created.runName = runFolderName(now, run.acquisitionText);
    const QString relative = created.projectFolder + QLatin1Char('/') + created.runName;
    created.runFolder = folder.path(QStringLiteral("reports/") + relative);
    const MadeFolder runFolder(created.runFolder);
    if (const FileWriteResult made = runFolder.make(); !made)
        return refuse(made);

    QString lapse = run.lapseText;
    QString format = run.formatText;
    QString temperature = run.temperatureText;
    // On failure both folders go without refuse, so no second message follows the set-up's own.
    if (!WriteProjectSetup(folder, prompts, created.projectFolder, ProjectSetupBoxes{lapse, format, temperature})) {
        // It said so.
        runFolder.removeIfMade();
        project.removeIfMade();
        return created;
    }
    // Stays missing, and so never damaged, unless the blank copy below replaces it.
    FileReadResult blankStore = FileReadResult::missing(QString());
    const auto runFiles = [&]() -> FileWriteResult {
        // The groups are saved twice, once in the project folder and once in the run folder.
        for (const QString& groups : {created.projectFolder, relative})
            if (FileWriteResult saved = SaveWellGroups(folder, groups, run.groups); !saved)
                return saved;
        // camconf.dat lives in the unit folder, so removing the run folder does not undo it.
        const QString camConf = QDir(folder.unitFolder(run.serialNumber)).filePath(QStringLiteral("camconf.dat"));
        if (FileWriteResult saved = WriteCamConf(camConf, run.cameraEnabled); !saved)
            return saved;
        BlankCopy copied = CopyBlankToRun(folder, run.serialNumber, run.formatText, created.runFolder, blank);
        if (!copied)
            return copied.written;
        blankStore = copied.store;
        if (FileWriteResult saved = writeSerialFile(created.runFolder, run.serialNumber); !saved)
            return saved;
        if (FileWriteResult saved = writeSubpjFile(created.runFolder, run.acquisitionText, run.lapseText, run.formatText);
            !saved)
            return saved;
        // The headers carry the time they are written, not the stamp in the folder's name.
        const RunFileWrite headers = writeRunFileHeaders(created.runFolder, clock.now());
        return headers ? FileWriteResult::written(created.runFolder)
                       : FileWriteResult::failed(headers.failedFile, headers.cause);
    };
    if (const FileWriteResult written = runFiles(); !written) {
        // The run folder goes first; refuse then removes the project folder if this call made it.
        runFolder.removeIfMade();
        return refuse(written);
    }
    // Only reached when every step succeeded; each earlier return leaves created false.
    created.created = true;
    // The run still starts: the blank it keeps is the empty one, and it is said.
    if (blankStore.isDamaged())
        prompts.message(blankStore.damageText() + QStringLiteral(" The run keeps the empty blank."));
    return created;
}
