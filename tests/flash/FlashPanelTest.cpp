/*
 * Drives the flash panel the way a user does, finding its check boxes and buttons by object name.
 * It checks captions, pixel geometry, that controls do not overlap, and that there is no layout
 * manager. It then clicks SEND, RECEIVE, ReCalc and X against FlashBench's simulated instrument.
 * Results are read from the recorded prompts, the instrument's flash, the unit folder and the
 * progress picture.
 */
#include "FlashBench.h"
#include "flash/panels/frame_flash.h"
#include "support/Controls.h"
#include "support/Shots.h"
#include "ui/PictureBox.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

// The flash panel as a user meets it.
namespace {

// Well FORMAT, LED XY, Temperature, Internal Reference, Blank: Check_flash0 to 4.
QCheckBox* sectionBox(const frame_flash& panel, int section)
{
    // control<> looks the child up by its object name, which it takes as a C string.
    return control<QCheckBox>(panel, QStringLiteral("Check_flash%1").arg(section).toLatin1().constData());
}

QPushButton* button(const frame_flash& panel, const char* name) { return control<QPushButton>(panel, name); }

struct PanelBench : FlashBench {
    PanelBench() { globals.applySerialNumber(12); }
    // The panel gets the bench's globals, folder, clock, prompts, console and port. Serial 12
    // above ties its file work to config_SN12, the folder FlashBench creates.
    frame_flash panel{{globals, folder.folder(), clock, prompts, console, comm, [] { return 0; }}};
};

TEST(FlashPanel, ControlsCarryTheirCaptions)
{
    PanelBench bench;
    frame_flash& p = bench.panel;
    EXPECT_EQ(p.title(), "Send to / Receive from Flash");
    EXPECT_TRUE(p.isHidden()); // until the factory password is given
    const QStringList captions{"Well FORMAT (w24,w6,p35)", "LED XY (Light Calibration)", "Temperature Calibration",
                               "Internal Reference Factor", "Blank measure"};
    for (int i = 0; i < kFlashSectionItems; ++i) {
        EXPECT_EQ(sectionBox(p, i)->text(), captions.at(i));
        EXPECT_FALSE(sectionBox(p, i)->isChecked());
    }
    QPushButton* send = button(p, "cmd_sendflash");
    QPushButton* receive = button(p, "cmd_receiveflash");
    QPushButton* recalc = button(p, "cmd_recalc_internal");
    QPushButton* close = button(p, "cmd_closeflashmenu");
    EXPECT_EQ(send->text(), "SEND");
    EXPECT_EQ(receive->text(), "RECEIVE");
    EXPECT_EQ(recalc->text(), "ReCalc");
    EXPECT_EQ(close->text(), "X");
    // Every caption is seen whole.
    for (int i = 0; i < kFlashSectionItems; ++i) {
        const QCheckBox* box = sectionBox(p, i);
        // The width a caption needs: the indicator, the gap after it, and the text's advance, all
        // in the box's own style and font.
        const int needed = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                           box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                           box->fontMetrics().horizontalAdvance(box->text());
        EXPECT_GE(box->width(), needed) << box->text().toStdString();
    }
    for (QPushButton* b : {recalc, send, receive, close})
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 2) << b->text().toStdString();

    // Shown first, so the click on X can be seen to hide the panel.
    p.show();
    close->click();
    EXPECT_TRUE(p.isHidden());
}

TEST(FlashPanel, DesignedSizeAndPlacesInPixels)
{
    PanelBench bench;
    frame_flash& p = bench.panel;
    // 3975 x 4215 twips at 15 a pixel, kept whatever the window's rule does.
    EXPECT_EQ(p.size(), QSize(265, 281));
    // Equal minimum and maximum sizes keep the panel at its designed size.
    EXPECT_EQ(p.minimumSize(), p.maximumSize());
    const struct {
        const char* name;
        QPoint topLeft;
    } corners[] = {
        {"cmd_closeflashmenu", {224, 8}}, {"Check_flash0", {24, 24}},        {"Check_flash1", {24, 48}},
        {"Check_flash2", {24, 72}},       {"Check_flash3", {24, 112}},       {"Check_flash4", {24, 136}},
        {"cmd_recalc_internal", {184, 120}},
    };
    for (const auto& c : corners) {
        const auto found = p.findChildren<QWidget*>(QLatin1String(c.name));
        // Each name must belong to exactly one widget, and that widget must not be hidden.
        ASSERT_EQ(found.size(), 1) << c.name;
        EXPECT_EQ(found.first()->pos(), c.topLeft) << c.name;
        EXPECT_FALSE(found.first()->isHidden()) << c.name;
    }
    const struct {
        const char* name;
        QRect place;
    } rects[] = {
        {"Picture_progress", {16, 184, 233, 25}},
        {"cmd_sendflash", {16, 216, 121, 49}},
        {"cmd_receiveflash", {136, 216, 121, 49}},
    };
    for (const auto& r : rects) {
        const auto* w = p.findChild<QWidget*>(QLatin1String(r.name));
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.place) << r.name;
    }
    const PictureCanvas& progress = control<PictureBox>(p, "Picture_progress")->canvas();
    // The canvas matches its widget's size in pixels, so drawing on it covers the whole strip.
    EXPECT_EQ(progress.widthPx(), 233);
    EXPECT_EQ(progress.heightPx(), 25);
}

