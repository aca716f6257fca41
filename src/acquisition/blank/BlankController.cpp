/*
 * Drives the blank measurement from the main window's events. The new-blank face leads through
 * cmd_okblank_Click to RunController::startBlankRun, and the run's end returns through the
 * blankRunEnded signal to EvaluateBlankRun. The stored-blank face describes, loads or deletes
 * earlier blanks. fieldsOpen_ lets Start act only while the new-blank face is open, and several
 * handlers also return while runs_.phase().holdsWindow(). Labels are written into the shared
 * FormatControls and then shown through the view.
 */
#include "acquisition/blank/BlankController.h"

#include "acquisition/AcquireState.h"
#include "acquisition/PlateFormatChoice.h"
#include "acquisition/run/RunController.h"
#include "calibration/BlankEvaluation.h"
#include "calibration/BlankLabels.h"
#include "calibration/BlankList.h"
#include "calibration/BlankMeasurementStart.h"
#include "calibration/BlankStore.h"
#include "calibration/BlankStoreWrite.h"
#include "calibration/InternalReferenceMenu.h"
#include "core/Globals.h"
#include "core/Prompts.h"
#include "link/port/ModCOMM.h"
#include "link/search/ConfigTxt.h"
#include "plate/geometry/PlateFormat.h"
#include "projects/ProjectFolders.h"

#include <QFileInfo>

namespace {

const QString kNoPort = QStringLiteral("COMPORT not found. Plug the equipment and restart the software");
const QString kDeleteFailed = QStringLiteral("I/O File error. please delete manually");

} // namespace

// The context is moved in, but runs_ and view_ are references, so both must outlive the
// controller.
BlankController::BlankController(BlankControllerContext context, RunController& runs, BlankControllerView& view,
                                 QObject* parent)
    : QObject(parent), ctx_(std::move(context)), runs_(runs), view_(view)
{
    // Only this controller starts blank runs, so their ends come here.
    connect(&runs_, &RunController::blankRunEnded, this, &BlankController::EvaluateBlankRun);
}

void BlankController::cmd_blank_Click()
{
    // clearStop is called before the phase check, so it runs even when the click is refused.
    runs_.work().clearStop();
    if (runs_.phase().holdsWindow())
        return;
    // In dummy mode the port is not checked.
    if (!ctx_.comm.dummyMode() && !ctx_.comm.portOpen()) {
        ctx_.prompts.message(kNoPort);
        return;
    }
    view_.openBlankFields();
    fieldsOpen_ = true;
}

void BlankController::hideBlankPanel()
{
    fieldsOpen_ = false;
    view_.hideBlankPanel();
}

void BlankController::cmd_okblank_Click()
{
    // Start begins nothing once its face is closed, however a key reached it;
    // the panel may still be open when a run or calibration has started.
    if (!fieldsOpen_ || runs_.phase().holdsWindow())
        return;
    // An empty result means the typed lapse is refused. The box is reset to 60 and
    // runs_.cancelBlankRun() is called.
    const std::optional<int> minutes = blankLapseMinutes(view_.blankLapse());
    if (!minutes) {
        ctx_.prompts.message(kBlankLapseRefusal);
        runs_.cancelBlankRun();
        view_.showBlankLapse(QStringLiteral("60"));
        return;
    }
    // The accepted minutes replace the box text in their number form. A lapse read as 30 is
    // written back as "30", whatever was typed.
    ctx_.configBoxes.txtlapse = QString::number(*minutes);
    view_.setLapseText(ctx_.configBoxes.txtlapse);

    const QString cleaned = MakeFolderSafeName(view_.blankName());
    // A name that MakeFolderSafeName reduces to nothing is refused, and focus goes back to the
    // name box.
    if (cleaned.isEmpty()) {
        ctx_.prompts.message(kBlankNameRefusal);
        view_.focusBlankName();
        runs_.cancelBlankRun();
        return;
    }
    const QString project = blankProjectName(ctx_.globals.serialNumber);
    const QString acquisition = blankAcquisitionName(cleaned);
    // The flag is cleared before the run starts, so a second Start reaching this method returns at
    // the first check.
    fieldsOpen_ = false;
    view_.hideBlankPanelForItsRun();
    runs_.startBlankRun(project, acquisition, view_.runSettings());
}

void BlankController::cmd_cancelblank_Click()
{
    // The blank run under way stays a blank, however a key reached Cancel.
    if (!runs_.phase().holdsWindow())
        runs_.cancelBlankRun();
    hideBlankPanel();
}

void BlankController::EvaluateBlankRun(const QString& runFolder, const QString& format, double minutes)
{
    // The message is always shown, but the labels are refreshed only when a store was written.
    const BlankEvaluation result =
        evaluateBlankRun(ctx_.folder, ctx_.globals.serialNumber, runFolder, format, minutes);
    ctx_.prompts.message(result.message);
    if (result.written)
        showBlankInUse();
}

void BlankController::showBlankInUse()
{
    // The labels stand under "Using blank [<current format>]:", whichever store was written.
    const BlankLabels labels =
        ShowBlankLabels(ReadBlankFileHeader(ctx_.folder, ctx_.globals.serialNumber, ctx_.state.plateFormat));
    ctx_.formatControls.lbl_blanktime = labels.lbl_blanktime;
    ctx_.formatControls.lbl_blankname = labels.lbl_blankname;
    view_.showBlankLabels();
}

