/*
 * Builds the project and run list panel at its designed twip places, hidden until the window shows
 * it. The filter label, box and Apply button are created and placed but start hidden, and only the
 * "X" button is connected, hiding the frame again. addListMenu attaches named pop-up menus to the
 * list through popUpMenu.
 */
#include "projects/panels/frame_offline.h"

#include "ui/DesignedPlaces.h"
#include "ui/NamedMenus.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

frame_offline::frame_offline(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frame_offline"));
    setFrameShape(QFrame::NoFrame);
    resize(twipsToPixels(5940), twipsToPixels(4925)); // the rule sets the size: not fixed

    lblback = designed(new QLabel(QStringLiteral("> Hide subfolders"), this), "lblback", 90, 150, 1815, 255);
    lbl_search = designed(new QLabel(QStringLiteral("Filter by:"), this), "lbl_search", 2010, 150, 795, 255);
    txt_search = designed(new QLineEdit(this), "txt_search", 2850, 120, 1560, 315);
    cmd_lupa = designed(new QPushButton(QStringLiteral("Apply"), this), "cmd_lupa", 4470, 120, 735, 315);
    // Nothing here shows the filter controls again.
    lbl_search->hide();
    txt_search->hide();
    lbl_search->setBuddy(txt_search);
    cmd_lupa->hide();
    cmd_closeoffline = designed(new QPushButton(QStringLiteral("X"), this), "cmd_closeoffline", 5475, 90, 375, 375);

    Listpj = designed(new QListWidget(this), "Listpj", 90, 591, 5760, 4334);
    // The run lines are columns of text: a fixed-pitch face.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(8.25);
    Listpj->setFont(fixed);
    Listpj->setAccessibleName(QStringLiteral("Projects"));

    connect(cmd_closeoffline, &QPushButton::clicked, this, [this] { cmd_closeoffline_Click(); });
    hide();
}

void frame_offline::cmd_closeoffline_Click() { hide(); }

// Each menu is attached to Listpj rather than to the frame.
QMenu* frame_offline::addListMenu(const char* name, const QString& title) { return popUpMenu(Listpj, name, title); }
