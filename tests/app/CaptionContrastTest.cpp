// Every caption of every window reads in the desktop's colours: each window
// and panel rendered under a dark and a high-contrast palette as well as the
// toolkit's own, and each label's, box's, button's and group title's ink
// measured against the pixels behind it.
#include "ProgramRig.h"

#include "CaptionRoom.h"

#include "advanced/panels/Frm_advance.h"
#include "support/Shots.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

// Contrast as the accessibility guidelines define it (relative luminance of
// sRGB), worked out here apart from the program's own.
double relativeLuminance(const QColor& c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double contrast(const QColor& a, const QColor& b)
{
    const double x = relativeLuminance(a);
    const double y = relativeLuminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

constexpr double kReadable = 4.5;

struct DesktopPalette {
    const char* name;
    QPalette (*make)();
};
std::ostream& operator<<(std::ostream& out, const DesktopPalette& p) { return out << p.name; }

QPalette darkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(240, 240, 240);
    const QColor disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, disabled);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

QPalette highContrastPalette()
{
    QPalette p(QColor(0, 0, 0), QColor(0, 0, 0));
    const QColor yellow(255, 255, 0);
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, yellow);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::ButtonText, yellow);
    p.setColor(QPalette::Highlight, QColor(0, 255, 255));
    p.setColor(QPalette::HighlightedText, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(140, 140, 140));
    return p;
}

// The toolkit's own, as the other tests see the windows.
QPalette toolkitPalette() { return QApplication::style()->standardPalette(); }

QString captionOf(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    return QString();
}

// The colour most of a rectangle of the picture shows: what lies behind the text.
QColor behind(const QImage& picture, const QRect& room)
{
    std::map<QRgb, int> counts;
    const QRect inside = room.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb most = 0;
    int seen = -1;
    for (const auto& [rgb, n] : counts) {
        if (n > seen) {
            most = rgb;
            seen = n;
        }
    }
    return QColor::fromRgb(most);
}

// The pixel of a rectangle that stands out most from `background`: the
// caption's ink as drawn.
QColor drawnInk(const QImage& picture, const QRect& room, const QColor& background)
{
    QColor ink = background;
    const QRect inside = room.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            if (contrast(p, background) > contrast(ink, background))
                ink = p;
        }
    return ink;
}

// Whether the whole of a control's caption shows: not scrolled or cut away,
// and not under a panel lying over it.
bool shownWhole(QWidget& window, QWidget* control, const QRect& room)
{
    if (control->visibleRegion().intersected(room) != QRegion(room))
        return false;
    QWidget* top = window.childAt(control->mapTo(&window, room.center()));
    return top == control || control->isAncestorOf(top);
}

struct Measured {
    int captions = 0;
    QStringList unreadable;
};

// Every shown, enabled caption of `window` that does not read against what
// lies behind it, one line each, and how many were measured. Disabled
// controls are exempt, as the guidelines exempt them.
Measured measureCaptions(QWidget& window, const QString& windowName)
{
    QCoreApplication::processEvents();
    const QImage picture = window.grab().toImage();
    Measured measured;
    QStringList& unreadable = measured.unreadable;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool captioned = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control) ||
                               qobject_cast<QGroupBox*>(control);
        if (!captioned || !control->isVisibleTo(&window) || !control->isEnabled() || control->window() != &window)
            continue;
        if (auto* label = qobject_cast<QLabel*>(control); label && label->textFormat() == Qt::RichText)
            continue;
        if (captionOf(control).trimmed().isEmpty())
            continue;
        if (!shownWhole(window, control, captionRoom(control)))
            continue;
        ++measured.captions;
        const QRect room = captionRoom(control).translated(control->mapTo(&window, QPoint(0, 0)));
        const QColor background = behind(picture, room);
        const QColor ink = control->palette().color(QPalette::Active, control->foregroundRole());
        const QColor drawn = drawnInk(picture, room, background);
        if (contrast(ink, background) < kReadable || contrast(drawn, background) < kReadable)
            unreadable << QStringLiteral("%1: %2 \"%3\" in %4 (drawn %5) on %6: %7:1")
                              .arg(windowName, control->objectName(), captionOf(control), ink.name(), drawn.name(),
                                   background.name())
                              .arg(contrast(ink, background), 0, 'f', 2);
    }
    return measured;
}

// One view of a window: how a user brings it up and puts it away again.
struct View {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
};

class CaptionContrast : public ProgramRig, public ::testing::WithParamInterface<DesktopPalette> {
protected:
    void SetUp() override
    {
        screen = QRect(0, 0, 1024, 768);
        kept = QApplication::palette();
        QApplication::setPalette(GetParam().make());
        ProgramRig::SetUp();
    }
    void TearDown() override { QApplication::setPalette(kept); }

