#include "ui/ComboBoxes.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

// Steps a closed box as its own keys and wheel would, but tells of the choice
// only once the stepping is over.
class SteppedChoice final : public QObject {
public:
    explicit SteppedChoice(QComboBox& box) : QObject(&box), box_(box) { box.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &box_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPressed(*static_cast<QKeyEvent*>(event));
        case QEvent::Wheel:
            return wheelTurned(*static_cast<QWheelEvent*>(event));
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                choose();
            return false;
        default:
            return false;
        }
    }

private:
    bool keyPressed(const QKeyEvent& key)
    {
        if (box_.view()->isVisible())
            return false;
        const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
        if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && stepped_) {
            choose();
            return true;
        }
        // Alt+Down opens the list and Ctrl with an arrow is the edit box's, as in any box.
        if (mods != Qt::NoModifier)
            return false;
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp:
            return step(-1);
        case Qt::Key_Down:
        case Qt::Key_PageDown:
            return step(1);
        default:
            return false;
        }
    }

    bool wheelTurned(const QWheelEvent& wheel)
    {
        if (box_.view()->isVisible())
            return false;
        const int delta = wheel.angleDelta().y() != 0 ? wheel.angleDelta().y() : wheel.angleDelta().x();
        if (delta == 0)
            return false;
        return step(delta > 0 ? -1 : 1);
    }

    // To the next enabled entry that way; the box's own keys go no further.
    bool step(int by)
    {
        int index = box_.currentIndex() + by;
        const QAbstractItemModel* model = box_.model();
        while (index >= 0 && index < box_.count() &&
               !(model->flags(model->index(index, box_.modelColumn(), box_.rootModelIndex())) & Qt::ItemIsEnabled))
            index += by;
        if (index >= 0 && index < box_.count() && index != box_.currentIndex()) {
            box_.setCurrentIndex(index);
            stepped_ = true;
        }
        return true;
    }

    void choose()
    {
        if (!stepped_)
            return;
        stepped_ = false;
        emit box_.activated(box_.currentIndex());
    }

    QComboBox& box_;
    bool stepped_ = false;
};

} // namespace

void keepWhatIsTyped(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt's editable box completes a typed text in place with the first entry
    // it begins, whatever the case, and leaving the box keeps the completion.
    // Without a completer the box matches an entry exactly and by case.
    box->setCompleter(nullptr);
}

QComboBox* makeEditableBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    keepWhatIsTyped(box);
    box->setMinimumContentsLength(6);
    return box;
}

void chooseOnceStepped(QComboBox* box)
{
    new SteppedChoice(*box);
}

void showInBox(QComboBox* box, const QStringList& items, int index, const QString& text)
{
    const QSignalBlocker block(box);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    if (shown != items) {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    if (box->isEditable())
        box->setEditText(text);
}

void fillBox(QComboBox* box, const QStringList& items, const QString& shown)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    const int index = static_cast<int>(items.indexOf(shown));
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setCurrentText(shown);
}
