#pragma once

#include "core/Globals.h"
#include "reporting/JointReport.h"
#include "reporting/ReportChoices.h"
#include "reporting/ReportPanelActions.h"
#include "reporting/ReportPanelState.h"

#include <QFrame>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The report panel: how the report of a recorded run (or a joint table) is
// made. Its shown configuration is `state`; the run it reports is the one its
// window holds.
class Frm_report : public QFrame {
public:
    Frm_report(ReportServices services, ReportRunHolder& runs, ReportPanelPage page, QWidget* parent = nullptr);

    // Which of the lists the window fills at start-up.
    enum class List { InternalReference, BinSize, FileType, Divider };

    // Fills the lists once, when the window loads.
    void fillLists(const QString& listSeparator = GetListSeparator());
    // One list with the window's entries, `shown` selected (its entry, or as text).
    void fillList(List list, const QStringList& items, const QString& shown);
    // The controls' choices at this moment.
    ReportChoices choices() const;
    // The report file type and divider the user has chosen (other pages write with them too).
    QString fileChoice() const;
    QString dividerChoice() const;
    // The plate format of the run reported (txt_welltype), and showing a new one.
    QString plateFormat() const;
    void showPlateFormat(const QString& format);

    // The panel reports one recorded run, under `title`, with its groups.
    void reportRecordedRun(const QString& title, const WellGroupTable& groups);
    // The panel takes a written joint table; the run folder becomes the table's project.
    void takeJointTable(const JointTableResult& table);
    // Shows the panel over the window's other controls.
    void showPanel();

    void cmdreport_Click(const QString& plateFormatText, const WellGroupTable& groups);
    void chk_blank_Click();
    void Cmd_closereport_Click();
    void cmd_generatereport_Click();

protected:
    // While the panel is open, Tab goes round its own controls, its "X" among
    // them, in reading order (ui/ReadingOrder.h); hidden, Tab is its window's.
    bool focusNextPrevChild(bool next) override;

private:
    friend struct ReportPanelTestAccess;

    // Shows `state` in the controls (after a plain function changed it).
    void showState();

    ReportPanelState state;
    WellGroupTable reportGroups; // reportWellGroup / reportGroupName

    QFrame* Shape6 = nullptr; // outline of the title
    QLabel* Label40 = nullptr;
    QLabel* lbl_reportexport = nullptr; // the saved-data page's name for Label40
    std::array<QRadioButton*, 4> Option_output{};
    QCheckBox* chk_movingavrg = nullptr;
    QLineEdit* txt_welltype = nullptr;
    QLabel* label_binsize = nullptr;
    QComboBox* Combo_reportbin = nullptr;
    QLabel* Label42 = nullptr;
    QGroupBox* Frame10 = nullptr;
    QLabel* Label41 = nullptr;
    QComboBox* Combo_reportfile = nullptr;
    QLabel* Label36 = nullptr;
    QComboBox* Combo_reportdivider = nullptr;
    QLabel* lblintref = nullptr;
    QComboBox* combo_intref = nullptr;
    QFrame* Line4 = nullptr;
    QCheckBox* chk_noise = nullptr;
    QCheckBox* chk_blank = nullptr;
    QPushButton* cmd_generatereport = nullptr;
    QPushButton* Cmd_closereport = nullptr;

    ReportServices services_;
    ReportRunHolder& runs_;
    const ReportPanelPage page_;
};
