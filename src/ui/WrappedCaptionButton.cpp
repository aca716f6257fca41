/*
 * Paints the button twice over: the style draws it with its caption emptied, then the caption is
 * drawn centred and word-wrapped in the style's contents rectangle.
 */
#include "ui/WrappedCaptionButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void WrappedCaptionButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear(); // the bevel and focus only; the caption follows, wrapped
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Drawn with the palette's disabled colours while the button is disabled.
    painter.drawItemText(inside, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}
