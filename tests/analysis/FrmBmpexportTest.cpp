/*
 * Tests of the BMP export page, driven through its named child controls as a user would drive
 * them. Each test builds a Page fixture that holds a temporary run folder, a fake clock, scripted
 * prompts and a fake desktop opener, and that also answers the page's report choices. The test
 * writes one-colour BMPs whose red value marks which file they are, builds the page from the
 * fixture's context, then clicks, types or picks. `shownRed` then tells which file each picture
 * loaded. The fake clock's `onTick` hook lets play and processing tests watch or interrupt the
 * page's loops while they run, and the `BmpExportOpener` tests check that one page is reused while
 * it is open and rebuilt after it closes.
 */
#include "ChemotaxisRunFiles.h"
#include "analysis/AnalysisFileErrors.h"
#include "analysis/panels/BmpExportOpener.h"
#include "analysis/panels/Frm_bmpexport.h"
#include "analysis/panels/SequencePicture.h"
#include "analysis/sequence/SequenceImages.h"
#include "support/BmpExportPageTestAccess.h"
#include "support/Controls.h"
#include "support/FakeClock.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/Shots.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A BMP of one colour, with the colour's red value standing for its name.
void image(const QString& path, int red)
{
    // `QImage::save` does not create missing folders, so the images subfolder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Only red changes between test images; green and blue stay fixed, so the red channel alone
    // tells which file a picture loaded.
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(QColor(red, 10, 20));
    ASSERT_TRUE(img.save(path, "BMP"));
}

// One of the page's pictures, by the object name it carries.
const SequencePicture& picture(const Frm_bmpexport& page, const char* name)
{
    // `dynamic_cast` gives null when the named control is no `SequencePicture`; throwing turns
    // that into a test failure with the name instead of a null dereference.
    const auto* shown = dynamic_cast<const SequencePicture*>(control<QWidget>(page, name));
    if (!shown)
        throw std::runtime_error(std::string(name) + " is no picture of the page");
    return *shown;
}

int shownRed(const Frm_bmpexport& page, const char* name)
{
    // -1 stands for "nothing loaded" and can never clash with a real red value of 0 to 255. For
    // example, `image(..., 101)` reads back as 101, and a missing file reads back as -1.
    const QImage& loaded = picture(page, name).loaded();
    return loaded.isNull() ? -1 : loaded.pixelColor(5, 5).red();
}

// The user's choice in a list: the page acts on the list's text.
void pick(QComboBox* box) { emit box->activated(box->currentIndex()); }

// The main window's report choices are ".csv" and ";".
struct Page final : SequenceReportChoices {
    // `tmp` is declared before `runFolder` because members are initialised in declaration order,
    // and `runFolder`'s initialiser calls `tmp.path`.
    TempProgramFolder tmp;
    const QString runFolder = tmp.path("reports/pj/20260314_092653run"); // the run reported
    FakeClock clock;
    ScriptedPrompts prompts;
    FakeDesktopOpener opener;

    QString run(const QString& rel) const { return runFolder + "/" + rel; }
    BmpExportContext context(const QString& folder)
    {
        // Passing `*this` as the report choices makes the page read ".csv" and ";" from the two
        // overrides below.
        return BmpExportContext{folder, clock, prompts, opener, *this, QRect(0, 0, 1280, 1024)};
    }
    // Most tests load the page on the fixture's run folder; the overload taking a folder lets the
    // opener's factory build pages for other folders.
    BmpExportContext context() { return context(runFolder); }
    QString fileType() const override { return QStringLiteral(".csv"); }
    QString divider() const override { return QStringLiteral(";"); }
};

