// The desktop's text and the designed places: at the designed text a window
// lays out at its own size; at a larger text in designed pixels, never fewer
// than a screen of its device pixels gets at the designed text (up to
// 1024 x 768), and the page beyond the window scrolls. The expected figures are
// worked out by hand below each case.
#include "ui/DesignedPlaces.h"
#include "ui/DesktopText.h"
#include "ui/ScrolledPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr DesktopText kDesigned{1, 1};
constexpr DesktopText kScaled150{1, 1.5};  // a scale factor, or the font DPI under high-DPI scaling
constexpr DesktopText kFontDpi150{1.5, 1}; // the font DPI alone
constexpr DesktopText kFontDpi200{2, 1};
constexpr DesktopText kScaled125{1, 1.25};

struct AreaCase {
    const char* name;
    QSize outer;
    DesktopText text;
    QSizeF designed;
};

TEST(DesktopText, AWindowIsLaidOutAtItsOwnSizeOrTheDesignedScreenOfItsDevicePixels)
{
    const AreaCase cases[] = {
        {"designed text, 1024 x 768", {1024, 768}, kDesigned, {1024, 768}},
        {"designed text, a window smaller than the designed screen", {800, 600}, kDesigned, {800, 600}},
        // 683 x 512 window pixels are 1024.5 x 768 device pixels: the designed screen.
        {"scaled 150 %, 1024 x 768 screen", {683, 512}, kScaled150, {1024, 768}},
        // 1024 / 1.5 = 682.7 designed pixels wide, fewer than its 1024 device pixels.
        {"font DPI 150 %, 1024 x 768 screen", {1024, 768}, kFontDpi150, {1024, 768}},
        // Its own 1280 wide; 720 high is below the designed screen's 768.
        {"scaled 150 %, 1920 x 1080 screen", {1280, 720}, kScaled150, {1280, 768}},
        // 960 x 540 designed pixels, below the designed screen both ways.
        {"font DPI 200 %, 1920 x 1080 screen", {1920, 1080}, kFontDpi200, {1024, 768}},
        // 2048 x 1152 window pixels hold more than the designed screen.
        {"scaled 125 %, 2560 x 1440 screen", {2048, 1152}, kScaled125, {2048, 1152}},
    };
    for (const AreaCase& c : cases)
        EXPECT_EQ(designedArea(c.outer, c.text), c.designed) << c.name;
}

struct PageCase {
    const char* name;
    QSize outer;
    QSize decorations;
    int scrollBar;
    DesktopText text;
    QSizeF designed;
    QSize page;
};

TEST(DesktopText, APageHoldsTheDesignedAreaGrownByTheTextAndKeepsOneScrollBarOutOfTheOtherWay)
{
    const PageCase cases[] = {
        // The page is the window's client: 1024 x (768 - 22).
        {"designed text", {1024, 768}, {0, 22}, 15, kDesigned, {1024, 768}, {1024, 746}},
        // Scrolls both ways: the designed screen whole, less the menu bar.
        {"scaled 150 %, 1024 x 768", {683, 512}, {0, 22}, 15, kScaled150, {1024, 768}, {1024, 746}},
        // 768 - 22 = 746 > 698 scrolls down; across, 1280 - 15 = 1265 is more than 1024.
        {"scaled 150 %, 1920 x 1080", {1280, 720}, {0, 22}, 15, kScaled150, {1265, 768}, {1265, 746}},
        // 1024 x 768 designed are 1536 x 1152 pixels, less a menu bar of 33.
        {"font DPI 150 %, 1024 x 768", {1024, 768}, {0, 33}, 22, kFontDpi150, {1024, 768}, {1536, 1119}},
        // Down: 1152 - 33 = 1119 > 1047. Across: (1920 - 22) / 1.5 = 1265.33, which is 1898 pixels.
        {"font DPI 150 %, 1920 x 1080", {1920, 1080}, {0, 33}, 22, kFontDpi150, {1898.0 / 1.5, 768}, {1898, 1119}},
        // 1024 > 683 scrolls across; down, (800 - 15) = 785 is more than 768.
        {"scaled 150 %, 1024 x 1200", {683, 800}, {0, 22}, 15, kScaled150, {1024, 785}, {1024, 763}},
    };
    for (const PageCase& c : cases) {
        const ScrolledArea area = scrolledArea(c.outer, c.decorations, c.scrollBar, c.text);
        EXPECT_NEAR(area.designed.width(), c.designed.width(), 1e-9) << c.name;
        EXPECT_NEAR(area.designed.height(), c.designed.height(), 1e-9) << c.name;
        EXPECT_EQ(area.page, c.page) << c.name;
    }
}

