#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>

// The rectangle a control gives its caption, in its own pixels: a button's
// label area inside its bevel, a box's beside its indicator, a group's title,
// a label's inside its margins.
inline QRect captionRoom(QWidget* control)
{
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    QStyleOptionButton option;
    option.initFrom(control);
    if (qobject_cast<QCheckBox*>(control))
        return control->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, control);
    if (qobject_cast<QRadioButton*>(control))
        return control->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, control);
    if (qobject_cast<QPushButton*>(control))
        return control->style()->subElementRect(QStyle::SE_PushButtonContents, &option, control);
    auto* label = qobject_cast<QLabel*>(control);
    const int margin = label ? label->margin() : 0;
    const int indent = label && label->indent() > 0 ? label->indent() : 0;
    return control->contentsRect().adjusted(margin + indent, margin, -margin, -margin);
}