TEST(FrmBmpexport, LoadsWithCaptionsAndTheLastFrameOfA1)
{
    Page f;
    // `arg(n, 4, 10, '0')` zero-pads, so n = 0, 4, 8, 12 gives A1_0000 to A1_0012 with reds 10 to
    // 22.
    for (int n = 0; n <= 12; n += 4)
        image(f.run(QStringLiteral("1scans_images/A1_%1.bmp").arg(n, 4, 10, QLatin1Char('0'))), 10 + n);
    // The frame in 3scans_images is numbered 40, yet the last frame reads 12. So with `chk_3point`
    // unchecked, only 1scans_images is counted.
    image(f.run("3scans_images/A1_0040.bmp"), 50);
    Frm_bmpexport page(f.context());
    EXPECT_EQ(page.windowTitle(), "BMP_export");
    EXPECT_EQ(control<QLineEdit>(page, "txt_frame")->text(), "12");
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "1");
    EXPECT_EQ(control<QComboBox>(page, "cmb_well")->currentText(), "A1");
    EXPECT_EQ(control<QPushButton>(page, "cmd_loop")->text(), "Play");
    EXPECT_EQ(control<QPushButton>(page, "cmd_process")->text(), "Process Files");
    EXPECT_EQ(control<QLabel>(page, "lbl_name")->text(), f.runFolder);
    EXPECT_EQ(control<QLineEdit>(page, "txt_formatowell")->text(), "w96f");
    EXPECT_TRUE(control<QLineEdit>(page, "txt_formatowell")->isHidden());
    EXPECT_TRUE(picture(page, "Picture_progress2").isHidden());
    EXPECT_EQ(control<QComboBox>(page, "cmb_analysis")->count(), 2);
    EXPECT_EQ(control<QComboBox>(page, "cmb_analysis")->itemText(1), "Quadrant");
    EXPECT_FALSE(control<QComboBox>(page, "cmb_analysis")->isEditable());
    EXPECT_TRUE(control<QComboBox>(page, "cmb_well")->isEditable());
    EXPECT_TRUE(control<QRadioButton>(page, "option_axis1")->isChecked());
    EXPECT_FALSE(control<QFrame>(page, "frame_2sides")->isHidden());
    EXPECT_TRUE(control<QFrame>(page, "frame_4sides")->isHidden());
    // Both side frames sit at the same point; the analysis choice decides which one is visible.
    EXPECT_EQ(control<QFrame>(page, "frame_2sides")->pos(), QPoint(224, 336));
    EXPECT_EQ(control<QFrame>(page, "frame_4sides")->pos(), QPoint(224, 336));
    EXPECT_FALSE(control<QCheckBox>(page, "chk_3point")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(page, "chk_grey")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(page, "chk_redcross")->isChecked());
    EXPECT_FALSE(control<QTimer>(page, "Timer1")->isActive());
    EXPECT_EQ(control<QTimer>(page, "Timer1")->interval(), 500);
    EXPECT_FALSE(control<QMenu>(page, "mn_advanced")->menuAction()->isVisible());
    EXPECT_EQ(control<QAction>(page, "mn_export_rawbmp")->text(), "Export Raw files");
    EXPECT_EQ(shownRed(page, "wellpicture"), -1); // frame 1 (A1_0001) is missing
}

TEST(FrmBmpexport, LastFrameWithFiveDigitsAndNone)
{
    Page f;
    image(f.run("1scans_images/A1_0012.bmp"), 1);
    image(f.run("1scans_images/A1_10000.bmp"), 2);
    // A1_10000 wins over A1_0012, so the last frame is found by its number and not by fixed-width
    // names. The temporary page lives until the end of the full expression, so the pointer from
    // `control` is still valid when `text()` is read.
    EXPECT_EQ(control<QLineEdit>(Frm_bmpexport(f.context()), "txt_frame")->text(), "10000");
    Page empty;
    // A run folder without images gives "0" as the last frame.
    EXPECT_EQ(control<QLineEdit>(Frm_bmpexport(empty.context()), "txt_frame")->text(), "0");
}

TEST(FrmBmpexport, TimerFillsTheWellListOnce)
{
    struct Case {
        const char* code;
        int count;
        const char* fifth;
    };
    // The fifth item differs between formats, so each case checks the list's order as well as its
    // length. "w96u" is no known format and leaves the list empty.
    const Case cases[] = {{"w6", 6, "A3"}, {"w24", 24, "A2"}, {"w96f", 96, "E1"}, {"w96u", 0, ""}};
    for (const Case& c : cases) {
        Page f;
        Frm_bmpexport page(f.context());
        // "B2" is typed before the tick, to show that filling the list puts the current well back
        // to A1.
        control<QComboBox>(page, "cmb_well")->setEditText("B2");
        control<QLineEdit>(page, "txt_formatowell")->setText(c.code);
        control<QTimer>(page, "Timer1")->start();
        // The tick is called directly instead of waiting 500 ms in an event loop. The check below
        // shows that the tick stops its own timer, so the list is filled only once.
        BmpExportPageTestAccess::timerTick(page);
        EXPECT_FALSE(control<QTimer>(page, "Timer1")->isActive());
        ASSERT_EQ(control<QComboBox>(page, "cmb_well")->count(), c.count) << c.code;
        if (c.count) {
            EXPECT_EQ(control<QComboBox>(page, "cmb_well")->itemText(4), c.fifth);
        }
        EXPECT_EQ(control<QComboBox>(page, "cmb_well")->currentText(), "A1");
    }
}

