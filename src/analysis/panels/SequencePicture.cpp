#include "analysis/panels/SequencePicture.h"

#include "analysis/sequence/ChemotaxisPictures.h"
#include "ui/DesktopText.h"

#include <QPainter>

SequencePicture::SequencePicture(QWidget* parent, QSize size)
    : QWidget(parent), canvas_(size.width(), size.height())
{
    // The drawing keeps its designed pixels; the box grows with the desktop's
    // text, as its page does, and shows the drawing grown with it.
    const DesktopText text = desktopText();
    setFixedSize(designedPixels(size.width(), text), designedPixels(size.height(), text));
    setUpChemotaxisPicture(canvas_);
}

bool SequencePicture::load(const QString& path)
{
    QImage image;
    const bool ok = image.load(path);
    loaded_ = ok ? image : QImage();
    update();
    return ok;
}

void SequencePicture::clearAll()
{
    loaded_ = QImage();
    canvas_.clear();
    update();
}

void SequencePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), canvas_.image());
    if (loaded_.isNull())
        return;
    // A loaded picture at its pixels, grown as the drawing is.
    const double grownX = double(width()) / canvas_.widthPx();
    const double grownY = double(height()) / canvas_.heightPx();
    painter.drawImage(QRectF(0, 0, loaded_.width() * grownX, loaded_.height() * grownY), loaded_);
}
