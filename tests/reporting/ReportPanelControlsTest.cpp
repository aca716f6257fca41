/*
 * Checks the report panel Frm_report as it is built, before any run reaches it: every named
 * control's parent, caption, visibility and starting state, its fixed pixel size and placements,
 * its fonts, that shown siblings do not overlap, and that each shown caption has room. Panel
 * builds the panel from a temporary program folder, a fixed clock, recording prompts, a fake
 * desktop opener, a recording map plot and a held-run window. These are passed in through
 * ReportServices, so nothing reaches the real desktop. control() looks a child up by object name
 * and fails the test unless exactly one has it.
 */
#include "reporting/panels/Frm_report.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/HeldReportRun.h"
#include "support/RecordingMapPlot.h"
#include "support/ReportPanelTestAccess.h"
#include "support/ScriptedPrompts.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "support/PanelLook.h"

#include <gtest/gtest.h>

// The report panel alone, as the window's definition gives it.
namespace {

// A label's or button's caption has room for all its characters; a check or
// option box's for its box and caption.
bool captionFits(const QWidget* w)
{
    // A check or option box needs the style's indicator width, plus the gap before its caption,
    // plus the caption's advance. A label or button needs the caption's advance plus 2 pixels. Any
    // other control passes.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return w->width() >= w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                                 w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) +
                                 w->fontMetrics().horizontalAdvance(shownText(w));
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QPushButton*>(w))
        return w->width() >= w->fontMetrics().horizontalAdvance(shownText(w)) + 2;
    return true;
}

struct Panel {
    TempProgramFolder tmp;
    FakeClock clock{QDateTime(QDate(2025, 3, 14), QTime(10, 15, 30))};
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;
    RecordingMapPlot mapPlot;
    HeldReportRun window;
    // The panel takes references to the members above it; members are built in declaration order,
    // so it must stay declared last.
    Frm_report panel{ReportServices{tmp.folder(), clock, prompts, opener, mapPlot, QLocale(QStringLiteral("en_US"))},
                     window, ReportPanelPage::MainWindow};

    QWidget* control(const char* name)
    {
        // An object name can be shared by several children, so the count is checked. value(0)
        // gives nullptr when none is found, which callers test before use.
        const auto found = panel.findChildren<QWidget*>(QLatin1String(name));
        EXPECT_EQ(found.size(), 1) << name;
        return found.value(0);
    }
};

struct ControlCase {
    const char* name;
    const char* inside;
    QString caption;
    bool shown;
};

TEST(ReportPanelControls, EveryControlWithItsCaptionPanelAndVisibility)
{
    Panel p;
    const ControlCase cases[] = {
        {"Shape6", "Frm_report", "", true},
        {"Label40", "Frm_report", "Report:", true},
        {"Option_output0", "Frm_report", "Rows", true},
        {"Option_output1", "Frm_report", "Array", true},
        {"Option_output2", "Frm_report", "MapPlot", true},
        {"Option_output3", "Frm_report", ".bmp", false},
        {"chk_movingavrg", "Frm_report", "3point_movingavrg", false},
        {"txt_welltype", "Frm_report", "w96f", false},
        {"label_binsize", "Frm_report", "BinSize", true},
        {"Combo_reportbin", "Frm_report", "30", true},
        {"Label42", "Frm_report", "min.", true},
        {"Frame10", "Frm_report", "", true},
        {"Label41", "Frame10", "File", true},
        {"Combo_reportfile", "Frame10", "", true},
        {"Label36", "Frame10", "Spacer", true},
        {"Combo_reportdivider", "Frame10", ",", true},
        {"lblintref", "Frame10", "Internal Reference:", true},
        {"combo_intref", "Frame10", "", true},
        {"Line4", "Frame10", "", true},
        {"chk_noise", "Frame10", "NoiseFilter", true},
        {"chk_blank", "Frame10", "Apply_Blank", true},
        {"cmd_generatereport", "Frm_report", "Generate", true},
        {"Cmd_closereport", "Frm_report", "X", true},
    };
    // The panel starts hidden, so the loop below uses isHidden: isVisible would be false for every
    // child of a hidden panel.
    EXPECT_TRUE(p.panel.isHidden()); // "Report" shows it
    for (const ControlCase& c : cases) {
        QWidget* w = p.control(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        // The parent is either the panel itself or the Frame10 group box.
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(c.inside)) << c.name;
        EXPECT_EQ(shownText(w), c.caption) << c.name;
        EXPECT_EQ(!w->isHidden(), c.shown) << c.name;
    }
    EXPECT_TRUE(control<QRadioButton>(p.panel, "Option_output0")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(p.panel, "chk_noise")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(p.panel, "chk_blank")->isChecked());
    EXPECT_EQ(control<QCheckBox>(p.panel, "chk_noise")->toolTip(),
              QStringLiteral("apply filter to outlier activity values (10x)"));
    EXPECT_EQ(control<QCheckBox>(p.panel, "chk_blank")->toolTip(), QStringLiteral("apply blank correction if available"));
    // "Generate" stands below the options' group, clear of its bottom edge.
    EXPECT_GT(control<QWidget>(p.panel, "cmd_generatereport")->geometry().top(),
              control<QWidget>(p.panel, "Frame10")->geometry().bottom());
    // The saved-data page reaches the title by its own name.
    EXPECT_EQ(ReportPanelTestAccess::lbl_reportexport(p.panel), control<QLabel>(p.panel, "Label40"));
}