TEST(FrmBmpexport, PlayShowsEveryFrameAndEndsOnPlay)
{
    Page f;
    for (int n = 0; n <= 3; ++n)
        image(f.run(QStringLiteral("1scans_images/A1_000%1.bmp").arg(n)), 100 + n);
    Frm_bmpexport page(f.context());
    ASSERT_EQ(control<QLineEdit>(page, "txt_frame")->text(), "3");
    std::vector<int> shown;
    QStringList captions;
    // `onTick` may fire more than once per pump. Sampling only when `pumpCount` has passed the
    // number of samples records one picture and one caption per pump.
    f.clock.onTick = [&] {
        if (f.clock.pumpCount() > int(shown.size())) {
            shown.push_back(shownRed(page, "wellpicture"));
            captions << control<QPushButton>(page, "cmd_loop")->text() + control<QLineEdit>(page, "txt_cframe")->text();
        }
    };
    // The click runs the whole play on the fake clock and returns only after it ends, so the
    // checks below see the finished state.
    control<QPushButton>(page, "cmd_loop")->click();
    EXPECT_EQ(shown, (std::vector<int>{100, 101, 102, 103}));
    EXPECT_EQ(captions, (QStringList{"Stop0", "Stop1", "Stop2", "Stop3"}));
    // Four frames (0 to 3) took 400 ms of fake time, which is 100 ms each.
    EXPECT_EQ(f.clock.elapsedMs(), 400);
    EXPECT_EQ(control<QPushButton>(page, "cmd_loop")->text(), "Play");
    EXPECT_FALSE(BmpExportPageTestAccess::playActive(page));
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "3");
}

TEST(FrmBmpexport, PlaySkipsMissingFramesAndStopsOnTheSecondClick)
{
    Page f;
    // Frame 1 is left out, and B1 has only frame 3, so the samples show whether play skips missing
    // files and follows a change of well mid-play.
    for (int n : {0, 2, 3, 4})
        image(f.run(QStringLiteral("1scans_images/A1_000%1.bmp").arg(n)), 100 + n);
    image(f.run("1scans_images/B1_0003.bmp"), 200);
    Frm_bmpexport page(f.context());
    std::vector<int> shown;
    f.clock.onTick = [&] {
        if (f.clock.pumpCount() <= int(shown.size()))
            return;
        shown.push_back(shownRed(page, "wellpicture"));
        // After frames 0 and 2 (100 and 102), the well becomes B1. The next frame, 3, therefore
        // loads B1_0003 (200).
        if (shown.size() == 2)
            control<QComboBox>(page, "cmb_well")->setEditText("B1"); // the next frames come from B1
        if (shown.size() == 3) {
            // Inside the tick, the caption still reads "Stop" right after the click. It turns back
            // to "Play" only once the loop unwinds, and frame 4 is never shown.
            control<QPushButton>(page, "cmd_loop")->click(); // "Stop"
            EXPECT_EQ(control<QPushButton>(page, "cmd_loop")->text(), "Stop");
        }
    };
    control<QPushButton>(page, "cmd_loop")->click();
    EXPECT_EQ(shown, (std::vector<int>{100, 102, 200}));
    EXPECT_EQ(control<QPushButton>(page, "cmd_loop")->text(), "Play");
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "3");
}

