// Every caption of every window reads whole at the size the window opens with,
// on the screens a lab PC has: the program started as main() starts it, each
// page and panel shown in turn, each button, label, check box and radio button
// measured against what the control shows of it, across and up and down. CTest
// runs them again at the desktop's text at 150 % and 200 % (tests/app/CMakeLists.txt),
// where a window larger than its screen scrolls to each control Tab reaches.
#include "ProgramRig.h"

#include "CaptionRoom.h"

#include "advanced/panels/Frm_advance.h"
#include "analysis/panels/Frrm_offline.h"
#include "reporting/panels/Frm_report.h"
#include "support/KeyWalk.h"
#include "support/Shots.h"
#include "ui/DesignedPlaces.h"
#include "ui/DesktopText.h"
#include "ui/DialogPrompts.h"
#include "ui/ProgramScreen.h"
#include "ui/ReadingOrder.h"
#include "ui/ShapeControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ScreenCase {
    const char* name;
    QRect area; // in the screen's own pixels
};

// How much larger than designed the desktop draws its text, in percent: the
// device pixels to a window pixel times the text's dots per inch against 96.
int textPercent()
{
    const DesktopText text = desktopText();
    return qRound(100 * text.pixelRatio * text.fontScale);
}

// A screen's area as the windows see it: at a larger text, fewer window pixels.
QRect windowPixels(const QRect& devicePixels)
{
    const double ratio = qApp->devicePixelRatio();
    return QRect(qRound(devicePixels.x() / ratio), qRound(devicePixels.y() / ratio),
                 qRound(devicePixels.width() / ratio), qRound(devicePixels.height() / ratio));
}

std::ostream& operator<<(std::ostream& out, const ScreenCase& s) { return out << s.name; }

// What a control's caption reads on screen: "&&" shows one "&", a lone "&"
// marks the shortcut and shows nothing.
QString shownCaption(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// A control that breaks its caption between words: a word-wrapping label, and
// the calibration column's two-line button.
bool wrapsCaption(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->wordWrap();
    return control->inherits("WrappedCaptionButton");
}

// A label that shows a path or a name elided at one side, with the whole of it
// in its tool tip, is whole by design.
QString captionOf(QWidget* control)
{
    if (control->inherits("ElidedLabel"))
        return QString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return shownCaption(button->text());
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->textFormat() == Qt::RichText ? QString() : label->text();
    return QString();
}

// Every visible caption of `window` that its control cuts, one line each.
QStringList cutCaptions(QWidget& window, const QString& windowName)
{
    QStringList cut;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool checked = qobject_cast<QPushButton*>(control) || qobject_cast<QCheckBox*>(control) ||
                             qobject_cast<QRadioButton*>(control) || qobject_cast<QLabel*>(control);
        if (!checked || !control->isVisibleTo(&window))
            continue;
        const QString caption = captionOf(control);
        if (caption.trimmed().isEmpty())
            continue;
        const QRect room = captionRoom(control);
        QSize needed(0, 0);
        bool cutOff = false;
        if (wrapsCaption(control)) {
            needed = control->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption).size();
            cutOff = needed.width() > room.width() || needed.height() > room.height();
        } else {
            const QStringList lines = caption.split(QLatin1Char('\n'));
            for (const QString& line : lines)
                needed.setWidth(std::max(needed.width(), control->fontMetrics().horizontalAdvance(line)));
            const QRect ink = captionInk(control, room, lines);
            needed.setHeight(ink.height());
            cutOff = needed.width() > room.width() || ink.top() < room.top() || ink.bottom() > room.bottom();
        }
        if (cutOff) {
            const QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                                 : control->objectName();
            cut << QStringLiteral("%1: %2 \"%3\" needs %4 x %5 px, shows %6 x %7")
                       .arg(windowName, name, caption)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height());
        }
    }
    return cut;
}

