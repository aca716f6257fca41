#pragma once

#include "advanced/AdvancedConnect.h"
#include "advanced/AdvancedPageViews.h"
#include "core/ProgramFolder.h"

#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

class AdvancedConsoleController;
class AdvancedLedCalibrationController;
class AdvancedLedPowerController;
class AdvancedPageFrames;
class AdvancedPageHost;
class AdvancedPageWork;
class AdvancedStageController;
class AdvancedVideoController;
class Clock;
class Console;
class Frame_select;
class ModCOMM;
class PictureBox;
class Prompts;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class SelectionIndicator;
struct Globals;

// What the advanced page works with; the application owns all of it.
struct AdvanceContext {
    Globals& globals;
    ProgramFolder folder;
    Clock& clock;
    Prompts& prompts;
    ModCOMM& comm;              // the serial module every device button goes through
    AdvancedPageHost& mainWindow; // the plate format, the way back, the reference item's answer
};

// The advanced page "Acquisition Page": the instrument's parts driven one by
// one. It builds its controls and connects them to the page's controllers,
// which hold its loops and their state, and shows what they decide.
class Frm_advance : public QWidget,
                    private AdvancedFrameView,
                    private AdvancedVideoView,
                    private AdvancedLedPowerView,
                    private AdvancedCalibrationView,
                    private AdvancedStageView {
    Q_OBJECT
public:
    explicit Frm_advance(AdvanceContext context, QWidget* parent = nullptr);
    ~Frm_advance() override;

    Console& console() { return *console_; }

    // Shows the page with its "Advanced parameters" panel and "Close" button
    // and brings it forward (the main window's "Factory Tools(Require password)").
    void showPage();

    // A device operation that lets window events run is in progress.
    bool exchangeRunning() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab in reading order (ui/ReadingOrder.h).
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page's tests read its state through it (tests/advanced).
    friend struct AdvancedPageTestAccess;

    // Shared display controls.
    QLabel* lbl_status = nullptr;
    QLineEdit* txt_status = nullptr;
    QLineEdit* txt_timepass = nullptr;
    QPlainTextEdit* txt_in = nullptr;
    QLabel* lbl_lenrx = nullptr;
    QLabel* lblrx = nullptr;
    QFrame* Shape5 = nullptr;
    QFrame* Line5 = nullptr;
    QFrame* frame_main = nullptr;
    PictureBox* Picact = nullptr;
    PictureBox* Picact2 = nullptr;
    PictureBox* Picrealtime = nullptr;
    QGroupBox* frame_advanced = nullptr;
    QPushButton* cmd_menu = nullptr;
    QMenuBar* menuBar = nullptr;

    // Device controls.
    QPushButton* cmdopen = nullptr;
    QLineEdit* txtcom = nullptr;
    QCheckBox* chkdummy = nullptr;
    QPushButton* cmdsn = nullptr;
    QPushButton* cmd_mnid = nullptr;
    QPushButton* cmd_putcamera = nullptr;
    QPushButton* cmd_camera = nullptr;
    QLineEdit* txt_cam = nullptr;
    QPushButton* Cmd_bluelight = nullptr;
    QLineEdit* txt_blue = nullptr;
    QPushButton* cmd_measuretemp2 = nullptr;
    QLabel* lbl_speed = nullptr;
    QLineEdit* txt_speed = nullptr;
    QPushButton* cmd_camspeed = nullptr;
    QLineEdit* txt_exposure = nullptr;
    QPushButton* cmd_exposure = nullptr;
    QComboBox* txt_led = nullptr;
    QPushButton* cmd_ledpowerall = nullptr;
    QLineEdit* txt_xini = nullptr;
    QLineEdit* txt_xfin = nullptr;
    QLineEdit* txt_yini = nullptr;
    QLineEdit* txt_yfin = nullptr;
    QPushButton* cmd_xy = nullptr;
    QLineEdit* txt_lines = nullptr;
    QLineEdit* txt_pix = nullptr;
    QLineEdit* txt_crc = nullptr;
    QLineEdit* txt_n_lines = nullptr;
    QLineEdit* txt_byte_x_line = nullptr;
    QLineEdit* txt_len_input = nullptr;
    QPushButton* Command_fullframe = nullptr;
    QCheckBox* chk_halfpixel = nullptr;
    QCheckBox* chk_cross = nullptr;
    QCheckBox* chk_video = nullptr;
    QCheckBox* chk_exportbmp = nullptr;
    QFrame* Frame8 = nullptr;
    SelectionIndicator* Shape_circle_selection = nullptr;
    QPushButton* cmdset = nullptr;
    Frame_select* frameSelect = nullptr;

    // Raw command console.
    QLineEdit* txtprogram = nullptr;
    QPushButton* cmd_transmit = nullptr;

    // Temperature stage and fan.
    QPushButton* Cmd_coolheat = nullptr;
    QPushButton* Cmd_peltier = nullptr;
    QLineEdit* txt_peltierpwm = nullptr;
    QPushButton* Cmd_fan = nullptr;
    QLineEdit* txt_fanpwm = nullptr;
    QPushButton* cmd_measuretemp = nullptr;

    // LEDs, gain and the camera sensor.
    QPushButton* cmd_gain = nullptr;
    QLineEdit* txt_gain = nullptr;
    QPushButton* cmd_frqled = nullptr;
    QLineEdit* txt_frqled = nullptr;
    QPushButton* cmd_led0 = nullptr;
    QLineEdit* txt_valueled = nullptr;
    QLineEdit* txt_value = nullptr;
    QPushButton* cmd_ledpower = nullptr;
    QPushButton* cmd_ov7670 = nullptr;
    QLineEdit* txt_ov1 = nullptr;
    QLineEdit* txt_ov2 = nullptr;
    QPushButton* cmd_reset = nullptr;
    QPushButton* cmd_setcamera = nullptr;

    // The LED set-up buttons and the lighting menu (Frm_advance_ledcal.cpp).
    QPushButton* cmd_default = nullptr;
    QPushButton* Cmd_ledfactory = nullptr;
    QPushButton* Cmd_ledinplate = nullptr;
    QPushButton* Cmd_ledcal = nullptr;
    QAction* mncalibralightback = nullptr;

    // The rest of the menu bar (Frm_advance_menus.cpp). "Calibrate position",
    // "Help Index" and the two hidden pop-ups have no command on this page.
    QAction* mncalibratewell = nullptr;
    QAction* mncalibratetemp = nullptr;
    QAction* mn_internalref = nullptr;
    QAction* mnadvanced = nullptr;
    QAction* mnhelpindex = nullptr;
    QAction* mnversion = nullptr;
    QAction* mnabout = nullptr;
    QMenu* mngroup = nullptr;
    std::array<QAction*, 24> mnopciongrup{};
    QMenu* mndelblank_top = nullptr;
    QAction* mndelblank = nullptr;

    // Loading, layout, leaving, and what each control does.
    void Form_Load();
    void LayoutAdvancedPage();
    void Form_Unload();
    void cmd_menu_Click();
    void mnadvanced_Click();
    void cmdopen_Click();
    void chkdummy_Click();
    void Frame8_Click();
    void cmdset_Click();
    void cmdsn_Click();
    void cmd_mnid_Click();
    void cmd_putcamera_Click();
    void cmd_camera_Click();
    void Cmd_bluelight_Click();
    void cmd_measuretemp2_Click();
    void cmd_camspeed_Click();
    void cmd_exposure_Click();
    void cmd_xy_Click();
    void cmd_frqled_Click();
    void cmd_gain_Click();
    void cmd_led0_Click();
    void cmd_ov7670_Click();
    void cmd_reset_Click();
    void cmd_setcamera_Click();
    void mn_internalref_Click();
    void mnversion_Click();
    void mnabout_Click();

    using ControlLine = std::function<void(std::initializer_list<QWidget*>)>;
    QWidget* buildDeviceControls();
    void buildConsoleControls(QWidget* panel, const ControlLine& line);
    void buildStageControls(QWidget* panel, const ControlLine& line);
    void buildLedControls(QWidget* panel, const ControlLine& line);
    void buildLedCalibrationControls(QWidget* panel, const ControlLine& line);
    void buildLightingMenu(QMenu* advanced);
    void buildMenus();
    // The page's text size, every button no narrower than its caption.
    void followPageFont(int pixels);
    // Moves what the layout makes too small to read: "Close" and the reply box.
    void keepLegible();
    void fitDeviceControls();
    // The box widget bound to a text the page's controllers read and rewrite.
    QLineEdit* boundBox(QWidget* parent, const char* name, QString& text);
    // The connect button's caption from the port in use.
    void showPortCaption();

    // What the controllers show.
    FullFrameChoices frameChoices() const override;
    void showBoxes() override;
    void showPicture() override;
    void showFrame() override;
    bool videoTicked() const override;
    void showFullFrameCaption(const QString& caption) override;
    QString ledPowerText() const override;
    void showLedPower(const QString& power) override;
    void focusPage() override;
    void showStage(const AdvancedStage& stage) override;

    AdvanceContext ctx_;
    AdvancedPortControls portControls;
    std::unique_ptr<Console> console_;
    std::map<QLineEdit*, QString*> bound_;
    std::optional<QPointF> dragStart_;
    int portWatch_ = 0; // told when the port in use opens or closes

    // The page's controllers, built before the controls bound to their texts.
    std::unique_ptr<AdvancedPageWork> work_;
    std::unique_ptr<AdvancedPageFrames> frames_;
    std::unique_ptr<AdvancedStageController> stage_;
    std::unique_ptr<AdvancedVideoController> video_;
    std::unique_ptr<AdvancedConsoleController> transmitter_;
    std::unique_ptr<AdvancedLedPowerController> ledPower_;
    std::unique_ptr<AdvancedLedCalibrationController> ledCalibrations_;
};