TEST(FrmBmpexport, StepsStopAtTheEnds)
{
    Page f;
    for (int n = 0; n <= 2; ++n)
        image(f.run(QStringLiteral("1scans_images/A1_000%1.bmp").arg(n)), 100 + n);
    Frm_bmpexport page(f.context());
    // The page opens on frame 1, not on the last frame: red 101, with frames 0 to 2 present.
    EXPECT_EQ(shownRed(page, "wellpicture"), 101);
    control<QPushButton>(page, "cmd_mas")->click();
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "2");
    EXPECT_EQ(shownRed(page, "wellpicture"), 102);
    control<QPushButton>(page, "cmd_mas")->click(); // on the last frame: nothing
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "2");
    EXPECT_EQ(shownRed(page, "wellpicture"), 102);
    control<QPushButton>(page, "cmd_menos")->click();
    control<QPushButton>(page, "cmd_menos")->click();
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "0");
    EXPECT_EQ(shownRed(page, "wellpicture"), 100);
    control<QPushButton>(page, "cmd_menos")->click(); // on frame 0: nothing
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "0");
    EXPECT_EQ(shownRed(page, "wellpicture"), 100);
    // The last frame is typed as 5 while only 0 to 2 exist, so stepping to 3 is allowed but finds
    // no file.
    control<QLineEdit>(page, "txt_frame")->setText("5"); // typed: a missing frame leaves the picture empty
    control<QLineEdit>(page, "txt_cframe")->setText("2");
    control<QPushButton>(page, "cmd_mas")->click();
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "3");
    EXPECT_EQ(shownRed(page, "wellpicture"), -1);
    // "x" reads as frame 0, so stepping back does nothing and the typed text stays.
    control<QLineEdit>(page, "txt_cframe")->setText("x"); // counts as 0
    control<QPushButton>(page, "cmd_menos")->click();
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "x");
}

TEST(FrmBmpexport, QuadrantPlotsOfTheWell)
{
    Page f;
    image(f.run("1scans_images/B2_0001.bmp"), 30);
    // Plot names carry the well in lower case ("b2"), while frame names use "B2".
    image(f.run("1scans_images/CI_XR_b2.bmp"), 41);
    image(f.run("1scans_images/CI_XL_b2.bmp"), 42);
    image(f.run("1scans_images/CI_QL_b2.bmp"), 45);
    image(f.run("1scans_images/CI_QR_b2.bmp"), 46);
    Frm_bmpexport page(f.context());
    // The page starts on A1, which has no plots here, so the progress picture stays empty until B2
    // is picked.
    EXPECT_EQ(shownRed(page, "Picture_progress"), -1); // A1 has no frames
    control<QComboBox>(page, "cmb_well")->setEditText("B2");
    pick(control<QComboBox>(page, "cmb_well"));
    EXPECT_EQ(shownRed(page, "wellpicture"), 30);
    EXPECT_EQ(shownRed(page, "Picture_progress"), 41);

    control<QComboBox>(page, "cmb_analysis")->setCurrentIndex(1);
    pick(control<QComboBox>(page, "cmb_analysis"));
    EXPECT_TRUE(control<QFrame>(page, "frame_2sides")->isHidden());
    EXPECT_FALSE(control<QFrame>(page, "frame_4sides")->isHidden());
    // Picking Quadrant checks `option_axis5`, whose plot is CI_QL (45). `option_axis6` then
    // selects CI_QR (46).
    EXPECT_TRUE(control<QRadioButton>(page, "option_axis5")->isChecked());
    EXPECT_EQ(shownRed(page, "Picture_progress"), 45);
    control<QRadioButton>(page, "option_axis6")->click();
    EXPECT_EQ(page.selectedIndexName(), "CI_QR");
    EXPECT_EQ(shownRed(page, "Picture_progress"), 46);
    EXPECT_TRUE(control<QRadioButton>(page, "option_axis1")->isChecked()); // the side panel keeps its own choice

    control<QRadioButton>(page, "option_axis6")->setChecked(false);
    control<QComboBox>(page, "cmb_analysis")->setCurrentIndex(0);
    pick(control<QComboBox>(page, "cmb_analysis"));
    EXPECT_FALSE(control<QFrame>(page, "frame_2sides")->isHidden());
    EXPECT_TRUE(control<QRadioButton>(page, "option_axis1")->isChecked());
    EXPECT_EQ(shownRed(page, "Picture_progress"), 41);
    // `option_axis3` is a side choice whose CI_YT plot is absent here; the picture keeps showing
    // 41 instead of going blank.
    control<QRadioButton>(page, "option_axis3")->click(); // no CI_YT plot: the picture keeps what it shows
    EXPECT_EQ(shownRed(page, "Picture_progress"), 41);
}

