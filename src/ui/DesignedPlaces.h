#pragma once

#include "ui/DesktopText.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The windows are designed in twips, 1/1440 inch: 15 twips to a pixel at 96 dots per inch.
inline constexpr double kTwipsPerPixel = 15.0;

// Twips to window pixels at the desktop's text, nearest, a half to the even
// neighbour: a place grows with the text, so that what it holds still fits.
int twipsToPixels(double twips, const DesktopText& text);
// The same at the primary screen's text.
int twipsToPixels(double twips);

// Names a control and puts it at its designed place inside its panel (twips).
template <typename W>
W* designed(W* widget, const char* name, double left, double top, double width, double height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return widget;
}

// A panel's designed size (twips), kept whatever its contents ask for.
void designedSize(QWidget* panel, double width, double height);

// A label sized to its text, as a designed auto-size label is: it grows across
// and down to show its whole caption in its own font, and keeps its place.
void growToText(QLabel* label);

// A button placed narrower than its caption grows, keeping its place, until its
// bevel holds the whole caption.
void growToCaption(QPushButton* button);

// A button the layout makes narrower than its caption in its designed face
// takes a smaller face, a quarter point at a time, until the caption fits, never
// below `smallestPoints`; given room again, it is back at its designed size.
void fitCaptionFace(QPushButton* button, double designedPoints, double smallestPoints);

// A control's font at a designed point size; 8.25 pt is every other control's size.
void setPointSize(QWidget* widget, double points, bool bold = false);
