/*
 * Provides a drawing surface over an RGB32 QImage with a logical scale (left, top, width, height)
 * mapped onto its pixels. Each drawing call converts logical points to pixels, draws either
 * through a lazily made QPainter or by writing pixels directly, and moves the current position.
 * Before any direct pixel access, fill, resize, copy or export, the painter is ended. This way the
 * image is never read or replaced while a painter is still open on it.
 */
#include "picture/PictureCanvas.h"

#include "core/TextFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

PictureCanvas::PictureCanvas(int widthPx, int heightPx)
{
    font = QFont(QStringLiteral("Sans Serif"), 8);
    resize(widthPx, heightPx);
}

// Ends the painter before image_ goes away.
PictureCanvas::~PictureCanvas() { endPainting(); }

// other.image() ends other's painter first, so the copy holds all of its drawing. The painter
// itself is not copied; the copy makes its own on its first draw.
PictureCanvas::PictureCanvas(const PictureCanvas& other)
    : drawWidth(other.drawWidth), fillStyle(other.fillStyle), fillColor(other.fillColor),
      foreColor(other.foreColor), backColor(other.backColor), font(other.font), currentX(other.currentX),
      currentY(other.currentY), image_(other.image()), left_(other.left_), top_(other.top_),
      width_(other.width_), height_(other.height_), clears_(other.clears_)
{
}

PictureCanvas& PictureCanvas::operator=(const PictureCanvas& other)
{
    if (this == &other)
        return *this;
    // This canvas's painter works on the old image and must end before image_ is replaced.
    endPainting();
    drawWidth = other.drawWidth;
    fillStyle = other.fillStyle;
    fillColor = other.fillColor;
    foreColor = other.foreColor;
    backColor = other.backColor;
    font = other.font;
    currentX = other.currentX;
    currentY = other.currentY;
    image_ = other.image();
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    height_ = other.height_;
    clears_ = other.clears_;
    return *this;
}

QPainter& PictureCanvas::painter()
{
    // Made on first use; it stays open across drawing calls until endPainting.
    if (!painter_)
        painter_ = std::make_unique<QPainter>(&image_);
    return *painter_;
}

// Being const, it lets image() and bmpBytes() finish pending painting on a const canvas.
void PictureCanvas::endPainting() const
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

const QImage& PictureCanvas::image() const
{
    endPainting();
    return image_;
}

void PictureCanvas::resize(int widthPx, int heightPx)
{
    endPainting();
    // Sizes below 1 become 1, so resize(0, 0) gives a 1x1 image. The scale then returns to pixels
    // and the image is cleared.
    image_ = QImage(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32);
    resetScale();
    clear();
}

void PictureCanvas::setScale(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    // A zero extent becomes 1 so the conversions never divide by zero. A negative extent flips its
    // axis: with setScale(0, 100, 200, -100) on a 200x100 image, y = 0 maps to pixel row 100.
    width_ = width == 0 ? 1 : width;
    height_ = height == 0 ? 1 : height;
}

void PictureCanvas::resetScale()
{
    setScale(0, 0, image_.width(), image_.height());
}

QPointF PictureCanvas::toPixel(double x, double y) const
{
    // For example, with left 0 and width 10 on a 200-pixel-wide image, x = 2.5 gives pixel 50.
    return {(x - left_) * image_.width() / width_, (y - top_) * image_.height() / height_};
}

QPointF PictureCanvas::toLogical(const QPointF& pixel) const
{
    return {left_ + pixel.x() * width_ / image_.width(), top_ + pixel.y() * height_ / image_.height()};
}

QRect PictureCanvas::pixelBox(double x1, double y1, double x2, double y2) const
{
    const QPointF a = toPixel(x1, y1);
    const QPointF b = toPixel(x2, y2);
    // Corners are floored and ordered, so reversed corners give the same box. QRect(QPoint,
    // QPoint) includes both ends: pixels 1.2 and 3.7 give left 1, right 3, width 3.
    const int l = int(std::floor(std::min(a.x(), b.x())));
    const int r = int(std::floor(std::max(a.x(), b.x())));
    const int t = int(std::floor(std::min(a.y(), b.y())));
    const int btm = int(std::floor(std::max(a.y(), b.y())));
    return QRect(QPoint(l, t), QPoint(r, btm));
}

PicturePixels PictureCanvas::directPixels()
{
    // The painter ends first, so its pending strokes are in the buffer before the caller writes to
    // it.
    endPainting();
    return PicturePixels(image_.bits(), image_.bytesPerLine());
}

void PictureCanvas::clear()
{
    // clears_ counts every clear, including the one each resize makes.
    ++clears_;
    endPainting();
    image_.fill(backColor);
    currentX = left_;
    currentY = top_;
}