TEST(FrmBmpexport, ThreePointAdviceAndFolder)
{
    Page f;
    image(f.run("3scans_images/A1_0001.bmp"), 77);
    Frm_bmpexport page(f.context());
    // Only 3scans_images holds a frame, so the default 1scans folder gives last frame 0 and an
    // empty picture.
    EXPECT_EQ(control<QLineEdit>(page, "txt_frame")->text(), "0");
    EXPECT_EQ(shownRed(page, "wellpicture"), -1);
    control<QCheckBox>(page, "chk_3point")->click();
    EXPECT_EQ(f.prompts.messages, QStringList{"It is reccomended > 3h acquisition to use this setup"});
    // Checking the box shows the advice but does not reload; the folder switch takes effect on the
    // next well pick below.
    EXPECT_EQ(shownRed(page, "wellpicture"), -1); // nothing reloaded
    control<QCheckBox>(page, "chk_3point")->click();
    // Unchecking gives no message. Each later check gives the advice once more.
    EXPECT_EQ(f.prompts.messages.size(), 1);
    control<QCheckBox>(page, "chk_3point")->click();
    EXPECT_EQ(f.prompts.messages.size(), 2); // advised again on each check
    pick(control<QComboBox>(page, "cmb_well"));
    // Picking the well reloads from 3scans_images, and frame 1 there has red 77.
    EXPECT_EQ(shownRed(page, "wellpicture"), 77);
}

TEST(FrmBmpexport, RawExportWritesAndOpensTheFolder)
{
    Page f;
    ASSERT_TRUE(writeBytes(f.run("lastread00.csv"), "A1,57,,,1,2,,,3,4\r\n"));
    Frm_bmpexport page(f.context());
    control<QAction>(page, "mn_export_rawbmp")->trigger();
    EXPECT_EQ(f.prompts.messages, QStringList{"done"});
    EXPECT_EQ(f.opener.opened, QStringList{f.run("bmp_last/")});
    // The expected start of 1.csv is fixed entirely by the single lastread00.csv line written
    // above.
    EXPECT_TRUE(fileBytes(f.run("bmp_last/1.csv")).startsWith("\r\n1,2\r\n\r\n\r\n\r\n3,4\r\n"));

    Page none;
    // The run folder exists but holds no lastread00.csv. Exporting then writes nothing, says
    // nothing and opens nothing.
    QDir().mkpath(none.runFolder);
    Frm_bmpexport quiet(none.context());
    control<QAction>(quiet, "mn_export_rawbmp")->trigger();
    EXPECT_TRUE(none.prompts.messages.isEmpty());
    EXPECT_TRUE(none.opener.opened.isEmpty());
}

TEST(FrmBmpexport, RawExportThatCannotBeWrittenSaysSo)
{
    Page f;
    ASSERT_TRUE(writeBytes(f.run("lastread00.csv"), "A1,57,,,1,2,,,3,4\r\n"));
    // A folder at the file's own path makes the write fail. The message is the same
    // `analysisWriteError` text that processing uses.
    ASSERT_TRUE(QDir().mkpath(f.run("bmp_last/1.csv"))); // a folder where the file goes
    Frm_bmpexport page(f.context());
    control<QAction>(page, "mn_export_rawbmp")->trigger();
    EXPECT_EQ(f.prompts.messages, QStringList{analysisWriteError("error file", f.run("bmp_last/1.csv"))});
    EXPECT_TRUE(f.opener.opened.isEmpty());
}

