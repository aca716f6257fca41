/*
 * Checks the main window's layout rules: margins and column and row units derived from the window
 * size in twips, the box each named control is given, the clamp to a 640 by 480 minimum, the
 * rounding of halves, large sizes beyond 16 bits, and two helpers that decide when the plate is
 * redrawn and in what well order. Each test calls the functions directly and reads the results
 * back by control name.
 */
#include "acquisition/layout/MainWindowLayout.h"

#include <gtest/gtest.h>

namespace {

// The placement a named control is expected to get, in twips.
struct Box {
    const char* name;
    double left, top, width, height;
};

// ASSERT failures here return only from this helper, so the test continues with the next box; the
// trace names the control that failed.
void expectBox(const MainWindowLayout& layout, const Box& b)
{
    SCOPED_TRACE(b.name);
    const ControlPlacement* p = layout.find(b.name);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->left, b.left);
    EXPECT_DOUBLE_EQ(p->top, b.top);
    // Width and height are optional, so both must be present before they are dereferenced.
    ASSERT_TRUE(p->width && p->height);
    EXPECT_DOUBLE_EQ(*p->width, b.width);
    EXPECT_DOUBLE_EQ(*p->height, b.height);
}

TEST(MainWindowLayout, TwelveThousandByNineThousandTwips)
{
    const MainWindowLayout layout = LayoutMainWindow(12000, 9000);
    EXPECT_EQ(layout.units.marginLeft, 600);
    EXPECT_EQ(layout.units.marginTop, 225);
    EXPECT_EQ(layout.units.columnUnit, 1800);
    // rowUnit is (0.9 x 9000 - 225) / 20, where 225 is the top margin.
    EXPECT_EQ(layout.units.rowUnit, 394); // 393.75
    expectBox(layout, {"frame_main", 825, 914.5, 7740, 5910});
    expectBox(layout, {"Frame_menu", 8700, 914.5, 2250, 5910});
    // The border sits 2 twips outside both margins; its width is 6 column units plus 4 (10804) and
    // its height is 19.5 row units plus 4 (7683 + 4 = 7687).
    expectBox(layout, {"Shape5", 598, 223, 10804, 7687});
    // Placed from the window's corner, without the margins.
    expectBox(layout, {"frameblank", 3060, 1654.8, 4860, 2856.5});
    expectBox(layout, {"Frame_tcycle", 936, 5988.8, 1512, 1536.6});
    // Overlays keep their designed size.
    const ControlPlacement* report = layout.find("Frm_report");
    ASSERT_NE(report, nullptr);
    EXPECT_DOUBLE_EQ(report->left, 4200);
    EXPECT_DOUBLE_EQ(report->top, 1407);
    EXPECT_FALSE(report->width.has_value());
    EXPECT_FALSE(report->height.has_value());
    const ControlPlacement* calibrate = layout.find("frm_calibrate");
    ASSERT_NE(calibrate, nullptr);
    EXPECT_DOUBLE_EQ(calibrate->left, 3600);
    EXPECT_DOUBLE_EQ(calibrate->top, 5653.9);
    // Only the width of the status line is the rule's.
    const ControlPlacement* status = layout.find("txt_status");
    ASSERT_NE(status, nullptr);
    EXPECT_DOUBLE_EQ(*status->width, 5850);
    EXPECT_FALSE(status->height.has_value());
    ASSERT_FALSE(layout.lines.empty());
    EXPECT_EQ(layout.lines[0].name, "Line5");
    EXPECT_DOUBLE_EQ(layout.lines[0].x1, 600);
    EXPECT_DOUBLE_EQ(layout.lines[0].x2, 11392);
    // The first line lies 1.4 rows below the top margin plus 2, that is 225 + 551.6 + 2 = 778.6.
    EXPECT_DOUBLE_EQ(layout.lines[0].y, 225 + 1.4 * 394 + 2);
}

