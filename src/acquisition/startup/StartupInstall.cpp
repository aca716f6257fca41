#include "acquisition/startup/StartupInstall.h"

#include "link/protocol/LinkState.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "core/TextFile.h"
#include "flash/FlashReaders.h"
#include "plate/files/InstallUnitFolder.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <optional>
#include <cerrno>

namespace {

const QString kStagingTag = QStringLiteral(".installing");
constexpr int kBeforeReadMs = 200;
constexpr int kAfterInstallMs = 100;

bool hasInstrument(const Globals& globals, const LinkState& state)
{
    return !state.offlineMode && globals.serialNumber >= 1;
}

void announce(Console& console, const char* section)
{
    console.setStatus(QStringLiteral("Getting Factory file: [") + QLatin1String(section) + QLatin1Char(']'));
}

// The names a first start writes under: the staging folder the folder-named
// readers and installers take, the staging serial suffix of the suffix-named
// readers, and the final serial suffix of the report folders' installers.
struct UnitFolderNames {
    QString staging;
    QString stagingSuffix;
    QString suffix;
};

// One flash section of a first start: announced, read back, then installed.
struct FirstStartSection {
    const char* name;
    FlashReadBack (*read)(LinkContext&, const ProgramFolder&, PictureCanvas& progress, const UnitFolderNames&);
    FileWriteResult (*install)(const ProgramFolder&, const UnitFolderNames&);
};

// The five sections in the order a first start reads them.
const std::array<FirstStartSection, 5> kFirstStartSections{{
    {"Well_Format",
     [](LinkContext& l, const ProgramFolder& f, PictureCanvas&, const UnitFolderNames& n) {
         return ReadWellFormatFromFlash(l, f, n.staging, FlashWriteFailureTold::ByCaller);
     },
     [](const ProgramFolder& f, const UnitFolderNames& n) { return InstallWellFormatFiles(f, n.staging); }},
    {"Light_Cal",
     [](LinkContext& l, const ProgramFolder& f, PictureCanvas& progress, const UnitFolderNames& n) {
         return ReadLedXyFromFlash(l, f, progress, n.staging, FlashWriteFailureTold::ByCaller);
     },
     [](const ProgramFolder& f, const UnitFolderNames& n) { return InstallLedXyFile(f, n.staging); }},
    {"Temp_factor",
     [](LinkContext& l, const ProgramFolder& f, PictureCanvas&, const UnitFolderNames& n) {
         return ReadTempFactorFromFlash(l, f, n.staging, FlashWriteFailureTold::ByCaller);
     },
     [](const ProgramFolder& f, const UnitFolderNames& n) { return InstallTempFactorFile(f, n.staging); }},
    {"Int_Factor",
     [](LinkContext& l, const ProgramFolder& f, PictureCanvas&, const UnitFolderNames& n) {
         return ReadIntFactorFromFlash(l, f, n.stagingSuffix, FlashWriteFailureTold::ByCaller);
     },
     [](const ProgramFolder& f, const UnitFolderNames& n) { return InstallFactorCorrectionFiles(f, n.suffix); }},
    {"Blank_Factor",
     [](LinkContext& l, const ProgramFolder& f, PictureCanvas&, const UnitFolderNames& n) {
         return ReadBlankFromFlash(l, f, n.stagingSuffix, FlashWriteFailureTold::ByCaller);
     },
     [](const ProgramFolder& f, const UnitFolderNames& n) { return InstallBlankFiles(f, n.suffix); }},
}};

bool removeFolder(const QString& path)
{
    return !QFileInfo(path).isDir() || QDir(path).removeRecursively();
}

} // namespace

FileWriteResult makeStartupFolders(const ProgramFolder& folder, const Globals& globals, const LinkState& state)
{
    QStringList folders{folder.reportsFolder()};
    if (hasInstrument(globals, state))
        folders << folder.internalReferenceFolder(globals.serialNumber)
                << folder.blankMeasurementFolder(globals.serialNumber);
    std::optional<FileWriteResult> firstFailure;
    for (const QString& path : folders) {
        if (!makeFolder(path) && !firstFailure)
            firstFailure = folderNotMade(path);
    }
    return firstFailure ? *firstFailure : FileWriteResult::written(folder.reportsFolder());
}

