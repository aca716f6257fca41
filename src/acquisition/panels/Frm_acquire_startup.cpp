// The main window's start-up and closing: what start-up shows on the window,
// and the drives off at the end.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/Frame_menu.h"
#include "acquisition/run/RunController.h"
#include "acquisition/startup/MainWindowStartup.h"
#include "acquisition/startup/Shutdown.h"
#include "acquisition/startup/StartupLists.h"
#include "acquisition/startup/StartupWindow.h"
#include "link/protocol/LinkContext.h"
#include "picture/PictureCanvas.h"
#include "plate/panels/Frame_select.h"
#include "projects/panels/Frame_project.h"
#include "projects/panels/frame_group.h"
#include "reporting/panels/Frm_report.h"
#include "ui/DesignedPlaces.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// The start-up sequence's view of the window: showing and laying it out, filling its lists, and
// reaching its pictures and pixel set selection.
class Frm_acquire::StartupSide final : public StartupWindow {
public:
    explicit StartupSide(Frm_acquire& w) : w_(w) {}

    // Lets start-up see that the window is closing and stop its steps.
    bool closing() const override { return w_.closing_; }

    void showWindow() override { w_.show(); }
    void layOut() override { w_.LayoutMainWindow(); }
    void hideMainFrames() override
    {
        w_.frame_main->hide();
        w_.frameMenu->hide();
        w_.lblrx->hide();
        w_.lbl_lenrx->hide();
        // The communication labels and text are hidden along with the main frames. showMainFrames
        // brings back only the two frames.
        w_.txt_in->hide();
    }
    void showMainFrames() override
    {
        w_.frame_main->show();
        w_.frameMenu->show();
    }
    void showSerialLabel(const SerialLabel& label) override
    {
        // Changes only the point size of the label's current font, then grows the label to fit the
        // new text.
        QFont labelFont = w_.lbl_myserial->font();
        labelFont.setPointSize(label.pointSize);
        w_.lbl_myserial->setFont(labelFont);
        w_.lbl_myserial->setText(label.caption);
        growToText(w_.lbl_myserial);
        w_.lbl_myserial->show();
    }

    void fillSetPoints(const QStringList& items, const QString& shown) override
    {
        w_.frameMenu->fillSetPoints(items, shown);
    }
    void closeLightPanel() override { w_.frameMenu->showLightPanel(false); }
    void showFormatControls() override { w_.showFormatControls(); }
    void showCameraFlags() override { w_.showCameraFlags(); }

    // Hides the report panel and the live picture, leaving the group column in their place.
    void showGroupColumn() override
    {
        w_.reportPanel->hide();
        w_.frameGroup->show();
        w_.Picact2->hide();
    }
    void fillProjects(const QString& chosen) override { w_.frameProject->fillProjects(chosen); }
    void chooseShownProject() override { w_.frameProject->cmb_project_Click(); }

    void fillInternalReferences(const QStringList& items, const QString& shown) override
    {
        w_.reportPanel->fillList(Frm_report::List::InternalReference, items, shown);
    }
    void fillReportBins(const QStringList& items, const QString& shown) override
    {
        w_.reportPanel->fillList(Frm_report::List::BinSize, items, shown);
    }
    void fillReportFileKinds(const QStringList& items, const QString& shown) override
    {
        w_.reportPanel->fillList(Frm_report::List::FileType, items, shown);
    }
    void fillReportDividers(const QStringList& items, const QString& shown) override
    {
        w_.reportPanel->fillList(Frm_report::List::Divider, items, shown);
    }

    void closeBlankPanel() override
    {
        // It comes with later work: hidden once it is there.
        if (auto* panel = w_.findChild<QWidget*>(QStringLiteral("frameblank")))
            panel->hide();
    }
    void hideWellCalibrationClose() override { w_.cmd_menu->hide(); }

    void showPixelSetLists(const QStringList& rows, const QStringList& columns) override
    {
        w_.frameSelect->showSetLists(rows, columns);
    }
    // Hands out frameSelect's own selection, so start-up fills the one the panel uses.
    PixelSetSelection& pixelSetSelection() override { return w_.frameSelect->selection; }

    PictureCanvas& platePicture() override { return w_.Picact->canvas(); }
    PictureCanvas& livePicture() override { return w_.Picrealtime->canvas(); }
    void repaintLivePicture() override { w_.Picrealtime->update(); }

private:
    Frm_acquire& w_;
};

bool Frm_acquire::Form_Load()
{
    // Start-up reads the project's files in more than one step: each message once.
    const OnceEachPrompts::Round once(prompts_);
    StartupSide side(*this);
    // runs_ must already exist, since the controller is passed in here.
    MainWindowStartup startup(MainWindowStartupContext{link(), ctx_.folder, linkState, state, geometry, configBoxes,
                                                       cameraBoxes, formatControls, *runs_},
                              side);
    // The result of Form_Load is the result of the start-up sequence.
    return startup.run();
}

void Frm_acquire::Form_Unload()
{
    // A second call returns at once. closing_ is set before the steps below, so
    // StartupSide::closing reports true during them.
    if (closing_)
        return;
    closing_ = true;
    // The run's timer would tick under closing's boxes, on a port closed by then.
    runs_->endForClosingWindow();
    // Stores the plate format shown at closing in configBoxes, which the shutdown step receives.
    configBoxes.cmb_well = frameMenu->plateFormatText();
    // Closing the main window ends the program: no other window stays, and
    // they go first, so that no timer of theirs sends between the closing steps.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The main window itself and hidden windows are left out of this loop.
        if (window != this && window->isVisible())
            window->close();
    }
    ShutdownContext shutdown{link(), *stageOwner_, ctx_.folder, configBoxes, cameraBoxes, state.projectName};
    // Shutdown runs last, after the run controller has ended and the other windows have closed.
    shutDown(shutdown);
}
