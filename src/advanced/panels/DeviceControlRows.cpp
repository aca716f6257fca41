/*
 * Builds the device panel's rows of widgets from DeviceControl descriptions. The factory functions
 * fill one description each. make turns a description into a widget parented to the panel, with
 * boxes bound to a caller's string and buttons to their handler, using the context as receiver.
 * line lays several in one row, add places one widget, and end lets the space below the last row
 * take spare height. Rows fill the grid's single column one after another.
 */
#include "advanced/panels/DeviceControlRows.h"

#include "ui/ComboBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

// The device panel's bound boxes hold a few digits.
constexpr int kBoundBoxWidth = 44;

} // namespace

DeviceControl DeviceControl::of(Kind kind, const char* name, const QString& caption)
{
    DeviceControl control;
    control.kind = kind;
    control.name = name;
    control.caption = caption;
    return control;
}

DeviceControl DeviceControl::label(const char* name, const QString& caption)
{
    return of(Kind::Label, name, caption);
}

DeviceControl DeviceControl::button(const char* name, const QString& caption, std::function<void()> clicked)
{
    DeviceControl control = of(Kind::Button, name, caption);
    control.clicked = std::move(clicked);
    return control;
}

DeviceControl DeviceControl::check(const char* name, const QString& caption, std::function<void()> clicked)
{
    DeviceControl control = of(Kind::Check, name, caption);
    control.clicked = std::move(clicked);
    return control;
}

DeviceControl DeviceControl::box(const char* name, const QString& text)
{
    return of(Kind::Box, name, text);
}

// The string must stay alive as long as the box, since each edit is written through this pointer.
DeviceControl DeviceControl::boundBox(const char* name, QString& text)
{
    DeviceControl control = of(Kind::Box, name, text);
    control.maximumWidth = kBoundBoxWidth;
    control.bound = &text;
    return control;
}

DeviceControl DeviceControl::list(const char* name)
{
    return of(Kind::List, name, QString());
}

DeviceControlRows::DeviceControlRows(QObject* context, std::map<QLineEdit*, QString*>& bound)
    : context_(context), bound_(bound), panel_(new QWidget), grid_(new QGridLayout(panel_))
{
    grid_->setContentsMargins(2, 2, 2, 2);
    grid_->setHorizontalSpacing(3);
    grid_->setVerticalSpacing(1);
}

QWidget* DeviceControlRows::make(const DeviceControl& control)
{
    QWidget* widget = nullptr;
    switch (control.kind) {
    case DeviceControl::Kind::Label:
        widget = new QLabel(control.caption, panel_);
        break;
    case DeviceControl::Kind::Button:
        widget = new QPushButton(control.caption, panel_);
        break;
    case DeviceControl::Kind::Check:
        widget = new QCheckBox(control.caption, panel_);
        break;
    case DeviceControl::Kind::Box:
        widget = new QLineEdit(control.caption, panel_);
        break;
    case DeviceControl::Kind::List:
        widget = new QComboBox(panel_);
        keepWhatIsTyped(static_cast<QComboBox*>(widget));
        break;
    }
    // The name is read as Latin-1.
    widget->setObjectName(QLatin1String(control.name));
    if (!control.accessibleName.isEmpty())
        widget->setAccessibleName(control.accessibleName);
    // QWIDGETSIZE_MAX counts as no width set.
    if (control.maximumWidth != QWIDGETSIZE_MAX)
        widget->setMaximumWidth(control.maximumWidth);
    // Only boundBox sets this, always with Kind::Box, so the widget is a QLineEdit; it starts with
    // the string's text.
    if (QString* text = control.bound) {
        auto* box = static_cast<QLineEdit*>(widget);
        bound_[box] = text;
        QObject::connect(box, &QLineEdit::textChanged, context_, [text](const QString& now) { *text = now; });
    }
    // Only button and check give a handler, both QAbstractButton subclasses.
    if (control.clicked) {
        QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, context_,
                         [clicked = control.clicked] { clicked(); });
    }
    // Receives the built widget after all the bindings above.
    if (control.keeper)
        control.keeper(widget);
    return widget;
}

void DeviceControlRows::line(std::initializer_list<DeviceControl> controls)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    // The label still waiting for a box to become its buddy.
    QLabel* label = nullptr;
    for (const DeviceControl& control : controls) {
        QWidget* widget = make(control);
        row->addWidget(widget);
        switch (control.kind) {
        case DeviceControl::Kind::Label:
            label = static_cast<QLabel*>(widget);
            break;
        case DeviceControl::Kind::Button:
        case DeviceControl::Kind::Check:
            label = nullptr;
            break;
        case DeviceControl::Kind::Box:
        case DeviceControl::Kind::List:
            // A box with its own accessible name leaves the label waiting: Label, Box gives the
            // label a buddy, but Label, Button, Box gives none.
            if (control.accessibleName.isEmpty()) {
                if (label)
                    label->setBuddy(widget);
                label = nullptr;
            }
            break;
        }
    }
    // Pushes the row's widgets to the left.
    row->addStretch(1);
    grid_->addLayout(row, row_++, 0);
}

void DeviceControlRows::add(QWidget* widget)
{
    grid_->addWidget(widget, row_++, 0);
}

void DeviceControlRows::end()
{
    // The row after the last one takes spare height, so the rows stay at the top.
    grid_->setRowStretch(row_, 1);
}
