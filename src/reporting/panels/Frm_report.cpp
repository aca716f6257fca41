/*
 * Builds the report panel's controls at their designed places, keeps them in step with a
 * ReportPanelState, and runs report generation. Plain functions such as openSingleRunReport and
 * handOverJointTable change the state, and showState then copies it into the controls; choices
 * reads the controls back as ReportChoices. Generate runs under the window's LongWork, so a click
 * made while work is already running does nothing. It takes generateFromPanel when a run is held
 * outside joint mode, and generateWithoutRun otherwise. Joint-report progress appears in the
 * window's status line through ShownJointProgress.
 */
#include "reporting/panels/Frm_report.h"

#include "core/LongWorkPacer.h"
#include "reporting/JointRebin.h"
#include "ui/ComboBoxes.h"
#include "ui/DesignedPlaces.h"
#include "ui/PanelKeys.h"
#include "ui/ReadingOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A joint report's progress in the window's status line.
class ShownJointProgress final : public JointReportProgress {
public:
    explicit ShownJointProgress(ReportRunHolder& window) : window_(window) {}
    void showJointReport(int percent) override
    {
        // used records that progress was shown, so the Generate click clears the status line
        // afterwards only in that case.
        used = true;
        window_.showProgress(QStringLiteral("Joint report: %1%").arg(percent));
    }
    void withdrawJointReport() override { window_.showProgress(QString()); }
    bool used = false;

private:
    ReportRunHolder& window_;
};

} // namespace

