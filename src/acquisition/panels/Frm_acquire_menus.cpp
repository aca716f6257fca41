// The main window's menu bar, its lists' pop-up menus and the small commands
// they serve: ticks, the password items, help, version and about.
#include "acquisition/panels/Frm_acquire.h"

#include "acquisition/panels/Frame_light.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frame_tcycle.h"
#include "acquisition/panels/PlatePicturePanel.h"
#include "acquisition/run/RunController.h"
#include "acquisition/temperature/TemperatureControl.h"
#include "calibration/panels/frameblank.h"
#include "core/DesktopOpener.h"
#include "core/FactoryPassword.h"
#include "core/PageOpener.h"
#include "core/ProgramIdentity.h"
#include "core/Prompts.h"
#include "flash/panels/frame_flash.h"
#include "plate/geometry/CameraLayout.h"
#include "plate/panels/Frame_select.h"
#include "projects/panels/Frame_project.h"
#include "projects/panels/frame_offline.h"
#include "ui/NamedMenus.h"
#include "ui/PanelKeys.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringList>

namespace {

// A tick item whose handler sets the tick itself: the menu's own toggle is
// taken back first, so the handler sees the mark as it was before the click.
template <typename Handler>
void connectTick(QAction* item, QObject* context, Handler handler)
{
    // QAction toggles a checkable item before it emits triggered. So the mark is put back here and
    // the handler then reads the state from before the click. For example, an unticked item that
    // is clicked is ticked by Qt, unticked again here, and the handler sees false.
    QObject::connect(item, &QAction::triggered, context, [item, handler] {
        item->setChecked(!item->isChecked());
        handler();
    });
}

// The help file's name, turned into a full path through ctx_.folder.path when Help Index is
// chosen.
const QString kHelpDocument = QStringLiteral("help_veldo.pdf");

// The warning's lines are joined with CR LF, and the empty second entry makes a blank line under
// the first.
QString blueLightWarning()
{
    return QStringList{QStringLiteral("* Only available in some Hardware versions * "), QString(),
                       QStringLiteral("OFF: Power=0 MAXIMUM: Power=7"), QStringLiteral("Warning!"),
                       QStringLiteral("avoid using Power > 5 during Acquisitions")}
        .join(QStringLiteral("\r\n"));
}

} // namespace

