/*
 * Shows plain text cut to its width with an ellipsis on the side given by `mode_`, while `text()`
 * keeps the whole string. It paints the cut text itself, in the same room that `shownText`
 * measures. It answers tool tips itself, with the whole text above `hint_`.
 */
#include "ui/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

ElidedLabel::ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(text, parent), mode_(mode)
{
    // The text is plain, so the width measured is that of the characters shown and not of any
    // markup.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setHint(const QString& hint)
{
    hint_ = hint;
    setToolTip(hint);
}

QString ElidedLabel::shownText() const
{
    // The same room `paintEvent` draws in; a negative indent counts as none. With a 200-pixel
    // contents width, a margin of 2 and an indent of -1, the room is 196.
    const int room = contentsRect().width() - 2 * margin() - std::max(0, indent());
    return fontMetrics().elidedText(text(), mode_, std::max(0, room));
}

QString ElidedLabel::tipText() const
{
    if (hint_.isEmpty())
        return text();
    // With no text the tip is the hint alone; otherwise the hint sits on the next line.
    return text().isEmpty() ? hint_ : text() + QLatin1Char('\n') + hint_;
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Any width will do: the ellipsis takes what does not fit.
    return {0, QLabel::minimumSizeHint().height()};
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString tip = tipText();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        // Taken even when empty, so `QLabel` never shows the plain tool tip that `setHint` also
        // set.
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin() + std::max(0, indent()), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
