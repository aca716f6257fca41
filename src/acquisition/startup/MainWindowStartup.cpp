#include "acquisition/startup/MainWindowStartup.h"

#include "acquisition/AcquireState.h"
#include "acquisition/PlateFormatChoice.h"
#include "acquisition/run/RunController.h"
#include "acquisition/startup/StartupInstall.h"
#include "acquisition/startup/StartupLink.h"
#include "acquisition/startup/StartupLists.h"
#include "acquisition/startup/StartupWindow.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "calibration/BlankLabels.h"
#include "calibration/BlankStore.h"
#include "calibration/CameraWindowButton.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "core/SerialNumberBands.h"
#include "link/commands/CameraBoxes.h"
#include "link/commands/TemperatureSenders.h"
#include "link/port/ModCOMM.h"
#include "link/protocol/LinkContext.h"
#include "link/protocol/LinkState.h"
#include "link/search/ConfigTxt.h"
#include "link/search/PortSearch.h"
#include "picture/PictureCanvas.h"
#include "plate/files/CamConf.h"
#include "plate/files/DefaultConfigFiles.h"
#include "plate/files/FormatFiles.h"
#include "plate/files/InstallUnitFolder.h"
#include "plate/files/TempFactorFile.h"
#include "plate/files/WellSpecFile.h"
#include "plate/geometry/CameraLayout.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/geometry/PlateGeometry.h"
#include "plate/pixelsets/PixelSetSelection.h"
#include "projects/GroupCombo.h"
#include "projects/GroupMenuCaptions.h"
#include "projects/LastProject.h"
#include "projects/ProjectSetup.h"
#include "projects/WellGroupFile.h"
#include "reporting/ReportPanelActions.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

using Context = MainWindowStartupContext;

// The flash panel's progress picture; at start-up nobody looks at it.
constexpr int kFlashProgressWidth = 160;
constexpr int kFlashProgressHeight = 24;
constexpr int kReadOnlyTarget = 0;
// The part of the set mask start-up clears, as x and y.
constexpr int kMaskClearLastPixel = 191;
constexpr int kMaskClearLastLine = 143;

TemperatureControl& temperature(Context& c)
{
    return c.runs.stage().control();
}

// Idle, the real instrument, no light pulse or regulation.
void settle(Context& c, StartupWindow&)
{
    c.runs.settleAtStartUp();
    c.link.comm.setDummyMode(false);
}

// They stay hidden until start-up is through.
void hideMainFrames(Context&, StartupWindow& w)
{
    w.hideMainFrames();
}

void searchForTheInstrument(Context& c, StartupWindow& w)
{
    c.configBoxes.cmb_well = c.formatControls.cmb_well;
    // The window is shown before the first probe; a close or a termination
    // signal while the search waits stops it.
    PortSearchContext search{c.link, c.linkState, c.folder, c.configBoxes, c.cameraBoxes, w};
    // A run cannot go on without its instrument: it ends as STOP ends it, once.
    startLink(search, [&runs = c.runs] { runs.stopForLostPort(); });
}

// A folder not made is met again by the steps and pages that write there,
// each of which tells the user its own failure.
StartupOutcome makeTheProgramsFolders(Context& c, StartupWindow&)
{
    const FileWriteResult made = makeStartupFolders(c.folder, c.link.globals, c.linkState);
    return made ? StartupOutcome::goOn()
                : StartupOutcome::fellBack(QStringLiteral("the folders there are"), made.failureText());
}