QString serialSuffix(int serialNumber)
{
    return QStringLiteral("SN") + QString::number(serialNumber);
}

QString unitFolderStagingName(int serialNumber)
{
    return ProgramFolder::unitFolderName(serialNumber) + kStagingTag;
}

namespace {
const QString kNotInstalled =
    QStringLiteral("\nThe instrument's calibration was not installed: the program closes now, and the next start "
                   "reads it again.");
} // namespace

QString installFailureText(const FileWriteResult& failure)
{
    return failure.failureText() + kNotInstalled;
}

QString installInterruptedStatus()
{
    return QStringLiteral("Instrument not answering. Calibration not installed");
}

QString installInterruptedText()
{
    return QStringLiteral("The instrument stopped answering while its calibration was read.") + kNotInstalled;
}

UnitFolderInstall installNewInstrument(LinkContext& link, const ProgramFolder& folder, const LinkState& state,
                                       PictureCanvas& flashProgress)
{
    const int sn = link.globals.serialNumber;
    if (!hasInstrument(link.globals, state) || QFileInfo(folder.unitFolder(sn)).isDir())
        return UnitFolderInstall::NotNeeded;

    // Nothing is committed unless every file went in whole: the staging
    // folder goes, the user hears which file the disk refused, and the next
    // start reads the flash again.
    const QString unitPath = folder.unitFolder(sn);
    const QString staging = unitFolderStagingName(sn);
    const QString stagingPath = folder.path(staging);
    const auto refused = [&](const FileWriteResult& failure) {
        // The user knows the unit folder, not the name it is filled under.
        QString path = failure.path();
        if (path.startsWith(stagingPath))
            path.replace(0, stagingPath.size(), unitPath);
        link.prompts.message(installFailureText(FileWriteResult::failed(path, failure.cause())));
        return UnitFolderInstall::WriteFailed;
    };

    // What a start that was cut short left behind is read again from the start.
    if (!removeFolder(stagingPath))
        return refused(FileWriteResult::failed(unitPath, QStringLiteral("an unfinished copy could not be removed")));
    if (!makeFolder(stagingPath))
        return refused(FileWriteResult::failed(unitPath, folderNotMade(stagingPath).cause()));
    // The readers that take the serial suffix write into "config_" and that suffix.
    const UnitFolderNames names{staging, serialSuffix(sn) + kStagingTag, serialSuffix(sn)};

    link.clock.sleepMs(kBeforeReadMs);
    for (const FirstStartSection& section : kFirstStartSections) {
        announce(link.console, section.name);
        const FlashPageTally tally = section.read(link, folder, flashProgress, names).tally;
        // A section whose pages got no reply means the instrument was lost:
        // what its flash holds is unknown, so nothing is installed and the
        // next start reads it again. An absent section (erased flash) was
        // answered and gets the shared or default files.
        if (tally.unanswered > 0) {
            removeFolder(stagingPath);
            return UnitFolderInstall::Interrupted;
        }
        if (tally.failedWrite) {
            removeFolder(stagingPath);
            return refused(*tally.failedWrite);
        }
        if (const FileWriteResult installed = section.install(folder, names); !installed) {
            removeFolder(stagingPath);
            return refused(installed);
        }
    }
    link.clock.sleepMs(kAfterInstallMs);

    errno = 0;
    if (!QDir().rename(stagingPath, folder.path(ProgramFolder::unitFolderName(sn)))) {
        const FileWriteResult failure = FileWriteResult::failed(unitPath, fileWriteCause(qt_error_string(errno)));
        removeFolder(stagingPath);
        return refused(failure);
    }
    return UnitFolderInstall::Installed;
}
