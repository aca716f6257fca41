#include "ui/ProgramColours.h"

#include "picture/PictureCanvas.h"
#include "ui/ShapeControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The page the windows' controls lie on, and its edge.
const QColor kPage(255, 255, 255);
const QColor kPageEdge(0, 0, 0);

// Text reads on its background from this contrast on.
constexpr double kReadableContrast = 4.5;

double channelLuminance(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channelLuminance(rgb.red()) + 0.7152 * channelLuminance(rgb.green()) +
           0.0722 * channelLuminance(rgb.blue());
}

// Halfway from `ink` to `surface`: a caption that cannot be used now.
QColor dimmed(const QColor& ink, const QColor& surface)
{
    return QColor((ink.red() + surface.red()) / 2, (ink.green() + surface.green()) / 2,
                  (ink.blue() + surface.blue()) / 2);
}

// `role` of `palette` in the ink that reads on `surface`: the desktop's own
// where it reads, and then its disabled ink too.
void inkRole(QPalette& palette, QPalette::ColorRole role, const QColor& surface, const QPalette& desktop)
{
    const QColor active = inkOn(surface, desktop.color(QPalette::Active, role));
    palette.setColor(QPalette::Active, role, active);
    palette.setColor(QPalette::Inactive, role, inkOn(surface, desktop.color(QPalette::Inactive, role)));
    palette.setColor(QPalette::Disabled, role,
                     active == desktop.color(QPalette::Active, role) ? desktop.color(QPalette::Disabled, role)
                                                                     : dimmed(active, surface));
}

bool fillsItsBackground(const QWidget& w)
{
    return w.autoFillBackground() && w.backgroundRole() == QPalette::Window;
}

// What lies under a control of the area: the nearest panel that fills its
// background, else the page.
QColor surfaceUnder(const QWidget& control, const QWidget& area)
{
    for (const QWidget* up = control.parentWidget(); up && up != &area; up = up->parentWidget()) {
        if (fillsItsBackground(*up))
            return up->palette().color(QPalette::Window);
    }
    return kPage;
}

void inkArea(QWidget& area)
{
    QPalette page = area.palette();
    inkRole(page, QPalette::WindowText, kPage, QApplication::palette(&area));
    area.setPalette(page);
    for (QWidget* w : area.findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        auto* flat = qobject_cast<QPushButton*>(w);
        if (fillsItsBackground(*w)) {
            QPalette own = w->palette();
            inkRole(own, QPalette::WindowText, own.color(QPalette::Window), QApplication::palette(w));
            w->setPalette(own);
        } else if (flat && flat->isFlat()) {
            QPalette own = w->palette();
            inkRole(own, QPalette::ButtonText, surfaceUnder(*w, area), QApplication::palette(w));
            w->setPalette(own);
        }
    }
}

// Inks the area again once a change of the desktop's palette has reached all
// of it (the panels' own fills included).
class PageInk final : public QObject {
public:
    explicit PageInk(QWidget& area) : QObject(&area), area_(area)
    {
        setObjectName(QStringLiteral("PageInk"));
        area.installEventFilter(this);
    }

    void apply()
    {
        queued_ = false;
        inking_ = true;
        inkArea(area_);
        inking_ = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &area_ && event->type() == QEvent::PaletteChange && !inking_ && !queued_) {
            queued_ = true;
            QMetaObject::invokeMethod(this, [this] { apply(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& area_;
    bool inking_ = false;
    bool queued_ = false;
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor inkOn(const QColor& surface, const QColor& preferred)
{
    if (preferred.isValid() && contrastRatio(preferred, surface) >= kReadableContrast)
        return preferred;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return contrastRatio(black, surface) >= contrastRatio(white, surface) ? black : white;
}

ShapeControl* makeWindowPage(QWidget& area, int edgeWidth)
{
    auto* page = new ShapeControl("Shape5", &area, edgeWidth);
    page->setFillColour(kPage);
    page->setBorderColour(kPageEdge);
    page->lower();
    return page;
}

ShapeControl* makePageLine(QWidget& area, int thickness)
{
    ShapeControl* line = makeLine("Line5", &area, thickness);
    line->setFillColour(kPageEdge);
    line->setBorderColour(kPageEdge);
    return line;
}

void writeOnPage(QWidget& area)
{
    // Only this file names a child "PageInk".
    QObject* made = area.findChild<QObject*>(QStringLiteral("PageInk"), Qt::FindDirectChildrenOnly);
    auto* ink = made ? static_cast<PageInk*>(made) : new PageInk(area);
    ink->apply();
}

void fillButton(QAbstractButton& button, const QColor& fill)
{
    // A flat face: the colour the ink is chosen for is the colour shown, not
    // a style's shading of it.
    const QColor ink = inkOn(fill);
    // A style sheet set again gives the button the application's font, and a
    // button with one no longer follows its parent's: it keeps the face it
    // shows (its own, else its parent's), so its caption fits as before.
    const QFont face = button.testAttribute(Qt::WA_SetFont) || !button.parentWidget() ? button.font()
                                                                                      : button.parentWidget()->font();
    button.setStyleSheet(QStringLiteral("QAbstractButton { background-color: %1; color: %2; border: 1px solid %3; "
                                        "border-radius: 2px; padding: 1px; } "
                                        "QAbstractButton:focus { border: 2px solid palette(highlight); } "
                                        "QAbstractButton:pressed { background-color: %4; } "
                                        "QAbstractButton:disabled { color: %5; }")
                             .arg(fill.name(), ink.name(), kPageEdge.name(), fill.darker(115).name(),
                                  dimmed(ink, fill).name()));
    button.setFont(face);
}

void takePageColours(PictureCanvas& canvas)
{
    canvas.backColor = kPage;
    canvas.foreColor = inkOn(kPage);
}

FocusMarkColours focusMarkColours(const QPalette& palette)
{
    const QColor outer = palette.color(QPalette::Active, QPalette::Highlight);
    return {outer, inkOn(outer)};
}
