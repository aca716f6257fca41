/*
 * A label that emits `doubleClicked` on a mouse double-click, or on Return, Enter or Space pressed
 * without Shift, Ctrl or Alt. It takes focus by Tab or by a click. While it has focus it draws a
 * one-pixel frame in the focus mark's outer colour, and it repaints on gaining and losing focus so
 * the frame comes and goes.
 */
#include "ui/DoubleClickLabel.h"

#include "ui/ProgramColours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

DoubleClickLabel::DoubleClickLabel(const char* name, const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(QLatin1String(name));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(QStringLiteral("Return or a double-click changes it"));
}

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    event->accept();
}

void DoubleClickLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter on the keypad carries the keypad modifier, so it counts as no modifier; other
        // combinations go to `QLabel`.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            emit doubleClicked();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void DoubleClickLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // Repainted so that `paintEvent` draws the frame now, and leaves it out again on losing focus.
    update();
}

void DoubleClickLabel::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}

void DoubleClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A label draws no focus of its own: the mark shows where the keys act.
    QPainter painter(this);
    painter.setPen(QPen(focusMarkColours(palette()).outer, 1));
    // Pulled in by one pixel so the right and bottom lines fall inside: a 100 by 20 label is
    // framed from 0,0 to 99,19.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