TEST(DesktopText, DesignedLengthsGrowWithTheFontNearestAHalfToEven)
{
    EXPECT_EQ(designedPixels(56, kDesigned), 56);
    EXPECT_EQ(designedPixels(56, kScaled150), 56); // the device pixels grow, not the window's
    EXPECT_EQ(designedPixels(56, kFontDpi150), 84);
    EXPECT_EQ(designedPixels(9, kFontDpi150), 14); // 13.5 -> 14
    EXPECT_EQ(designedPixels(3, kFontDpi150), 4);  // 4.5 -> 4
    EXPECT_EQ(twipsToPixels(37.5, kDesigned), 2);  // 2.5 -> 2
    EXPECT_EQ(twipsToPixels(914.5, kFontDpi150), 91); // 91.45
    EXPECT_EQ(twipsToPixels(5775, kFontDpi200), 770);
    // A place's sides grow; a side the control keeps as its own stays so.
    EXPECT_EQ(designedPlace(QRect(8, 4, 140, 22), kFontDpi150), QRect(12, 6, 210, 33));
    const QRect own = designedPlace(QRect(10, 21, -1, -1), kFontDpi150); // 31.5 -> 32
    EXPECT_EQ(own.topLeft(), QPoint(15, 32));
    EXPECT_EQ(own.width(), -1);
    EXPECT_EQ(own.height(), -1);
    EXPECT_EQ(designedPlace(QRect(8, 4, 140, 22), kDesigned), QRect(8, 4, 140, 22));
}

// The page under a small window: Tab to a control beyond the view scrolls it
// into view whole; one in a scroll area inside the page is shown in both.
TEST(ScrolledPage, TheFocusedControlIsScrolledIntoViewInEveryScrollAreaThatHoldsIt)
{
    QWidget window;
    auto* page = new QWidget;
    auto* scrolled = new ScrolledPage(page, &window);
    scrolled->setGeometry(0, 0, 200, 150);
    scrolled->setLeastPageSize(QSize(600, 500));
    auto* first = new QLineEdit(page);
    first->setGeometry(10, 10, 80, 24);
    auto* far = new QLineEdit(page);
    far->setGeometry(500, 400, 80, 24);
    auto* inner = new QScrollArea(page);
    inner->setGeometry(10, 300, 150, 100);
    auto* innerPage = new QWidget;
    innerPage->setMinimumSize(150, 400);
    auto* deep = new QPushButton(QStringLiteral("deep"), innerPage);
    deep->setGeometry(10, 350, 80, 24);
    inner->setWidget(innerPage);
    window.resize(200, 150);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(page->size(), QSize(600, 500));
    EXPECT_EQ(scrolled->horizontalScrollBar()->maximum(), 600 - scrolled->viewport()->width());

    const auto shown = [](QWidget* control, QAbstractScrollArea* area) {
        return area->viewport()->rect().contains(QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size()));
    };
    first->setFocus();
    EXPECT_TRUE(shown(first, scrolled));
    far->setFocus();
    EXPECT_TRUE(shown(far, scrolled));
    EXPECT_FALSE(shown(first, scrolled));
    deep->setFocus();
    EXPECT_TRUE(shown(deep, inner));
    EXPECT_TRUE(shown(deep, scrolled));
    // The area itself is no stop: Tab goes to the page's controls.
    EXPECT_EQ(scrolled->focusPolicy(), Qt::NoFocus);
}

} // namespace