// A control or panel the user reads: its edges must show.
bool isShownWhole(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Every shown control of `window` that its panel cuts (it runs past the
// panel's edge) or that covers a group box beside it, one line each. What
// scrolls inside a scroll area is shown by scrolling, not cut.
QStringList cutControls(QWidget& window, const QString& windowName)
{
    QStringList cut;
    const auto nameOf = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QWidget* panel = control->parentWidget();
        if (!isShownWhole(control) || !control->isVisibleTo(&window) || !panel || control->isWindow())
            continue;
        if (qobject_cast<QComboBox*>(panel) || qobject_cast<QAbstractScrollArea*>(panel->parentWidget()) ||
            qobject_cast<QAbstractScrollArea*>(panel))
            continue; // a part of a combo box, or what scrolls
        if (!panel->rect().contains(control->geometry()))
            cut << QStringLiteral("%1: %2 at %3,%4 %5 x %6 runs past %7 (%8 x %9)")
                       .arg(windowName, nameOf(control))
                       .arg(control->x())
                       .arg(control->y())
                       .arg(control->width())
                       .arg(control->height())
                       .arg(nameOf(panel))
                       .arg(panel->width())
                       .arg(panel->height());
        if (qobject_cast<QGroupBox*>(control))
            continue;
        for (QGroupBox* group : panel->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            if (group->isVisibleTo(&window) && group->geometry().intersects(control->geometry()))
                cut << QStringLiteral("%1: %2 covers the group box %3").arg(windowName, nameOf(control), nameOf(group));
        }
    }
    return cut;
}

// Whether `control` or a panel holding it is named in `names`.
bool namedIn(const QWidget* control, const QStringList& names)
{
    for (; control; control = control->parentWidget()) {
        if (names.contains(control->objectName()))
            return true;
    }
    return false;
}

// Every shown control of `window` that the open `panel` lies over, one line
// each: a control or caption beside the panel, not one it covers by design
// (`lyingUnder`: their names, or their panels').
QStringList coveredControls(QWidget& window, QWidget& panel, const QString& windowName, const QStringList& lyingUnder)
{
    QStringList covered;
    const QRect over(panel.mapTo(&window, QPoint(0, 0)), panel.size());
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool read = isShownWhole(control) || !captionOf(control).trimmed().isEmpty();
        if (!read || !control->isVisibleTo(&window) || control == &panel || panel.isAncestorOf(control) ||
            control->isAncestorOf(&panel) || namedIn(control, lyingUnder) || qobject_cast<QComboBox*>(control->parentWidget()))
            continue;
        if (QRect(control->mapTo(&window, QPoint(0, 0)), control->size()).intersects(over))
            covered << QStringLiteral("%1: %2 covers %3").arg(windowName, panel.objectName(), control->objectName());
    }
    return covered;
}

