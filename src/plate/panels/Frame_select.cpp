/*
 * Runs the pixel-set panel: a row list A to H, a column list 1 to 12, four buttons and a label for
 * the picked centre, laid out on a grid and hidden until shown. A SetCentreClicks filter on the
 * frame picture takes the mouse while the panel is visible and the picture still shows a frame. It
 * turns a left press into the centre kept in selection and echoed in the label. "set" builds a set
 * around that centre, "Apply to all" merges and sends mask 0 while holding the flash work alone,
 * "Reset all" resets the set files and "X" hides the panel.
 */
#include "plate/panels/Frame_select.h"

#include "core/LongWork.h"
#include "core/Console.h"
#include "ui/ComboBoxes.h"
#include "ui/PanelKeys.h"
#include "ui/PictureBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// While the pixel-set panel is shown over a camera frame, a left click on the
// frame picture picks the set's centre. The panel takes every mouse event of
// the picture then, so that the click groups no wells; over the plate layout
// there is no pixel to pick, and the plate keeps its clicks.
class SetCentreClicks final : public QObject {
public:
    // Parented to the picture, the filter is deleted with it and installs itself at once, so
    // whoever creates it keeps no pointer.
    SetCentreClicks(PictureBox* picture, std::function<bool()> takesClicks, std::function<void(QPointF)> picked)
        : QObject(picture), picture_(picture), takesClicks_(std::move(takesClicks)), picked_(std::move(picked))
    {
        picture->installEventFilter(this);
    }

    // Returning true swallows the event, so every mouse event of the picture, not only the press,
    // is kept from the plate while the panel takes clicks.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                           || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
        // takesClicks_ is asked only for mouse events on the picture, after the cheaper tests have
        // passed.
        if (watched != picture_ || !mouse || !takesClicks_())
            return false;
        const auto* m = static_cast<QMouseEvent*>(event);
        // A right press, a release, a move or a double click is still swallowed, but only a left
        // press picks a centre.
        if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
            picked_(logical(m->position()));
        return true;
    }

private:
    // The picture's logical units under a point of the widget.
    QPointF logical(QPointF widgetPos) const
    {
        const PictureCanvas& canvas = picture_->canvas();
        // The widget and the canvas can differ in size, so the widget point is scaled to canvas
        // pixels first: a 760-pixel canvas in a 380-pixel-wide widget gives sx = 2, and a click at
        // x = 100 becomes canvas x = 200. std::max(1, ...) keeps a zero-size widget from dividing
        // by zero.
        const double sx = double(canvas.widthPx()) / std::max(1, picture_->width());
        const double sy = double(canvas.heightPx()) / std::max(1, picture_->height());
        return canvas.toLogical(QPointF(widgetPos.x() * sx, widgetPos.y() * sy));
    }

    PictureBox* picture_;
    std::function<bool()> takesClicks_;
    std::function<void(QPointF)> picked_;
};

// A list of the given items with its first one chosen, named so the widget can be found by name.
QComboBox* setList(const char* name, const QStringList& items, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setCurrentIndex(0);
    return list;
}

QPushButton* panelButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QString centreText(FramePoint centre)
{
    return QStringLiteral("x=%1 y=%2").arg(centre.pixel).arg(centre.line);
}

} // namespace

