/*
 * Shows a PictureCanvas scaled to the widget's size and reports mouse presses, releases and moves
 * in the canvas's logical units, mapped through the same scale. When cells are set, the current
 * cell gets a two-colour focus band while the box has the focus. Changes of the current cell or of
 * a cell's name are also sent to a screen reader, with the cell's index as the child.
 */
#include "ui/PictureBox.h"

#include "ui/ProgramColours.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// Fixed to the canvas's pixel size until setSizedByLayout() lifts the limits.
PictureBox::PictureBox(QWidget* parent, int widthPx, int heightPx)
    : QWidget(parent), canvas_(widthPx, heightPx)
{
    setFixedSize(widthPx, heightPx);
}

void PictureBox::setSizedByLayout()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void PictureBox::fitCanvas()
{
    // Sizes are clamped to at least 1, so a box laid out to zero width or height still keeps a
    // canvas.
    if (canvas_.widthPx() != width() || canvas_.heightPx() != height())
        canvas_.resize(std::max(1, width()), std::max(1, height()));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The image is scaled into the widget's rect, so a canvas not yet fitted is shown stretched.
    painter.drawImage(rect(), canvas_.image());
    if (border_) {
        painter.setPen(Qt::black);
        // Trimmed by one pixel because a one-pixel pen's rectangle reaches one pixel past its
        // right and bottom edges.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus() && cells_ && cells_->currentCell() >= 0) {
        const FocusMarkColours colours = focusMarkColours(palette());
        const QRect cell = cellRect(cells_->currentCell());
        // A band inside the cell's edge, lined inside so it shows on the band's colour too.
        painter.setBrush(Qt::NoBrush);
        // The 4-pixel pen is centred on the inset-3 outline, so it covers 1 to 5 pixels in; the
        // inner line at inset 5 (-6 at right and bottom for the extra pixel) runs along the band's
        // inner edge.
        painter.setPen(QPen(colours.outer, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(cell).adjusted(3, 3, -3, -3));
        painter.setPen(QPen(colours.inner, 1));
        painter.drawRect(cell.adjusted(5, 5, -6, -6));
    }
}

void PictureBox::setCells(const PictureCells* cells)
{
    cells_ = cells;
    update();
}

QRect PictureBox::cellRect(int cell) const
{
    if (!cells_ || cell < 0 || cell >= cells_->cellCount())
        return QRect();
    const QRectF place = cells_->cellPlace(cell);
    // Canvas pixels to widget pixels; for a canvas 100 wide shown 200 wide, sx is 2 and canvas x
    // 10 lands at 20. normalized() orders the corners whichever way toPixel() maps them.
    const double sx = double(std::max(1, width())) / canvas_.widthPx();
    const double sy = double(std::max(1, height())) / canvas_.heightPx();
    const QPointF a = canvas_.toPixel(place.left(), place.top());
    const QPointF b = canvas_.toPixel(place.right(), place.bottom());
    return QRectF(QPointF(a.x() * sx, a.y() * sy), QPointF(b.x() * sx, b.y() * sy)).normalized().toRect();
}

void PictureBox::currentCellChanged()
{
    update();
    // Nothing to tell without a reader; a plate without wells yet has no cell
    // to name, whatever the cursor kept.
    if (!QAccessible::isActive() || !hasFocus() || !cells_ || cells_->currentCell() < 0 ||
        cells_->currentCell() >= cells_->cellCount())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(cells_->currentCell());
    QAccessible::updateAccessibility(&focus);
}

void PictureBox::cellNameChanged(int cell)
{
    if (!QAccessible::isActive() || !cells_ || cell < 0 || cell >= cells_->cellCount())
        return;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    named.setChild(cell);
    QAccessible::updateAccessibility(&named);
}

void PictureBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // After the box's own focus: the reader goes on to its current cell.
    currentCellChanged();
}

void PictureBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Repaints so the focus band goes away.
    update();
}

void PictureBox::setBorder(bool on)
{
    border_ = on;
    update();
}

QPointF PictureBox::logical(const QPointF& widgetPos) const
{
    // The inverse of cellRect()'s scale; widget x 20 on that box gives canvas pixel 10.
    const double sx = double(canvas_.widthPx()) / std::max(1, width());
    const double sy = double(canvas_.heightPx()) / std::max(1, height());
    return canvas_.toLogical(QPointF(widgetPos.x() * sx, widgetPos.y() * sy));
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = logical(event->position());
    emit mousePressed(event->button(), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = logical(event->position());
    emit mouseReleased(event->button(), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = logical(event->position());
    emit mouseMoved(event->buttons(), p.x(), p.y());
}