// Each scroll area holding `control` that does not show it, one line each: a
// control larger than what the area shows shows a part of it at least (where
// its current item or cursor is).
QStringList outOfView(QWidget* control, QWidget& window, const QString& windowName)
{
    QStringList unseen;
    for (QWidget* up = control->parentWidget(); up && up != &window; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (!area)
            continue;
        const QRect view = area->viewport()->rect();
        const QRect at(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        const bool fits = at.width() <= view.width() && at.height() <= view.height();
        if (!(fits ? view.contains(at) : view.intersects(at)))
            unseen << QStringLiteral("%1: %2 at %3,%4 lies outside what %5 shows (%6 x %7)")
                          .arg(windowName, control->objectName())
                          .arg(at.x())
                          .arg(at.y())
                          .arg(area->objectName())
                          .arg(view.width())
                          .arg(view.height());
    }
    return unseen;
}

// Every shown control of `panel` that a line or frame drawn on it crosses (a
// frame's border, or a line, over any part of the control), one line each.
QStringList crossedByDrawnLines(QWidget& panel, const QString& windowName)
{
    QStringList crossed;
    const auto children = panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* w : children) {
        const auto* shape = qobject_cast<const ShapeControl*>(w);
        if (!shape || !shape->isVisible() || shape->borderWidth() <= 0)
            continue;
        const QRect r = shape->geometry();
        const int b = shape->borderWidth();
        QList<QRect> inked{r};
        if (!shape->fillColour().isValid()) // a frame: only its border is drawn
            inked = {QRect(r.left(), r.top(), r.width(), b), QRect(r.left(), r.bottom() + 1 - b, r.width(), b),
                     QRect(r.left(), r.top(), b, r.height()), QRect(r.right() + 1 - b, r.top(), b, r.height())};
        for (const QWidget* control : children) {
            if (control == shape || qobject_cast<const ShapeControl*>(control) || !control->isVisible())
                continue;
            for (const QRect& ink : inked) {
                if (ink.intersects(control->geometry())) {
                    crossed << QStringLiteral("%1: %2 crosses %3 (%4,%5 %6 x %7)")
                                   .arg(windowName, shape->objectName(), control->objectName())
                                   .arg(control->x())
                                   .arg(control->y())
                                   .arg(control->width())
                                   .arg(control->height());
                    break;
                }
            }
        }
    }
    return crossed;
}

class CaptionFit : public ProgramRig, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override
    {
        screen = windowPixels(GetParam().area);
        ProgramRig::SetUp();
    }

    // A desktop without a window manager does not maximise: the window keeps
    // the geometry the program set beside the maximised state.
    static void showUnmanaged(QWidget& window)
    {
        window.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
    }

    // The main window as a widget: its own `geometry` names the plate's.
    QWidget& mainWindow() { return window(); }

    // The window's captions as they stand, and a picture of it when asked for
    // (VELDO_SHOT_DIR names a folder), to look at what was measured.
    void expectWhole(QWidget& window, const QString& name)
    {
        QCoreApplication::processEvents();
        const QString shot = QStringLiteral("text%1-%2-%3").arg(textPercent()).arg(GetParam().name, name);
        keepShot(window, shot + QStringLiteral(".png"));
        // A page larger than its window, whole, as scrolling shows it piece by piece.
        if (auto* scrolled = window.findChild<QScrollArea*>(QStringLiteral("ScrolledPage"));
            scrolled && scrolled->widget()->size() != scrolled->viewport()->size())
            keepShot(*scrolled->widget(), shot + QStringLiteral(", whole page.png"));
        const QStringList cut = cutCaptions(window, name);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        const QStringList cutOff = cutControls(window, name);
        EXPECT_TRUE(cutOff.isEmpty()) << cutOff.join(QLatin1Char('\n')).toStdString();
    }

    // A round of Tab over `window`: each control it reaches is scrolled into
    // view. At the designed text nothing scrolls; where the page is larger than
    // its window (`scrolls`), the scroll bars reach all of it.
    void expectEveryStopInView(QWidget& window, const QString& name, bool scrolls)
    {
        ASSERT_TRUE(activateWindow(window));
        QCoreApplication::processEvents();
        auto* scrolled = window.findChild<QScrollArea*>(QStringLiteral("ScrolledPage"));
        ASSERT_NE(scrolled, nullptr) << name.toStdString();
        const QSize page = scrolled->widget()->size();
        const QSize view = scrolled->viewport()->size();
        if (textPercent() == 100) {
            EXPECT_EQ(page, view) << name.toStdString() << ": at the designed text the page is its window";
        }
        if (scrolls) {
            EXPECT_TRUE(page.width() > view.width() || page.height() > view.height()) << name.toStdString();
        }
        EXPECT_EQ(scrolled->horizontalScrollBar()->maximum(), std::max(0, page.width() - view.width()));
        EXPECT_EQ(scrolled->verticalScrollBar()->maximum(), std::max(0, page.height() - view.height()));
        window.setFocus();
        QStringList unseen;
        const qsizetype stops = readingOrder(window).size();
        for (qsizetype i = 0; i < stops; ++i) {
            press(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << name.toStdString();
            unseen += outOfView(focus, window, name);
        }
        EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char('\n')).toStdString();
        keepShot(window, QStringLiteral("text%1-%2-%3, after a round of Tab.png").arg(textPercent()).arg(GetParam().name, name));
    }

    // An open panel lies over nothing the window shows beside it.
    void expectBesideTheRest(QWidget& window, QWidget& panel, const QString& name, const QStringList& lyingUnder = {})
    {
        const QStringList covered = coveredControls(window, panel, name, lyingUnder);
        EXPECT_TRUE(covered.isEmpty()) << covered.join(QLatin1Char('\n')).toStdString();
    }

    // One panel of the main window over the rest, then hidden again; a panel
    // over the window lies beside what it does not stand for.
    void expectPanelWhole(const char* panelName, bool overlay)
    {
        auto& panel = control<QWidget>(window(), panelName);
        panel.show();
        panel.raise();
        const QString name = QStringLiteral("main window, %1").arg(QLatin1String(panelName));
        expectWhole(window(), name);
        // Opened on a window that scrolls, a panel that takes the focus is
        // scrolled into view whole, its title too, not only the control that
        // has the focus.
        QCoreApplication::processEvents();
        if (panel.isAncestorOf(QApplication::focusWidget())) {
            const QStringList unseen = outOfView(&panel, window(), name);
            EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char('\n')).toStdString();
        }
        if (overlay)
            expectBesideTheRest(window(), panel, name);
        panel.hide();
    }
};

