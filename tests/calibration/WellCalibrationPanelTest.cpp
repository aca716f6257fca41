/*
 * Checks the Frame_calibration column on its own: each control's text at rest, which bound boxes
 * can be typed into, and the grid of camera buttons inside their outline. It also checks the
 * designed geometry with no layout managers, that sizes set from outside survive showing and
 * resizing, and the names the bound buttons carry on the screen-reader bus. Geometry is absolute,
 * so expected rectangles come from twips at 15 per pixel, as 2250 x 5910 twips give 150 x 394
 * pixels.
 */
#include "support/Controls.h"
#include "support/PanelLook.h"
#include "support/ScreenReaderBus.h"
#include "support/Shots.h"

#include "calibration/panels/Frame_calibration.h"
#include "ui/ProgramAccessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// The well-position calibration column alone: its controls, their designed
// places, and that nothing inside it undoes what the window's rule places.
namespace {

// Builds the object name cmd_camselect0 to cmd_camselect5 and looks that child up by its Latin-1
// form.
QPushButton* cameraButton(const Frame_calibration& panel, int camera)
{
    return control<QPushButton>(panel, QStringLiteral("cmd_camselect%1").arg(camera).toLatin1().constData());
}

TEST(WellCalibrationPanel, ControlsAtRest)
{
    Frame_calibration panel;
    EXPECT_EQ(panel.objectName(), "Frame_calibration");
    EXPECT_EQ(panel.title(), "Well Calibration");
    EXPECT_TRUE(panel.isHidden()); // "Calibrate position" shows it
    // Each entry names a child and its expected text; the summary box reads "Text1" at rest.
    expectControls(panel, {
                              {"Label37", "Plate:", true},
                              {"cmb_formatplate", "w96f", true},
                              {"txt_ncol", "12", true},
                              {"Label31", "X ", true},
                              {"txt_nrow", "8", true},
                              {"Label38", "Column", true},
                              {"cmb_column", "1", true},
                              {"Label27", "start", true},
                              {"txt_column_start", "1", true},
                              {"col_start_menos", "-", true},
                              {"col_start_mas", "+", true},
                              {"Label28", "end", true},
                              {"txt_column_end", "45", true},
                              {"col_end_menos", "-", true},
                              {"col_end_mas", "+", true},
                              {"Label39", "Row", true},
                              {"cmb_row", "A", true},
                              {"Label29", "start", true},
                              {"txt_row_start", "1", true},
                              {"row_start_menos", "-", true},
                              {"row_start_mas", "+", true},
                              {"Label30", "end", true},
                              {"txt_row_end", "90", true},
                              {"row_end_menos", "-", true},
                              {"row_end_mas", "+", true},
                              {"Line2", "", true},
                              {"Line3", "", true},
                              {"Shape3", "", true},
                              {"cmd_camselect0", "C0", true},
                              {"cmd_camselect1", "C1", true},
                              {"cmd_camselect2", "C2", true},
                              {"cmd_camselect3", "C3", true},
                              {"cmd_camselect4", "C4", true},
                              {"cmd_camselect5", "C5", true},
                              {"cmd_grabarconfig", "Save->Next Area", true},
                              {"txt_well_percent", "Text1", true},
                          });
    // The save button alone is checked for its 9 point font.
    EXPECT_DOUBLE_EQ(control<QPushButton>(panel, "cmd_grabarconfig")->font().pointSizeF(), 9.0);
    // Only the column start is typed; the other bounds move with their buttons.
    EXPECT_FALSE(control<QLineEdit>(panel, "txt_column_start")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>(panel, "txt_column_end")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>(panel, "txt_row_start")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>(panel, "txt_row_end")->isReadOnly());
}

TEST(WellCalibrationPanel, CameraButtonsStandInThreeColumnsOfTwoInsideTheirOutline)
{
    Frame_calibration panel;
    auto* outline = control<QFrame>(panel, "Shape3");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        QPushButton* b = cameraButton(panel, i);
        EXPECT_EQ(b->parentWidget(), outline);
        // i - i % 2 rounds down to even, so C0 and C1 share C0's x, C2 and C3 C2's, and C4 and C5
        // C4's; i % 2 picks C0 or C1 as the head of the row.
        const QPushButton* columnHead = cameraButton(panel, i - i % 2); // C0, C2, C4
        const QPushButton* rowHead = cameraButton(panel, i % 2);        // C0 or C1
        EXPECT_EQ(b->x(), columnHead->x());
        EXPECT_EQ(b->y(), rowHead->y());
        if (i % 2 == 1) { // under its partner
            EXPECT_GT(b->y(), columnHead->geometry().bottom());
        }
        if (i >= 2) { // right of the column before
            EXPECT_GT(b->x(), cameraButton(panel, i - 2)->geometry().right());
        }
    }
    expectApart(*outline);
}