TEST(ReportPanelControls, DesignedSizeAndTheGivenPlacesInPixels)
{
    Panel p;
    // 5775 x 4215 twips at 15 a pixel; the panel keeps it whatever the rule does.
    EXPECT_EQ(p.panel.size(), QSize(385, 281));
    // Equal minimum and maximum sizes keep the panel from being resized.
    EXPECT_EQ(p.panel.minimumSize(), p.panel.maximumSize());

    const struct {
        const char* name;
        QPoint topLeft;
    } corners[] = {
        {"Option_output0", {24, 56}},  {"Option_output1", {104, 56}}, {"Option_output2", {176, 56}},
        {"Option_output3", {264, 56}}, {"Cmd_closereport", {344, 8}},
    };
    for (const auto& c : corners)
        EXPECT_EQ(p.control(c.name)->pos(), c.topLeft) << c.name;
    // 1875 twips high: the designed 1935 ran its bottom edge under "Generate".
    EXPECT_EQ(control<QGroupBox>(p.panel, "Frame10")->geometry(), QRect(152, 96, 185, 125));
    EXPECT_EQ(control<QPushButton>(p.panel, "cmd_generatereport")->geometry(), QRect(16, 224, 321, 41));
    // The title label must lie wholly inside the Shape6 outline, which is why that pair may
    // overlap.
    EXPECT_TRUE(p.control("Shape6")->geometry().contains(control<QLabel>(p.panel, "Label40")->geometry()));
}

TEST(ReportPanelControls, FontSizesTheDefinitionNames)
{
    Panel p;
    // Fractional point sizes are compared exactly, so the font must carry 9.75 as given.
    EXPECT_DOUBLE_EQ(control<QLabel>(p.panel, "label_binsize")->font().pointSizeF(), 9.75);
    EXPECT_DOUBLE_EQ(control<QComboBox>(p.panel, "Combo_reportbin")->font().pointSizeF(), 9.75);
    const QPushButton* generate = control<QPushButton>(p.panel, "cmd_generatereport");
    EXPECT_DOUBLE_EQ(generate->font().pointSizeF(), 9.0);
    EXPECT_TRUE(generate->font().bold());
    EXPECT_FALSE(control<QLabel>(p.panel, "Label40")->font().bold());
}

// Siblings that are shown do not overlap, apart from the title inside its outline
// and the definition's own pixel where Frame10 (ending at 3375) meets
// "Generate" (at 3360); they stay inside their panel, and no layout manager
// moves what the rule placed.
TEST(ReportPanelControls, NothingOverlapsAndNoLayoutManager)
{
    Panel p;
    // The listed pairs, each as two object names joined by "+", are the only shown siblings
    // allowed to overlap.
    expectApart(p.panel, {QStringLiteral("Shape6+Label40"), QStringLiteral("Frame10+cmd_generatereport")});
    const QGroupBox& frame10 = *control<QGroupBox>(p.panel, "Frame10");
    // Inside the group box no overlap is allowed at all.
    expectApart(frame10);
    // With no layout, each control stays at the position the panel set.
    EXPECT_EQ(p.panel.layout(), nullptr);
    EXPECT_EQ(frame10.layout(), nullptr);
}

TEST(ReportPanelControls, CaptionsFitTheirControls)
{
    Panel p;
    // The lists are filled first so the combo boxes show real text, and the panel is shown so
    // style and font are applied before measuring.
    p.panel.fillLists(QStringLiteral(","));
    p.panel.show();
    for (QWidget* w : p.panel.findChildren<QWidget*>()) {
        // Hidden controls and unnamed internal children, such as a combo box's own parts, are
        // skipped.
        if (!w->isHidden() && !w->objectName().isEmpty()) {
            EXPECT_TRUE(captionFits(w)) << w->objectName().toStdString();
        }
    }
    // Saves an image of the panel as drawn, named after the layout checked.
    keepShot(p.panel, QStringLiteral("veldo_frm_report_designed.png"));
}

} // namespace