TEST_P(CaptionFit, TheMainWindowOpensOverTheScreenAreaInTheDesignedFaces)
{
    program->start();
    EXPECT_TRUE(window().isMaximized());
    EXPECT_EQ(window().normalGeometry(), screen);
    showUnmanaged(window());
    EXPECT_EQ(mainWindow().geometry().size(), screen.size());
    // The metric twin of the face the designed sizes assume, not a wider fallback.
    EXPECT_EQ(QFontInfo(window().font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
}

TEST_P(CaptionFit, MainWindowAndItsPanelsShowEveryCaptionWhole)
{
    program->start();
    showUnmanaged(window());
    ASSERT_EQ(status(), "OK. Connected to VELDO SN12");
    // The blank label with the widest plate format it names.
    control<QLabel>(window(), "label_blank").setText(QStringLiteral("Using blank [w96f]:"));
    expectWhole(window(), QStringLiteral("main window"));

    // The confirmation as "Start" opens it, then cancelled.
    control<QPushButton>(window(), "cmdPlay").click();
    ASSERT_TRUE(control<QWidget>(window(), "frm_confirmacq").isVisible());
    expectWhole(window(), QStringLiteral("main window, frm_confirmacq"));
    // The confirmation stands over the command column whose set-up it confirms.
    expectBesideTheRest(window(), control<QWidget>(window(), "frm_confirmacq"), QStringLiteral("main window"),
                        {QStringLiteral("Frame_menu")});
    control<QPushButton>(window(), "cmd_cancelacq").click();

    // The report panel as "Report" opens it.
    control<QPushButton>(window(), "cmdreport").click();
    ASSERT_TRUE(control<QWidget>(window(), "Frm_report").isVisible());
    expectWhole(window(), QStringLiteral("main window, Frm_report"));
    expectBesideTheRest(window(), control<QWidget>(window(), "Frm_report"), QStringLiteral("main window"));
    control<QPushButton>(window(), "Cmd_closereport").click();

    for (const char* panel : {"frame_flash", "frameblank", "frmtempcal", "frm_calibrate", "Frame_tcycle"})
        expectPanelWhole(panel, true);
    expectPanelWhole("Frame_light", false); // in the command column, in place of nothing
    // The pixel sets, from the factory menu: its captions. It stands where no
    // rule places it, at the window's corner over the status strip.
    auto& pixelSets = control<QWidget>(window(), "Frame_select");
    pixelSets.show();
    pixelSets.raise();
    const QStringList pixelSetsCut = cutCaptions(pixelSets, QStringLiteral("main window, Frame_select"));
    EXPECT_TRUE(pixelSetsCut.isEmpty()) << pixelSetsCut.join(QLatin1Char('\n')).toStdString();
    pixelSets.hide();

    // The well calibration column takes the command column's place, "Close" above it.
    auto& menu = control<QWidget>(window(), "Frame_menu");
    auto& calibration = control<QWidget>(window(), "Frame_calibration");
    auto& close = control<QWidget>(window(), "cmd_menu");
    menu.hide();
    calibration.show();
    close.show();
    expectWhole(window(), QStringLiteral("main window, Frame_calibration"));
}

// The confirmation with "Use as Internal Reference" offered, as the menu's
// reference measurements offer it: the box stands whole inside the inner
// frame, and no drawn line or frame of the panel crosses any of its controls.
TEST_P(CaptionFit, TheConfirmationsReferenceBoxStandsWholeInsideItsFrame)
{
    program->start();
    showUnmanaged(window());
    prompts.answers = {PromptAnswer::Yes}; // "Do you like to enable internal reference Measurements?"
    control<QAction>(window(), "mn_internalref").trigger();
    ASSERT_EQ(prompts.messages, QStringList{"OK"});
    prompts.messages.clear();
    control<QPushButton>(window(), "cmdPlay").click();
    QWidget& confirmation = control<QWidget>(window(), "frm_confirmacq");
    QCheckBox& reference = control<QCheckBox>(confirmation, "chk_internalref");
    ASSERT_TRUE(reference.isVisible());
    const QString name = QStringLiteral("main window, frm_confirmacq with its reference box");
    expectWhole(window(), name);
    const QStringList crossed = crossedByDrawnLines(confirmation, name);
    EXPECT_TRUE(crossed.isEmpty()) << crossed.join(QLatin1Char('\n')).toStdString();
    const auto& frame = control<ShapeControl>(confirmation, "Shape7");
    const int b = frame.borderWidth();
    EXPECT_TRUE(frame.geometry().adjusted(b, b, -b, -b).contains(reference.geometry()))
        << "the box at " << reference.y() << " to " << reference.geometry().bottom() << ", the frame's inside to "
        << frame.geometry().bottom() - b;
    control<QPushButton>(window(), "cmd_cancelacq").click();
}

TEST_P(CaptionFit, SavedDataPageAndItsReportPanelShowEveryCaptionWhole)
{
    program->start();
    showUnmanaged(window());
    control<QPushButton>(window(), "cmd_load_recording").click();
    auto* page = qobject_cast<Frrm_offline*>(program->pages().savedDataPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->geometry(), mainWindow().geometry());
    // What opening a run and loading its heat map show, with the scan caption
    // of a day-long run's last scan.
    for (const char* view : {"cmd_report", "cmd_plotbar", "cmd_plotheat", "cmd_plotheatkin", "frame_heatmap",
                             "lbl_scan", "txt_cframe", "HScroll_time"})
        control<QWidget>(*page, view).show();
    control<QLabel>(*page, "lbl_scan").setText(QStringLiteral("Scan(14400) 1440m"));
    // The run's report button names the run it opened.
    control<QPushButton>(*page, "cmd_report").setText(QStringLiteral("Report [20250314_0915]"));
    expectWhole(*page, QStringLiteral("saved-data page"));
    control<QPushButton>(*page, "cmd_report").click();
    QWidget& reportPanel = control<QWidget>(*page, "Frm_report");
    ASSERT_TRUE(reportPanel.isVisible());
    expectWhole(*page, QStringLiteral("saved-data page, Frm_report"));
    // Over the run list and its report button, beside the views.
    expectBesideTheRest(*page, reportPanel, QStringLiteral("saved-data page"),
                        {QStringLiteral("Listpj"), QStringLiteral("cmd_report"), QStringLiteral("frame_offline")});

    // The panel lies over the project list: at its right edge, between its
    // options and its border, the panel's own background shows, not the list.
    const QRect panel = reportPanel.geometry();
    ASSERT_TRUE(panel.intersects(control<QWidget>(*page, "Listpj").geometry().translated(
        control<QWidget>(*page, "frame_offline").pos())));
    const QPoint inside = panel.topLeft() + QPoint(panel.width() - 8, panel.height() / 2);
    const QImage shown = reportPanel.parentWidget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(inside * shown.devicePixelRatio()), reportPanel.palette().color(QPalette::Window));
    page->close();
}

TEST_P(CaptionFit, ImageSequencePageShowsEveryCaptionWhole)
{
    program->start();
    showUnmanaged(window());
    program->sequencePage().showMapPlot(QStringLiteral("w24"), folder.folder().root());
    auto* page = program->sequencePage().page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    expectWhole(*page, QStringLiteral("image-sequence page"));
    page->close();
}

TEST_P(CaptionFit, ServicePageFitsItsSizeAndShowsEveryCaptionWhole)
{
    program->start();
    showUnmanaged(window());
    program->pages().openAdvancedPage();
    Frm_advance* page = program->pages().advancedPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isMaximized());
    EXPECT_EQ(page->normalGeometry(), screen);
    showUnmanaged(*page);
    EXPECT_EQ(page->geometry().size(), screen.size());
    expectWhole(*page, QStringLiteral("service page"));
    // A wheel turned over "led power:" on the way elsewhere leaves the power as it was.
    QComboBox& ledPower = control<QComboBox>(*page, "txt_led");
    ASSERT_EQ(ledPower.currentText(), "3");
    ASSERT_FALSE(ledPower.hasFocus());
    const QPointF over(ledPower.width() / 2.0, ledPower.height() / 2.0);
    QWheelEvent wheel(over, ledPower.mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&ledPower, &wheel);
    EXPECT_EQ(ledPower.currentText(), "3");

    // A full frame's summary is longer than the label's designed caption.
    control<QPushButton>(*page, "Command_fullframe").click();
    const QLabel& lenRx = control<QLabel>(*page, "lbl_lenrx");
    ASSERT_TRUE(lenRx.text().startsWith(QStringLiteral("LEN(Rx) = "))) << lenRx.text().toStdString();
    expectWhole(*page, QStringLiteral("service page, full frame"));
    // Every device control lies in the panel: nothing to scroll to. On a page
    // laid out 768 designed pixels high the column still scrolls at the page's
    // smallest face.
    for (QScrollArea* scroll : control<QGroupBox>(*page, "frame_advanced").findChildren<QScrollArea*>()) {
        if (screen.height() / desktopText().fontScale >= 1024) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        }
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    }
    page->close();
}

