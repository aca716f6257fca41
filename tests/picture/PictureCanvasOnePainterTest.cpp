// The canvas keeps one painter for a whole picture. Whatever a primitive sets
// (pen, brush, font) must not carry into the next, and reading the picture,
// setting a pixel or copying the canvas in between must see every box drawn:
// the same picture as drawing each primitive with a painter of its own.
#include "picture/PictureCanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Step = std::function<void(PictureCanvas&)>;

std::vector<Step> mixedPicture()
{
    return {
        [](PictureCanvas& c) { c.filledBox(2, 2, 30, 20, QColor(10, 200, 30)); },
        [](PictureCanvas& c) {
            c.fillStyle = PictureCanvas::FillStyle::Solid;
            c.fillColor = QColor(250, 250, 0);
            c.circle(50, 50, 20, Qt::blue);
        },
        [](PictureCanvas& c) {
            c.fillStyle = PictureCanvas::FillStyle::Transparent;
            c.drawWidth = 3;
            c.box(10, 60, 40, 90, Qt::red);
        },
        [](PictureCanvas& c) { c.circle(70, 70, 10, Qt::black); }, // no fill left over from the first circle
        [](PictureCanvas& c) { c.line(0, 99, 99, 0, Qt::magenta); },
        [](PictureCanvas& c) {
            c.drawWidth = 1;
            c.point(5, 95, Qt::darkGreen);
        },
        [](PictureCanvas& c) { c.filledBox(60, 5, 62, 7, Qt::black); },
        [](PictureCanvas& c) {
            QFont bold = c.font;
            bold.setBold(true);
            c.font = bold;
            c.currentX = 45;
            c.currentY = 5;
            c.print(QStringLiteral("B1"));
        },
        [](PictureCanvas& c) { c.line(0, 50, 99, 50, Qt::darkRed); }, // no pen left over from the text
        [](PictureCanvas& c) { c.filledBox(80, 80, 95, 95, Qt::cyan); },
    };
}

TEST(PictureCanvasOnePainter, DrawsAsOnePainterPerPrimitive)
{
    PictureCanvas together(100, 100);
    PictureCanvas apart(100, 100);
    for (const Step& step : mixedPicture()) {
        step(together);
        step(apart);
        (void)apart.image(); // ends the painter after every primitive
    }
    EXPECT_EQ(together.image(), apart.image());
    EXPECT_EQ(together.pixel(88, 88), QColor(Qt::cyan));
    EXPECT_EQ(together.pixel(70, 70), QColor(Qt::white)) << "the second circle is not filled";
}

TEST(PictureCanvasOnePainter, ReadsCopiesAndPixelsInBetweenSeeEverythingDrawn)
{
    PictureCanvas c(100, 100);
    c.filledBox(10, 10, 20, 20, Qt::red);
    EXPECT_EQ(c.pixel(15, 15), QColor(Qt::red));
    c.filledBox(30, 30, 40, 40, Qt::blue);
    const PictureCanvas copy = c; // a copy holds what was drawn so far
    EXPECT_EQ(copy.pixel(35, 35), QColor(Qt::blue));
    c.point(35, 35, Qt::green); // a single pixel set between painted boxes
    c.filledBox(50, 50, 60, 60, Qt::black);
    EXPECT_EQ(c.pixel(35, 35), QColor(Qt::green));
    EXPECT_EQ(c.pixel(55, 55), QColor(Qt::black));
    EXPECT_EQ(copy.pixel(55, 55), QColor(Qt::white));
    c.filledBox(70, 70, 80, 80, Qt::black);
    c.clear();
    EXPECT_EQ(c.pixel(75, 75), QColor(Qt::white));
    c.filledBox(70, 70, 80, 80, Qt::black);
    c.resize(50, 50); // a resize clears what was drawn
    EXPECT_EQ(c.pixel(45, 45), QColor(Qt::white));
    PictureCanvas assigned(10, 10);
    c.filledBox(1, 1, 5, 5, Qt::red);
    assigned = c;
    EXPECT_EQ(assigned.pixel(3, 3), QColor(Qt::red));
    EXPECT_EQ(assigned.image().size(), QSize(50, 50));
}

// Filled boxes are set without a painter: the pixels a painter's fillRect
// sets, also for boxes partly or wholly outside the picture and one pixel wide.
TEST(PictureCanvasOnePainter, FilledBoxesSetThePixelsAPainterFills)
{
    PictureCanvas c(120, 80);
    c.setScale(0, 0, 60, 40); // two pixels a unit, as the heat map's scale
    QImage expected(120, 80, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    struct Box {
        double x1, y1, x2, y2;
        QColor colour;
    };
    const Box boxes[] = {{3, 4, 5, 6, QColor(255, 0, 0)},       {58.6, 38.2, 60.6, 40.2, QColor(0, 0, 0)},
                         {-3, -2, 1, 1, QColor(10, 20, 30)},    {70, 50, 72, 52, QColor(0, 255, 0)},
                         {20.25, 10.75, 20.25, 30, Qt::blue},   {40, 30, 35, 25, QColor(200, 200, 200)}};
    for (const Box& b : boxes) {
        c.filledBox(b.x1, b.y1, b.x2, b.y2, b.colour);
        const QPointF a = c.toPixel(b.x1, b.y1), z = c.toPixel(b.x2, b.y2);
        const QRect r(QPoint(int(std::floor(std::min(a.x(), z.x()))), int(std::floor(std::min(a.y(), z.y())))),
                      QPoint(int(std::floor(std::max(a.x(), z.x()))), int(std::floor(std::max(a.y(), z.y())))));
        painter.fillRect(r, b.colour);
    }
    painter.end();
    EXPECT_EQ(c.image(), expected);
}

// Pixels set directly where pixelBox puts a box are the picture filledBox
// and point draw, between painted primitives too; a copy taken before keeps
// its own picture.
TEST(PictureCanvasOnePainter, DirectPixelsAreWhatBoxesAndPointsSet)
{
    PictureCanvas boxes(120, 80), direct(120, 80);
    for (PictureCanvas* c : {&boxes, &direct}) {
        c->setScale(0, 0, 60, 40);
        c->line(0, 0, 60, 40, Qt::magenta);
    }
    const PictureCanvas before = direct;
    struct Box {
        double x1, y1, x2, y2;
        QColor colour;
    };
    const Box cases[] = {{3, 4, 5, 6, QColor(255, 0, 0)}, {58.6, 38.2, 60.6, 40.2, QColor(0, 0, 0)},
                         {-3, -2, 1, 1, QColor(10, 20, 30)}, {20.25, 10.75, 20.25, 30, Qt::blue},
                         {40, 30, 35, 25, QColor(200, 200, 200)}};
    for (const Box& b : cases) {
        boxes.filledBox(b.x1, b.y1, b.x2, b.y2, b.colour);
        const QRect r = direct.pixelBox(b.x1, b.y1, b.x2, b.y2) & QRect(0, 0, 120, 80);
        direct.directPixels().fill(r.left(), r.top(), r.right(), r.bottom(), b.colour.rgba());
    }
    boxes.point(30.4, 20.9, Qt::darkGreen);
    direct.directPixels().set(60, 41, QColor(Qt::darkGreen).rgba());
    EXPECT_EQ(direct.image(), boxes.image());
    EXPECT_EQ(direct.pixel(8, 10), QColor(255, 0, 0));
    EXPECT_EQ(before.pixel(8, 10), QColor(Qt::white)) << "the copy is not drawn on";
}

} // namespace
