#pragma once

#include "acquisition/AcquireState.h"
#include "acquisition/PlateFormatChoice.h"
#include "acquisition/panels/Frame_light.h"
#include "acquisition/panels/PlatePicturePanel.h"
#include "acquisition/run/RunPhase.h"
#include "acquisition/temperature/LightSchedule.h"
#include "core/Globals.h"
#include "core/OnceEachPrompts.h"
#include "core/ProgramFolder.h"
#include "link/commands/CameraBoxes.h"
#include "link/frames/FrameImage.h"
#include "link/frames/FrameReaders.h"
#include "link/protocol/LinkState.h"
#include "link/search/ConfigTxt.h"
#include "picture/FramePicture.h"
#include "plate/geometry/PlateGeometry.h"
#include "plate/pictures/ColourTable.h"
#include "plate/pixelsets/PixelMask.h"
#include "projects/ProjectPanelHost.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class Clock;
class ScrolledPage;
class Console;
class DesktopOpener;
class Frame_calibration;
class Frame_menu;
class Frame_tcycle;
class Frame_project;
class Frame_select;
class ModCOMM;
class PageOpener;
class BlankController;
class BlankControllerView;
class RunController;
class RunConfirmationView;
class RunControllerView;
struct RunSettings;
class SendersTemperatureLink;
class StageOwner;
class TemperatureCalibrationController;
class TemperatureCalibrationControllerView;
class TemperatureControl;
class PictureBox;
class PlatePicturePanel;
class Prompts;
class ShapeControl;
class frameblank;
class frm_calibrate;
class frm_confirmacq;
class frmtempcal;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class frame_flash;
class Frm_report;
class MapPlotTarget;
class frame_group;
class QMenu;
class QPushButton;
class WellCalibrationController;
class WellCalibrationControllerView;
struct LinkContext;

// What the main window works with; the application owns all of it.
struct AppContext {
    Globals& globals;
    ProgramFolder folder;
    Clock& clock;
    Prompts& prompts;
    DesktopOpener& opener;
    ModCOMM& comm; // the serial module: the port owner every command goes through
    PageOpener& pages;      // opens the other pages
    MapPlotTarget& mapPlot; // the image-sequence page of a "MapPlot" report
};