// Needs runs_, frameSelect, frameLight, frameTcycle, blankPanel and the child panel named
// "frame_offline" to exist already, because all of them are used below.
void Frm_acquire::buildMenus()
{
    QMenu* tools = namedMenu(menuBar(), "mntools", QStringLiteral("Tools"));
    QMenu* advanced = namedMenu(tools, "mnadvan", QStringLiteral("Advanced"));
    // The well calibration items are built first under Advanced, ahead of the lighting,
    // temperature and factory submenus.
    buildWellCalibrationMenu(advanced);

    QMenu* light = namedMenu(advanced, "mnlightcal", QStringLiteral("Lighting Calibration"));
    mncalibralightback = namedItem(light, "mncalibralightback", QStringLiteral("Background light"));
    connect(mncalibralightback, &QAction::triggered, this, [this] { mncalibralightback_Click(); });
    mncalibralight = namedItem(light, "mncalibralight", QStringLiteral("Well illumination"));
    // Both items are created and kept as members but start hidden, and no handler is connected to
    // them here.
    mncalibralight->setVisible(false);
    mn_fastled = namedItem(light, "mn_fastled", QStringLiteral("Fast led calibration"));
    mn_fastled->setVisible(false);

    QMenu* temperatureMenu = namedMenu(advanced, "mntempcal", QStringLiteral("Temperature Calibration"));
    mncalibratetemp = namedItem(temperatureMenu, "mncalibratetemp", QStringLiteral("Calibrate"));
    connect(mncalibratetemp, &QAction::triggered, this, [this] { mncalibratetemp_Click(); });

    QMenu* factory = namedMenu(advanced, "mn_fac", QStringLiteral("Factory Tools"));
    // The trailing blank is the item's own.
    mn_internalref = namedItem(factory, "mn_internalref", QStringLiteral("Enable Internal Reference "));
    // buildFlashMenu finds the factory menu by its object name "mn_fac", so it can only run after
    // that menu exists. Its two password items fall between the internal reference item and the
    // communication tick.
    buildFlashMenu();
    mn_showcomm = namedItem(factory, "mn_showcomm", QStringLiteral("Show Communication values"), true);
    connectTick(mn_showcomm, this, [this] { mn_showcomm_Click(); });
    // One well label per camera, in camera order, so label i goes with camera i.
    const char* wells[kCameraCount] = {"A1", "B1", "A2", "B2", "A3", "B3"};
    for (int i = 0; i < kCameraCount; ++i) {
        // For example, i = 2 gives the caption "DISABLE CAM2 (A2)" and the object name
        // "cam_disabled2".
        QAction* item = factory->addAction(QStringLiteral("DISABLE CAM%1 (%2)").arg(i).arg(QLatin1String(wells[i])));
        item->setObjectName(QStringLiteral("cam_disabled%1").arg(i));
        item->setCheckable(true);
        // These items are not wrapped in connectTick, because cam_disabled_Click sets the mark
        // again from the flag itself.
        connect(item, &QAction::triggered, this, [this, i] { cam_disabled_Click(i); });
        cam_disabled[i] = item;
    }
    // Once every item exists, each mark is set from state.cameraEnabled. A tick means the camera
    // is disabled.
    showCameraFlags();
    QAction* pixelSets = factory->addAction(QStringLiteral("Pixel sets"));
    pixelSets->setObjectName(QStringLiteral("mn_pixelsets"));
    connect(pixelSets, &QAction::triggered, frameSelect, &QWidget::show);

    mn_bluelight = namedItem(tools, "mn_bluelight", QStringLiteral("Enable Blue Lighting"), true);
    connectTick(mn_bluelight, this, [this] { mn_bluelight_Click(); });
    mn_tcycle = namedItem(tools, "mn_tcycle", QStringLiteral("Enable Temperature cycle"), true);
    connectTick(mn_tcycle, this, [this] { mn_tcycle_Click(); });
    // The two panels these items show take the focus, and leave it on Start as they go.
    for (QWidget* panel : std::initializer_list<QWidget*>{frameLight, frameTcycle}) {
        takeFocusWhenOpened(*panel);
        handFocusOnWhenHidden(*panel, [this] { frameMenu->focusStart(); });
    }
    chk_saveraw = namedItem(tools, "chk_saveraw", QStringLiteral("SaveRawData"), true);
    connectTick(chk_saveraw, this, [this] { chk_saveraw_Click(); });
    // Each click fires toggled three times: Qt's own toggle, the take-back in connectTick, and the
    // handler's final set. Only the last one carries the state that stays.
    connect(chk_saveraw, &QAction::toggled, runs_.get(), &RunController::saveRawDataTicked);
    // toggled fires only on a change, so the run controller is given the starting state here.
    runs_->saveRawDataTicked(chk_saveraw->isChecked());

    QMenu* help = namedMenu(menuBar(), "mnhelp", QStringLiteral("Help"));
    mnhelpindex = namedItem(help, "mnhelpindex", QStringLiteral("Help Index"));
    connect(mnhelpindex, &QAction::triggered, this, [this] { mnhelpindex_Click(); });
    mnversion = namedItem(help, "mnversion", QStringLiteral("SoftVersion"));
    connect(mnversion, &QAction::triggered, this, [this] { mnversion_Click(); });
    help->addSeparator()->setObjectName(QStringLiteral("mn_"));
    mnabout = namedItem(help, "mnabout", QStringLiteral("About"));
    connect(mnabout, &QAction::triggered, this, [this] { mnabout_Click(); });

    // The pop-ups belong to the lists they pop up from; the group panel's
    // pops up from "AUTO-ARRANGE" and is the panel's own.
    mndelblank_top = blankPanel->addListMenu("mndelblank_top", QStringLiteral("blankmenu"));
    // The item is added to the blank panel's list pop-up, and no handler is connected to it here.
    mndelblank = namedItem(mndelblank_top, "mndelblank", QStringLiteral("Delete blank read"));
    // The run list panel is found by its object name among this window's children.
    auto* runList = findChild<frame_offline*>(QStringLiteral("frame_offline"));
    mnrightclickmenu = runList->addListMenu("mnrightclickmenu", QStringLiteral("rightclickmenu"));
    mnjointrep = namedItem(mnrightclickmenu, "mnjointrep", QStringLiteral("Joint Report..."));
}

