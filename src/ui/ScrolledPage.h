#pragma once

#include <QScrollArea>
#include <QSize>

// A window's controls on a page that fills the window, and scrolls when the
// window is smaller than the page's least size, as at a larger desktop text on a
// small screen. The control that takes the focus is scrolled into view, in
// every scroll area that holds it, so the keyboard reaches every control.
// Nothing of it paints: what lies behind the page is the window's own
// background, as without it.
class ScrolledPage final : public QScrollArea {
public:
    // Takes `page`; `parent` is the window.
    ScrolledPage(QWidget* page, QWidget* parent);

    QWidget* page() const { return widget(); }
    // The page is at least this large (window pixels); it fills the window where that is larger.
    void setLeastPageSize(QSize least);
    // What of a side a scroll bar takes, in window pixels.
    int scrollBarExtent() const;
    // The area asks for no room of its own: the window is as small as it was without it.
    QSize minimumSizeHint() const override { return QSize(0, 0); }
};
