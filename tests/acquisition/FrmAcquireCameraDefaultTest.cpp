#include "FirstStartBench.h"
#include "acquisition/panels/Frm_acquire.h"
#include "support/CountingPages.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"

#include <gtest/gtest.h>

// The default camera window start-up puts in the main window's camera boxes.
namespace {

TEST(FrmAcquireCameraDefault, StartUpReplacesTheWindowsOwnBoxesByTheDefaultOfItsGeneration)
{
    for (const int serial : {12, 60}) {
        SCOPED_TRACE(serial);
        FirstStartBench bench;
        // Its unit folder is there: nothing is read from its flash.
        ASSERT_TRUE(makeFolder(bench.folder.path(ProgramFolder::unitFolderName(serial))));
        ASSERT_TRUE(bench.startInstrument());
        bench.sim->setSerialNumber(serial);
        CountingPages pages;
        RecordingMapPlot mapPlot;
        Frm_acquire window(
            AppContext{bench.globals, bench.folder.folder(), bench.clock, bench.prompts, bench.opener, bench.comm, pages, mapPlot});
        const CameraBoxes& b = MainWindowTestAccess::cameraBoxes(window);
        EXPECT_EQ((QStringList{b.txt_xini, b.txt_xfin, b.txt_yini, b.txt_yfin, b.txt_speed}),
                  (QStringList{"1", "183", "0", "143", "7"}));
        ASSERT_TRUE(window.Form_Load());

        ASSERT_EQ(bench.globals.hardwareGeneration, serial < 50 ? 1 : 2);
        EXPECT_EQ((QStringList{b.txt_xini, b.txt_xfin, b.txt_yini, b.txt_yfin, b.txt_lines, b.txt_pix, b.txt_speed}),
                  (QStringList{"0", "142", "1", "183", "35", "46", serial < 50 ? "7" : "8"}));
        // The default window is only shown: no window command reaches the instrument.
        for (const char letter : {'x', 'X', 'y', 'Y'})
            EXPECT_EQ(bench.sim->commandCount(letter), 0) << letter;
    }
}

} // namespace