// Closing while the flash is read closes the port: the install stops
// unfinished and the next start reads the flash again. An instrument that
// stops answering stops it the same way, and the user hears why. Without its
// calibration the instrument is not worked with: start-up goes no further and
// the program closes, which the box says.
StartupOutcome installANewInstrument(Context& c, StartupWindow& w)
{
    PictureCanvas flashProgress(kFlashProgressWidth, kFlashProgressHeight);
    switch (installNewInstrument(c.link, c.folder, c.linkState, flashProgress)) {
    case UnitFolderInstall::NotNeeded:
    case UnitFolderInstall::Installed:
        break;
    case UnitFolderInstall::Interrupted:
        if (w.closing())
            break;
        c.link.console.setStatus(installInterruptedStatus());
        c.link.prompts.message(installInterruptedText());
        return StartupOutcome::skipTheRest(
            QStringLiteral("the instrument stopped answering while its calibration was read"));
    case UnitFolderInstall::WriteFailed:
        return StartupOutcome::skipTheRest(QStringLiteral("the instrument's calibration could not be written"));
    }
    return StartupOutcome::goOn();
}

void showWhatTheSearchFound(Context& c, StartupWindow& w)
{
    c.link.console.setStatus(startupLinkStatus(c.link.globals, c.link.comm, c.linkState));
    w.showSerialLabel(serialLabelFor(c.linkState.offlineMode, c.link.globals.serialNumber));
}

void takeTheHardwareFromTheSerialNumber(Context& c, StartupWindow&)
{
    Globals& globals = c.link.globals;
    globals.applySerialNumber(globals.serialNumber);
    // The link's guess until a reply tells the controller's kind; the
    // regulation reads the link's, never a copy.
    c.linkState.analogController = serialNumberBand(globals.serialNumber).analogController;
}

// Choosing the set-point resets what the regulation remembers.
void fillTheSetPoints(Context& c, StartupWindow& w)
{
    c.configBoxes.txttemp = setPointItems().constFirst();
    w.fillSetPoints(setPointItems(), c.configBoxes.txttemp);
    temperature(c).view.setPointText = c.configBoxes.txttemp;
    temperature(c).setPointChosen();
}

void fillTheInternalReferences(Context&, StartupWindow& w)
{
    w.fillInternalReferences(internalReferenceItems(), QStringLiteral("Apply"));
}

StartupOutcome makeTheDefaultProject(Context& c, StartupWindow&)
{
    const FileWriteResult made = makeDefaultProject(c.folder);
    if (made)
        return StartupOutcome::goOn();
    c.link.prompts.message(projectCreationErrorText(made.failureText()));
    return StartupOutcome::fellBack(QStringLiteral("the projects there are"), made.failureText());
}

