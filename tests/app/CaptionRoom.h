#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStringList>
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

// The rows a one-line-per-line caption inks in `room`, as the style draws it:
// its lines stacked and centred on the room (a label aligned to the top or the
// bottom from there), each glyph's own extent about its baseline. A caption
// whose ink leaves the room is cut at its top or bottom; the font's line height
// also holds room for accents that no caption carries.
inline QRect captionInk(QWidget* control, const QRect& room, const QStringList& lines)
{
    const QFontMetrics metrics = control->fontMetrics();
    const int height = metrics.height() + int(lines.size() - 1) * metrics.lineSpacing();
    int top = room.top() + (room.height() - height) / 2;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->alignment() & Qt::AlignTop)
            top = room.top();
        else if (label->alignment() & Qt::AlignBottom)
            top = room.bottom() + 1 - height;
    }
    QRect ink;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int baseline = top + int(i) * metrics.lineSpacing() + metrics.ascent();
        const QRect glyphs = metrics.tightBoundingRect(lines[i]);
        if (!glyphs.isEmpty())
            ink |= QRect(room.left(), baseline + glyphs.top(), 1, glyphs.height());
    }
    return ink;
}
