/*
 * Builds the project and group panel at its designed twip places and routes each control's signal
 * to a handler that takes a fresh ProjectContext from the host, runs a project or group command
 * and passes any result back through the host. projects_ mirrors cmb_project: handlers copy the
 * box's index into it before a command, and showProjects redraws the box from it afterwards. Group
 * commands work on a copy of groupList_ and report a changed list to the host rather than showing
 * it themselves. The AUTO-ARRANGE pop-up is drawn from a fixed array of checkable actions whose
 * captions come from showGroupMenu.
 */
#include "projects/panels/Frame_project.h"

#include "projects/GroupEditing.h"
#include "ui/DesignedPlaces.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Carriage-return code; eventFilter maps both Return and keypad Enter to it.
constexpr int kEnterKey = 13;

// Returns its argument, so it can wrap a designed(...) call inline.
template <typename W>
W* narrow(W* button)
{
    // The designed buttons are narrow: the caption gets the whole face.
    button->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    return button;
}

} // namespace

Frame_project::Frame_project(ProjectPanelHost& host, QWidget* parent) : QFrame(parent), host_(host)
{
    setObjectName(QStringLiteral("Frame_project"));
    setFrameShape(QFrame::Box);
    resize(twipsToPixels(1548), twipsToPixels(4137)); // the rule sets the size: not fixed
    setPointSize(this, 8.25); // the narrow column's captions need the designed size

    Label_pj = designed(new QLabel(QStringLiteral("Project:"), this), "Label_pj", 90, 177, 900, 255);
    cmd_renpj = narrow(designed(new QPushButton(QStringLiteral("Rename"), this), "cmd_renpj", 576, 177, 414, 285));
    cmd_loadpj = narrow(designed(new QPushButton(QStringLiteral("New"), this), "cmd_loadpj", 990, 177, 414, 285));
    // A drop-down list: picked, never typed.
    cmb_project = designed(new QComboBox(this), "cmb_project", 90, 473, 1350, 315);
    Label_pj->setBuddy(cmb_project);
    Label_groupsname =
        designed(new QLabel(QStringLiteral("Group Names:"), this), "Label_groupsname", 90, 946, 1350, 255);
    combogrup = designed(new QListWidget(this), "combogrup", 90, 1221, 1350, 1970);
    combogrup->setToolTip(QStringLiteral("Dblclick to Rename"));
    combogrup->setAccessibleName(Label_groupsname->text()); // a list reads no buddy
    combogrup->installEventFilter(this);
    Cmd_clear = narrow(designed(new QPushButton(QStringLiteral("CLEAR LIST"), this), "Cmd_clear", 90, 3191, 1350, 394));
    cmd_goset =
        narrow(designed(new QPushButton(QStringLiteral("AUTO-ARRANGE"), this), "cmd_goset", 90, 3585, 1350, 394));

    // The pop-up of "AUTO-ARRANGE", off the menu bar; it holds only the items
    // that carry a caption (showGroupMenu), so that none is read without one.
    mngroup = new QMenu(QStringLiteral("mngroup"), cmd_goset);
    mngroup->setObjectName(QStringLiteral("mngroup"));
    // One hidden action per array slot, owned by mngroup but added to it only by showGroupMenu;
    // each lambda captures its own index, so a trigger reports the slot it came from.
    for (int i = 0; i < static_cast<int>(mnopciongrup.size()); ++i) {
        auto* item = new QAction(mngroup);
        item->setObjectName(QStringLiteral("mnopciongrup%1").arg(i));
        item->setCheckable(true);
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] { mnopciongrup_Click(i); });
        mnopciongrup[i] = item;
    }

    connect(cmb_project, &QComboBox::activated, this, [this] { cmb_project_Click(); });
    connect(cmd_loadpj, &QPushButton::clicked, this, [this] { cmd_loadpj_Click(); });
    connect(cmd_renpj, &QPushButton::clicked, this, [this] { cmd_renpj_Click(); });
    connect(Cmd_clear, &QPushButton::clicked, this, [this] { Cmd_clear_Click(); });
    connect(cmd_goset, &QPushButton::clicked, this, [this] { cmd_goset_Click(); });
    connect(combogrup, &QListWidget::itemDoubleClicked, this, [this] { combogrup_DblClick(); });
}

void Frame_project::showProjects()
{
    // Blocked so that the refill and the new index emit nothing.
    const QSignalBlocker quiet(cmb_project);
    cmb_project->clear();
    cmb_project->addItems(projects_.entries);
    cmb_project->setCurrentIndex(projects_.currentIndex);
    cmb_project->setToolTip(projects_.toolTip);
}