void PictureCanvas::point(double x, double y, const QColor& colour)
{
    const QPointF p = toPixel(x, y);
    const int px = int(std::floor(p.x()));
    const int py = int(std::floor(p.y()));
    // A width of 1 or less sets one pixel, and only inside the image. A wider width fills a square
    // centred on it: drawWidth 5 spans px-2 to px+2.
    if (drawWidth <= 1) {
        if (image_.rect().contains(px, py)) {
            endPainting();
            image_.setPixelColor(px, py, colour);
        }
    } else {
        const int half = drawWidth / 2;
        painter().fillRect(QRect(px - half, py - half, drawWidth, drawWidth), colour);
    }
    currentX = x;
    currentY = y;
}

void PictureCanvas::line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    QPainter& painter = this->painter();
    QPen pen(colour);
    pen.setWidth(std::max(1, drawWidth));
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const QPointF a = toPixel(x1, y1);
    const QPointF b = toPixel(x2, y2);
    painter.drawLine(QPoint(int(std::floor(a.x())), int(std::floor(a.y()))),
                     QPoint(int(std::floor(b.x())), int(std::floor(b.y()))));
    currentX = x2;
    currentY = y2;
}

void PictureCanvas::box(double x1, double y1, double x2, double y2, const QColor& colour)
{
    const QRect r = pixelBox(x1, y1, x2, y2);
    QPainter& painter = this->painter();
    // The solid fill goes first so the outline is drawn over it.
    if (fillStyle == FillStyle::Solid)
        painter.fillRect(r, fillColor);
    QPen pen(colour);
    pen.setWidth(std::max(1, drawWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A box one pixel thin is filled, because shrinking it by one would leave nothing to outline.
    // Otherwise the shrink keeps a one-pixel outline inside r's last row and column.
    if (r.width() <= 1 || r.height() <= 1)
        painter.fillRect(r, colour);
    else
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    currentX = x2;
    currentY = y2;
}

void PictureCanvas::filledBox(double x1, double y1, double x2, double y2, const QColor& colour)
{
    // Clipped to the image so the row loop below never writes outside it.
    const QRect r = pixelBox(x1, y1, x2, y2) & image_.rect();
    // Only an opaque colour on RGB32 takes the direct path. A translucent one goes through the
    // painter so it blends.
    if (colour.alpha() == 255 && image_.format() == QImage::Format_RGB32) {
        // An opaque box is the pixels it covers: set here, as a painter sets
        // them, without a painter's cost for each of a map's many small boxes.
        if (!r.isEmpty()) {
            endPainting();
            const QRgb value = colour.rgba();
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
                // r.right() is inclusive, hence the +1.
                std::fill(line + r.left(), line + r.right() + 1, value);
            }
        }
    } else {
        painter().fillRect(r, colour);
    }
    currentX = x2;
    currentY = y2;
}

void PictureCanvas::circle(double x, double y, double radius, const QColor& colour)
{
    const QPointF c = toPixel(x, y);
    // The radius uses the horizontal scale alone; fabs keeps it positive under a flipped axis.
    const double r = std::fabs(radius * image_.width() / width_);
    QPainter& painter = this->painter();
    QPen pen(colour);
    pen.setWidth(std::max(1, drawWidth));
    painter.setPen(pen);
    painter.setBrush(fillStyle == FillStyle::Solid ? QBrush(fillColor) : QBrush(Qt::NoBrush));
    painter.drawEllipse(c, r, r);
    currentX = x;
    currentY = y;
}

void PictureCanvas::print(const QString& text)
{
    QPainter& painter = this->painter();
    painter.setFont(font);
    painter.setPen(foreColor);
    const QFontMetricsF fm(font, &image_);
    const QPointF p = toPixel(currentX, currentY);
    // drawText takes a baseline, so adding the ascent puts the text's top at the current point.
    painter.drawText(QPointF(p.x(), p.y() + fm.ascent()), text);
    currentX = left_;
    // Acts as a line feed in logical units: a 13-pixel line with height_ 100 on a 200-pixel-tall
    // image moves y by 6.5.
    currentY += fm.height() * height_ / image_.height();
}

double PictureCanvas::textWidth(const QString& text) const
{
    return QFontMetricsF(font, &image_).horizontalAdvance(text) * width_ / image_.width();
}

double PictureCanvas::textHeight(const QString& text) const
{
    Q_UNUSED(text);
    // The height depends only on the font, not on the text.
    return QFontMetricsF(font, &image_).height() * height_ / image_.height();
}

QByteArray PictureCanvas::bmpBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image().save(&buffer, "BMP"))
        return QByteArray();
    return bytes;
}

bool PictureCanvas::saveBmp(const QString& path) const
{
    // Written beside and renamed into place: a full disk leaves the file as it
    // was instead of cut short, and the failure is reported.
    const QByteArray bytes = bmpBytes();
    // A failed encoding returns false without touching the file.
    return !bytes.isEmpty() && writeFileBytes(path, bytes).ok();
}