// A window larger than its screen scrolls, and Tab brings each control it
// reaches into view: the main window, the saved-data page, the image-sequence
// page and the service page.
TEST_P(CaptionFit, EveryWindowScrollsToEachControlTabReaches)
{
    program->start();
    showUnmanaged(window());
    const bool larger = textPercent() >= 150;
    expectEveryStopInView(window(), QStringLiteral("main window"), larger);

    control<QPushButton>(window(), "cmd_load_recording").click();
    QWidget* savedData = program->pages().savedDataPage();
    ASSERT_NE(savedData, nullptr);
    showUnmanaged(*savedData);
    expectEveryStopInView(*savedData, QStringLiteral("saved-data page"), larger);
    savedData->close();

    program->sequencePage().showMapPlot(QStringLiteral("w24"), folder.folder().root());
    QWidget* sequence = program->sequencePage().page();
    ASSERT_NE(sequence, nullptr);
    // Its designed 600 pixels are more than a small screen holds at a larger text.
    const bool higher = designedPixels(600, desktopText()) > screen.height();
    expectEveryStopInView(*sequence, QStringLiteral("image-sequence page"), higher);
    EXPECT_LE(sequence->height(), screen.height());
    sequence->close();

    program->pages().openAdvancedPage();
    QWidget* service = program->pages().advancedPage();
    ASSERT_NE(service, nullptr);
    showUnmanaged(*service);
    expectEveryStopInView(*service, QStringLiteral("service page"), larger);
    service->close();
}

