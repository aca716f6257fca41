/*
 * Each block of well lines goes both to WellExtentScan, one line at a time, and into a
 * wellactivity00.csv that LoadWellActivityFiles reads. The test then checks that the scan's extent
 * equals the loader's geometry for the first well. When the loader shows an error, the expected
 * geometry is a default-constructed one, since the loader keeps nothing.
 */
#include "analysis/WellActivityLoader.h"
#include "analysis/WellExtent.h"
#include "support/FixtureFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The chemotaxis pre-scan finds the extent the heat map's loader finds.
TEST(WellExtent, AgreesWithTheLoadersGeometry)
{
    // Each block pairs its data lines with the exact messages the loader should show, where {run}
    // stands for the run folder.
    const struct {
        QList<QByteArray> lines;
        QStringList loaderMessages;
    } blocks[] = {
        {{"A1,0,-,-,-,-,-,-", "A1,1,-,2,0,1,-,-", "A1,2,-,-,0,3,0,-", "A1,3,-,4,0,0,-,-", "A1,4,-,-,-,-,-,-"}, {}},
        {{"A1,0,-,-,-", "A1,1,5,0,-,3", "A1,2,-,-,7,-", "A1,3,0,0,0,0"}, {}},
        // The loader takes this geometry (no data line, no cell), then stops
        // on the values with its error box and keeps nothing of it.
        {{"A1,0,-,-", "A1,1,-,-,-,-"},
         {"Error processing files\n{run}/wellactivity00.csv is damaged: line 4 holds a line beyond the map's bounds, "
          "which well A1 sets. The heat map was not loaded."}},
        {{"A1,0,-,-,1", "A1,1,-,0,-,2,0"}, {}},
    };
    for (const auto& [block, loaderMessages] : blocks) {
        TempProgramFolder tmp;
        // The two header lines go only into the file, so the scan sees nothing but the well lines.
        QByteArray text = "scan,0\r\ntime[m],\"0.5\"\r\n";
        WellExtentScan scan;
        for (const QByteArray& l : block) {
            text += l + "\r\n";
            scan.addLine(l);
        }
        ASSERT_TRUE(writeBytes(tmp.path("run/wellactivity00.csv"), text + "\r\n"));
        // A run of one scan, finished: every well's row, cameras 1 to 5 not in use.
        ASSERT_TRUE(writeBytes(tmp.path("run/current_activity.txt"),
                               "\"2024/01/01_00:00:00\" \"x\"\r\n\"Time[m]\" \"Well\" \"Accumulated_activity\"\r\n"
                               "0.1 \"A1\" 1\r\n0.1 \"B1\" 0\r\n0.1 \"A2\" 0\r\n0.1 \"B2\" 0\r\n0.1 \"A3\" 0\r\n"
                               "0.1 \"B3\" 0\r\n"));
        HeatMapData data;
        ScriptedPrompts prompts;
        LoadWellActivityFiles(tmp.path("run"), "w6", data, WellActivityLoadView{}, prompts);
        QStringList messages = loaderMessages;
        // The placeholder becomes the temporary run path, and the separators are then made native
        // so the text matches the loader's messages.
        messages.replaceInStrings("{run}", tmp.path("run"));
        for (QString& m : messages)
            m = QDir::toNativeSeparators(m);
        EXPECT_EQ(prompts.messages, messages) << block.first().constData();
        HeatWellGeometry g = data.geometry[0];
        if (!messages.isEmpty()) {
            EXPECT_FALSE(data.loaded());
            // After a refused load, the scan must report the same empty extent as a default
            // geometry.
            g = HeatWellGeometry{};
        }
        const WellExtent& e = scan.extent();
        EXPECT_EQ(e.dataLineCount, g.lineCount) << block.first().constData();
        EXPECT_EQ(e.dataWidth, g.cellCount) << block.first().constData();
        EXPECT_EQ(e.firstDataPixel, g.firstCell) << block.first().constData();
        // The first data line is compared only when the loader found at least one line.
        if (g.lineCount > 0) {
            EXPECT_EQ(e.firstDataLine, g.firstDataLine) << block.first().constData();
        }
    }
}

} // namespace