// Shown controls stay inside the panel and apart, except the one pixel the
// definition itself shares between "SEND" (ending at 2055) and "RECEIVE" (at 2040);
// no layout manager moves them.
TEST(FlashPanel, NothingOverlapsAndNoLayoutManager)
{
    PanelBench bench;
    frame_flash& p = bench.panel;
    // Direct children only, so widgets nested inside a child are not compared. QRect's right edge
    // is inclusive: SEND spans x 16 to 136 and RECEIVE starts at 136, hence the one skipped pair.
    const auto children = p.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const QWidget* send = button(p, "cmd_sendflash");
    const QWidget* receive = button(p, "cmd_receiveflash");
    for (int i = 0; i < children.size(); ++i) {
        const QWidget* a = children[i];
        EXPECT_TRUE(p.rect().contains(a->geometry())) << a->objectName().toStdString();
        for (int j = i + 1; j < children.size(); ++j) {
            const QWidget* b = children[j];
            if (a == send && b == receive)
                continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " and " << b->objectName().toStdString();
        }
    }
    EXPECT_EQ(p.layout(), nullptr);
}

TEST(FlashPanel, SendTheTickedSectionAndRender)
{
    PanelBench bench;
    // An empty image leaves the flash erased, so the page read back below can only come from this
    // send.
    ASSERT_TRUE(bench.start({}));
    bench.panel.show();
    // Only Temperature is ticked. With no tempfactor.dat, the packer's defaults are sent and no
    // message appears.
    sectionBox(bench.panel, 2)->setChecked(true);
    button(bench.panel, "cmd_sendflash")->click();
    EXPECT_TRUE(bench.prompts.messages.isEmpty());
    QByteArray page;
    bench.sim.updateState([&](InstrumentState& s) { page = s.flash.page(kFactorBank, 4); });
    EXPECT_TRUE(page.startsWith("Tempfactor:1L_2x1i/"));
    // The send has finished by the time click() returns.
    EXPECT_FALSE(bench.comm.guard().flashWork().running());

    // What the user sees at the end: "Done" on the progress strip.
    sectionBox(bench.panel, 3)->setChecked(true);
    // The second tick is only for the saved shot; nothing is sent after it.
    keepShot(bench.panel, QStringLiteral("frame_flash.png"));
    const PictureCanvas& progress = control<PictureBox>(bench.panel, "Picture_progress")->canvas();
    // A canvas of the same size and scale, cleared and printed with "Done", must match the panel's
    // strip pixel for pixel.
    PictureCanvas done(progress.widthPx(), progress.heightPx());
    done.setScale(0, 0, 100, 100);
    done.clear();
    done.print(QStringLiteral("Done"));
    EXPECT_EQ(progress.image(), done.image());
}

TEST(FlashPanel, WithThePortClosedNothingIsSent)
{
    FlashBench bench; // the instrument never started, no port opened
    frame_flash panel({bench.globals, bench.folder.folder(), bench.clock, bench.prompts, bench.console, bench.comm, [] { return 0; }});
    sectionBox(panel, 0)->setChecked(true);
    button(panel, "cmd_sendflash")->click();
    button(panel, "cmd_receiveflash")->click();
    // Each click tells the port message once, and no command reaches the instrument.
    EXPECT_EQ(bench.prompts.messages, QStringList(2, "COMPORT not opened. Click Connect"));
    EXPECT_EQ(bench.sim.totalCommandCount(), 0);
}

TEST(FlashPanel, RecalcAsksFirst)
{
    PanelBench bench;
    // The scripted Yes answers the confirmation, after which the factor files are recalculated and
    // written, w24's among them.
    bench.prompts.answers = {PromptAnswer::Yes};
    button(bench.panel, "cmd_recalc_internal")->click();
    EXPECT_EQ(bench.prompts.questions, QStringList{"Recalculate and replace internal factor files?"});
    EXPECT_EQ(bench.prompts.messages, QStringList{"done"});
    EXPECT_TRUE(QFile::exists(bench.unitFile("intfactor_w24.dat")));
}

} // namespace
