// The main window's blanks: "Read Blank" and its panel, the list of stored
// blanks with its pop-up and the menu item that enables internal-reference
// runs, connected to the blank controller; and what enabling them shows.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/blank/BlankController.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "acquisition/run/RunController.h"
#include "calibration/panels/Frame_calibration.h"
#include "calibration/panels/frameblank.h"
#include "calibration/InternalReferenceMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

// Fits the blank controller's view onto this window: each call reaches frameMenu, blankPanel or
// the window itself. It holds a reference to the window, and blanks_ is declared after blankSide_,
// so the controller is destroyed before this view.
class Frm_acquire::BlankSide final : public BlankControllerView {
public:
    explicit BlankSide(Frm_acquire& w) : w_(w) {}

    QString plateFormatText() const override { return w_.frameMenu->plateFormatText(); }
    void setLapseText(const QString& text) override { w_.frameMenu->setLapseText(text); }
    RunSettings runSettings() const override { return w_.readRunSettings(); }
    void showBlankLabels() override { w_.frameMenu->showFormatControls(); }
    void showInternalReferenceEnabled(bool enabled) override { w_.showInternalReferenceEnabled(enabled); }

    // Fields mode: the name and lapse boxes, then the panel shown over the others.
    void openBlankFields() override
    {
        w_.blankPanel->showFields();
        open();
    }
    QString blankName() const override { return w_.blankPanel->blankName(); }
    QString blankLapse() const override { return w_.blankPanel->blankLapse(); }
    void showBlankLapse(const QString& minutes) override { w_.blankPanel->showBlankLapse(minutes); }
    void focusBlankName() override { w_.blankPanel->focusBlankName(); }
    void showStoredBlanks(const QStringList& entries) override { w_.blankPanel->showStoredBlanks(entries); }
    // List mode: the stored blanks, in the same panel and the same way of opening.
    void openStoredBlankList() override
    {
        w_.blankPanel->showList();
        open();
    }
    QString selectedStoredBlank() const override { return w_.blankPanel->selectedStoredBlank(); }
    void selectStoredBlank(int row) override { w_.blankPanel->selectStoredBlank(row); }
    void showBlankDescription(const QString& text) override { w_.blankPanel->showBlankDescription(text); }
    void hideBlankPanel() override { w_.blankPanel->hide(); }
    void hideBlankPanelForItsRun() override
    {
        // Start, which is STOP once the run goes on, rather than where the user was.
        if (w_.blankPanel->isAncestorOf(QApplication::focusWidget()))
            w_.frameMenu->focusStart();
        // Hidden only after the focus check, because once the panel is hidden the focus widget is
        // no longer inside it and the check would not move focus to Start.
        w_.blankPanel->hide();
    }

private:
    // Raised as well as shown so the blank panel sits above the other overlays that share its
    // parent.
    void open()
    {
        w_.blankPanel->show();
        w_.blankPanel->raise();
    }

    Frm_acquire& w_;
};

// Needs runs_, frameMenu, blankPanel, mndelblank and mn_internalref to exist already: the
// controller is handed *runs_, and every connect below uses these objects.
void Frm_acquire::buildBlankControls()
{
    blankSide_ = std::make_unique<BlankSide>(*this);
    blanks_ = std::make_unique<BlankController>(
        BlankControllerContext{ctx_.globals, ctx_.folder, ctx_.clock, ctx_.prompts, ctx_.comm, state, formatControls,
                               configBoxes},
        *runs_, *blankSide_, this);
    BlankController& blanks = *blanks_;
    connect(frameMenu, &Frame_menu::cmdBlankClicked, &blanks, &BlankController::cmd_blank_Click);
    connect(frameMenu, &Frame_menu::blankTimeDoubleClicked, &blanks, &BlankController::lbl_blanktime_DblClick);
    connect(blankPanel, &frameblank::startClicked, &blanks, &BlankController::cmd_okblank_Click);
    connect(blankPanel, &frameblank::cancelClicked, &blanks, &BlankController::cmd_cancelblank_Click);
    // With blanks as the context object, these lambda connections end when the blank controller is
    // destroyed.
    connect(blankPanel, &frameblank::storedBlankClicked, &blanks, [&blanks] { blanks.lst_blank_Click(); });
    connect(blankPanel, &frameblank::storedBlankDoubleClicked, &blanks, [&blanks] { blanks.lst_blank_DblClick(); });
    // The mouse-up goes to the window, not the controller, because the pop-up it opens belongs to
    // the window's menus.
    connect(blankPanel, &frameblank::listMouseUp, this, &Frm_acquire::lst_blank_MouseUp);

    // The blank list's pop-up is part of the menu tree.
    connect(mndelblank, &QAction::triggered, &blanks, &BlankController::mndelblank_Click);
    connect(mn_internalref, &QAction::triggered, &blanks, &BlankController::mn_internalref_Click);
}

// Only a right-button release opens "Delete blank read", at the pointer's screen position. Any
// other button, or a pop-up that was never built, does nothing.
void Frm_acquire::lst_blank_MouseUp(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton && mndelblank_top)
        mndelblank_top->popup(globalPos);
}

// Disabling changes only the check mark and the confirmation panel's offer. Enabling also swaps
// both format lists for the well-table codes in the program folder and keeps the format now shown.
void Frm_acquire::showInternalReferenceEnabled(bool enabled)
{
    mn_internalref->setCheckable(true);
    mn_internalref->setChecked(enabled);
    confirmPanel->offerReference(enabled);
    if (!enabled)
        return; // the format lists stay as they are
    const QString kept = frameMenu->plateFormatText();
    const QStringList codes = wellTableFormatCodes(ctx_.folder);
    formatControls.cmb_well_items = codes;
    formatControls.cmb_formatplate_items = codes;
    // indexOf gives -1 when the kept format is not among the codes, so the well list has no
    // selected row while both texts still name that format.
    formatControls.cmb_well_index = int(codes.indexOf(kept));
    formatControls.cmb_well = kept;
    formatControls.cmb_formatplate = kept;
    frameMenu->showFormatControls();
    frameCalibration->showFormatBox(codes, kept);
}