// The main window: it creates, places and wires its panels and the
// controllers of its run, blank measurement and calibrations, owns the menus and the state
// the panels share, and opens the program's pages.
class Frm_acquire : public QMainWindow,
                    private FormatChoiceHost,
                    private ProjectPanelHost,
                    private LightPanelHost,
                    private PlateSelectionGroup {
    Q_OBJECT
    friend struct MainWindowTestAccess; // the tests' way to the panels and inner state
public:
    explicit Frm_acquire(AppContext context, QWidget* parent = nullptr);
    ~Frm_acquire() override;

    Console& console() { return *console_; }
    // False when the program was closed while it started: nothing more is shown.
    bool Form_Load();
    // The closing steps, once, however many ways closing is asked for.
    void Form_Unload();

    // The stage's one owner: every window that drives the stage's drive, fan
    // or light goes through it.
    StageOwner& stageOwner() { return *stageOwner_; }

    // What other pages read of the window: its plate format, and its run's phase.
    const AcquireState& acquireState() const { return state; }
    const RunPhase& runPhase() const;
    // The report panel's file type and divider, for reports other pages write.
    QString reportFileChoice() const;
    QString reportDividerChoice() const;
    // The answer's effect, also for the advanced page's item of that caption: the
    // reference box shown or hidden, the check mark, and on enabling the format lists.
    void showInternalReferenceEnabled(bool enabled);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab in reading order (ui/ReadingOrder.h).
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The page, its status strip and the communication box, at window level.
    ShapeControl* Shape5 = nullptr; // the white page rectangle
    ShapeControl* Line5 = nullptr;  // under the strip
    QLabel* lbl_myserial = nullptr;
    QLabel* lbl_status = nullptr;
    QLineEdit* txt_status = nullptr;
    QLineEdit* txt_timepass = nullptr;
    QLabel* lblrx = nullptr; // never shown
    QPlainTextEdit* txt_in = nullptr;
    QLabel* lbl_lenrx = nullptr;

    // The main area: group column (or Picact2 in its place), plate picture, live strip.
    QWidget* frame_main = nullptr;
    PictureBox* Picturehide = nullptr;
    PictureBox* Picact = nullptr; // the plate picture; platePicture draws on it
    PictureBox* Picrealtime = nullptr;
    PictureBox* Picact2 = nullptr;
    QWidget* Frame1 = nullptr; // never shown

    // The panels.
    Frame_menu* frameMenu = nullptr;               // command column: plate format, blank in use
    frame_group* frameGroup = nullptr;             // group column: projects, groups, recorded runs
    Frame_project* frameProject = nullptr;         // inside frameGroup: project box and group list
    PlatePicturePanel* platePicture = nullptr;     // the plate and its groups on Picact
    Frame_calibration* frameCalibration = nullptr; // well calibration column: plate box and counts
    Frame_select* frameSelect = nullptr;           // pixel sets
    frame_flash* flashPanel = nullptr;             // flash transfer, behind the factory password
    Frm_report* reportPanel = nullptr;             // report options and Generate
    frm_confirmacq* confirmPanel = nullptr;        // names of the run about to start
    frameblank* blankPanel = nullptr;              // blank measurement: name and lapse, or the stored blanks
    Frame_light* frameLight = nullptr;             // light-pulse settings, in the command column
    Frame_tcycle* frameTcycle = nullptr;           // the temperature cycle's list
    frm_calibrate* autocalibrationPanel = nullptr; // progress of the light calibrations
    frmtempcal* tempCalibrationPanel = nullptr;    // two-point temperature calibration

    // The layout rule applied to this window's size; when idle it redraws the plate.
    void LayoutMainWindow();
    // The window's controls, on a page that scrolls when the desktop's text
    // makes the layout larger than the window.
    ScrolledPage* scrolledPage_ = nullptr;
    // The resize event: the rule, then every well again when no run is on.
    void Form_Resize();
    // Every well of the format with its group, rows outer, columns inner.
    void RedrawAllWells();

    AcquireState state;
    LinkState linkState;     // what the link knows: offline mode, last temperature, controller kind
    PlateGeometry geometry;  // the current format's camera and well tables
    CameraBoxes cameraBoxes; // the camera set-up panel's boxes (txt_cam, txt_gain, ... txtprogram)
    FormatControls formatControls; // the texts of the format, blank and group controls
    ColourTable colourTable = BuildColourTable();

    // Every panel shows the format controls' texts.
    void showFormatControls() override;

    // The camera enable menu under Factory Tools.
    std::array<QAction*, 6> cam_disabled{}; // "DISABLE CAM0 (A1)" ...; checked: camera disabled
    void cam_disabled_Click(int index);
    void showCameraFlags(); // the check marks from state.cameraEnabled

    // Start-up and closing (Frm_acquire_startup.cpp).
    class StartupSide; // what start-up shows on this window
    ConfigTxtBoxes configBoxes; // txtcom, txtprogram, ... as config.txt records them
    // The "Report" button, and the end of a run that was not a blank run.
    void cmdreport_Click();

    // The frame buffer and its picture, drawn on the plate picture.
    FrameImage frameImage;
    std::unique_ptr<FramePicture> framePicture;
    FrameWindow frameWindow(); // the window's side of a general frame read
    PixelMask cameraPixelMask; // read from the mask files

    // The password menu items: the flash panel and the advanced page (Frm_acquire_menus.cpp).
    void mnfactory_param_Click();
    void mnadvanced_Click();

    // The well-position calibration's column and "Close", connected to its
    // controller (Frm_acquire_wellcal.cpp).
    QPushButton* cmd_menu = nullptr; // "Close", above the calibration column
    void buildWellCalibrationColumn(QWidget* parent);
    void buildWellCalibration();
    void buildWellCalibrationMenu(QMenu* advanced);
    class WellCalibrationSide; // what the calibration draws on this window
    std::unique_ptr<WellCalibrationControllerView> wellCalibrationSide_;

    // The instrument link all of the window's commands go through.
    LinkContext& link();
    SendersTemperatureLink& temperatureLink();
    TemperatureControl& temperature();

    // The run controller and the controls connected to it (Frm_acquire_run.cpp).
    void buildRunController();
    void buildRunControls();
    class RunSide; // what the run shows on this window
    std::unique_ptr<RunControllerView> runSide_;
    class ConfirmationSide; // the confirmation panel, as the run shows it
    std::unique_ptr<RunConfirmationView> confirmationSide_;
    // The command column's run boxes, as PLAY hands them over.
    RunSettings readRunSettings() const;

    // Temperature and light (Frm_acquire_temperature.cpp).
    void buildTemperatureControls(QWidget* parent);
    void showTemperatureView();
    LightButtonContext lightButtonContext() override;
    void enableTimer3() override;

    // "Background light", run by the run controller (Frm_acquire_run.cpp).
    void mncalibralightback_Click();

    // The two-point temperature calibration's panel, connected to its controller
    // (Frm_acquire_tempcal.cpp).
    void buildTemperatureCalibration();
    void mncalibratetemp_Click();
    class TempCalibrationSide; // what the calibration shows on this window
    std::unique_ptr<TemperatureCalibrationControllerView> tempCalibrationSide_;

    // Start-up, shutdown and menus (Frm_acquire_startup.cpp, Frm_acquire_menus.cpp).
    QAction* mncalibralightback = nullptr; // "Background light"
    QAction* mncalibralight = nullptr;     // "Well illumination", hidden
    QAction* mn_fastled = nullptr;         // "Fast led calibration", hidden
    QAction* mncalibratetemp = nullptr;    // "Calibrate"
    QAction* mn_internalref = nullptr;     // "Enable Internal Reference "
    QAction* mnadvanced = nullptr;         // "Factory Tools(Require password)"
    QAction* mnfactory_param = nullptr;    // "Factory Parameters(Require Password)"
    QAction* mn_showcomm = nullptr;        // ticked: lbl_lenrx and txt_in shown
    QAction* mn_bluelight = nullptr;       // ticked: Frame_light shown
    QAction* mn_tcycle = nullptr;          // "Enable Temperature cycle"
    QAction* chk_saveraw = nullptr;        // ticked: a run appends its raw samples
    QAction* mnhelpindex = nullptr;
    QAction* mnversion = nullptr;
    QAction* mnabout = nullptr;
    QMenu* mndelblank_top = nullptr;       // pop-up "blankmenu" of the blank list
    QAction* mndelblank = nullptr;         // "Delete blank read"
    QMenu* mnrightclickmenu = nullptr;     // pop-up "rightclickmenu" of the project and run list
    QAction* mnjointrep = nullptr;         // "Joint Report..."
    void chk_saveraw_Click();
    void mn_showcomm_Click();
    void mn_bluelight_Click();
    void mn_tcycle_Click();
    void mnhelpindex_Click();
    void mnversion_Click();
    void mnabout_Click();

    // The blank panel and its pop-up, connected to the blank controller (Frm_acquire_blank.cpp).
    void buildBlankControls();
    void lst_blank_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    class BlankSide; // what the blank measurement shows on this window
    std::unique_ptr<BlankControllerView> blankSide_;

    FormatChoiceContext formatChoiceContext() override;
    void buildMenus();
    QWidget* buildWindowLevel();
    void buildMainArea(QWidget* parent);
    void buildHiddenPanels(QWidget* parent);
    void sendAppliedMask(PixelMask& mask);
    QWidget* buildFlashPanel(QWidget* parent);
    QWidget* buildReportPanel(QWidget* parent);
    void buildFlashMenu();
    QWidget* buildGroupPanel(QWidget* parent);
    ProjectContext projectContext() override;
    void projectChosen(const ProjectSelection& selection) override;
    void groupListChanged(const GroupComboList& list) override;
    QString currentGroup() const override; // the group panel's, for the plate picture

    void showCameraButtons(int grey); // cmd_camselect: all white, `grey` grey
    std::unique_ptr<LinkContext> link_;
    bool closing_ = false;
    bool waitsForProcedures_ = false; // closing waits for another window's procedure to end

    AppContext ctx_;
    // Start-up and project choices speak through it: start-up names a damaged file once.
    OnceEachPrompts prompts_{ctx_.prompts};
    std::unique_ptr<Console> console_;
    // Before its holders, which forget themselves as they go.
    std::unique_ptr<StageOwner> stageOwner_;
    // Last, so that they go before what they work on: the run (its phase,
    // timers, loop and long work) and the blank measurement.
    std::unique_ptr<RunController> runs_;
    std::unique_ptr<BlankController> blanks_;
    // After the run, which they stop or ask about: the two calibrations.
    std::unique_ptr<TemperatureCalibrationController> tempCalibrationController_;
    std::unique_ptr<WellCalibrationController> wellCalibrationController_;
};
