#include "acquisition/panels/Frame_tcycle.h"

#include "acquisition/temperature/TemperatureControl.h"
#include "ui/DesignedPlaces.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The list's designed place (twips), which reaches past the panel's designed size.
QRect listPlace()
{
    return {twipsToPixels(480), twipsToPixels(1080), twipsToPixels(1815), twipsToPixels(840)};
}

} // namespace

Frame_tcycle::Frame_tcycle(TemperatureControl& control, QWidget* parent)
    : QGroupBox(QStringLiteral("Temperature Cycle"), parent), control_(control)
{
    setObjectName(QStringLiteral("Frame_tcycle"));
    // Its size is the layout rule's; this is the size at the designed window.
    resize(twipsToPixels(1512), twipsToPixels(1537));

    lbl_tcyclce = designed(new QLabel(QStringLiteral("T="), this), "lbl_tcyclce", 120, 360, 240, 285);
    txt_tcycle = designed(new QLineEdit(control_.view.cycleTempText, this), "txt_tcycle", 360, 360, 420, 285);
    txt_tcycle_min = designed(new QLineEdit(control_.view.cycleMinutesText, this), "txt_tcycle_min", 840, 360, 420, 285);
    lbl_tcycle_min = designed(new QLabel(QStringLiteral("m"), this), "lbl_tcycle_min", 1290, 360, 180, 285);
    lbl_tcyclce->setBuddy(txt_tcycle);
    lbl_tcycle_min->setBuddy(txt_tcycle_min);

    cmd_add_tcycle = designed(new QPushButton(QStringLiteral("add"), this), "cmd_add_tcycle", 120, 720, 600, 300);
    cmd_clr_tcycle = designed(new QPushButton(QStringLiteral("clr"), this), "cmd_clr_tcycle", 780, 720, 600, 300);

    // The list ends at the panel's inner edge where the panel is smaller than
    // its design (resizeEvent), so that it scrolls instead of being cut.
    List_temp_cycle = new QListWidget(this);
    List_temp_cycle->setObjectName(QStringLiteral("List_temp_cycle"));
    List_temp_cycle->setGeometry(listPlace().intersected(contentsRect()));
    List_temp_cycle->setAccessibleName(QStringLiteral("Cycle steps"));

    // Typed texts go into the view at once, so a step never writes back stale ones.
    connect(txt_tcycle, &QLineEdit::textEdited, this, [this](const QString& t) { control_.view.cycleTempText = t; });
    connect(txt_tcycle_min, &QLineEdit::textEdited, this,
            [this](const QString& t) { control_.view.cycleMinutesText = t; });
    connect(cmd_add_tcycle, &QPushButton::clicked, this, [this] { cmd_add_tcycle_Click(); });
    connect(cmd_clr_tcycle, &QPushButton::clicked, this, [this] { cmd_clr_tcycle_Click(); });
    hide(); // the "Enable Temperature cycle" menu item shows it
}

void Frame_tcycle::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    List_temp_cycle->setGeometry(listPlace().intersected(contentsRect()));
}

void Frame_tcycle::cmd_add_tcycle_Click()
{
    control_.view.cycleTempText = txt_tcycle->text();
    control_.view.cycleMinutesText = txt_tcycle_min->text();
    control_.addCycleItem();
    showView(control_.view);
}

void Frame_tcycle::cmd_clr_tcycle_Click()
{
    control_.clearCycle();
    showView(control_.view);
}

void Frame_tcycle::showView(const TemperatureView& view)
{
    QStringList shown;
    for (int i = 0; i < List_temp_cycle->count(); ++i)
        shown << List_temp_cycle->item(i)->text();
    if (shown != view.cycleItems) {
        List_temp_cycle->clear();
        List_temp_cycle->addItems(view.cycleItems);
    }
    List_temp_cycle->setCurrentRow(view.cycleSelected);
    // A box the user is typing in is not written: a countdown would overwrite the typing.
    const auto show = [](QLineEdit* box, const QString& text) {
        if (box->text() != text && !(box->hasFocus() && box->isModified()))
            box->setText(text);
    };
    show(txt_tcycle, view.cycleTempText);
    show(txt_tcycle_min, view.cycleMinutesText);
    cmd_add_tcycle->setVisible(view.addClrVisible);
    cmd_clr_tcycle->setVisible(view.addClrVisible);
}
