#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedPageHost.h"
#include "advanced/AdvancedStageController.h"
#include "calibration/InternalReferenceMenu.h"
#include "core/FactoryPassword.h"
#include "core/ProgramIdentity.h"
#include "ui/NamedMenus.h"
#include "ui/ScrolledPage.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

void Frm_advance::buildMenus()
{
    // On the page, above the laid-out area: it scrolls with the page.
    menuBar = new QMenuBar(scrolledPage_->page());
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The menu bar keeps the system's text size when the page's follows its size.
    QFont menuFont = QApplication::font(menuBar);
    menuFont.setPointSizeF(menuFont.pointSizeF());
    menuBar->setFont(menuFont);
    QMenu* tools = namedMenu(menuBar, "mntools", QStringLiteral("Tools"));
    QMenu* advanced = namedMenu(tools, "mnadvan", QStringLiteral("Advanced"));

    QMenu* wellCal = namedMenu(advanced, "mnwellcal", QStringLiteral("Well Format Calibration"));
    // "Calibrate position", "Help Index" and the two pop-ups below have no command on this page.
    namedItem(wellCal, "mncalibratewell", QStringLiteral("Calibrate position"));

    buildLightingMenu(advanced);

    QMenu* tempCal = namedMenu(advanced, "mntempcal", QStringLiteral("Temperature Calibration"));
    QAction* calibrateTemperature = namedItem(tempCal, "mncalibratetemp", QStringLiteral("Calibrate"));
    connect(calibrateTemperature, &QAction::triggered, this, [this] { stage_->calibrateTemperature(); });

    QMenu* factory = namedMenu(advanced, "mn_fac", QStringLiteral("Factory Tools"));
    mn_internalref = namedItem(factory, "mn_internalref", QStringLiteral("Enable Internal Reference "));
    mn_internalref->setCheckable(true);
    // The check mark is the answer's, not the click's.
    connect(mn_internalref, &QAction::triggered, this, [this] { mn_internalref_Click(); });
    QAction* factoryTools = namedItem(factory, "mnadvanced", QStringLiteral("Factory Tools(Require password)"));
    connect(factoryTools, &QAction::triggered, this, [this] { mnadvanced_Click(); });

    QMenu* help = namedMenu(menuBar, "mnhelp", QStringLiteral("Help"));
    namedItem(help, "mnhelpindex", QStringLiteral("Help Index"));
    QAction* version = namedItem(help, "mnversion", QStringLiteral("SoftVersion"));
    connect(version, &QAction::triggered, this, [this] { mnversion_Click(); });
    help->addSeparator()->setObjectName(QStringLiteral("mn_"));
    QAction* about = namedItem(help, "mnabout", QStringLiteral("About"));
    connect(about, &QAction::triggered, this, [this] { mnabout_Click(); });

    // The page has no group list and no blank list to pop these up: it holds
    // them itself, off its menu bar.
    QMenu* groups = popUpMenu(this, "mngroup", QStringLiteral("mngroup"));
    for (int i = 0; i < static_cast<int>(mnopciongrup.size()); ++i) {
        mnopciongrup[i] = groups->addAction(QStringLiteral("opcion%1").arg(i));
        mnopciongrup[i]->setObjectName(QStringLiteral("mnopciongrup%1").arg(i));
    }
    QMenu* blanks = popUpMenu(this, "mndelblank_top", QStringLiteral("blankmenu"));
    namedItem(blanks, "mndelblank", QStringLiteral("Delete blank read"));
}

void Frm_advance::mnadvanced_Click()
{
    if (!askFactoryPassword(ctx_.prompts))
        return;
    frame_advanced->show();
    cmd_menu->show();
}

void Frm_advance::mn_internalref_Click()
{
    const bool enabled = askEnableInternalReference(ctx_.prompts);
    mn_internalref->setChecked(enabled);
    ctx_.mainWindow.showInternalReferenceEnabled(enabled);
}

void Frm_advance::mnversion_Click() { ctx_.prompts.message(softVersionText()); }

void Frm_advance::mnabout_Click() { ctx_.prompts.message(aboutText()); }