// The boxes the program tells and asks in, as it builds them, at the desktop's
// text: every caption whole, every button in its box, the box on the screen.
TEST(DesktopDialogs, MessageQuestionAndInputBoxesShowEveryCaptionWhole)
{
    // In the program's face, as the program sets it for every window.
    const QFont desktopFace = QApplication::font();
    QApplication::setFont(programSansFont());
    QWidget owner;
    owner.resize(640, 480);
    owner.show();
    DialogPrompts prompts(&owner);
    struct Box {
        const char* name;
        std::function<void()> show;
    };
    const Box boxes[] = {
        {"message", [&] { prompts.message(QStringLiteral("Report written to:\r\n/home/lab/veldo/reports/p20250314_"
                                                         "screening/20250314_091523run/20250314093000_report.csv")); }},
        {"question", [&] { prompts.question(QStringLiteral("Exit without Saving changes?"), PromptButtons::YesNoCancel); }},
        {"input", [&] { prompts.input(QStringLiteral("Group name:"), QStringLiteral("Rename"), QStringLiteral("001_Group1")); }},
        {"password", [&] { prompts.passwordInput(QStringLiteral("Enter password")); }},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        bool shown = false;
        QStringList cut;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            QCoreApplication::processEvents();
            const QString name = QStringLiteral("%1 box").arg(QLatin1String(box.name));
            keepShot(*dialog, QStringLiteral("text%1-%2.png").arg(textPercent()).arg(name));
            cut << cutCaptions(*dialog, name) << cutControls(*dialog, name);
            if (dialog->frameGeometry().width() > screen.width() || dialog->frameGeometry().height() > screen.height())
                cut << QStringLiteral("%1 is larger than the screen").arg(name);
            dialog->reject();
        });
        box.show();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
    QApplication::setFont(desktopFace);
}

