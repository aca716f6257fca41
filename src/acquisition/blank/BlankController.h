#pragma once

#include "acquisition/run/RunSettings.h"
#include "core/ProgramFolder.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Clock;
class ModCOMM;
class Prompts;
class RunController;
struct AcquireState;
struct ConfigTxtBoxes;
struct FormatControls;
struct Globals;

// What the blank measurement shows on the main window and reads of its boxes:
// the blank panel's two faces (a new blank's name and lapse, or the stored
// blanks), the command column's time box and the blank-in-use labels.
class BlankControllerView {
public:
    virtual ~BlankControllerView() = default;
    virtual QString plateFormatText() const = 0; // cmb_well
    virtual void setLapseText(const QString& text) = 0;
    // The command column's run boxes, read once as the blank run starts.
    virtual RunSettings runSettings() const = 0;
    // The format controls' blank labels, as they now stand.
    virtual void showBlankLabels() = 0;
    virtual void showInternalReferenceEnabled(bool enabled) = 0;

    virtual void openBlankFields() = 0; // the name and lapse face, above the rest
    virtual QString blankName() const = 0;
    virtual QString blankLapse() const = 0;
    virtual void showBlankLapse(const QString& minutes) = 0;
    virtual void focusBlankName() = 0;
    virtual void showStoredBlanks(const QStringList& entries) = 0;
    virtual void openStoredBlankList() = 0; // the stored blanks' face, above the rest
    virtual QString selectedStoredBlank() const = 0;
    virtual void selectStoredBlank(int row) = 0;
    virtual void showBlankDescription(const QString& text) = 0;
    virtual void hideBlankPanel() = 0;
    // Hidden as its blank run begins: the keys go on with the run (STOP).
    virtual void hideBlankPanelForItsRun() = 0;
};

// What the blank measurement works on besides its view.
struct BlankControllerContext {
    Globals& globals;
    ProgramFolder folder;
    Clock& clock;
    Prompts& prompts;
    ModCOMM& comm;
    AcquireState& state;            // the plate format and the blank in use
    FormatControls& formatControls; // lbl_blanktime, lbl_blankname, the format lists
    ConfigTxtBoxes& configBoxes;    // txtlapse, as config.txt keeps it
};

// The blank measurement: "Read Blank" and its panel, the blank run's start
// through the run, its evaluation at the run's end, the blank in use and the
// stored blanks with their pop-up, and enabling internal-reference runs.
class BlankController : public QObject {
    Q_OBJECT
public:
    BlankController(BlankControllerContext context, RunController& runs, BlankControllerView& view,
                    QObject* parent = nullptr);

    void cmd_blank_Click();
    void cmd_okblank_Click();
    void cmd_cancelblank_Click();
    void lbl_blanktime_DblClick();
    void lst_blank_Click();
    void lst_blank_DblClick();
    void mndelblank_Click();
    void mn_internalref_Click();
    // The blank in use and its labels from the current format's store file.
    void showBlankInUse();
    // A blank run's files evaluated into the format's blank store.
    void EvaluateBlankRun(const QString& runFolder, const QString& format, double minutes);

private:
    void fillBlankList(const QStringList& storedRuns);
    void hideBlankPanel();

    BlankControllerContext ctx_;
    RunController& runs_;
    BlankControllerView& view_;
    bool fieldsOpen_ = false; // the new blank's face is open: its Start may begin a blank run
};
