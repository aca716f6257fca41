#include "acquisition/panels/Frame_menu.h"

#include "ui/ComboBoxes.h"
#include "ui/DesignedPlaces.h"
#include "ui/DoubleClickLabel.h"
#include "ui/ElidedLabel.h"
#include "ui/ShapeControl.h"
#include "ui/WrappedCaptionButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Heights the layout rule leaves as designed (twips); everything else it sets.
constexpr double kLargeLabelHeight = 375;
constexpr double kSmallLabelHeight = 285;
constexpr double kBoxHeight = 315;

template <typename W>
W* sized(W* widget, const char* name, double height)
{
    return designed(widget, name, 0, 0, 0, height);
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

Frame_menu::Frame_menu(FormatControls& controls, FormatChoiceHost& host, QWidget* parent)
    : QWidget(parent), controls_(controls), host_(host)
{
    setObjectName(QStringLiteral("Frame_menu"));
    Label_acqlapse = sized(new QLabel(QStringLiteral("Acquisition lapse:"), this), "Label_acqlapse", kLargeLabelHeight);
    setPointSize(Label_acqlapse, 11.25);
    txtlapse = new QLineEdit(QStringLiteral("30"), this);
    txtlapse->setObjectName(QStringLiteral("txtlapse"));
    Label_acqlapse->setBuddy(txtlapse);
    Label_minutes = sized(new QLabel(QStringLiteral("min"), this), "Label_minutes", kSmallLabelHeight);
    Label_microformat = sized(new QLabel(QStringLiteral("MicroPlate Format:"), this), "Label_microformat",
                              kLargeLabelHeight);
    setPointSize(Label_microformat, 11.25);
    cmb_well = makeEditableBox("cmb_well", this);
    chooseOnceStepped(cmb_well); // arrows walk the formats; Return or leaving chooses
    cmb_well->resize(cmb_well->width(), twipsToPixels(kBoxHeight));
    Label_microformat->setBuddy(cmb_well);
    Line1 = makeLine("Line1", this);

    chk_temp = sized(new QCheckBox(QStringLiteral("Temperature"), this), "chk_temp", kLargeLabelHeight);
    setPointSize(chk_temp, 11.25);
    txttemp = makeEditableBox("txttemp", this);
    txttemp->resize(txttemp->width(), twipsToPixels(kBoxHeight));
    // The set-point: the check box above it and the unit beside it.
    txttemp->setAccessibleName(QStringLiteral("Temperature °C"));
    Shape_temp = new ShapeControl("Shape_temp", this);
    Label_grad = sized(new QLabel(QStringLiteral("°C"), this), "Label_grad", kSmallLabelHeight);

    Shape8 = new ShapeControl("Shape8", this);
    label_blank = new QLabel(QStringLiteral("Using blank [w6]:"), this);
    label_blank->setObjectName(QStringLiteral("label_blank"));
    setPointSize(label_blank, 9);
    lbl_blanktime = new DoubleClickLabel("lbl_blanktime", QStringLiteral("2019.02.15 18:54h"), this);
    lbl_blanktime->setToolTip(QStringLiteral("DoubleClick to change"));
    // A long blank name loses its middle; the tool tip shows all of it.
    auto* blankName = new ElidedLabel(QStringLiteral("none"), Qt::ElideMiddle, this);
    blankName->setObjectName(QStringLiteral("lbl_blankname"));
    blankName->setHint(QStringLiteral("DoubleClick to change"));
    lbl_blankname = blankName;
    QFont italic = lbl_blankname->font();
    italic.setItalic(true);
    lbl_blankname->setFont(italic);
    // Two lines when the column is narrow: the button is as high as two.
    cmd_blank = new WrappedCaptionButton(QStringLiteral("Read Blank"), this);
    cmd_blank->setObjectName(QStringLiteral("cmd_blank"));
    setPointSize(cmd_blank, 9);

    cmdPlay = button("cmdPlay", QStringLiteral("Start"), this);
    setPointSize(cmdPlay, 12, true);
    cmdreport = button("cmdreport", QStringLiteral("Report"), this);
    setPointSize(cmdreport, 11.25, true);

    connect(cmb_well, &QComboBox::activated, this, [this] { cmb_well_Click(); });
    connect(cmb_well->lineEdit(), &QLineEdit::editingFinished, this, [this] { cmb_well_Typed(); });
    connect(cmdPlay, &QPushButton::clicked, this, &Frame_menu::cmdPlayClicked);
    connect(cmdreport, &QPushButton::clicked, this, &Frame_menu::cmdreportClicked);
    connect(cmd_blank, &QPushButton::clicked, this, &Frame_menu::cmdBlankClicked);
    connect(lbl_blanktime, &DoubleClickLabel::doubleClicked, this, &Frame_menu::blankTimeDoubleClicked);
    connect(chk_temp, &QCheckBox::clicked, this, &Frame_menu::chkTempClicked);
    // A pick from the list is taken at once; typing only once it has ended.
    connect(txttemp, &QComboBox::activated, this, [this] {
        setPointTyping_ = false;
        emit txttempClicked();
    });
    connect(txttemp->lineEdit(), &QLineEdit::textEdited, this, [this] { setPointTyping_ = true; });
    connect(txttemp->lineEdit(), &QLineEdit::editingFinished, this, [this] { txttemp_TypingEnded(); });
    connect(txtlapse, &QLineEdit::textEdited, this, &Frame_menu::lapseEdited);
    connect(txtlapse, &QLineEdit::textChanged, this, &Frame_menu::lapseChanged);
    connect(txttemp, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        emit setPointTextChanged(text);
        if (!setPointTyping_)
            emit setPointSet(text);
    });
}

