/*
 * Handles the plate-format box. A choice that differs from the format in force is confirmed by a
 * prompt. On Yes, applyPlateFormat rewrites the shared AcquireState, redraws the plate, reloads
 * the well table, and resets the groups, the group menu and the blank labels. On any other answer,
 * the box is put back on the current format. FormatControls holds only texts and lists, which the
 * window shows afterwards.
 */
#include "acquisition/PlateFormatChoice.h"

#include "calibration/BlankLabels.h"
#include "calibration/BlankStore.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/files/WellSpecFile.h"
#include "projects/GroupMenuCaptions.h"
#include "projects/GroupReset.h"

namespace {

void applyPlateFormat(FormatChoiceContext& ctx, FormatControls& controls, const QString& code)
{
    AcquireState& state = ctx.state;
    const PlateFormat format = resolvePlateFormat(code);
    state.plateFormat = format.code;
    state.plateRows = format.rows;
    // The state's rows and columns are set before ResetWellGroups and BuildGroupMenuCaptions
    // below, since both take their sizes from them.
    state.plateColumns = format.columns;
    ctx.plate.DrawPlateLayout(format);

    ReadWellSpecFile(ctx.folder, code, ctx.geometry);
    controls.cmb_formatplate = code;

    controls.combogrup = ResetWellGroups(ctx.globals.groups, state.plateRows, state.plateColumns, ctx.plate);
    controls.mnopciongrup = BuildGroupMenuCaptions(state.plateRows, state.plateColumns);

    // The blank labels come from the blank store of the code chosen in the box.
    controls.label_blank = QStringLiteral("Using blank [") + code + QStringLiteral("]:");
    const BlankLabels labels = ShowBlankLabels(ReadBlankFileHeader(ctx.folder, ctx.globals.serialNumber, code));
    controls.lbl_blanktime = labels.lbl_blanktime;
    controls.lbl_blankname = labels.lbl_blankname;
}

// Puts the box back on the current format: its last entry of that name, else a new one.
void returnToCurrentFormat(const QString& current, FormatControls& controls)
{
    // The loop keeps the last match, not the first. For example, items {"w6", "w24", "w6"} with
    // current "w6" give index 2.
    int match = -1;
    for (qsizetype i = 0; i < controls.cmb_well_items.size(); ++i) {
        if (controls.cmb_well_items.at(i) == current)
            match = static_cast<int>(i);
    }
    if (match < 0) {
        controls.cmb_well_items << current;
        match = static_cast<int>(controls.cmb_well_items.size() - 1);
    }
    controls.cmb_well_index = match;
    controls.cmb_well = current;
}

} // namespace

FormatChoiceResult choosePlateFormat(FormatChoiceContext& context, FormatControls& controls)
{
    const QString code = controls.cmb_well;
    // The box's text is compared with the state's format, so re-choosing the format in force asks
    // nothing.
    if (code == context.state.plateFormat)
        return FormatChoiceResult::Unchanged;
    const PromptAnswer answer =
        context.prompts.question(QStringLiteral("Change Plate to ") + code + QStringLiteral("?"), PromptButtons::YesNo);
    if (answer == PromptAnswer::Yes) {
        applyPlateFormat(context, controls, code);
        return FormatChoiceResult::Changed;
    }
    // Any answer but Yes lands here and leaves the state untouched.
    returnToCurrentFormat(context.state.plateFormat, controls);
    return FormatChoiceResult::Declined;
}

bool isOfferedFormat(const FormatControls& controls, const QString& current, const QString& text)
{
    // The format in force counts as offered even when the list lacks it.
    return text == current || controls.cmb_well_items.contains(text);
}

QString unofferedFormatText(const QString& typed, const QString& current)
{
    return QStringLiteral("The plate format ") + typed + QStringLiteral(" is not in the list: the plate stays ") +
           current + QLatin1Char('.');
}

void fillFormatLists(FormatControls& controls, const QString& currentFormat)
{
    controls.cmb_well_items = startupFormatList();
    controls.cmb_formatplate_items = startupFormatList();
    // indexOf gives -1 when currentFormat is not in the start-up list. The box then has no
    // selected entry, while its text still shows the format.
    controls.cmb_well_index = static_cast<int>(controls.cmb_well_items.indexOf(currentFormat));
    controls.cmb_well = currentFormat;
    controls.cmb_formatplate = currentFormat;
}