void Frm_acquire::buildFlashMenu()
{
    // Finds the factory submenu by its object name anywhere below the menu bar.
    auto* factory = menuBar()->findChild<QMenu*>(QStringLiteral("mn_fac"));
    mnadvanced = namedItem(factory, "mnadvanced", QStringLiteral("Factory Tools(Require password)"));
    connect(mnadvanced, &QAction::triggered, this, [this] { mnadvanced_Click(); });
    mnfactory_param = namedItem(factory, "mnfactory_param", QStringLiteral("Factory Parameters(Require Password)"));
    connect(mnfactory_param, &QAction::triggered, this, [this] { mnfactory_param_Click(); });
}

void Frm_acquire::showCameraFlags()
{
    for (int i = 0; i < kCameraCount; ++i) {
        // Items that have not been built yet are skipped, so this can be called before buildMenus.
        if (cam_disabled[i])
            cam_disabled[i]->setChecked(!state.cameraEnabled[i]);
    }
}

void Frm_acquire::cam_disabled_Click(int index)
{
    // An index outside the camera range is ignored.
    if (index < 0 || index >= kCameraCount)
        return;
    // The check mark mirrors the flag; the menu has already toggled it on its own.
    state.cameraEnabled[index] = !state.cameraEnabled[index];
    // For example, camera 3 enabled: the flag becomes false and the mark becomes true, shown as
    // ticked for "disabled".
    cam_disabled[index]->setChecked(!state.cameraEnabled[index]);
    // Redraws the overlay of each well this camera covers in the plate picture's current format.
    for (int well : builtInCameraWells(platePicture->format(), index))
        platePicture->DrawWellGroupOverlay(well);
}

void Frm_acquire::mnadvanced_Click()
{
    // A wrong or cancelled password opens nothing.
    if (!askFactoryPassword(ctx_.prompts))
        return;
    ctx_.pages.openAdvancedPage();
}

void Frm_acquire::mnfactory_param_Click()
{
    if (!askFactoryPassword(ctx_.prompts))
        return;
    flashPanel->show();
}

void Frm_acquire::chk_saveraw_Click()
{
    // The run hears of the tick as it changes; nothing else happens here.
    chk_saveraw->setChecked(!chk_saveraw->isChecked());
}

void Frm_acquire::mn_showcomm_Click()
{
    // The senders write into both whether they are shown or not.
    const bool show = !mn_showcomm->isChecked();
    lbl_lenrx->setVisible(show);
    txt_in->setVisible(show);
    mn_showcomm->setChecked(show);
}

void Frm_acquire::mn_bluelight_Click()
{
    // For example, unticked before the click: show becomes true, the warning appears, then the
    // item is ticked and the light panel opens.
    const bool show = !mn_bluelight->isChecked();
    // Only switching on warns.
    if (show)
        ctx_.prompts.message(blueLightWarning());
    mn_bluelight->setChecked(show);
    frameMenu->showLightPanel(show);
}

void Frm_acquire::mn_tcycle_Click()
{
    temperature().toggleCycleMenu();
    // The tick is read back from the temperature view after the toggle, not worked out here.
    mn_tcycle->setChecked(temperature().view.cycleMenuChecked);
    showTemperatureView(); // the cycle panel with the tick
}

void Frm_acquire::mnhelpindex_Click()
{
    const QString help = ctx_.folder.path(kHelpDocument);
    // A missing document is passed over in silence.
    if (QFileInfo(help).isFile())
        ctx_.opener.open(help);
}

void Frm_acquire::mnversion_Click() { ctx_.prompts.message(softVersionText()); }

void Frm_acquire::mnabout_Click() { ctx_.prompts.message(aboutText()); }
