#include "ui/DesktopText.h"

#include "core/Rounding.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDesignedDotsPerInch = 96;

// The designed pixels a window side of `outer` window pixels is laid out at,
// `bar` of them taken by a scroll bar across it.
double designedSide(int outer, int bar, int smallestScreen, const DesktopText& text)
{
    const double own = (outer - bar) / text.fontScale;
    return std::max(own, std::min(outer * text.pixelRatio, double(smallestScreen)));
}

// The window pixels a page needs for `designed` pixels of an outer side.
int pageSide(double designed, int decoration, const DesktopText& text)
{
    // A hair under a whole pixel is that pixel, not one more.
    return int(std::ceil(designed * text.fontScale - 1e-6)) - decoration;
}

} // namespace

DesktopText desktopText()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Dots per inch come whole; a platform's fraction of one is no larger text.
    return {std::round(screen->logicalDotsPerInchY()) / kDesignedDotsPerInch, screen->devicePixelRatio()};
}

QSizeF designedArea(QSize outer, const DesktopText& text)
{
    return {designedSide(outer.width(), 0, kSmallestDesignedScreen.width(), text),
            designedSide(outer.height(), 0, kSmallestDesignedScreen.height(), text)};
}

ScrolledArea scrolledArea(QSize outer, QSize decorations, int scrollBar, const DesktopText& text)
{
    const QSize viewport = outer - decorations;
    QSizeF designed = designedArea(outer, text);
    const bool across = pageSide(designed.width(), decorations.width(), text) > viewport.width();
    const bool down = pageSide(designed.height(), decorations.height(), text) > viewport.height();
    // A page that scrolls one way keeps the other way's scroll bar out of it.
    if (down && !across)
        designed.setWidth(designedSide(outer.width(), scrollBar, kSmallestDesignedScreen.width(), text));
    if (across && !down)
        designed.setHeight(designedSide(outer.height(), scrollBar, kSmallestDesignedScreen.height(), text));
    return {designed, QSize(pageSide(designed.width(), decorations.width(), text),
                            pageSide(designed.height(), decorations.height(), text))};
}

int designedPixels(double designed, const DesktopText& text)
{
    return static_cast<int>(roundHalfEven(designed * text.fontScale));
}

QRect designedPlace(const QRect& designed, const DesktopText& text)
{
    const auto side = [&text](int length) { return length < 0 ? -1 : designedPixels(length, text); };
    return QRect(designedPixels(designed.x(), text), designedPixels(designed.y(), text), side(designed.width()),
                 side(designed.height()));
}
