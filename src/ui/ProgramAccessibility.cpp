#include "ui/ProgramAccessibility.h"

#include "ui/PictureBox.h"
#include "ui/ShownCaption.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <map>

namespace {

// The list of `box` selects the item the box shows, as the list of an open
// box does: a screen reader reads a closed box's value from it.
void selectShownItem(QComboBox* box)
{
    QItemSelectionModel* selection = box->view()->selectionModel();
    if (!selection)
        return;
    const QModelIndex shown = box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex());
    if (shown.isValid())
        selection->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
    else
        selection->clearSelection();
}

// A combo box as the toolkit shows it (its list, and its edit box when it takes
// typing), but named as every other control is; its value is the text it
// shows, and its list's selected item the item it shows.
class NamedComboAccessible : public QAccessibleWidget {
public:
    explicit NamedComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] { selectShownItem(box); });
    }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            // A box filled with its signals blocked told no one of its item.
            selectShownItem(box());
            return QAccessible::queryAccessibleInterface(box()->view());
        }
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (box()->isEditable() &&
            box()->lineEdit()->rect().contains(box()->lineEdit()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        // The name: the accessible name, else the caption of the label beside it.
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
};

// A push button, check box or radio button as the toolkit shows it, whose
// actions click it: a tick or a press given over the accessibility bus runs
// what a mouse click runs (the toolkit's own toggles a box without a click).
class ClickingButtonAccessible : public QAccessibleWidget {
public:
    ClickingButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role)
    {
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        if (auto* box = qobject_cast<QCheckBox*>(button())) {
            st.checkable = true;
            st.checked = box->checkState() == Qt::Checked;
            st.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        } else if (button()->isCheckable()) {
            st.checkable = true;
            st.checked = button()->isChecked();
        }
        st.pressed = button()->isDown();
        if (auto* push = qobject_cast<QPushButton*>(button())) {
            st.defaultButton = push->isDefault();
            st.hasPopup = push->menu() != nullptr;
        }
        return st;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? withoutMnemonic(button()->text()) : name;
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() && actionName != toggleAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (!widget()->isEnabled())
            return;
        auto* push = qobject_cast<QPushButton*>(button());
        if (push && push->menu())
            push->showMenu();
        else
            button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }
};

// One cell of a picture drawn as cells: an item of the picture's list, named
// as the picture names it.
class PictureCellAccessible : public QAccessibleInterface {
public:
    PictureCellAccessible(PictureBox* box, int cell) : box_(box), cell_(cell) {}

    bool isValid() const override { return box_ && box_->cells() && cell_ < box_->cells()->cellCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box_ ? box_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(box_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? box_->cells()->cellName(cell_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = box_->cellRect(cell_);
        return QRect(box_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.focusable = true;
        st.selectable = true;
        if (isValid() && box_->hasFocus() && box_->cells()->currentCell() == cell_) {
            st.focused = true;
            st.selected = true;
        }
        if (!isValid() || !box_->isVisible())
            st.invisible = true;
        return st;
    }

    int cell() const { return cell_; }

private:
    QPointer<PictureBox> box_;
    int cell_;
};

// A picture box: a picture, or, drawn as cells the keyboard walks, a list of
// them whose current cell has the focus while the box has it.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}
    ~PictureBoxAccessible() override
    {
        for (const auto& known : cellIds_)
            QAccessible::deleteAccessibleInterface(known.second);
    }

    QAccessible::Role role() const override { return box()->cells() ? QAccessible::List : QAccessible::Graphic; }
    int childCount() const override { return box()->cells() ? box()->cells()->cellCount() : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto known = cellIds_.find(index); known != cellIds_.end())
            return QAccessible::accessibleInterface(known->second);
        auto* cell = new PictureCellAccessible(box(), index);
        cellIds_.emplace(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
            return -1;
        const int cell = static_cast<const PictureCellAccessible*>(child)->cell();
        return cell < childCount() ? cell : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = box()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            if (box()->cellRect(i).contains(at))
                return child(i);
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const PictureCells* cells = box()->cells();
        if (!box()->hasFocus() || !cells || cells->currentCell() < 0)
            return nullptr;
        return child(cells->currentCell());
    }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(object()); }
    // A map, not a QHash: GCC's link-time optimiser, inlining QHash's growth
    // here, warned of an allocation larger than any (-Walloc-size-larger-than)
    // on a size it could not bound, alarming every build of ./run.sh.
    mutable std::map<int, QAccessible::Id> cellIds_;
};

// The property that carries a slider's spoken value.
constexpr char kSpokenValue[] = "veldoSpokenValue";

// A slider as a screen reader reads it (its role, range and steps), whose
// value is heard as the text its window gives it.
class SpokenSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpokenSliderAccessible(QAbstractSlider* slider)
        : QAccessibleWidget(slider, qobject_cast<QScrollBar*>(slider) ? QAccessible::ScrollBar : QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return slider()->property(kSpokenValue).toString();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QAbstractSlider* slider() const { return static_cast<QAbstractSlider*>(object()); }
};

QAccessibleInterface* buttonAccessible(QObject* object)
{
    if (auto* box = qobject_cast<QCheckBox*>(object))
        return new ClickingButtonAccessible(box, QAccessible::CheckBox);
    if (auto* radio = qobject_cast<QRadioButton*>(object))
        return new ClickingButtonAccessible(radio, QAccessible::RadioButton);
    if (auto* push = qobject_cast<QPushButton*>(object))
        return new ClickingButtonAccessible(push, push->menu() ? QAccessible::ButtonMenu : QAccessible::Button);
    return nullptr;
}

QAccessibleInterface* programAccessible(const QString& className, QObject* object)
{
    // Asked first by the object's own class, so that a button of a class of
    // our own is answered before the toolkit answers for its base class.
    if (object && className == QLatin1String(object->metaObject()->className())) {
        if (QAccessibleInterface* button = buttonAccessible(object))
            return button;
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(object); slider &&
        className == QLatin1String(object->metaObject()->className()) && slider->property(kSpokenValue).isValid())
        return new SpokenSliderAccessible(slider);
    if (className == QLatin1String("PictureBox")) {
        if (auto* box = qobject_cast<PictureBox*>(object))
            return new PictureBoxAccessible(box);
    }
    if (className == QLatin1String("QComboBox")) {
        if (auto* box = qobject_cast<QComboBox*>(object))
            return new NamedComboAccessible(box);
    }
    if (className == QLatin1String("QWidget")) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget->windowType() == Qt::Window)
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installProgramAccessibility()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(programAccessible);
}

void setSpokenValue(QAbstractSlider& slider, const QString& text)
{
    if (slider.property(kSpokenValue).toString() == text && slider.property(kSpokenValue).isValid())
        return;
    slider.setProperty(kSpokenValue, text);
    // The screen-reader bus of this toolkit sends a value as its number alone;
    // the text goes as the description, which it sends, and told as changed.
    slider.setAccessibleDescription(text);
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent changed(&slider, slider.value());
    QAccessible::updateAccessibility(&changed);
}
