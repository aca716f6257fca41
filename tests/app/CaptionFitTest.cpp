// Every caption of every window reads whole at the size the window opens with,
// on the screens a lab PC has: the program started as main() starts it, each
// page and panel shown in turn, each button, label, check box and radio button
// measured against what the control shows of it.
#include "ProgramRig.h"

#include "CaptionRoom.h"

#include "advanced/panels/Frm_advance.h"
#include "analysis/panels/Frrm_offline.h"
#include "reporting/panels/Frm_report.h"
#include "support/Shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

struct ScreenCase {
    const char* name;
    QRect area;
};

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
        if (wrapsCaption(control)) {
            needed = control->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption).size();
        } else {
            for (const QString& line : caption.split(QLatin1Char('\n')))
                needed.setWidth(std::max(needed.width(), control->fontMetrics().horizontalAdvance(line)));
        }
        if (needed.width() > room.width() || needed.height() > room.height()) {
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

class CaptionFit : public ProgramRig, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override
    {
        screen = GetParam().area;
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
        keepShot(window, QStringLiteral("%1-%2.png").arg(GetParam().name, name));
        const QStringList cut = cutCaptions(window, name);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        const QStringList cutOff = cutControls(window, name);
        EXPECT_TRUE(cutOff.isEmpty()) << cutOff.join(QLatin1Char('\n')).toStdString();
    }

    // One panel of the main window over the rest, then hidden again.
    void expectPanelWhole(const char* panelName)
    {
        auto& panel = control<QWidget>(window(), panelName);
        panel.show();
        panel.raise();
        expectWhole(window(), QStringLiteral("main window, %1").arg(QLatin1String(panelName)));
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
    expectWhole(window(), QStringLiteral("main window"));

    // The confirmation as "Start" opens it, then cancelled.
    control<QPushButton>(window(), "cmdPlay").click();
    ASSERT_TRUE(control<QWidget>(window(), "frm_confirmacq").isVisible());
    expectWhole(window(), QStringLiteral("main window, frm_confirmacq"));
    control<QPushButton>(window(), "cmd_cancelacq").click();

    // The report panel as "Report" opens it.
    control<QPushButton>(window(), "cmdreport").click();
    ASSERT_TRUE(control<QWidget>(window(), "Frm_report").isVisible());
    expectWhole(window(), QStringLiteral("main window, Frm_report"));
    control<QPushButton>(window(), "Cmd_closereport").click();

    for (const char* panel : {"frame_flash", "frameblank", "frmtempcal", "frm_calibrate", "Frame_light", "Frame_tcycle"})
        expectPanelWhole(panel);

    // The well calibration column takes the command column's place, "Close" above it.
    auto& menu = control<QWidget>(window(), "Frame_menu");
    auto& calibration = control<QWidget>(window(), "Frame_calibration");
    auto& close = control<QWidget>(window(), "cmd_menu");
    menu.hide();
    calibration.show();
    close.show();
    expectWhole(window(), QStringLiteral("main window, Frame_calibration"));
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
    expectWhole(*page, QStringLiteral("saved-data page"));
    control<QPushButton>(*page, "cmd_report").click();
    QWidget& reportPanel = control<QWidget>(*page, "Frm_report");
    ASSERT_TRUE(reportPanel.isVisible());
    expectWhole(*page, QStringLiteral("saved-data page, Frm_report"));

    // The panel lies over the project list: at its right edge, between its
    // options and its border, the panel's own background shows, not the list.
    const QRect panel = reportPanel.geometry();
    ASSERT_TRUE(panel.intersects(control<QWidget>(*page, "Listpj").geometry().translated(
        control<QWidget>(*page, "frame_offline").pos())));
    const QPoint inside = panel.topLeft() + QPoint(panel.width() - 8, panel.height() / 2);
    EXPECT_EQ(page->grab().toImage().pixelColor(inside), reportPanel.palette().color(QPalette::Window));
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
    // Every device control lies in the panel: nothing to scroll to. On a screen
    // 768 px high the column still scrolls at the page's smallest face.
    for (QScrollArea* scroll : control<QGroupBox>(*page, "frame_advanced").findChildren<QScrollArea*>()) {
        if (screen.height() >= 1024) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        }
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    }
    page->close();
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