// "cameras 1, 2 and 5", "camera 3", "no camera".
QString camerasText(const CameraFlags& enabled)
{
    QStringList used;
    for (int i = 0; i < kCameraCount; ++i)
        if (enabled[static_cast<size_t>(i)])
            used << QString::number(i + 1);
    if (used.isEmpty())
        return QStringLiteral("no camera");
    if (used.size() == 1)
        return QStringLiteral("camera ") + used.first();
    const QString last = used.takeLast();
    return QStringLiteral("cameras ") + used.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// As the unit's camconf.dat records them, read once; flags that are no save's
// are read as ever, and named as a damaged file is: once, with one cause.
StartupOutcome readTheCamerasInUse(Context& c, StartupWindow& w)
{
    const CamConfRead read = ReadCamConf(camConfPath(c.folder, c.link.globals.serialNumber), c.link.prompts);
    c.state.cameraEnabled = read.enabled;
    w.showCameraFlags();
    return StartupOutcome::fellBack(camerasText(read.enabled) + QStringLiteral(" in use"), read.told);
}

StartupOutcome chooseTheLastProject(Context& c, StartupWindow& w)
{
    const QString named = ReadLastProject(c.folder, c.link.globals.serialNumber, c.link.prompts);
    const QString lastProject = lastProjectOrDefault(c.folder, c.link.prompts, named);
    // Filling the box selects the project, which sets projectName; a box that
    // fell back to the default project keeps that one.
    c.state.projectName = lastProject;
    w.fillProjects(lastProject);
    if (lastProject == named)
        return StartupOutcome::goOn();
    const QString lastProjectFile = QDir::toNativeSeparators(lastProjectPath(c.folder, c.link.globals.serialNumber));
    return StartupOutcome::fellBack(QStringLiteral("the project %1").arg(lastProject),
                                    QStringLiteral("the last project \"%1\" of %2 is no project folder")
                                        .arg(named, lastProjectFile));
}

void closeTheLightPanel(Context&, StartupWindow& w)
{
    w.closeLightPanel();
}

void takeThePlateFormat(Context& c, StartupWindow&)
{
    const QString shownFormat = c.formatControls.cmb_well.isEmpty() ? QStringLiteral("w6") : c.formatControls.cmb_well;
    const PlateFormat format = resolvePlateFormat(shownFormat);
    c.state.plateFormat = shownFormat;
    c.state.plateRows = format.rows;
    c.state.plateColumns = format.columns;
}

// Whether config's file of that name is one of the shared defaults, which
// start-up writes when missing a few steps on.
bool isSharedDefault(const QString& fileName)
{
    const auto& defaults = sharedDefaultFiles();
    return std::any_of(defaults.begin(), defaults.end(), [&fileName](const DefaultFile& file) {
        return fileName.compare(QLatin1String(file.fileName), Qt::CaseInsensitive) == 0;
    });
}

// A missing table leaves the wells empty until the project's format is read.
StartupOutcome readTheWellTable(Context& c, StartupWindow&)
{
    const TableReadReport read = ReadWellSpecFile(c.folder, c.state.plateFormat, c.geometry);
    const QString path = QDir::toNativeSeparators(wellSpecFilePath(c.folder, c.state.plateFormat));
    const QString noWells = QStringLiteral("no wells for the format yet");
    if (read.read.isDamaged())
        return StartupOutcome::fellBack(noWells, read.read.damageText());
    // A shared default not there yet (every first start) is written with the
    // others and read with the unit's tables: that is no fallback.
    if (!read.found && isSharedDefault(QFileInfo(path).fileName()))
        return StartupOutcome::goOn();
    if (!read.found)
        return StartupOutcome::fellBack(noWells, path + QStringLiteral(" is missing"));
    if (read.rowsSkipped > 0)
        return StartupOutcome::fellBack(
            QStringLiteral("the wells of its other lines"),
            path + QStringLiteral(": %1 of its lines lie outside the tables and were left out").arg(read.rowsSkipped));
    return StartupOutcome::goOn();
}

void showTheGroupColumn(Context&, StartupWindow& w)
{
    w.showGroupColumn();
}

void showTheBlankInUse(Context& c, StartupWindow&)
{
    c.formatControls.label_blank = QStringLiteral("Using blank [") + c.state.plateFormat + QStringLiteral("]:");
    const BlankLabels blankLabels =
        ShowBlankLabels(ReadBlankFileHeader(c.folder, c.link.globals.serialNumber, c.state.plateFormat));
    c.formatControls.lbl_blanktime = blankLabels.lbl_blanktime;
    c.formatControls.lbl_blankname = blankLabels.lbl_blankname;
}

void captionTheGroupMenu(Context& c, StartupWindow&)
{
    c.formatControls.mnopciongrup = BuildGroupMenuCaptions(c.state.plateRows, c.state.plateColumns);
}

// A damaged group file is read for its good lines; one not written leaves every well Free.
StartupOutcome loadTheProjectsWellGroups(Context& c, StartupWindow&)
{
    const QString told = LoadWellGroups(c.folder, c.state.projectName, c.link.globals.groups, c.link.prompts);
    c.formatControls.combogrup = RefreshGroupCombo(c.link.globals.groups, 0);
    return StartupOutcome::fellBack(QStringLiteral("Free for each well the file gives no group"), told);
}

void fillTheReportBins(Context&, StartupWindow& w)
{
    w.fillReportBins(reportBinItems(), QStringLiteral("ScanTime"));
}

void hideTheWellCalibrationClose(Context&, StartupWindow& w)
{
    w.hideWellCalibrationClose();
}

StartupOutcome writeTheMissingSharedDefaults(Context& c, StartupWindow&)
{
    FileWriteResult written = writeMissingSharedDefaults(c.folder);
    // Serial number 0 has config for its unit folder, which no first
    // connection installs: the default column and row tables serve there.
    if (written && c.link.globals.serialNumber == 0)
        written = InstallWellFormatFiles(c.folder, ProgramFolder::unitFolderName(0));
    if (written)
        return StartupOutcome::goOn();
    c.link.prompts.message(written.failureText());
    return StartupOutcome::fellBack(QStringLiteral("the shared files there are"), written.failureText());
}

// The formats offered for runs and for the well calibration.
void fillTheFormatLists(Context& c, StartupWindow& w)
{
    fillFormatLists(c.formatControls, c.state.plateFormat);
    w.showFormatControls();
}

void closeTheBlankPanel(Context&, StartupWindow& w)
{
    w.closeBlankPanel();
}

void fillThePixelSetLists(Context&, StartupWindow& w)
{
    w.showPixelSetLists(pixelSetRowItems(), pixelSetColumnItems());
}

void fillTheReportFileKindsAndDividers(Context&, StartupWindow& w)
{
    w.fillReportFileKinds(reportFileItems(), reportFileItems().constFirst());
    w.fillReportDividers(reportDividerItems(), GetListSeparator());
}

// The factors it puts in force are the ones the stage's regulation converts
// with; a file that cannot serve leaves the defaults in force.
StartupOutcome readTheTemperatureCalibration(Context& c, StartupWindow&)
{
    return StartupOutcome::fellBack(QStringLiteral("the default factors"),
                                    ReadTempFactor(c.folder, c.link.globals, c.link.console, c.link.prompts));
}

// The window may paint while the rest runs.
void scaleThePlatePicture(Context& c, StartupWindow& w)
{
    w.platePicture().setScale(0, 0, 500, 2048);
    c.link.clock.processEvents();
}

void clearThePixelSetMasks(Context&, StartupWindow& w)
{
    PixelSetSelection& selection = w.pixelSetSelection();
    for (int camera = 0; camera < kCameraCount; ++camera)
        for (int x = 0; x <= kMaskClearLastPixel; ++x)
            for (int y = 0; y <= kMaskClearLastLine; ++y)
                selection.setPixelMask.set(camera, x, y, false);
}

// A camera whose windows no file names sees nothing; the run's start names
// the files it misses again.
StartupOutcome readTheUnitsWellTables(Context& c, StartupWindow&)
{
    const int serial = c.link.globals.serialNumber;
    const QString& format = c.state.plateFormat;
    const FormatReadReport read = ReadWellFormatFiles(c.folder, serial, format, c.geometry);
    QStringList failed;
    for (const FileReadResult* file : {&read.columnFile, &read.rowFile, &read.wellTable}) {
        if (file->isDamaged())
            failed << file->damageText();
        else if (file->isMissing())
            failed << QDir::toNativeSeparators(file->path()) + QStringLiteral(" is missing");
    }
    if (read.rowsSkipped > 0)
        failed << QStringLiteral("%1 lines of the column and row files lie outside the tables and were left out")
                      .arg(read.rowsSkipped);
    return StartupOutcome::fellBack(QStringLiteral("the windows the tables give, none where a file failed"),
                                    failed.join(QStringLiteral("; ")));
}

void applyTheDefaultCameraWindow(Context& c, StartupWindow&)
{
    applyDefaultCameraWindow(c.cameraBoxes, c.link.globals.hardwareGeneration);
}

void showTheWindowAtItsLayout(Context& c, StartupWindow& w)
{
    w.showWindow();
    w.layOut();
    c.link.clock.sleepMs(1);
}

// From here on the run format is the project's.
void takeTheProjectsRunFormat(Context&, StartupWindow& w)
{
    w.chooseShownProject();
}

void clearTheLivePicture(Context&, StartupWindow& w)
{
    PictureCanvas& realtime = w.livePicture();
    realtime.setScale(0, 0, 100, 100);
    realtime.clear();
    w.repaintLivePicture();
}

void showTheMainFrames(Context&, StartupWindow& w)
{
    w.showMainFrames();
}

// Only with the real instrument. The last program may have ended without its
// closing (a crash, the power gone): the stage is left as a stop leaves it,
// the fan at rest, before the one reading.
void switchTheStageOffAndReadTheTemperature(Context& c, StartupWindow&)
{
    c.linkState.lastTemperature = 0;
    if (!c.linkState.offlineMode && !c.link.comm.dummyMode()) {
        c.runs.stage().link().owner().portOpened(c.link, QStringLiteral("start-up"));
        SendTemperatureTarget(c.link, c.linkState, kReadOnlyTarget);
    }
}

// A step that cannot fail goes on; one that can says what comes next.
struct NamedStep {
    using Plain = void (*)(Context&, StartupWindow&);
    using Deciding = StartupOutcome (*)(Context&, StartupWindow&);
    constexpr NamedStep(std::string_view stepName, Plain step) : name(stepName), plain(step) {}
    constexpr NamedStep(std::string_view stepName, Deciding step) : name(stepName), deciding(step) {}

    std::string_view name;
    Plain plain = nullptr;
    Deciding deciding = nullptr;
};

// Their order is the order of everything start-up sends and writes.
constexpr NamedStep kSteps[] = {
    {"settle", settle},
    {"hide the main frames", hideMainFrames},
    {"search for the instrument", searchForTheInstrument},
    {"make the program's folders", makeTheProgramsFolders},
    {"install a new instrument", installANewInstrument},
    {"show what the search found", showWhatTheSearchFound},
    {"take the hardware from the serial number", takeTheHardwareFromTheSerialNumber},
    {"fill the set-points", fillTheSetPoints},
    {"fill the internal references", fillTheInternalReferences},
    {"make the default project", makeTheDefaultProject},
    {"read the cameras in use", readTheCamerasInUse},
    {"choose the last project", chooseTheLastProject},
    {"close the light panel", closeTheLightPanel},
    {"take the plate format", takeThePlateFormat},
    {"read the well table", readTheWellTable},
    {"show the group column", showTheGroupColumn},
    {"show the blank in use", showTheBlankInUse},
    {"caption the group menu", captionTheGroupMenu},
    {"load the project's well groups", loadTheProjectsWellGroups},
    {"fill the report bins", fillTheReportBins},
    {"hide the well calibration's close", hideTheWellCalibrationClose},
    {"write the missing shared defaults", writeTheMissingSharedDefaults},
    {"fill the format lists", fillTheFormatLists},
    {"close the blank panel", closeTheBlankPanel},
    {"fill the pixel-set lists", fillThePixelSetLists},
    {"fill the report file kinds and dividers", fillTheReportFileKindsAndDividers},
    {"read the temperature calibration", readTheTemperatureCalibration},
    {"scale the plate picture", scaleThePlatePicture},
    {"clear the pixel-set masks", clearThePixelSetMasks},
    {"read the unit's well tables", readTheUnitsWellTables},
    {"apply the default camera window", applyTheDefaultCameraWindow},
    {"show the window at its layout", showTheWindowAtItsLayout},
    {"take the project's run format", takeTheProjectsRunFormat},
    {"clear the live picture", clearTheLivePicture},
    {"show the main frames", showTheMainFrames},
    {"switch the stage off and read the temperature", switchTheStageOffAndReadTheTemperature},
};

} // namespace

MainWindowStartup::MainWindowStartup(MainWindowStartupContext context, StartupWindow& window)
    : ctx_(context), window_(window)
{
}

bool MainWindowStartup::run()
{
    return !runStartupSteps(steps(), [this] { return window_.closing(); });
}

std::vector<StartupStep> MainWindowStartup::steps()
{
    std::vector<StartupStep> table;
    for (const NamedStep& step : kSteps) {
        if (step.deciding)
            table.emplace_back(step.name, [this, run = step.deciding] { return run(ctx_, window_); });
        else
            table.emplace_back(step.name, [this, run = step.plain] { run(ctx_, window_); });
    }
    return table;
}
