/*
 * Turns twips into window pixels at the desktop's text, and sizes controls and their faces to what
 * they hold. Every conversion goes through `designedPixels`, so places and text grow by the same
 * `fontScale`. The growing functions only ever widen or enlarge, and each keeps the control's
 * place.
 */
#include "ui/DesignedPlaces.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

// Twips become designed pixels first, then window pixels: 1500 twips is 100 designed pixels, and
// at a `fontScale` of 1.25 that is 125 window pixels.
int twipsToPixels(double twips, const DesktopText& text)
{
    return designedPixels(twips / kTwipsPerPixel, text);
}

int twipsToPixels(double twips)
{
    return twipsToPixels(twips, desktopText());
}

void designedSize(QWidget* panel, double width, double height)
{
    panel->setFixedSize(twipsToPixels(width), twipsToPixels(height));
}

void setPointSize(QWidget* widget, double points, bool bold)
{
    QFont f = widget->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    widget->setFont(f);
}

// `expandedTo` never shrinks a side, so a label already larger than its text keeps its size.
void growToText(QLabel* label)
{
    // Across and down: a large face's line is higher than the designed place.
    label->resize(label->size().expandedTo(label->sizeHint()));
}

namespace {

// The width a button gives its caption inside its bevel.
int captionRoom(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

} // namespace

void growToCaption(QPushButton* button)
{
    // The bevel is whatever the button keeps for itself: 75 pixels wide with 63 of caption room
    // leaves a bevel of 12, so a 90-pixel caption needs 102.
    const int bevel = button->width() - captionRoom(button);
    const int needed = button->fontMetrics().horizontalAdvance(button->text()) + bevel;
    if (button->width() < needed)
        button->resize(needed, button->height());
}

// Each call starts again from the designed size, so a button given more room gets its full face
// back. From 8.25 pt with 7 the smallest, there are at most five steps, down to 7.0.
void fitCaptionFace(QPushButton* button, double designedPoints, double smallestPoints)
{
    QFont face = button->font();
    face.setPointSizeF(designedPoints);
    button->setFont(face);
    const int room = captionRoom(button);
    while (QFontMetrics(face).horizontalAdvance(button->text()) > room && face.pointSizeF() - 0.25 >= smallestPoints) {
        face.setPointSizeF(face.pointSizeF() - 0.25);
        button->setFont(face);
    }
}