TEST(MainWindowLayout, TooSmallInEitherDirectionIsTakenAsTheMinimum)
{
    const MainWindowLayout minimum = LayoutMainWindow(640, 480);
    EXPECT_EQ(minimum.units.layoutWidth, 640);
    EXPECT_EQ(minimum.units.layoutHeight, 480);
    EXPECT_EQ(minimum.units.marginLeft, 32);
    EXPECT_EQ(minimum.units.marginTop, 12);
    EXPECT_EQ(minimum.units.columnUnit, 96);
    EXPECT_EQ(minimum.units.rowUnit, 21);

    // Each size is below the minimum in at least one direction, so the whole layout must match the
    // 640 by 480 one control for control, which relies on the controls coming out in the same
    // order.
    for (const auto& [w, h] : {std::pair{20000.0, 400.0}, {639.0, 9000.0}, {100.0, 100.0}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const MainWindowLayout layout = LayoutMainWindow(w, h);
        EXPECT_EQ(layout.units.layoutWidth, 640);
        EXPECT_EQ(layout.units.layoutHeight, 480);
        ASSERT_EQ(layout.controls.size(), minimum.controls.size());
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            EXPECT_EQ(layout.controls[i].left, minimum.controls[i].left) << layout.controls[i].name;
            EXPECT_EQ(layout.controls[i].top, minimum.controls[i].top) << layout.controls[i].name;
            EXPECT_EQ(layout.controls[i].width, minimum.controls[i].width) << layout.controls[i].name;
        }
    }
    // 640 by 480 exactly is its own size, and a fraction rounds to the nearest twip first.
    EXPECT_EQ(computeLayoutUnits(640.4, 479.6).layoutHeight, 480);
    // 479.4 rounds to 479, which is below 480, so the width of 640 stays at the minimum.
    EXPECT_EQ(computeLayoutUnits(640.4, 479.4).layoutWidth, 640);
    // A width above the minimum does not help: the height alone clamps both directions.
    EXPECT_EQ(computeLayoutUnits(700, 479.4).layoutWidth, 640);
}

TEST(MainWindowLayout, HalvesGoToTheEvenNeighbour)
{
    // (nearest(0.9 x 9200) - 230) / 20 = 402.5; (nearest(0.9 x 9223) - 231) / 20 = 403.5.
    EXPECT_EQ(computeLayoutUnits(12000, 9200).rowUnit, 402);
    // 402.5 goes down to 402 and 403.5 goes up to 404, so halves are not always rounded up.
    EXPECT_EQ(computeLayoutUnits(12000, 9223).rowUnit, 404);
    // nearest(0.9 x 13350) / 6 = 12015 / 6 = 2002.5.
    EXPECT_EQ(computeLayoutUnits(13350, 9000).columnUnit, 2002);
}

TEST(MainWindowLayout, VeryLargeWindowDoesNotOverflow)
{
    // 4000 x 3000 pixels: 6C + mL and 18R + mT are beyond 16 bits.
    const MainWindowLayout layout = LayoutMainWindow(60000, 45000);
    EXPECT_EQ(layout.units.columnUnit, 9000);
    // The units no longer fit in 16 bits, yet must still be computed exactly.
    EXPECT_EQ(layout.units.rowUnit, 1969); // (40500 - 1125) / 20 = 1968.75
    // The same shape as at 12000 x 9000: the margins less 2, 6 x 9000 + 4 wide, and 19.5 x 1969 +
    // 4 high.
    expectBox(layout, {"Shape5", 2998, 1123, 54004, 38399.5});
    const ControlPlacement* txtIn = layout.find("txt_in");
    ASSERT_NE(txtIn, nullptr);
    // 1125 + 18.5 x 1969 = 37551.5, which is past the largest signed 16-bit value.
    EXPECT_DOUBLE_EQ(txtIn->top, 1125 + 18.5 * 1969);
    EXPECT_GT(txtIn->top, 32767);
}

TEST(MainWindowLayout, PlateRedrawOnlyWhenIdleWithTheCommandColumnAndPlateShown)
{
    // Only the combination of all flags idle and both parts shown returns true; each of the other
    // cases changes a single argument from it.
    EXPECT_TRUE(layoutRedrawsPlate(false, false, true, true));
    EXPECT_FALSE(layoutRedrawsPlate(true, false, true, true)); // a run or a calibration
    EXPECT_FALSE(layoutRedrawsPlate(false, true, true, true));
    EXPECT_FALSE(layoutRedrawsPlate(false, false, false, true));
    EXPECT_FALSE(layoutRedrawsPlate(false, false, true, false));
}

TEST(MainWindowLayout, RedrawAllWellsGoesRowByRow)
{
    // Well indexes run down each column (A2 is 8 on an 8-row plate), while the redraw order runs
    // across each row.
    const std::vector<int> order = redrawAllWellsOrder(8, 12);
    ASSERT_EQ(order.size(), 96U);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 8);
    EXPECT_EQ(order[11], 88);  // A12
    EXPECT_EQ(order[12], 1);   // B1
    EXPECT_EQ(order[95], 95);  // H12
    // An empty grid gives an empty order.
    EXPECT_TRUE(redrawAllWellsOrder(0, 0).empty());
}

} // namespace