TEST(BmpExportOpener, MapPlotLoadsOnceAndAfreshAfterClose)
{
    Page f;
    image(f.run("1scans_images/A1_0007.bmp"), 1);
    // The opener gets a factory, so every page it builds has a context for the folder it was asked
    // to show.
    BmpExportOpener opener([&f](const QString& folder) { return f.context(folder); });
    opener.showMapPlot("w24", f.runFolder);
    Frm_bmpexport* first = opener.page();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(control<QLineEdit>(*first, "txt_formatowell")->text(), "w24");
    // `showMapPlot` starts the timer, so the well list fills on the next tick; the test ticks by
    // hand.
    EXPECT_TRUE(control<QTimer>(*first, "Timer1")->isActive());
    BmpExportPageTestAccess::timerTick(*first);
    EXPECT_EQ(control<QComboBox>(*first, "cmb_well")->count(), 24);

    // While open: the format and the list are renewed, the rest stays from the load.
    const QString loadedIn = f.runFolder;
    const QString other = f.tmp.path("reports/pj/other");
    // The frame count is changed on purpose, so the next show can prove it keeps what the page
    // loaded.
    control<QLineEdit>(*first, "txt_frame")->setText("2");
    opener.showMapPlot("w6", other);
    EXPECT_EQ(opener.page(), first);
    EXPECT_EQ(control<QLineEdit>(*first, "txt_formatowell")->text(), "w6");
    BmpExportPageTestAccess::timerTick(*first);
    EXPECT_EQ(control<QComboBox>(*first, "cmb_well")->count(), 6);
    EXPECT_EQ(control<QLineEdit>(*first, "txt_frame")->text(), "2");
    EXPECT_EQ(control<QLabel>(*first, "lbl_name")->text(), loadedIn);

    // After close, the opener builds a new page. The new page takes the other folder's name and
    // counts its (absent) images, which gives "0".
    first->close();
    opener.showMapPlot("w6", other);
    ASSERT_NE(opener.page(), nullptr);
    EXPECT_NE(opener.page(), first);
    EXPECT_EQ(control<QLabel>(*opener.page(), "lbl_name")->text(), other);
    EXPECT_EQ(control<QLineEdit>(*opener.page(), "txt_frame")->text(), "0");
}

// A w6 run of three scans in the page's run folder.
void writeSixWellRun(Page& f)
{
    using namespace chemotaxis_run;
    // The order A1, B1, A2, B2, A3, B3 is the two-row numbering `chemotaxisWellName` uses, so
    // window file c holds well c.
    const char* wells[] = {"A1", "B1", "A2", "B2", "A3", "B3"};
    for (int c = 0; c < 6; ++c)
        ASSERT_TRUE(writeBytes(f.run(QStringLiteral("wellactivity%1").arg(c) + "0.csv"), windowFile({wells[c]})));
    ASSERT_TRUE(writeBytes(f.run("chgroup.dat"), groupFile()));
}

QString onlyReport(const Page& f)
{
    // It returns empty when there are no reports or several, so a stray second report fails the
    // test just as a missing one does.
    const QStringList reports = QDir(f.runFolder).entryList({"*_report.*"}, QDir::Files);
    return reports.size() == 1 ? f.run(reports[0]) : QString();
}

TEST(FrmBmpexport, ProcessFilesThenBrowseTheImages)
{
    Page f;
    writeSixWellRun(f);
    Frm_bmpexport page(f.context());
    control<QLineEdit>(page, "txt_formatowell")->setText("w6");
    const QPushButton* process = control<QPushButton>(page, "cmd_process");
    const QComboBox* well = control<QComboBox>(page, "cmb_well");
    QStringList seen;
    // Only changes of caption and well are logged, which turns the many ticks of processing into a
    // short sequence of steps.
    f.clock.onTick = [&] {
        const QString now = process->text() + " " + well->currentText();
        if (seen.isEmpty() || seen.last() != now)
            seen << now;
    };
    control<QPushButton>(page, "cmd_process")->click();
    // If nothing was logged, the prompts shown are joined into the failure text to show why
    // processing did not run.
    ASSERT_FALSE(seen.isEmpty()) << f.prompts.messages.join("|").toStdString();
    EXPECT_EQ(seen.first(), "Stop processing A1");
    EXPECT_TRUE(seen.contains("Stop processing B3"));
    EXPECT_EQ(control<QPushButton>(page, "cmd_process")->text(), "Process Files");
    EXPECT_EQ(BmpExportPageTestAccess::processBusy(page), 0);
    EXPECT_EQ(control<QLineEdit>(page, "txt_frame")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "3");
    EXPECT_EQ(f.prompts.messages, QStringList{"ok process"});
    const QString report = onlyReport(f);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_TRUE(report.endsWith(".csv"));
    // After a successful run, the desktop opener is asked to open the report that was written.
    EXPECT_EQ(f.opener.opened, QStringList{report});
    const QStringList lines = QString::fromLatin1(fileBytes(report)).split("\r\n");
    EXPECT_EQ(lines[6], "\"A1_CiXright\";\"002_Control\";-0.2;-1.0;0.0"); // the main window's ";"

    // The new images are browsed from the next well click.
    control<QComboBox>(page, "cmb_well")->setEditText("B2");
    pick(control<QComboBox>(page, "cmb_well"));
    EXPECT_FALSE(picture(page, "wellpicture").loaded().isNull());
    EXPECT_FALSE(picture(page, "Picture_progress").loaded().isNull());
    // `lastFrameNumber` gives B2's newest frame, so the step forward lands on a frame that now
    // exists.
    control<QLineEdit>(page, "txt_frame")->setText(QString::number(lastFrameNumber(page.imagesFolder(), "B2")));
    control<QPushButton>(page, "cmd_mas")->click();
    EXPECT_EQ(control<QLineEdit>(page, "txt_cframe")->text(), "2");
    EXPECT_FALSE(picture(page, "wellpicture").loaded().isNull());
    keepShot(page, "bmp_export_processed.png");
}

