#pragma once

#include "acquisition/PlateFormatChoice.h"
#include "acquisition/run/RunPhase.h"

#include <QWidget>

class DoubleClickLabel;
class QColor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ShapeControl;

// The command column: acquisition lapse, plate format, temperature set-point and
// its lamp, the blank in use with "Read Blank", the light-pulse settings, "Start"
// and "Report". The window's layout rule places every control; the panel holds
// them and the plate format choice, and tells the window of the other commands.
class Frame_menu : public QWidget {
    Q_OBJECT
public:
    Frame_menu(FormatControls& controls, FormatChoiceHost& host, QWidget* parent = nullptr);

    // Its controls from the format controls' texts.
    void showFormatControls();
    // Puts the light-pulse panel in the column under its name.
    void setLightPanel(QWidget* panel);
    // The light-pulse panel shown or hidden ("Enable Blue Lighting").
    void showLightPanel(bool shown);
    // The Start button's caption and the run boxes' locks as the run's phase
    // wants them; the run boxes' locks change only here.
    void showRunPhase(RunPhase::Phase phase);
    // "Start" on the button again, after a calibration took the window.
    void showStartCaption();
    void enableReport();
    // The focus on Start (STOP while a run goes on) or on Report: where a
    // panel over the window hands it on as it closes.
    void focusStart();
    void focusReport();

    // The run boxes: acquisition lapse and plate format.
    QString lapseText() const;
    void setLapseText(const QString& text);
    void focusLapse();
    QString plateFormatText() const;
    void focusPlateFormat();

    // The temperature box, its set-point and lamp.
    bool temperatureTicked() const;
    void showTemperature(const QString& caption, const QColor& lamp);
    void setTemperatureTicked(bool ticked);
    QString setPointText() const;
    // Not while the user types in it: the typed text stands until its typing ends.
    void setSetPointText(const QString& text);
    void fillSetPoints(const QStringList& items, const QString& shown);

signals:
    void cmdPlayClicked();
    void cmdreportClicked();
    void cmdBlankClicked();
    void blankTimeDoubleClicked();
    void chkTempClicked();
    void txttempClicked();
    // The lapse as the user types it, and every change of it (a typed limit too).
    void lapseEdited(const QString& text);
    void lapseChanged();
    // The set-point box's text at every change, typed or not.
    void setPointTextChanged(const QString& text);
    // Its text as the program or a pick from its list set it.
    void setPointSet(const QString& text);
    // Its text as typed, once the typing has ended (Return, Tab, the box left).
    void setPointTyped(const QString& text);

private:
    void cmb_well_Click();
    void cmb_well_Typed();
    void txttemp_TypingEnded();

    QLabel* Label_acqlapse = nullptr;
    QLineEdit* txtlapse = nullptr;
    QLabel* Label_minutes = nullptr;
    QLabel* Label_microformat = nullptr;
    QComboBox* cmb_well = nullptr;
    ShapeControl* Line1 = nullptr;
    QCheckBox* chk_temp = nullptr;
    QComboBox* txttemp = nullptr;
    ShapeControl* Shape_temp = nullptr;
    QLabel* Label_grad = nullptr;
    ShapeControl* Shape8 = nullptr;
    QLabel* label_blank = nullptr;
    DoubleClickLabel* lbl_blanktime = nullptr;
    QLabel* lbl_blankname = nullptr;
    QPushButton* cmd_blank = nullptr;
    QWidget* lightPanel_ = nullptr; // the light-pulse settings, hidden at rest
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdreport = nullptr;

    FormatControls& controls_;
    FormatChoiceHost& host_;
    bool setPointTyping_ = false; // typed into since its text was last taken
};
