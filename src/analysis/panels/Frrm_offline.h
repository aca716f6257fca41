#pragma once

#include "analysis/HeatMapData.h"
#include "analysis/OfflineLayout.h"
#include "analysis/OfflinePageState.h"
#include "analysis/OfflineRunOpening.h"
#include "analysis/panels/SavedDataPageHost.h"
#include "core/Clock.h"
#include "core/DesktopOpener.h"
#include "core/Globals.h"
#include "core/LongWork.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/ToldTrace.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Frm_report;
class ReportRunHolder;
class MapPlotTarget;
class PictureBox;
class QAction;
class QFrame;
class ScrolledPage;
class ShapeControl;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;

class FreeSpace;

// What the saved-data page works with.
struct OfflineContext {
    const Globals& globals; // the instrument's serial number
    ProgramFolder folder;
    Clock& clock;
    Prompts& prompts;
    DesktopOpener& opener;
    SavedDataPageHost& host;
    MapPlotTarget& mapPlot;               // the image-sequence page
    const FreeSpace* freeSpace = nullptr; // the run folder's disk; none: the system's
};

// The saved-data page "Saved Data Analysis": the project and run list, the
// opened run's views and its report panel.
class Frrm_offline : public QWidget {
    Q_OBJECT
public:
    explicit Frrm_offline(OfflineContext context, QWidget* parent = nullptr);
    ~Frrm_offline() override;

    // Loads the page, takes the main window's place and hides it.
    void showPage();

    void Form_Load();
    void Form_Resize();
    void cmd_closeoffline_Click();
    void Form_Unload();
    void ListProjects();
    void lblback_Click();
    void Listpj_DblClick();
    void Listpj_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    void mnexplore_folder_Click();
    void mnjointrep_Click();
    void cmd_report_Click();
    // "Load HeatMAP": loads the run's well-activity files; pressed again, stops the load.
    void cmd_plotheat_Click();

    // The heat map's and bar plot's controls (Frrm_offline_heatmap.cpp).
    void cmd_plotheatsum_Click();
    void cmd_plotheatkin_Click();
    void HScroll_time_Change();
    void cmd_plotbar_Click();
    void combogrup_DblClick();
    void Picreal_MouseDown(Qt::MouseButton button);
    void bmpexporta_Click();
    void bmpexporta_seq_Click();
    void bmpexporta_csvseq_Click();
    // What each line of Listpj stands for, in the list's order.
    const std::vector<RunListLine>& listLines() const { return listLines_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab in reading order (ui/ReadingOrder.h).
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct OfflinePageTestAccess;

    std::array<bool, kHeatMapWells> wellHighlight{}; // the wells of the group last double-clicked
    HeatMapData heatMap;
    int loadRunning = 0; // -1 while "Load HeatMAP" runs
    int drawRunning = 0; // -1 while a load or drawing runs; 0 asks it to stop

    OfflinePageState state;

    // The page the controls lie on, which scrolls when the desktop's text makes
    // the layout larger than the window.
    ScrolledPage* scrolledPage_ = nullptr;
    QLabel* lbl_status = nullptr;
    QLineEdit* txt_status = nullptr;
    // Every text the status line shows, as the main window's is traced.
    StatusTrace statusTrace_{QStringLiteral("Frrm_offline")};
    QPushButton* cmd_closeoffline = nullptr;
    ShapeControl* Shape5 = nullptr; // the white page
    ShapeControl* Line5 = nullptr;
    QFrame* frame_offline = nullptr;
    QListWidget* Listpj = nullptr;
    QPushButton* lblback = nullptr;
    QPushButton* cmd_report = nullptr;
    Frm_report* reportPanel = nullptr; // Frm_report
    QPointer<QWidget> reportOpener_;   // what opened the panel last, which takes the focus back
    PictureBox* Picreal = nullptr;
    QPushButton* cmd_plotbar = nullptr;
    QPushButton* cmd_plotheat = nullptr;
    QFrame* frame_heatmap = nullptr;
    QPushButton* cmd_plotheatsum = nullptr;
    QPushButton* cmd_plotheatkin = nullptr;
    std::array<QRadioButton*, 3> opt_hetmap_color{};
    QScrollBar* HScroll_time = nullptr;
    QLabel* lbl_scan = nullptr;
    QLabel* txt_cframe = nullptr;
    QLabel* Label_groupsname = nullptr;
    QListWidget* combogrup = nullptr;

    QMenu* mnrightclickmenu = nullptr;
    QAction* mnexplore_folder = nullptr;
    QAction* mnjointrep = nullptr;
    QMenu* mn_exporta = nullptr;
    QAction* bmpexporta = nullptr;
    QAction* bmpexporta_seq = nullptr;
    QAction* bmpexporta_csvseq = nullptr;

    void buildControls();
    void buildHeatMapViews();
    static void setBold(QWidget* w, bool bold);
    // Draws the heat map (mode 0 sum, 1 one scan) of the loaded run.
    void drawHeatMapView(int mode, int scan);
    // Draws the group bar plot of the opened run.
    void drawGroupBarPlotView();
    // The scan view of every scan in turn, `each` after each drawing; false when it stopped.
    // Draws scan views 1 to the scroll bar's maximum, `before` each drawing
    // and `each` after it, until `each` says no.
    bool stepThroughScans(const std::function<bool(int)>& each, const std::function<void(int)>& before = {});
    bool areaRowFailed_ = false;
    // A scan view met a window file damaged since the load: it was named, and
    // the map was taken off the page; a playback or export ends there.
    bool mapDamaged_ = false;
    void unloadDamagedMap(const FileReadResult& damage);
    // A sequence export runs: the view controls are off, their handlers do nothing.
    bool sequenceExportRunning_ = false;
    // Opening a run, loading the heat map or writing a report lets the page's
    // events run: meanwhile what would change or read the run's tables is
    // refused, and a close waits for the work's end, which it asks for.
    LongWork work_;
    bool viewsBusy() const { return sequenceExportRunning_ || work_.running(); }
    class SequenceExportScope {
    public:
        explicit SequenceExportScope(Frrm_offline& page);
        ~SequenceExportScope();
        SequenceExportScope(const SequenceExportScope&) = delete;
        SequenceExportScope& operator=(const SequenceExportScope&) = delete;

    private:
        Frrm_offline& page_;
    };
    std::vector<QWidget*> viewControls() const;
    // The progress label, and whether this scan of an export is shown (the
    // first, the last, and one every so often: showing each costs more than
    // the export itself).
    void showExportProgress(int scan);
    bool exportShowsScan_ = true;
    qint64 exportShownMs_ = 0;
    qint64 activityAreaFileBytes(int rows) const;
    void applyPlaces(const OfflinePlaces& places);
    void hideViewControls();
    // The scan bar, its caption and the two exports that step through its
    // scans, shown and hidden together: the menu offers a sequence export
    // only where it has scans to step through.
    void showScanBar(bool shown);
    // The opened run as it stands without a map: its bar plot and "Load
    // HeatMAP", nothing of a map shown, played or offered for export.
    void showRunWithoutMap();
    void showOpenedRun();
    void makeCurrent(int row);
    int projectLineAbove(int row) const;

    OfflineContext ctx_;
    class ReportSide; // the run the report panel reports: the one this page opened
    std::unique_ptr<ReportRunHolder> reportSide_;
    std::vector<RunListLine> listLines_;
    bool unloaded_ = false;
};
