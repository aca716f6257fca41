/*
 * Builds the temperature calibration panel: two editable reference points, each with its SET
 * button inside Frame3, two read-only read-outs, and Save and Cancel. The buttons only emit
 * signals, and the window does the work. Before a button acts, the window pulls the typed points
 * out with readInto. Afterwards it pushes the result back with showView, which also sets which
 * points and Save are enabled and whether the panel is shown. The regulation step fills the
 * read-outs through showReadings.
 */
#include "calibration/panels/frmtempcal.h"

#include "calibration/TemperatureCalibration.h"
#include "ui/DesignedPlaces.h"
#include "ui/PanelKeys.h"
#include "ui/ReadingOrder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmtempcal::frmtempcal(QWidget* parent) : QGroupBox(QStringLiteral("Temperature Calibration"), parent)
{
    setObjectName(QStringLiteral("frmtempcal"));
    designedSize(this, 4935, 4695);

    lblTemperature = designed(new QLabel(QStringLiteral("Current  Temp(°C):"), this), "lblTemperature", 240, 480, 2295, 375);
    setPointSize(lblTemperature, 9.75);
    txt_current = designed(new QLineEdit(QStringLiteral("22.5"), this), "txt_current", 2640, 420, 1335, 435);
    setPointSize(txt_current, 9.75, true);
    // Read-only because only showReadings writes it; the default "22.5" stands until the first
    // reading arrives.
    txt_current->setReadOnly(true);

    // The set points and their buttons are children of Frame3, so their places count from its
    // corner, not the panel's.
    Frame3 = designed(new QGroupBox(this), "Frame3", 120, 960, 4575, 2175);
    Label6 = designed(new QLabel(QStringLiteral("Calibration T°"), Frame3), "Label6", 240, 240, 2295, 375);
    txt_temp1 = designed(new QLineEdit(QStringLiteral("22"), Frame3), "txt_temp1", 240, 720, 1335, 495);
    setPointSize(txt_temp1, 11.25);
    cmd_sett1 = designed(new QPushButton(QStringLiteral("SET Temp1"), Frame3), "cmd_sett1", 2040, 720, 2055, 495);
    txt_temp2 = designed(new QLineEdit(QStringLiteral("35"), Frame3), "txt_temp2", 240, 1440, 1335, 495);
    setPointSize(txt_temp2, 11.25);
    cmd_set2 = designed(new QPushButton(QStringLiteral("SET Temp2"), Frame3), "cmd_set2", 2040, 1440, 2055, 495);

    Label10 = designed(new QLabel(QStringLiteral("Digital_read:"), this), "Label10", 240, 3360, 1575, 375);
    Txt_sensortemp = designed(new QLineEdit(QStringLiteral("22.5"), this), "Txt_sensortemp", 2040, 3360, 1335, 375);
    Label10->setBuddy(Txt_sensortemp);
    lblTemperature->setBuddy(txt_current);
    // The set points are named as the buttons beside them send them.
    txt_temp1->setAccessibleName(QStringLiteral("Temp1"));
    txt_temp2->setAccessibleName(QStringLiteral("Temp2"));
    Txt_sensortemp->setReadOnly(true); // the points take the reading, not a typed text

    cmd_closetmpcal = designed(new QPushButton(QStringLiteral("Save"), this), "cmd_closetmpcal", 240, 3960, 2055, 615);
    cmd_canceltemp = designed(new QPushButton(QStringLiteral("Cancel"), this), "cmd_canceltemp", 2640, 3960, 2055, 615);
    connect(cmd_sett1, &QPushButton::clicked, this, &frmtempcal::setTemp1Clicked);
    connect(cmd_set2, &QPushButton::clicked, this, &frmtempcal::setTemp2Clicked);
    connect(cmd_closetmpcal, &QPushButton::clicked, this, &frmtempcal::saveClicked);
    connect(cmd_canceltemp, &QPushButton::clicked, this, &frmtempcal::cancelClicked);
    // Escape triggers the Cancel button, so it emits cancelClicked like a click.
    cancelOnEscape(*this, *cmd_canceltemp);
    hide(); // the temperature calibration menu shows it
}

// Copies only the two texts and leaves the view's enabled and visible flags as they were.
void frmtempcal::readInto(TemperatureCalibrationView& view) const
{
    view.temp1Text = txt_temp1->text();
    view.temp2Text = txt_temp2->text();
}

// Overwrites both boxes, so a typed value not yet copied out with readInto is lost here.
void frmtempcal::showView(const TemperatureCalibrationView& view)
{
    txt_temp1->setText(view.temp1Text);
    txt_temp2->setText(view.temp2Text);
    txt_temp1->setEnabled(view.temp1Enabled);
    // Each box is enabled with its own button, so a point can only be sent while it can also be
    // edited.
    cmd_sett1->setEnabled(view.temp1Enabled);
    txt_temp2->setEnabled(view.temp2Enabled);
    cmd_set2->setEnabled(view.temp2Enabled);
    cmd_closetmpcal->setEnabled(view.saveEnabled);
    // Comes last, so when a hidden panel opens, showEvent already finds the fields filled and
    // enabled.
    setVisible(view.visible);
}

void frmtempcal::showReadings(const QString& sensorText, const QString& currentText)
{
    Txt_sensortemp->setText(sensorText);
    txt_current->setText(currentText);
}

bool frmtempcal::focusNextPrevChild(bool next)
{
    // Hidden, the panel has no tab stop: Tab is its window's.
    return focusNextInReadingOrder(*this, next) || QGroupBox::focusNextPrevChild(next);
}

void frmtempcal::showEvent(QShowEvent* event)
{
    // The base runs first; then the focus moves to the first control in reading order.
    QGroupBox::showEvent(event);
    focusFirstInReadingOrder(*this);
}