void BlankController::fillBlankList(const QStringList& storedRuns)
{
    // The two fixed entries always head the list, ahead of the stored runs.
    view_.showStoredBlanks(QStringList{kNoBlank, kFactoryBlank} + storedRuns);
}

void BlankController::lbl_blanktime_DblClick()
{
    if (runs_.phase().holdsWindow())
        return;
    const QString format = view_.plateFormatText();
    fillBlankList(storedBlankRuns(ctx_.folder, ctx_.globals.serialNumber, format));
    view_.openStoredBlankList();
    // The stored-blank face has no Start, so a Start reaching cmd_okblank_Click now returns
    // without starting a run.
    fieldsOpen_ = false; // the list's face, without Start
}

void BlankController::lst_blank_Click()
{
    const QString entry = view_.selectedStoredBlank();
    // The fixed entries have no run folder, so they get no description.
    if (entry.isEmpty() || entry == kNoBlank || entry == kFactoryBlank)
        return;
    const QString runFolder = storedBlankRunFolder(ctx_.folder, ctx_.globals.serialNumber, entry);
    view_.showBlankDescription(blankRunDescription(runFolder));
}

void BlankController::lst_blank_DblClick()
{
    const QString entry = view_.selectedStoredBlank();
    if (entry.isEmpty())
        return;
    const QString format = view_.plateFormatText();
    const int serial = ctx_.globals.serialNumber;
    FormatControls& controls = ctx_.formatControls;

    if (entry == kNoBlank) {
        // The empty blank file is written only for a non-empty, file-name-safe format. Otherwise
        // the labels still switch to kNoBlank without a file. On a write failure, the failure text
        // and the labels from the existing store are shown instead.
        if (!format.isEmpty() && isFileNameSafeCode(format)) {
            if (const FileWriteResult written = WriteEmptyBlankFile(ctx_.folder, serial, format);
                !written) {
                ctx_.prompts.message(written.failureText());
                showBlankInUse();
                hideBlankPanel();
                return;
            }
        }
        controls.lbl_blanktime = kNoBlank;
        controls.lbl_blankname.clear();
        view_.showBlankLabels();
        hideBlankPanel();
        return;
    }

    if (entry == kFactoryBlank) {
        // Any answer but Yes leaves the panel open and loads nothing.
        if (ctx_.prompts.question(QStringLiteral("Load Factory_Default Blank for ") + format + QLatin1Char('?'),
                                  PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
        const FactoryBlankResult loaded = loadFactoryBlank(ctx_.folder, serial, format, ctx_.clock);
        switch (loaded.load) {
        case FactoryBlankLoad::Loaded:
            ctx_.prompts.message(kBlankOk);
            controls.lbl_blanktime = ReadBlankFileHeader(ctx_.folder, serial, format); // the factory date, as it stands
            controls.lbl_blankname.clear();
            view_.showBlankLabels();
            break;
        case FactoryBlankLoad::NotFound:
            ctx_.prompts.message(QStringLiteral("Default File not found"));
            break;
        case FactoryBlankLoad::Damaged:
        case FactoryBlankLoad::WriteFailed:
            // Which file, and why: the factory file's damage or the disk's refusal.
            ctx_.prompts.message(loaded.failureText);
            break;
        }
        hideBlankPanel();
        return;
    }

    if (ctx_.prompts.question(QStringLiteral("Load ") + entry + QLatin1Char('?'), PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return;
    const QString runFolder = storedBlankRunFolder(ctx_.folder, serial, entry);
    // An entry with no run folder, or with a folder gone from the disk, stops here with the panel
    // still open.
    if (runFolder.isEmpty() || !QFileInfo(runFolder).isDir()) {
        ctx_.prompts.message(QStringLiteral("File not found"));
        return;
    }
    const BlankRunToLoad load = blankRunToLoad(runFolder);
    // A non-empty message from blankRunToLoad means the run cannot be loaded. It is shown and the
    // panel stays open.
    if (!load.message.isEmpty()) {
        ctx_.prompts.message(load.message);
        return;
    }
    // A stored run is evaluated the same way as one whose blank run has just ended.
    EvaluateBlankRun(runFolder, load.format, load.minutes);
    hideBlankPanel();
}

void BlankController::mndelblank_Click()
{
    const QString entry = view_.selectedStoredBlank();
    if (entry.isEmpty() || entry == kNoBlank || entry == kFactoryBlank)
        return;
    if (ctx_.prompts.question(QStringLiteral("Delete ") + entry + QLatin1Char('?'), PromptButtons::YesNo) !=
        PromptAnswer::Yes)
        return;
    if (!deleteStoredBlankRun(ctx_.folder, ctx_.globals.serialNumber, entry)) {
        ctx_.prompts.message(kDeleteFailed);
        return;
    }
    // After a deletion the list is rebuilt from the store, so the deleted run no longer appears.
    fillBlankList(storedBlankRuns(ctx_.folder, ctx_.globals.serialNumber));
    view_.selectStoredBlank(1);
}

void BlankController::mn_internalref_Click()
{
    // The view is told whether internal-reference runs are enabled, from the prompt's answer.
    view_.showInternalReferenceEnabled(askEnableInternalReference(ctx_.prompts));
}