Frm_report::Frm_report(ReportServices services, ReportRunHolder& runs, ReportPanelPage page, QWidget* parent)
    : QFrame(parent), services_(std::move(services)), runs_(runs), page_(page)
{
    setObjectName(QStringLiteral("Frm_report"));
    setFrameShape(QFrame::Box);
    // A panel over other controls: what lies under it does not show through.
    setAutoFillBackground(true);
    designedSize(this, 5775, 4215);

    Shape6 = designed(new QFrame(this), "Shape6", 240, 120, 4695, 495);
    Shape6->setFrameShape(QFrame::Box);
    Label40 = designed(new QLabel(state.title, this), "Label40", 360, 180, 4455, 375);
    // Label40 and lbl_reportexport are two names for one label; showState writes the title through
    // the second.
    lbl_reportexport = Label40;
    Cmd_closereport = designed(new QPushButton(QStringLiteral("X"), this), "Cmd_closereport", 5160, 120, 375, 375);

    const char* const outputNames[] = {"Option_output0", "Option_output1", "Option_output2", "Option_output3"};
    const QStringList outputs{QStringLiteral("Rows"), QStringLiteral("Array"), QStringLiteral("MapPlot"),
                              QStringLiteral(".bmp")};
    const int outputLefts[] = {360, 1560, 2640, 3960};
    const int outputWidths[] = {1095, 975, 1215, 855};
    for (std::size_t i = 0; i < Option_output.size(); ++i)
        Option_output[i] = designed(new QRadioButton(outputs[static_cast<int>(i)], this), outputNames[i],
                                    outputLefts[i], 840, outputWidths[i], 285);
    // Rows starts selected. The .bmp button is hidden, but it still counts in state and in
    // choices.
    Option_output[0]->setChecked(true);
    Option_output[3]->hide();

    label_binsize = designed(new QLabel(QStringLiteral("BinSize"), this), "label_binsize", 360, 1500, 1335, 315);
    setPointSize(label_binsize, 9.75);
    Combo_reportbin = designed(new QComboBox(this), "Combo_reportbin", 360, 1860, 1335, 375);
    setPointSize(Combo_reportbin, 9.75);
    // A bin width or joining time of any number of minutes is typed in, and
    // stays as typed; the list keeps its own entries.
    keepWhatIsTyped(Combo_reportbin);
    // This item only stands until fillLists or showState replaces the list.
    Combo_reportbin->addItem(QStringLiteral("30")); // the lists are filled when the window loads
    Label42 = designed(new QLabel(QStringLiteral("min."), this), "Label42", 1755, 1920, 435, 285);
    label_binsize->setBuddy(Combo_reportbin);

    chk_movingavrg = designed(new QCheckBox(QStringLiteral("3point_movingavrg"), this), "chk_movingavrg", 240,
                              2520, 1935, 285);
    // The moving-average box and the plate-format field are never shown. txt_welltype still holds
    // the format that plateFormat reads and showPlateFormat writes.
    chk_movingavrg->hide();
    txt_welltype = designed(new QLineEdit(QStringLiteral("w96f"), this), "txt_welltype", 360, 2880, 855, 315);
    txt_welltype->setReadOnly(true);
    txt_welltype->hide();
    txt_welltype->setAccessibleName(QStringLiteral("Plate format"));

    Frame10 = designed(new QGroupBox(this), "Frame10", 2280, 1440, 2775, 1875);
    Label41 = designed(new QLabel(QStringLiteral("File"), Frame10), "Label41", 120, 165, 435, 255);
    Combo_reportfile = designed(new QComboBox(Frame10), "Combo_reportfile", 555, 120, 840, 315);
    Label36 = designed(new QLabel(QStringLiteral("Spacer"), Frame10), "Label36", 1470, 165, 645, 255);
    Combo_reportdivider = designed(new QComboBox(Frame10), "Combo_reportdivider", 2115, 120, 570, 315);
    keepWhatIsTyped(Combo_reportdivider); // the system's separator need not be an item
    // The comma shows only until fillLists sets the system's list separator.
    Combo_reportdivider->setEditText(QStringLiteral(","));
    lblintref = designed(new QLabel(QStringLiteral("Internal Reference:"), Frame10), "lblintref", 120, 510, 2535,
                         255);
    combo_intref = designed(new QComboBox(Frame10), "combo_intref", 120, 780, 1215, 315);
    Label41->setBuddy(Combo_reportfile);
    Label36->setBuddy(Combo_reportdivider);
    lblintref->setBuddy(combo_intref);
    Line4 = designed(new QFrame(Frame10), "Line4", 120, 1155, 2535, 30);
    Line4->setFrameShape(QFrame::HLine);
    chk_noise = designed(new QCheckBox(QStringLiteral("NoiseFilter"), Frame10), "chk_noise", 120, 1230, 2535, 285);
    chk_noise->setToolTip(QStringLiteral("apply filter to outlier activity values (10x)"));
    // The noise filter is on by default.
    chk_noise->setChecked(true);
    chk_blank = designed(new QCheckBox(QStringLiteral("Apply_Blank"), Frame10), "chk_blank", 120, 1560, 2535, 285);
    chk_blank->setToolTip(QStringLiteral("apply blank correction if available"));

    cmd_generatereport = designed(new QPushButton(QStringLiteral("Generate"), this), "cmd_generatereport", 240, 3360,
                                  4815, 615);
    setPointSize(cmd_generatereport, 9, true);

    connect(cmd_generatereport, &QPushButton::clicked, this, [this] { cmd_generatereport_Click(); });
    connect(Cmd_closereport, &QPushButton::clicked, this, [this] { Cmd_closereport_Click(); });
    // The saved-data page's box has no check of its own: only the main window asks.
    if (page_ == ReportPanelPage::MainWindow)
        connect(chk_blank, &QCheckBox::clicked, this, [this] { chk_blank_Click(); });
    // As the window's other panels: it opens with the focus, on the output
    // chosen, and Escape closes it as its "X".
    cancelOnEscape(*this, *Cmd_closereport);
    // Focus goes to the checked output, or to nothing if none is checked.
    takeFocusWhenOpened(*this, [this]() -> QWidget* {
        for (QRadioButton* output : Option_output)
            if (output->isChecked())
                return output;
        return nullptr;
    });
    // The panel starts hidden; showPanel, or showState with state.visible set, brings it up.
    hide();
}

