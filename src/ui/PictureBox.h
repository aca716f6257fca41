#pragma once

#include "picture/PictureCanvas.h"

#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

// A picture drawn as cells that the keyboard walks, one of them current: what
// a screen reader reads of it, and where each cell lies.
class PictureCells {
public:
    virtual ~PictureCells() = default;
    virtual int cellCount() const = 0;
    virtual QString cellName(int cell) const = 0;
    // In the canvas's logical units.
    virtual QRectF cellPlace(int cell) const = 0;
    // -1 for none.
    virtual int currentCell() const = 0;
};

// Shows a canvas and reports mouse actions in the canvas's logical units.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, int widthPx = 100, int heightPx = 100);

    PictureCanvas& canvas() { return canvas_; }
    const PictureCanvas& canvas() const { return canvas_; }
    QSize sizeHint() const override { return canvas_.image().size(); }

    // Lets a window's layout size the box; until fitCanvas() the canvas keeps its pixels
    // and is shown stretched, so what was drawn stays on screen.
    void setSizedByLayout();
    // The canvas to the box's own size in pixels; the picture is cleared for a new drawing.
    void fitCanvas();
    // A single-line border drawn over the picture's edge.
    void setBorder(bool on);
    // A point of the box in the canvas's logical units.
    QPointF logical(const QPointF& widgetPos) const;

    // The picture's cells, which a screen reader reads as the items of a
    // list; while the box has the focus its current cell is marked. The cells
    // outlive the box or are set back to none first.
    void setCells(const PictureCells* cells);
    const PictureCells* cells() const { return cells_; }
    // Where a cell lies on the box, in its pixels.
    QRect cellRect(int cell) const;
    // Another cell is current: the mark moves and a screen reader hears it.
    void currentCellChanged();
    // A cell's name changed.
    void cellNameChanged(int cell);

signals:
    void mousePressed(Qt::MouseButton button, double x, double y);
    void mouseReleased(Qt::MouseButton button, double x, double y);
    void mouseMoved(Qt::MouseButtons buttons, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    PictureCanvas canvas_;
    bool border_ = false;
    const PictureCells* cells_ = nullptr;
};
