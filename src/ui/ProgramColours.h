#pragma once

#include <QColor>

class PictureCanvas;
class QAbstractButton;
class QPalette;
class QWidget;
class ShapeControl;

// Every colour the program's windows paint themselves, and the ink of what is
// written on it, chosen here together, so that every caption reads whatever
// palette the desktop has. What the desktop paints (inputs, lists, buttons,
// panels that fill their own background) keeps the desktop's pairs.

// The contrast of two colours as accessibility guidelines measure it, from 1
// (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The ink that reads on `surface`: `preferred` when it does (a contrast of 4.5
// or more), else black or white, whichever reads better.
QColor inkOn(const QColor& surface, const QColor& preferred = QColor());

// A window's page (Shape5): the white rectangle with a black edge
// `edgeWidth` pixels wide that the window's controls lie on, made in `area`
// under every other control. The layout places it.
ShapeControl* makeWindowPage(QWidget& area, int edgeWidth);
// The black line under a page's status strip (Line5), `thickness` pixels high.
ShapeControl* makePageLine(QWidget& area, int thickness);

// What `area` writes lies on its page: captions, boxes' captions, group titles
// and flat buttons take the ink that reads on the page, and each panel in it
// that fills its own background the ink that reads on that. Called once the
// area holds its controls; done again whenever the desktop's palette changes.
void writeOnPage(QWidget& area);

// A button filled with one of the program's colours (a camera's, a device's
// state), its caption in the ink that reads on it.
void fillButton(QAbstractButton& button, const QColor& fill);

// A picture lying on the page takes the page's colours until a drawing sets
// others: its own drawing (white label boxes, grey labels) is made for them.
void takePageColours(PictureCanvas& canvas);

// The keyboard's mark on a picture: an outline in `outer` with a line of
// `inner` inside it, so that it shows on light and dark pixels alike.
struct FocusMarkColours {
    QColor outer;
    QColor inner;
};
FocusMarkColours focusMarkColours(const QPalette& palette);