Frame_select::Frame_select(FrameSelectContext context, QWidget* parent)
    : QGroupBox(QStringLiteral("Select"), parent), ctx_(std::move(context))
{
    setObjectName(QStringLiteral("Frame_select"));
    selection.selectionMode = kCircleSelection;
    // The starting lists are the 8 rows and 12 columns of a 96-well plate; showSetLists replaces
    // them.
    QStringList rows;
    for (char row = 'A'; row <= 'H'; ++row)
        rows << QString(QLatin1Char(row));
    QStringList columns;
    for (int column = 1; column <= 12; ++column)
        columns << QString::number(column);
    cmb_set1 = setList("cmb_set1", rows, this);
    cmb_set2 = setList("cmb_set2", columns, this);
    cmb_set1->setAccessibleName(QStringLiteral("Row"));
    cmb_set2->setAccessibleName(QStringLiteral("Column"));
    cmd_set_select = panelButton("cmd_set_select", QStringLiteral("set"), this);
    cmd_set_select->setAccessibleName(QStringLiteral("Build set")); // not the page's other "set"
    cmd_close_frame2 = panelButton("cmd_close_frame2", QStringLiteral("X"), this);
    cmd_applyset = panelButton("cmd_applyset", QStringLiteral("Apply to all"), this);
    cmd_reset_set = panelButton("cmd_reset_set", QStringLiteral("Reset all"), this);
    lbl_setcentre = new QLabel(this);
    lbl_setcentre->setObjectName(QStringLiteral("lbl_setcentre"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(cmb_set1, 0, 0);
    grid->addWidget(cmb_set2, 0, 1);
    grid->addWidget(cmd_set_select, 0, 2);
    grid->addWidget(cmd_close_frame2, 0, 3);
    grid->addWidget(cmd_applyset, 1, 0, 1, 2);
    grid->addWidget(cmd_reset_set, 1, 2, 1, 2);
    grid->addWidget(lbl_setcentre, 2, 0, 1, 4);

    connect(cmd_set_select, &QPushButton::clicked, this, [this] { cmd_set_select_Click(); });
    connect(cmd_close_frame2, &QPushButton::clicked, this, [this] { cmd_close_frame2_Click(); });
    connect(cmd_applyset, &QPushButton::clicked, this, [this] { cmd_applyset_Click(); });
    connect(cmd_reset_set, &QPushButton::clicked, this, [this] { cmd_reset_set_Click(); });
    // The click filter calls showsFrame on every mouse event of the picture, so an empty one is
    // refused here rather than failing on the first click.
    if (!ctx_.showsFrame)
        qFatal("Frame_select: the window must say whether its picture shows a frame");
    if (ctx_.picture) {
        // The filter lives as long as the picture, which can outlive the panel; the QPointer makes
        // the predicate false once the panel is gone. The pick callback captures this directly,
        // but it runs only after that predicate has found the panel alive.
        const QPointer<Frame_select> panel(this);
        new SetCentreClicks(
            ctx_.picture, [panel] { return panel && !panel->isHidden() && panel->ctx_.showsFrame(); },
            [this](QPointF p) { takeCentre(p); });
    }
    takeFocusWhenOpened(*this);
    // Starting hidden means the filter lets every click through to the plate until the panel is
    // shown.
    hide();
}

void Frame_select::takeCentre(QPointF logical)
{
    // The centre is stored as a frame point, so later builds use it whatever the picture's scale.
    selection.centre = framePointAt(logical);
    lbl_setcentre->setText(centreText(*selection.centre));
}

void Frame_select::cmd_close_frame2_Click() { hide(); }

void Frame_select::cmd_set_select_Click()
{
    // Without a picture there is no canvas to build on, so the click does nothing.
    if (!ctx_.picture)
        return;
    const SelectedSetBuild build = buildSelectedSet(selection, ctx_.picture->canvas(), ctx_.frameImage, ctx_.txt_cam,
                                                    ctx_.folder, cmb_set1->currentText(), cmb_set2->currentText());
    switch (build) {
    // A missing camera or centre only sets a status and returns without repainting.
    case SelectedSetBuild::NoCamera:
        ctx_.console.setStatus(QStringLiteral("Camera 0 to 6"));
        return;
    case SelectedSetBuild::NoCentre:
        ctx_.console.setStatus(QStringLiteral("Click the centre of the set on the frame"));
        return;
    default:
        break;
    }
    // Every other outcome repaints, FileError included, so whatever was drawn before the error is
    // shown.
    ctx_.picture->update();
    if (build == SelectedSetBuild::FileError)
        ctx_.console.setStatus(QStringLiteral("Error"));
}

void Frame_select::cmd_reset_set_Click() { resetPixelSets(ctx_.folder, ctx_.prompts); }

void Frame_select::cmd_applyset_Click()
{
    // Nothing while a flash transfer or another upload runs.
    const LongWork::SoleScope busy(ctx_.flashWork);
    if (!busy.owned())
        return;
    applySelectedSets(ctx_.folder, ctx_.prompts, ctx_.console, selection,
                      [this] { ctx_.sendMask0(selection.setPixelMask); });
}

void Frame_select::showSetLists(const QStringList& rows, const QStringList& columns)
{
    // value(0) gives an empty string for an empty list.
    fillBox(cmb_set1, rows, rows.value(0));
    fillBox(cmb_set2, columns, columns.value(0));
}