void Frm_report::fillLists(const QString& listSeparator)
{
    combo_intref->clear();
    combo_intref->addItems({QStringLiteral("No"), QStringLiteral("Apply"), QStringLiteral("Update")});
    // Index 1 is "Apply", which matches the state's default intRefIndex.
    combo_intref->setCurrentIndex(1);
    Combo_reportfile->clear();
    Combo_reportfile->addItems({QStringLiteral(".csv"), QStringLiteral(".txt")});
    Combo_reportfile->setCurrentIndex(0);
    Combo_reportbin->clear();
    Combo_reportbin->addItems(state.binItems);
    Combo_reportbin->setCurrentText(QStringLiteral("ScanTime"));
    Combo_reportdivider->clear();
    Combo_reportdivider->addItems({QStringLiteral(","), QStringLiteral(";")});
    // The box keeps what is typed, so a separator other than "," or ";" still shows as its text.
    Combo_reportdivider->setCurrentText(listSeparator);
}

void Frm_report::fillList(List list, const QStringList& items, const QString& shown)
{
    switch (list) {
    case List::InternalReference:
        fillBox(combo_intref, items, shown);
        return;
    case List::BinSize:
        fillBox(Combo_reportbin, items, shown);
        return;
    case List::FileType:
        fillBox(Combo_reportfile, items, shown);
        return;
    case List::Divider:
        fillBox(Combo_reportdivider, items, shown);
        return;
    }
}

void Frm_report::showState()
{
    lbl_reportexport->setText(state.title);
    for (std::size_t i = 0; i < Option_output.size(); ++i)
        Option_output[i]->setEnabled(state.outputEnabled[i]);
    // state.selectedOutput is used as an index without a check, so it must be 0 to 3.
    Option_output[static_cast<std::size_t>(state.selectedOutput)]->setChecked(true);
    combo_intref->setEnabled(state.intRefEnabled);
    combo_intref->setCurrentIndex(state.intRefIndex);
    chk_blank->setEnabled(state.blankEnabled);
    // The bin list is refilled from state each time, so the single-run and joint configurations
    // can carry different entries.
    Combo_reportbin->clear();
    Combo_reportbin->addItems(state.binItems);
    Combo_reportbin->setCurrentText(state.binText);
    label_binsize->setText(state.binsizeCaption);
    cmd_generatereport->setText(state.generateCaption);
    setVisible(state.visible);
}

ReportChoices Frm_report::choices() const
{
    ReportChoices c;
    for (std::size_t i = 0; i < Option_output.size(); ++i)
        if (Option_output[i]->isChecked())
            c.output = static_cast<ReportOutput>(i);
    c.binText = Combo_reportbin->currentText();
    c.fileType = fileChoice();
    c.divider = dividerChoice();
    c.noiseFilter = chk_noise->isChecked();
    c.applyBlank = chk_blank->isChecked();
    // An empty list gives index -1, which is clamped to 0, "No".
    c.intRef = static_cast<IntRefChoice>(std::max(0, combo_intref->currentIndex()));
    return c;
}

QString Frm_report::fileChoice() const
{
    return Combo_reportfile->currentText();
}

QString Frm_report::dividerChoice() const
{
    return Combo_reportdivider->currentText();
}

QString Frm_report::plateFormat() const
{
    return txt_welltype->text();
}

void Frm_report::showPlateFormat(const QString& format)
{
    txt_welltype->setText(format);
    // repaint draws the new text at once instead of waiting for the event loop.
    txt_welltype->repaint();
}