TEST(FrmBmpexport, ProcessesTheRunItWasLoadedWithAfterAnotherIsViewed)
{
    Page f;
    writeSixWellRun(f);
    const QString loadedWith = f.runFolder;
    BmpExportOpener opener([&f](const QString& folder) { return f.context(folder); });
    opener.showMapPlot("w6", loadedWith);
    ASSERT_NE(opener.page(), nullptr);
    Frm_bmpexport& page = *opener.page();
    // Another run's map plot since, from the saved-data page or the main window.
    const QString viewedSince = f.tmp.path("reports/pj/20260315_080000other");
    ASSERT_TRUE(QDir().mkpath(viewedSince));
    // The opener reuses the same page for the second run. Only the format and the well list are
    // renewed, so the page keeps the folder it was loaded with.
    opener.showMapPlot("w6", viewedSince);
    ASSERT_EQ(opener.page(), &page);

    control<QPushButton>(page, "cmd_process")->click();
    EXPECT_EQ(f.prompts.messages, QStringList{"ok process"});
    // Processing writes into the run the page was loaded with; the run viewed since stays empty.
    EXPECT_EQ(QDir(loadedWith).entryList({"*_report.*"}, QDir::Files).size(), 1);
    EXPECT_TRUE(QDir(viewedSince).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(control<QLabel>(page, "lbl_name")->text(), loadedWith);
}

TEST(FrmBmpexport, SecondClickStopsTheProcessing)
{
    Page f;
    writeSixWellRun(f);
    Frm_bmpexport page(f.context());
    control<QLineEdit>(page, "txt_formatowell")->setText("w6");
    f.clock.onTick = [&] {
        // The second click comes while B1 is being processed and `processBusy` reads -1. After
        // that, processing stops without "ok process" and without opening the report.
        if (control<QComboBox>(page, "cmb_well")->currentText() == "B1" &&
            BmpExportPageTestAccess::processBusy(page) == -1)
            control<QPushButton>(page, "cmd_process")->click();
    };
    control<QPushButton>(page, "cmd_process")->click();
    EXPECT_EQ(control<QPushButton>(page, "cmd_process")->text(), "Process Files");
    EXPECT_EQ(BmpExportPageTestAccess::processBusy(page), 0);
    EXPECT_TRUE(f.prompts.messages.isEmpty());
    EXPECT_TRUE(f.opener.opened.isEmpty());
    const QStringList lines = QString::fromLatin1(fileBytes(onlyReport(f))).split("\r\n");
    EXPECT_EQ(lines.size(), 5); // three header lines, the empty line and the last line end
}

TEST(FrmBmpexport, RenderedPage)
{
    Page f;
    image(f.run("1scans_images/A1_0001.bmp"), 250);
    Frm_bmpexport page(f.context());
    page.show();
    const QImage shot = page.grab().toImage();
    // The grab is the page's own size, so the saved shots match the window.
    EXPECT_EQ(shot.size(), page.size());
    control<QComboBox>(page, "cmb_analysis")->setCurrentIndex(1);
    pick(control<QComboBox>(page, "cmb_analysis"));
    const QImage quadrants = page.grab().toImage();
    // Switching to Quadrant shows the four-side frame, so the second grab must differ from the
    // first.
    EXPECT_NE(quadrants, shot);
    keepShot(shot, "bmp_export_page.png");
    keepShot(quadrants, "bmp_export_quadrants.png");
}

} // namespace