// Labels sized to their text show all of it on any grid, the small window's too.
class SizedToText : public ProgramRig {};

TEST_F(SizedToText, TheInstrumentLabelShowsItsWholeCaptionInASmallWindow)
{
    program->start();
    window().setWindowState(Qt::WindowNoState);
    for (const QSize size : {QSize(800, 600), QSize(640, 480), QSize(1280, 1024)}) {
        window().resize(size);
        QCoreApplication::processEvents();
        const QStringList cut = cutCaptions(window(), QStringLiteral("main window")).filter(QStringLiteral("lbl_myserial"));
        EXPECT_TRUE(cut.isEmpty()) << size.width() << " x " << size.height() << ": " << cut.join('|').toStdString();
    }
    EXPECT_EQ(control<QLabel>(window(), "lbl_myserial").text(), "SN12");
}

INSTANTIATE_TEST_SUITE_P(LabScreens, CaptionFit,
                         ::testing::Values(ScreenCase{"screen1024x768", QRect(0, 0, 1024, 768)},
                                           ScreenCase{"screen1366x768", QRect(0, 0, 1366, 768)},
                                           ScreenCase{"screen1280x1024", QRect(0, 0, 1280, 1024)},
                                           ScreenCase{"screen1920x1080", QRect(0, 0, 1920, 1080)}),
                         [](const ::testing::TestParamInfo<ScreenCase>& screenCase) { return std::string(screenCase.param.name); });

} // namespace
