// The run's camera set-up refuses tables it could not send or that are not
// there, and names the file at fault in its "Configuration error".
#include "acquisition/run/CameraRunSetup.h"

#include "support/RecordingConsole.h"
#include "support/ScriptedPrompts.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Camera 0 sees one whole well; its window's rows run from rowStart to rowEnd.
PlateGeometry oneWell(int rowStart, int rowEnd, int columnStart = 10, int columnEnd = 50)
{
    PlateGeometry g;
    g.firstColumn[0] = 0;
    g.lastColumn[0] = 0;
    g.firstRow[0] = 0;
    g.lastRow[0] = 0;
    g.columnStart[0][0] = columnStart;
    g.columnEnd[0][0] = columnEnd;
    g.rowStart[0][0] = rowStart;
    g.rowEnd[0][0] = rowEnd;
    g.spcDataIndex[0][0][0] = 0;
    g.spcWellName[0][0][0] = QStringLiteral("A1");
    g.spcColIni[0][0][0] = 0;
    g.spcColEnd[0][0][0] = 100;
    g.spcRowIni[0][0][0] = 0;
    g.spcRowEnd[0][0][0] = 100;
    return g;
}

const CameraTableFiles kFiles{{QStringLiteral("/p/config/w6_spc.dat"), true},
                              {QStringLiteral("/p/config_SN12/w6_col.dat"), true},
                              {QStringLiteral("/p/config_SN12/w6_row.dat"), true}};

struct Outcome {
    int result = 0;
    RunRecord run;
    RecordingConsole console;
    ScriptedPrompts prompts;
};

void configure(const PlateGeometry& g, const CameraTableFiles& files, Outcome& o)
{
    const CameraSetupInput in{g, 1, 20, QStringLiteral("30")};
    o.result = ConfigureCamerasForFormat(in, o.run, o.console, o.prompts, files);
}

// "Configuration error" with the file at fault and what it holds that no run can use.
QString damaged(const QString& path, const QString& cause)
{
    return "Configuration error\n" + QDir::toNativeSeparators(path) + " is damaged: " + cause + ".";
}

TEST(RunTablesCheck, AWindowIsBoundedByTheRangeItIsSentIn)
{
    // A row's pixels are sent as 183 - rowEnd to 183 - rowStart, each 0 to 255.
    struct Case {
        int rowStart, rowEnd;
        bool accepted;
    };
    const Case cases[] = {
        {10, 183, true},  // sent from pixel 0
        {10, 184, false}, // would be sent from pixel -1
        {10, 192, false}, // the last cell of the mask table, still past the sensor
        {0, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowStart << ".." << c.rowEnd);
        Outcome o;
        configure(oneWell(c.rowStart, c.rowEnd), kFiles, o);
        if (c.accepted) {
            EXPECT_EQ(o.result, 1);
            EXPECT_TRUE(o.prompts.messages.isEmpty());
        } else {
            EXPECT_EQ(o.result, -1);
            EXPECT_EQ(o.prompts.messages,
                      QStringList{damaged(kFiles.rowFile.path, "window 1 of camera 0 does not fit the range it is sent in")});
        }
    }
}

TEST(RunTablesCheck, TheMessageNamesTheTableAtFault)
{
    PlateGeometry columnOnly = oneWell(10, 150);
    columnOnly.firstRow[1] = -1;
    columnOnly.firstColumn[1] = 0; // camera 1 in the column file only
    columnOnly.lastColumn[1] = 0;
    columnOnly.columnStart[1][0] = 10;
    columnOnly.columnEnd[1][0] = 50;
    PlateGeometry wideColumn = oneWell(10, 150, 10, 200);
    PlateGeometry noWellEntry = oneWell(10, 150);
    noWellEntry.spcColEnd[0][0][0] = 0; // what a camera without lines in the well table reads as
    struct Case {
        const char* name;
        PlateGeometry g;
        QString file;
        const char* cause;
    };
    const Case cases[] = {
        {"a camera in the column file only", columnOnly, kFiles.rowFile.path,
         "it gives camera 1 no rows, its column file columns"},
        {"a column past the frame", wideColumn, kFiles.columnFile.path, "column 1 of camera 0 lies outside its frame"},
        {"a rectangle without its well", noWellEntry, kFiles.wellTable.path,
         "it places no well the frame holds at column 1 of window 1 of camera 0"},
        {"no camera sees a well", PlateGeometry{}, kFiles.wellTable.path, "it places no well in any camera's window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        configure(c.g, kFiles, o);
        EXPECT_EQ(o.result, -1);
        EXPECT_EQ(o.prompts.messages, QStringList{damaged(c.file, QLatin1String(c.cause))});
    }
}

TEST(RunTablesCheck, MissingFilesAreNamedBeforeAnythingElse)
{
    CameraTableFiles files = kFiles;
    files.columnFile.found = false;
    files.rowFile.found = false;
    Outcome o;
    configure(PlateGeometry{}, files, o);
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(o.prompts.messages,
              QStringList{"Configuration error\n" + QDir::toNativeSeparators(files.columnFile.path) + " is missing.\n" +
                          QDir::toNativeSeparators(files.rowFile.path) + " is missing."});

    // Tables that came from no file are refused in the words alone.
    Outcome bare;
    configure(PlateGeometry{}, CameraTableFiles{}, bare);
    EXPECT_EQ(bare.prompts.messages, QStringList{QStringLiteral("Configuration error")});
}

} // namespace