    // Each view of `w` in turn: at least `fewest` captions measured, each readable.
    void expectReadable(QWidget& w, const std::vector<View>& views, int fewest = 10)
    {
        w.setWindowState(Qt::WindowNoState);
        w.show();
        for (const View& view : views) {
            SCOPED_TRACE(view.name);
            view.open();
            const QString name = QString::fromLatin1(view.name);
            keepShot(w, QStringLiteral("contrast-%1-%2.png").arg(QLatin1String(GetParam().name), name));
            const Measured measured = measureCaptions(w, name);
            EXPECT_GE(measured.captions, fewest);
            EXPECT_TRUE(measured.unreadable.isEmpty()) << measured.unreadable.size() << " unreadable:\n"
                                                       << measured.unreadable.join(QLatin1Char('\n')).toStdString();
            view.close();
        }
    }

    std::function<void()> click(QWidget& w, const char* name)
    {
        return [this, &w, name] { control<QPushButton>(w, name).click(); };
    }
    std::function<void()> trigger(const char* name)
    {
        return [this, name] { control<QAction>(window(), name).trigger(); };
    }
    std::function<void()> shown(const char* name, bool on)
    {
        return [this, name, on] {
            QWidget& panel = control<QWidget>(window(), name);
            panel.setVisible(on);
            panel.raise();
        };
    }

    QPalette kept;
};

TEST_P(CaptionContrast, MainWindowAndItsPanels)
{
    program->start();
    ASSERT_EQ(status(), "OK. Connected to VELDO SN12");
    const auto nothing = [] {};
    std::vector<View> views{
        {"main-window", nothing, nothing},
        {"confirmation", click(window(), "cmdPlay"), click(window(), "cmd_cancelacq")},
        {"report-panel", click(window(), "cmdreport"), click(window(), "Cmd_closereport")},
        {"pixel-sets", trigger("mn_pixelsets"), click(window(), "cmd_close_frame2")},
        // Its camera buttons painted white, the chosen one grey, over the camera's frame.
        {"well-calibration", trigger("mncalibratewell"), click(window(), "cmd_menu")},
    };
    for (const char* panel : {"frame_flash", "frameblank", "frmtempcal", "frm_calibrate", "Frame_light", "Frame_tcycle"})
        views.push_back({panel, shown(panel, true), shown(panel, false)});
    expectReadable(window(), views);
}

// The desktop turns dark while the program runs: the windows follow.
TEST_P(CaptionContrast, MainWindowWhenTheDesktopChangesItsPalette)
{
    QApplication::setPalette(toolkitPalette());
    program->start();
    window().show();
    const auto change = [this] {
        QApplication::setPalette(GetParam().make());
        QCoreApplication::processEvents();
    };
    expectReadable(window(), {{"main-window-after-change", change, [] {}}});
}

TEST_P(CaptionContrast, SavedDataImageSequenceAndServicePages)
{
    program->start();
    control<QPushButton>(window(), "cmd_load_recording").click();
    QWidget* savedData = program->pages().savedDataPage();
    program->sequencePage().showMapPlot(QStringLiteral("w24"), folder.folder().root());
    QWidget* sequence = program->sequencePage().page();
    program->pages().openAdvancedPage();
    QWidget* service = program->pages().advancedPage();
    ASSERT_TRUE(savedData && sequence && service);

    // The saved-data page with what opening a run and loading its heat map show.
    const auto runShown = [&] {
        for (const char* view : {"cmd_report", "cmd_plotbar", "cmd_plotheat", "cmd_plotheatkin", "frame_heatmap",
                                 "lbl_scan", "txt_cframe", "HScroll_time"})
            control<QWidget>(*savedData, view).show();
    };
    expectReadable(*savedData, {{"saved-data-page", runShown, [] {}},
                                {"saved-data-report-panel", click(*savedData, "cmd_report"), [] {}}});
    expectReadable(*sequence, {{"image-sequence-page", [] {}, [] {}}});
    // The stage's buttons painted in their states' colours.
    const auto stageOn = [&] {
        for (const char* button : {"Cmd_peltier", "Cmd_fan", "Cmd_coolheat"})
            control<QPushButton>(*service, button).click();
    };
    expectReadable(*service, {{"service-page", [] {}, [] {}}, {"service-page-stage-on", stageOn, [] {}}});
    for (QWidget* page : {savedData, sequence, service})
        page->close();
}

INSTANTIATE_TEST_SUITE_P(DesktopPalettes, CaptionContrast,
                         ::testing::Values(DesktopPalette{"dark", darkPalette},
                                           DesktopPalette{"high-contrast", highContrastPalette},
                                           DesktopPalette{"toolkit", toolkitPalette}),
                         [](const ::testing::TestParamInfo<DesktopPalette>& p) {
                             std::string name = p.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
