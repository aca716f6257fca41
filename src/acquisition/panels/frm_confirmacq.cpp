/*
 * Builds the run confirmation panel at designed positions and sizes, and turns its buttons and
 * name box into signals for whoever opens it. The panel holds no run state of its own. Names and
 * the reference tick are read and written through accessors, and the caller decides when to lock
 * or offer them. An event filter watches the acquisition name box: a click or a key clears the
 * placeholder, and Return or Enter emits playClicked as PLAY does. Showing the panel moves the
 * focus to its first control in reading order.
 */
#include "acquisition/panels/frm_confirmacq.h"

#include "acquisition/run/RunStart.h"
#include "ui/DesignedPlaces.h"
#include "ui/ShapeControl.h"
#include "ui/PanelKeys.h"
#include "ui/ReadingOrder.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The panel's size, in the same units that designed() uses to place every control below.
constexpr double kPanelWidth = 7695;
constexpr double kPanelHeight = 2415;

} // namespace

frm_confirmacq::frm_confirmacq(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_confirmacq"));
    designedSize(this, kPanelWidth, kPanelHeight);
    // An opaque panel: it lies over the plate picture while it is shown.
    setAutoFillBackground(true);

    // Shape1 covers the whole panel and forms its outer border.
    Shape1 = designed(new ShapeControl("Shape1", this, 2), "Shape1", 0, 0, kPanelWidth, kPanelHeight);
    // The inner frame holds the reference box whole, its foot too: a frame
    // 1500 high ran its border through the box at every text size.
    Shape7 = designed(new ShapeControl("Shape7", this), "Shape7", 120, 120, 7455, 1590);
    txt_pjname = designed(new QLineEdit(QStringLiteral("Default_project"), this), "txt_pjname", 240, 240, 7215, 435);
    setPointSize(txt_pjname, 9.75);
    txt_pjname->setAccessibleName(QStringLiteral("Project"));
    Line7 = designed(makeLine("Line7", this), "Line7", 240, 795, 7215, 15);
    Label20 = designed(new QLabel(QStringLiteral("Acquisition:"), this), "Label20", 240, 960, 1455, 375);
    // This initial text must equal kAcquisitionPlaceholder, or a click will not clear it.
    txt_acqname = designed(new QLineEdit(QStringLiteral("<Write Acquisition Name>"), this), "txt_acqname", 1800, 930,
                           5655, 435);
    setPointSize(txt_acqname, 9.75);
    Label20->setBuddy(txt_acqname);
    chk_internalref = designed(new QCheckBox(QStringLiteral("Use as Internal Reference"), this), "chk_internalref",
                               1800, 1380, 3600, 285);
    chk_internalref->hide(); // shown when the format asks for a reference run
    Line8 = designed(makeLine("Line8", this), "Line8", 120, 1740, 7455, 15); // under the frame, over the buttons
    cmd_cancelacq = designed(new QPushButton(QStringLiteral("Cancel"), this), "cmd_cancelacq", 480, 1800, 2535, 495);
    cmd_playacq = designed(new QPushButton(QStringLiteral("PLAY"), this), "cmd_playacq", 3840, 1800, 3375, 495);
    setPointSize(cmd_playacq, 9.75, true);
    hide(); // "Start" shows it

    connect(cmd_playacq, &QPushButton::clicked, this, &frm_confirmacq::playClicked);
    connect(cmd_cancelacq, &QPushButton::clicked, this, &frm_confirmacq::cancelClicked);
    connect(chk_internalref, &QCheckBox::clicked, this, &frm_confirmacq::internalReferenceClicked);
    // The filter sees the box's presses before the box handles them.
    txt_acqname->installEventFilter(this);
    // Escape acts as the Cancel button.
    cancelOnEscape(*this, *cmd_cancelacq);
}

QString frm_confirmacq::projectName() const
{
    return txt_pjname->text();
}

QString frm_confirmacq::acquisitionName() const
{
    return txt_acqname->text();
}

void frm_confirmacq::setNames(const QString& project, const QString& acquisition)
{
    txt_pjname->setText(project);
    txt_acqname->setText(acquisition);
}

void frm_confirmacq::setAcquisitionName(const QString& acquisition)
{
    txt_acqname->setText(acquisition);
}

void frm_confirmacq::lockNames(bool locked)
{
    txt_pjname->setReadOnly(locked);
    txt_acqname->setReadOnly(locked);
}

void frm_confirmacq::focusAcquisitionName()
{
    txt_acqname->setFocus();
}

bool frm_confirmacq::referenceTicked() const
{
    return chk_internalref->isChecked();
}

void frm_confirmacq::setReferenceTicked(bool ticked)
{
    chk_internalref->setChecked(ticked);
}

void frm_confirmacq::offerReference(bool offered)
{
    chk_internalref->setVisible(offered);
}

void frm_confirmacq::lockReferenceChoice(bool locked)
{
    chk_internalref->setEnabled(!locked);
}

void frm_confirmacq::txt_acqname_Click()
{
    // Only the exact placeholder is cleared. A name already typed stays, so clicking back into it
    // loses nothing.
    if (txt_acqname->text() == kAcquisitionPlaceholder)
        txt_acqname->clear();
}

void frm_confirmacq::txt_acqname_KeyPress(int key)
{
    txt_acqname_Click();
    // The placeholder is cleared before the key arrives, so the first typed character replaces it.
    // Both Return and keypad Enter confirm.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        emit playClicked();
}

bool frm_confirmacq::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txt_acqname) {
        if (event->type() == QEvent::MouseButtonPress)
            txt_acqname_Click();
        else if (event->type() == QEvent::KeyPress)
            txt_acqname_KeyPress(static_cast<QKeyEvent*>(event)->key());
    }
    // Returning the base result instead of true lets the click or key go on to the box once the
    // placeholder is gone.
    return QWidget::eventFilter(watched, event); // the key itself still reaches the box
}

// Tab walks the panel's controls in reading order, and Qt's own chain is used when that walk moves
// nothing.
bool frm_confirmacq::focusNextPrevChild(bool next)
{
    // Hidden, the panel has no tab stop: Tab is its window's.
    return focusNextInReadingOrder(*this, next) || QWidget::focusNextPrevChild(next);
}

void frm_confirmacq::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The focus is set after the base showEvent, once the panel is shown.
    focusFirstInReadingOrder(*this);
}