void Frame_menu::txttemp_TypingEnded()
{
    if (!setPointTyping_)
        return;
    // Ended before it is told, so that the box may then be given the set-point taken.
    setPointTyping_ = false;
    emit setPointTyped(txttemp->currentText());
}

void Frame_menu::setLightPanel(QWidget* panel)
{
    lightPanel_ = panel;
    panel->setParent(this);
    panel->setObjectName(QStringLiteral("Frame_light"));
    panel->hide(); // "Enable Blue Lighting" shows it
}

void Frame_menu::showLightPanel(bool shown)
{
    if (lightPanel_)
        lightPanel_->setVisible(shown);
}

void Frame_menu::showStartCaption()
{
    cmdPlay->setText(QStringLiteral("Start"));
}

void Frame_menu::enableReport()
{
    cmdreport->setEnabled(true);
}

void Frame_menu::focusStart()
{
    cmdPlay->setFocus(Qt::TabFocusReason);
}

void Frame_menu::focusReport()
{
    cmdreport->setFocus(Qt::TabFocusReason);
}

QString Frame_menu::lapseText() const
{
    return txtlapse->text();
}

void Frame_menu::setLapseText(const QString& text)
{
    txtlapse->setText(text);
}

void Frame_menu::focusLapse()
{
    txtlapse->setFocus();
}

QString Frame_menu::plateFormatText() const
{
    return cmb_well->currentText();
}

void Frame_menu::focusPlateFormat()
{
    cmb_well->setFocus();
}

bool Frame_menu::temperatureTicked() const
{
    return chk_temp->isChecked();
}

void Frame_menu::showTemperature(const QString& caption, const QColor& lamp)
{
    chk_temp->setText(caption);
    Shape_temp->setFillColour(lamp);
}

void Frame_menu::setTemperatureTicked(bool ticked)
{
    chk_temp->setChecked(ticked);
}

QString Frame_menu::setPointText() const
{
    return txttemp->currentText();
}

void Frame_menu::setSetPointText(const QString& text)
{
    if (setPointTyping_)
        return;
    txttemp->setEditText(text);
}

void Frame_menu::fillSetPoints(const QStringList& items, const QString& shown)
{
    fillBox(txttemp, items, shown);
}

void Frame_menu::showRunPhase(RunPhase::Phase phase)
{
    using P = RunPhase::Phase;
    switch (phase) {
    case P::Idle:
        cmdPlay->setText(QStringLiteral("Play"));
        break;
    case P::Running:
        cmdPlay->setText(QStringLiteral("STOP"));
        break;
    case P::Calibrating:
        cmdPlay->setText(QStringLiteral("STOP Setup"));
        break;
    case P::Done:
        cmdPlay->setText(QStringLiteral("New"));
        break;
    case P::Confirming:
        break; // the button keeps its caption, disabled while the panel is open
    }
    cmdPlay->setEnabled(phase != P::Confirming);
    // The run's time and format are the ones confirmed, whatever the boxes say later.
    txtlapse->setReadOnly(phase == P::Running);
    cmb_well->setEnabled(phase == P::Idle || phase == P::Done || phase == P::Calibrating);
}

void Frame_menu::cmb_well_Click()
{
    controls_.cmb_well_index = cmb_well->currentIndex();
    controls_.cmb_well = cmb_well->currentText();
    FormatChoiceContext context = host_.formatChoiceContext();
    // Whatever the answer, the controls show the format now in force.
    choosePlateFormat(context, controls_);
    host_.showFormatControls();
}

void Frame_menu::cmb_well_Typed()
{
    // Enter or leaving the box: a typed entry is chosen as a picked one is, and
    // any other code is refused by name and gives way to the format in force.
    const QString typed = cmb_well->currentText();
    if (typed == controls_.cmb_well)
        return; // nothing new, or the pick that Enter made has run
    const int entry = cmb_well->findText(typed);
    if (entry < 0) {
        // The box shows the format in force again before it says why.
        const QString current = controls_.cmb_well;
        host_.showFormatControls();
        if (!typed.trimmed().isEmpty())
            host_.formatChoiceContext().prompts.message(unofferedFormatText(typed, current));
        return;
    }
    cmb_well->setCurrentIndex(entry);
    cmb_well_Click();
}

void Frame_menu::showFormatControls()
{
    showInBox(cmb_well, controls_.cmb_well_items, controls_.cmb_well_index, controls_.cmb_well);
    // The text selection at its start, so a narrow box shows the format's beginning.
    if (QLineEdit* edit = cmb_well->lineEdit())
        edit->setCursorPosition(0);
    label_blank->setText(controls_.label_blank);
    lbl_blanktime->setText(controls_.lbl_blanktime);
    lbl_blankname->setText(controls_.lbl_blankname);
}
