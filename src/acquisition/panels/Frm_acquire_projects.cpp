// The main window's side of projects and groups: the group panel and what the
// project commands work on.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/PlatePicturePanel.h"
#include "acquisition/run/RunController.h"
#include "calibration/BlankLabels.h"
#include "calibration/BlankStore.h"
#include "core/PageOpener.h"
#include "projects/ProjectSetup.h"
#include "projects/panels/Frame_project.h"
#include "projects/panels/frame_group.h"

QWidget* Frm_acquire::buildGroupPanel(QWidget* parent)
{
    frameGroup = new frame_group(parent);
    frameProject = new Frame_project(*this, frameGroup);
    frameGroup->setProjectPanel(frameProject);
    connect(frameGroup, &frame_group::loadRecordingClicked, this, [this] {
        // Opens the saved data page with an empty string as its argument.
        ctx_.pages.openSavedDataPage(QString());
    });
    return frameGroup;
}

QString Frm_acquire::currentGroup() const { return frameProject->currentGroup(); }

// Gathers the folder, prompts, clock, serial number, groups, setup boxes, plate state, geometry
// and plate picture that the project commands work on.
ProjectContext Frm_acquire::projectContext()
{
    return ProjectContext{ctx_.folder,
                          prompts_,
                          ctx_.clock,
                          ctx_.globals.serialNumber,
                          ctx_.globals.groups,
                          ProjectSetupBoxes{configBoxes.txtlapse, formatControls.cmb_well, configBoxes.txttemp},
                          state.projectName,
                          runs_->blankRun(),
                          state.plateFormat,
                          state.plateRows,
                          state.plateColumns,
                          geometry,
                          *platePicture};
}

void Frm_acquire::projectChosen(const ProjectSelection& selection)
{
    // Records where the current well format text sits among the format items.
    formatControls.cmb_well_index = static_cast<int>(formatControls.cmb_well_items.indexOf(formatControls.cmb_well));
    // The two optional choices overwrite the controls only when the selection carries them. The
    // group list is always replaced.
    if (selection.cmb_formatplate)
        formatControls.cmb_formatplate = *selection.cmb_formatplate;
    if (selection.mnopciongrup)
        formatControls.mnopciongrup = *selection.mnopciongrup;
    formatControls.combogrup = selection.combogrup;
    // For example, the plate format "96" gives the caption "Using blank [96]:".
    formatControls.label_blank = QStringLiteral("Using blank [") + state.plateFormat + QStringLiteral("]:");
    // The blank's time and name come from the header of the blank file for this serial number and
    // plate format.
    const BlankLabels labels =
        ShowBlankLabels(ReadBlankFileHeader(ctx_.folder, ctx_.globals.serialNumber, state.plateFormat));
    formatControls.lbl_blanktime = labels.lbl_blanktime;
    formatControls.lbl_blankname = labels.lbl_blankname;
    // Pushes all the updated format fields onto the visible controls.
    showFormatControls();
}

void Frm_acquire::groupListChanged(const GroupComboList& list)
{
    formatControls.combogrup = list;
    frameProject->showGroupList(list);
}
