// Dummy runs: their lighting round balances random frames and keeps nothing,
// and without any instrument the default tables let one start.
#include "FirstStartBench.h"
#include "NoInstrument.h"
#include "MainWindowSimRig.h"
#include "plate/files/LedFiles.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// ledpower.dat with every LED at led % 4: a calibration's powers differ.
QByteArray knownPowerFile()
{
    QByteArray text = kLedFileTitle.toLatin1() + "\r\n" + kLedPowerColumns.toLatin1() + "\r\n";
    for (int led = 0; led < kLedCount; ++led)
        text += QByteArray::number(led) + ',' + QByteArray::number(led % 4) + "\r\n";
    return text;
}

using DummyRunOnAnInstrument = MainWindowSimRig;

// "Dummy" ticked with the instrument connected: the round runs every camera
// on random frames, and the unit's ledpower.dat stays.
TEST_F(DummyRunOnAnInstrument, TheLightingRoundKeepsTheUnitsPowers)
{
    const QString powerPath = ledPowerFilePath(folder.folder(), kSerial);
    ASSERT_TRUE(writeBytes(powerPath, knownPowerFile()));
    comm.setDummyMode(true);
    QStringList shown;
    clock.onTick = [&] {
        const QString status = control<QLineEdit>(*window, "txt_status")->text();
        if (shown.isEmpty() || shown.last() != status)
            shown << status;
    };
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    clock.onTick = nullptr;
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
    ASSERT_TRUE(control<QTimer>(*window, "Timer2")->isActive());
    EXPECT_TRUE(shown.contains("Autocalibration status = 100%")) << "the round calibrated the last camera";
    EXPECT_TRUE(shown.contains("Dummy mode: results not kept")) << shown.join(" | ").toStdString();
    EXPECT_EQ(fileBytes(powerPath), knownPowerFile());

    tickToScan(1);
    EXPECT_EQ(MainWindowTestAccess::runLoop(*window)->scanIndex(), 1);
    control<QPushButton>(menu(), "cmdPlay")->click();
    EXPECT_EQ(fileBytes(powerPath), knownPowerFile());
}

// No instrument at all: start-up gives config the default column and row
// tables, so a dummy run starts on them, with a light calibration in config;
// the lighting round's powers are kept there, as no instrument's are at stake.
TEST(DummyRunWithoutAnInstrument, StartsOnTheDefaultTables)
{
    FirstStartBench b; // nothing behind COM1
    ASSERT_TRUE(writeBytes(b.file("config/ledxy.dat"), "0,10,10\r\n"));
    Frm_acquire window(AppContext{b.globals, b.folder.folder(), b.clock, b.prompts, b.opener, b.comm, b.pages,
                                  b.mapPlot});
    loadOffline(window, b.prompts);
    ASSERT_EQ(control<QComboBox>(window, "cmb_well")->currentText(), "w6");
    for (const char* name : {"w6_col.dat", "w6_row.dat", "p35_col.dat", "p35_row.dat", "w24_col.dat", "w24_row.dat"})
        EXPECT_EQ(b.bytes(QStringLiteral("config/") + QLatin1String(name)), defaultFixture(name)) << name;

    b.comm.setDummyMode(true);
    control<QPushButton>(window, "cmdPlay")->click();
    control<QPushButton>(window, "cmd_playacq")->click();
    ASSERT_TRUE(b.prompts.messages.isEmpty()) << b.prompts.messages.join("|").toStdString();
    ASSERT_TRUE(control<QTimer>(window, "Timer2")->isActive());
    for (int ticks = 0; ticks < 2000 && MainWindowTestAccess::runLoop(window)->scanIndex() < 1; ++ticks) {
        b.clock.advance(200);
        fireTimer(window, "Timer2");
    }
    EXPECT_EQ(MainWindowTestAccess::runLoop(window)->scanIndex(), 1);
    // One scan of six wells after the two header lines.
    EXPECT_EQ(fileLines(QDir(MainWindowTestAccess::runFolder(window)).filePath("current_activity.txt")).size(), 2 + 6 + 1);
    control<QPushButton>(window, "cmdPlay")->click();
    EXPECT_FALSE(control<QTimer>(window, "Timer2")->isActive());
    // With no instrument, config holds no instrument's powers: the round keeps its own.
    EXPECT_EQ(fileLines(b.file("config/ledpower.dat")).size(), 2 + kLedCount + 1);
}

} // namespace
