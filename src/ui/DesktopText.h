#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>

// How large the desktop draws its text against the 96 dots per inch the windows
// were designed at. A larger text comes in one of two ways: more device pixels
// to a window pixel (a scale factor, or the font DPI under high-DPI scaling),
// which grows places and text alike; or more dots per inch at one device pixel a
// window pixel, which grows the text alone, so the places must grow with it.
struct DesktopText {
    double fontScale = 1;  // window pixels to a designed pixel: the text's dots per inch / 96
    double pixelRatio = 1; // device pixels to a window pixel
};

// The primary screen's; as designed when there is none.
DesktopText desktopText();

// The smallest screen the windows were drawn for, in designed pixels: at the
// designed text every caption reads whole on it.
inline constexpr QSize kSmallestDesignedScreen{1024, 768};

// The area, in designed pixels, a window whose outer size is `outer` window
// pixels is laid out at. At the designed text, its own size. At a larger one, its
// size in designed pixels, but never fewer than it has device pixels, up to the
// smallest designed screen: a larger text never leaves a window a layout that a
// screen of its size would not get at the designed text; what it adds scrolls.
QSizeF designedArea(QSize outer, const DesktopText& text);

// A window's layout in a page that scrolls: the area the layout rule is given
// (designed pixels, outer size) and the page's least size (window pixels).
struct ScrolledArea {
    QSizeF designed;
    QSize page;
};

// `outer` is the window's outer size, `decorations` what of it the page does not
// get (frame, menu bar), `scrollBar` a scroll bar's thickness. The page holds
// the designed area grown by the text; where it scrolls one way, the other way
// is laid out without the scroll bar's room, so that it does not scroll as well.
ScrolledArea scrolledArea(QSize outer, QSize decorations, int scrollBar, const DesktopText& text);

// A length designed in pixels at 96 dots per inch, in window pixels: nearest,
// a half to the even neighbour.
int designedPixels(double designed, const DesktopText& text);

// A place designed in pixels, in window pixels; a width or height of -1 (the
// control's own) stays so.
QRect designedPlace(const QRect& designed, const DesktopText& text);