void Frm_report::reportRecordedRun(const QString& title, const WellGroupTable& groups)
{
    // A default-constructed state supplies the single-run bin list.
    const ReportPanelState single;
    state.binItems = single.binItems;
    state.binText = QStringLiteral("ScanTime");
    // The loop starts at 1, so the Rows button keeps whatever it had.
    for (std::size_t i = 1; i < state.outputEnabled.size(); ++i)
        state.outputEnabled[i] = true;
    state.intRefEnabled = true;
    state.intRefIndex = 1;
    state.blankEnabled = true;
    state.binsizeCaption = QStringLiteral("Binsize");
    state.generateCaption = QStringLiteral("Generate");
    state.jointReportMode = false;
    state.jointFileName.clear();
    state.jointFolder.clear();
    state.title = title;
    // The groups are kept here; generate reads reportGroups, not the window's current groups.
    reportGroups = groups;
    showState();
}

void Frm_report::takeJointTable(const JointTableResult& table)
{
    handOverJointTable(table, state);
    showState();
}

void Frm_report::showPanel()
{
    state.visible = true;
    show();
    raise();
}

void Frm_report::cmdreport_Click(const QString& plateFormatText, const WellGroupTable& groups)
{
    // The selected output stays as the user left it.
    for (std::size_t i = 0; i < Option_output.size(); ++i)
        if (Option_output[i]->isChecked())
            state.selectedOutput = static_cast<int>(i);
    QString welltype;
    // The run folder is passed only while the window holds a run, and empty otherwise. welltype is
    // filled by the call and then shown.
    openSingleRunReport({plateFormatText, groups, runs_.holdsRun() ? runs_.runFolder() : QString()}, state, welltype,
                        reportGroups);
    showPlateFormat(welltype);
    showState();
}

void Frm_report::chk_blank_Click()
{
    // Unticking needs no check. Ticking asks confirmRunBlank, and a refusal unticks the box again.
    if (!chk_blank->isChecked())
        return;
    if (!confirmRunBlank(runs_.runFolder(), txt_welltype->text(), services_.prompts))
        chk_blank->setChecked(false);
}

void Frm_report::Cmd_closereport_Click()
{
    state.visible = false;
    hide();
}

bool Frm_report::focusNextPrevChild(bool next)
{
    // Reading order decides first, and Qt's own order is the fallback.
    return focusNextInReadingOrder(*this, next) || QFrame::focusNextPrevChild(next);
}

void Frm_report::cmd_generatereport_Click()
{
    // The report being written lets events run: a second "Generate" would
    // read the tables the first one reads while the window's work changes them.
    LongWork& work = runs_.longWork();
    // Work is already running, possibly an earlier Generate whose events let this click through.
    if (work.running())
        return;
    // The stop flag is cleared before the scope marks the work as running, and the scope lasts
    // until return, including the early return below.
    work.clearStop();
    const LongWork::Scope generating(work);
    LongWorkPacer pacer(services_.clock, work);
    // The choices are read once, before any work that lets events run.
    const ReportChoices chosen = choices();
    ShownJointProgress shown(runs_);
    GenerateOutcome outcome;
    // Joint mode, or a window with no run, goes the way that needs no RunResults.
    if (!state.jointReportMode && runs_.holdsRun()) {
        const RunResults* held = runs_.heldRun(pacer);
        if (!held)
            return; // stopped, or the window said which file it could not read
        const ReportRun run{*held, reportGroups, runs_.runFolder(), plateFormat(), runs_.serialNumber()};
        outcome = generateFromPanel(chosen, state, run, services_, pacer, shown);
    } else {
        outcome = generateWithoutRun(chosen, state, services_, pacer, shown);
    }
    // The status line is cleared only if progress was shown.
    if (shown.used)
        runs_.showProgress(QString());
    state.binText = outcome.binText;
    // A bin text that is not a list entry, such as a typed "45", is added so it can stay selected.
    if (Combo_reportbin->findText(outcome.binText) < 0)
        Combo_reportbin->addItem(outcome.binText);
    Combo_reportbin->setCurrentText(outcome.binText);
    // Closing goes the same way as the "X", which also clears state.visible.
    if (outcome.hidePanel)
        Cmd_closereport_Click();
}