// selectProject works on projects_ with the index just picked, and the box is redrawn from
// projects_ before the host hears of the selection. An index of -1 stops once it is stored.
void Frame_project::cmb_project_Click()
{
    projects_.currentIndex = cmb_project->currentIndex();
    if (projects_.currentIndex < 0)
        return;
    ProjectContext context = host_.projectContext();
    const ProjectSelection selection = selectProject(context, projects_);
    showProjects();
    host_.projectChosen(selection);
}

// Only whether a name came back matters here: the selection is made from the index that
// showProjects has just set.
void Frame_project::applyFilledProject(const std::optional<QString>& selected)
{
    showProjects();
    // Selecting an entry runs the box's click handling, as a user's pick does.
    if (selected)
        cmb_project_Click();
}

void Frame_project::fillProjects(const QString& projectName)
{
    ProjectContext context = host_.projectContext();
    applyFilledProject(FillProjectCombo(context.folder, context.prompts, projectName, projects_));
}

void Frame_project::cmd_loadpj_Click()
{
    ProjectContext context = host_.projectContext();
    applyFilledProject(createProject(context, projects_));
}

void Frame_project::cmd_renpj_Click()
{
    // Stored first so the rename acts on the entry shown; when no name is returned the box is left
    // as it is.
    projects_.currentIndex = cmb_project->currentIndex();
    ProjectContext context = host_.projectContext();
    const std::optional<QString> renamed = renameProject(context, projects_);
    if (renamed)
        applyFilledProject(renamed);
}

void Frame_project::Cmd_clear_Click()
{
    ProjectContext context = host_.projectContext();
    const std::optional<GroupComboList> list =
        clearWellGroups(context.groups, context.plateRows, context.plateColumns, context.prompts, context.plate);
    if (list)
        host_.groupListChanged(*list);
}

void Frame_project::cmd_goset_Click()
{
    mngroup->popup(QCursor::pos());
}

void Frame_project::mnopciongrup_Click(int index)
{
    // Indices outside the array are ignored; the chosen action's caption is the arrangement passed
    // on.
    if (index < 0 || index >= static_cast<int>(mnopciongrup.size()))
        return;
    ProjectContext context = host_.projectContext();
    const std::optional<GroupComboList> list = AutoArrangeWellGroups(
        context.groups, context.plateRows, context.plateColumns, mnopciongrup[index]->text(), context.plate);
    if (list)
        host_.groupListChanged(*list);
    // Every item is unchecked and the chosen one checked whether or not a list came back, so one
    // choice is marked at a time.
    for (QAction* item : mnopciongrup)
        item->setChecked(false);
    mnopciongrup[index]->setChecked(true);
}

// The copy takes the list's current row as its index, -1 when no row is current; groupList_
// changes only through showGroupList.
void Frame_project::combogrup_DblClick()
{
    GroupComboList list = groupList_;
    list.currentIndex = combogrup->currentRow();
    ProjectContext context = host_.projectContext();
    if (renameGroup(context.groups, list, context.prompts))
        host_.groupListChanged(list);
}

void Frame_project::combogrup_KeyPress(int keyAscii)
{
    if (keyAscii == kEnterKey)
        combogrup_DblClick();
}

bool Frame_project::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == combogrup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            combogrup_KeyPress(kEnterKey);
            // Consumed, so the list does not also act on the key.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void Frame_project::showGroupList(const GroupComboList& list)
{
    groupList_ = list;
    const QSignalBlocker quiet(combogrup);
    combogrup->clear();
    combogrup->addItems(list.entries);
    combogrup->setCurrentRow(list.currentIndex);
}

// Every item is taken out, then those with a non-empty caption are added back in index order.
// captions.value gives an empty string past the list's end, so three captions show items 0 to 2;
// captions beyond the 24 slots are never read.
void Frame_project::showGroupMenu(const QStringList& captions)
{
    for (QAction* item : mnopciongrup)
        mngroup->removeAction(item);
    for (int i = 0; i < static_cast<int>(mnopciongrup.size()); ++i) {
        const QString caption = captions.value(i);
        mnopciongrup[i]->setVisible(false);
        if (!caption.isEmpty()) {
            mnopciongrup[i]->setText(caption);
            mnopciongrup[i]->setVisible(true);
            mngroup->addAction(mnopciongrup[i]);
        }
    }
}

QString Frame_project::currentGroup() const
{
    const QListWidgetItem* item = combogrup->currentItem();
    // No current item gives an empty string.
    return item ? item->text() : QString();
}