TEST(WellCalibrationPanel, DesignedInTheCommandColumnWithTheSummaryAtTheRight)
{
    Frame_calibration panel;
    auto* summary = control<QPlainTextEdit>(panel, "txt_well_percent");
    // With no layout on the column or the outline, nothing moves the children, so the sizes below
    // are the designed ones.
    EXPECT_EQ(panel.layout(), nullptr);
    EXPECT_EQ(control<QFrame>(panel, "Shape3")->layout(), nullptr);
    // 1.25 C by 15 R at C 1800, R 394: 2250 x 5910 twips.
    EXPECT_EQ(panel.size(), QSize(150, 394));
    // 0.8 C, 0.5 R, 0.4 C by 14 R: 1440, 197, 720 x 5516 twips.
    EXPECT_EQ(summary->geometry(), QRect(96, 13, 48, 368));
    // Every other direct child must end left of x 96, where the summary begins, so the summary
    // alone takes the right edge.
    for (QObject* o : panel.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != summary) {
            EXPECT_LT(w->geometry().right(), 96) << w->objectName().toStdString();
        }
    }
    panel.show();
    expectApart(panel);
    keepShot(panel, QStringLiteral("Frame_calibration.png"));
}

// A 19200 x 12000 twip window: C 2880, R 525. The rule sizes the column and
// moves the summary; every other control keeps its designed place.
TEST(WellCalibrationPanel, TheRulesPlacementsStayPut)
{
    Frame_calibration panel;
    auto* label = control<QLabel>(panel, "Label37");
    auto* save = control<QPushButton>(panel, "cmd_grabarconfig");
    auto* summary = control<QPlainTextEdit>(panel, "txt_well_percent");
    const QRect designedLabel = label->geometry();
    const QRect designedSave = save->geometry();
    panel.setGeometry(0, 0, 240, 525);             // 3600 x 7875
    // 2304 / 15 = 153.6 and 262.5 / 15 = 17.5 give 154 and 18; 1152 / 15 = 76.8 gives 77, and 7350
    // / 15 = 490.
    summary->setGeometry(154, 18, 77, 490);        // 2304, 262.5, 1152 x 7350
    panel.show();
    // Events are processed after showing and again after the resize, so any pending resize
    // handling has run before the geometry is compared.
    QCoreApplication::processEvents();
    panel.resize(240, 525);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.size(), QSize(240, 525));
    EXPECT_EQ(summary->geometry(), QRect(154, 18, 77, 490));
    // Controls the rule does not place must keep the geometry read before the panel was sized.
    EXPECT_EQ(label->geometry(), designedLabel);
    EXPECT_EQ(save->geometry(), designedSave);
    expectApart(panel);
    keepShot(panel, QStringLiteral("Frame_calibration_wide.png"));
}

// The eight "-" and "+" beside the bounds are heard over the bus by the box
// they move and which way, each by a name no other control of the column has.
TEST(WellCalibrationPanel, EachBoundsMinusAndPlusIsHeardWithItsBox)
{
    // The program's accessibility is installed before the panel exists, so its controls are
    // created with it in place.
    installProgramAccessibility();
    Frame_calibration panel;
    struct Heard {
        const char* box;
        const char* minus;
        const char* plus;
        const char* bound;
    };
    const Heard rows[] = {{"txt_column_start", "col_start_menos", "col_start_mas", "Column start"},
                          {"txt_column_end", "col_end_menos", "col_end_mas", "Column end"},
                          {"txt_row_start", "row_start_menos", "row_start_mas", "Row start"},
                          {"txt_row_end", "row_end_menos", "row_end_mas", "Row end"}};
    QStringList names;
    for (const Heard& r : rows) {
        SCOPED_TRACE(r.bound);
        const QString bound = QLatin1String(r.bound);
        // The box is heard by the bound name alone, and its minus and plus by that name followed
        // by " minus" or " plus".
        EXPECT_EQ(BusObject::of(control<QLineEdit>(panel, r.box)).name.toStdString(), r.bound);
        QPushButton* minus = control<QPushButton>(panel, r.minus);
        QPushButton* plus = control<QPushButton>(panel, r.plus);
        EXPECT_EQ(minus->text().toStdString(), "-") << "the caption stays";
        EXPECT_EQ(plus->text().toStdString(), "+") << "the caption stays";
        EXPECT_EQ(BusObject::of(minus).name.toStdString(), (bound + " minus").toStdString());
        EXPECT_EQ(BusObject::of(plus).name.toStdString(), (bound + " plus").toStdString());
        // The new name does not change the role: the control is still reported as a button.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(minus)->role(), QAccessible::Button);
    }
    // Every push button in the column is gathered, the camera and save buttons included, so a
    // bound button may share its name with none of them.
    for (QPushButton* b : panel.findChildren<QPushButton*>())
        names << BusObject::of(b).name;
    for (const QString& name : names)
        EXPECT_EQ(names.count(name), 1) << name.toStdString() << " is heard for more than one button";
}

} // namespace
