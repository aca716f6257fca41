#include "ui/ScrolledPage.h"

#include <QApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QStyle>

namespace {

// Scrolls one way as little as shows [start, start + length) of what `bar`
// scrolls; a control longer than the view shows its start.
void scrollToShow(QScrollBar& bar, int start, int length, int view)
{
    if (length > view || start < bar.value())
        bar.setValue(start);
    else if (start + length > bar.value() + view)
        bar.setValue(start + length - view);
}

// `area` scrolled as little as shows `control` whole, or its top left corner
// when it is larger than what the area shows.
void scrollToShow(QScrollArea& area, const QWidget& control)
{
    const QRect at(control.mapTo(area.widget(), QPoint(0, 0)), control.size());
    const QSize view = area.viewport()->size();
    scrollToShow(*area.horizontalScrollBar(), at.x(), at.width(), view.width());
    scrollToShow(*area.verticalScrollBar(), at.y(), at.height(), view.height());
}

// The outermost titled panel (a group box) of the page that holds `control`
// and fits what `area` shows, when there is one.
const QWidget* panelShownWhole(const QScrollArea& area, const QWidget& control)
{
    const QWidget* panel = nullptr;
    for (const QWidget* up = control.parentWidget(); up && up != area.widget(); up = up->parentWidget()) {
        const auto* group = qobject_cast<const QGroupBox*>(up);
        if (group && !group->title().isEmpty() && group->width() <= area.viewport()->width() &&
            group->height() <= area.viewport()->height())
            panel = group;
    }
    return panel;
}

} // namespace

ScrolledPage::ScrolledPage(QWidget* page, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrolledPage"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(page);
    // Neither the area nor the page fills: the page's controls lie on what the
    // window shows, and take their ink from it.
    page->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Tab goes through to the page's controls, never stops at the area.
    setFocusPolicy(Qt::NoFocus);
    // In every scroll area that holds it, the innermost first, as the outer
    // ones find it where the inner ones scrolled it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !widget() || !widget()->isAncestorOf(now))
            return;
        for (QWidget* up = now->parentWidget(); up && up != this; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget())
                scrollToShow(*area, *now);
        }
        // A titled panel that the view holds is shown whole, its title with
        // the control: a panel opening takes the focus on a control below it.
        if (const QWidget* panel = panelShownWhole(*this, *now))
            scrollToShow(*this, *panel);
        scrollToShow(*this, *now);
    });
}

void ScrolledPage::setLeastPageSize(QSize least)
{
    if (widget() && widget()->minimumSize() != least)
        widget()->setMinimumSize(least.expandedTo(QSize(0, 0)));
}

int ScrolledPage::scrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}
