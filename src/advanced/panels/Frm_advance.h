#pragma once

#include "advanced/AdvancedConnect.h"
#include "advanced/AdvancedPageViews.h"
#include "advanced/AdvancedPortController.h"
#include "core/ProgramFolder.h"

#include <QWidget>

#include <array>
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
class DeviceControlRows;
class Frame_select;
class ModCOMM;
class PictureBox;
class Prompts;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class ShapeControl;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class ScrolledPage;
class SelectionIndicator;
class StageOwner;
struct Globals;

// What the advanced page works with; the application owns all of it.
struct AdvanceContext {
    Globals& globals;
    ProgramFolder folder;
    Clock& clock;
    Prompts& prompts;
    ModCOMM& comm;              // the serial module every device button goes through
    StageOwner& stage;          // the stage's one owner: drive, fan and light go through it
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
                    private AdvancedStageView,
                    private AdvancedPortView {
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
    // Hidden by the program (not minimised): the page gives up the stage.
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page's tests read its state through it (tests/advanced).
    friend struct AdvancedPageTestAccess;

    // The controls the page reads or changes after building them; the rest are
    // described row by row (DeviceControlRows) and left to their panel.
    QPlainTextEdit* txt_in = nullptr;
    ShapeControl* Shape5 = nullptr; // the white page
    PictureBox* Picact = nullptr;
    PictureBox* Picact2 = nullptr;
    PictureBox* Picrealtime = nullptr;
    QGroupBox* frame_advanced = nullptr;
    QPushButton* cmd_menu = nullptr;
    QMenuBar* menuBar = nullptr;
    // The page the controls and the menu bar lie on; it scrolls when the
    // desktop's text makes the layout larger than the window.
    ScrolledPage* scrolledPage_ = nullptr;

    // The device panel (Frm_advance_controls.cpp).
    QPushButton* cmdopen = nullptr;
    QCheckBox* chkdummy = nullptr;
    QPushButton* Cmd_bluelight = nullptr;
    QLineEdit* txt_blue = nullptr;
    QComboBox* txt_led = nullptr;
    QPushButton* Command_fullframe = nullptr;
    QCheckBox* chk_halfpixel = nullptr;
    QCheckBox* chk_cross = nullptr;
    QCheckBox* chk_video = nullptr;
    QCheckBox* chk_exportbmp = nullptr;
    QFrame* Frame8 = nullptr;
    SelectionIndicator* Shape_circle_selection = nullptr;
    QPushButton* cmdset = nullptr;
    Frame_select* frameSelect = nullptr;

    // Temperature stage and fan (Frm_advance_stage.cpp).
    QPushButton* Cmd_coolheat = nullptr;
    QPushButton* Cmd_peltier = nullptr;
    QPushButton* Cmd_fan = nullptr;

    // LEDs and the camera sensor (Frm_advance_leds.cpp).
    QLineEdit* txt_frqled = nullptr;
    QLineEdit* txt_valueled = nullptr;
    QLineEdit* txt_value = nullptr;
    QLineEdit* txt_ov1 = nullptr;
    QLineEdit* txt_ov2 = nullptr;

    // The menu bar and the page's pop-ups (Frm_advance_menus.cpp).
    QAction* mn_internalref = nullptr;
    std::array<QAction*, 24> mnopciongrup{};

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

    // The device panel, row by row, with its sections of the other files.
    QWidget* buildDeviceControls();
    void buildStageControls(DeviceControlRows& rows);
    void buildLedControls(DeviceControlRows& rows);
    void buildLedCalibrationControls(DeviceControlRows& rows);
    void buildLightingMenu(QMenu* advanced);
    void buildMenus();
    // The page's text size, every button no narrower than its caption.
    void followPageFont(int pixels);
    // Moves what the layout makes too small to read: "Close" and the reply box.
    void keepLegible();
    void fitDeviceControls();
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
    void showPort(const QString& caption, const QString& status) override;

    AdvanceContext ctx_;
    AdvancedPortControls portControls;
    std::unique_ptr<Console> console_;
    std::map<QLineEdit*, QString*> bound_; // each box bound to a text the controllers read and rewrite
    std::optional<QPointF> dragStart_;
    int portWatch_ = 0; // told when the port in use opens or closes

    // The page's controllers, built before the controls bound to their texts.
    std::unique_ptr<AdvancedPageWork> work_;
    std::unique_ptr<AdvancedPageFrames> frames_;
    std::unique_ptr<AdvancedStageController> stage_;
    std::unique_ptr<AdvancedPortController> port_;
    std::unique_ptr<AdvancedVideoController> video_;
    std::unique_ptr<AdvancedConsoleController> transmitter_;
    std::unique_ptr<AdvancedLedPowerController> ledPower_;
    std::unique_ptr<AdvancedLedCalibrationController> ledCalibrations_;
};
