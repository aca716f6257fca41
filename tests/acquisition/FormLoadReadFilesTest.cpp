#include "FirstStartBench.h"

#include "plate/pixelsets/PixelFlagFile.h"
#include "projects/WellGroupFile.h"
#include "support/Controls.h"
#include "support/MainWindowTestAccess.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

// What a later start against the simulated instrument makes of the files it
// reads: values held to the rules typed ones follow, each damaged file told
// once, and no file read further than its records reach.
namespace {

const QString kProject = QStringLiteral("reports/default_project/");

// The bytes the process has read so far, from the kernel's count.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// The unit met before (no flash is read) with its w6 tables and the default project.
struct LaterStart : FirstStartBench {
    LaterStart()
    {
        EXPECT_TRUE(startInstrument());
        EXPECT_TRUE(copyFormatFixtures("w6", file("config"), file(kUnit)));
        EXPECT_TRUE(writeBytes(file(kUnit + "/camconf.dat"), "111111\r\n"));
        EXPECT_TRUE(writeBytes(file(kUnit + "/tempfactor.dat"),
                               "\"Temperature sensor parameters\"\r\nOFFSET=-15.5\r\nSLOPE=1.7\r\n"));
        EXPECT_TRUE(writeBytes(file("reports/pj_sn12.dat"), "default_project\r\n"));
        EXPECT_TRUE(writeBytes(file(kProject + "pjsetup.dat"), "acq_time=30\r\nplate_format=w6\r\ntemperature=20\r\n"));
        EXPECT_TRUE(writeBytes(file(kProject + "chgroup.dat"), "#Well, Group, name\r\n0,1,\"Alpha\"\r\n"));
    }
    Frm_acquire& start()
    {
        window = std::make_unique<Frm_acquire>(
            AppContext{globals, folder.folder(), clock, prompts, opener, comm, pages, mapPlot});
        EXPECT_TRUE(window->Form_Load());
        return *window;
    }
    QString shown(const char* name) const
    {
        if (const auto* box = window->findChild<QComboBox*>(QLatin1String(name)))
            return box->currentText();
        if (const auto* label = window->findChild<QLabel*>(QLatin1String(name)))
            return label->text();
        return control<QLineEdit>(*window, name)->text();
    }
    QString native(const QString& relative) const { return QDir::toNativeSeparators(file(relative)); }

    std::unique_ptr<Frm_acquire> window;
};

TEST(FormLoadReadFiles, TheProjectsSetUpIsHeldToTheRulesOfTypedValuesAndToldOnce)
{
    LaterStart b;
    ASSERT_TRUE(writeBytes(b.file(kProject + "pjsetup.dat"),
                           "acq_time=-5\r\nplate_format=../../x\r\ntemperature=18\r\n"));
    Frm_acquire& w = b.start();

    // What is used is what shows: the lowest lapse, the format in force with its wells, the lowest set-point.
    EXPECT_EQ(b.shown("txtlapse"), "5");
    EXPECT_EQ(b.shown("cmb_well"), "w6");
    EXPECT_EQ(MainWindowTestAccess::state(w).plateFormat, "w6");
    EXPECT_EQ(MainWindowTestAccess::state(w).plateRows, 2);
    EXPECT_EQ(MainWindowTestAccess::state(w).plateColumns, 3);
    EXPECT_EQ(b.shown("txttemp"), "20");
    EXPECT_EQ(b.prompts.messages,
              QStringList{b.native(kProject + "pjsetup.dat") +
                          " holds values outside the set-up's limits: acq_time=-5 (5 is used), temperature=18 (20 is "
                          "used). It names no plate format in plate_format=../../x (the plate format shown stays). "
                          "The file was left as it is."});
    EXPECT_EQ(b.bytes(kProject + "pjsetup.dat"), "acq_time=-5\r\nplate_format=../../x\r\ntemperature=18\r\n");
}

TEST(FormLoadReadFiles, ALapseAboveTheLimitIsHeldOnceWithoutTheTypedLimitsMessage)
{
    LaterStart b;
    ASSERT_TRUE(
        writeBytes(b.file(kProject + "pjsetup.dat"), "acq_time=40000\r\nplate_format=w6\r\ntemperature=25\r\n"));
    b.start();
    EXPECT_EQ(b.shown("txtlapse"), "32000");
    EXPECT_EQ(b.prompts.messages,
              QStringList{b.native(kProject + "pjsetup.dat") +
                          " holds values outside the set-up's limits: acq_time=40000 (32000 is used). The file was "
                          "left as it is."});
}

TEST(FormLoadReadFiles, EachDamagedFileIsToldOnceAtAStartAndAgainWhenTheUserPicksItsProject)
{
    LaterStart b;
    ASSERT_TRUE(
        writeBytes(b.file(kProject + "pjsetup.dat"), "acq_time=30\r\nplate_format=w6\x01\r\ntemperature=20\r\n"));
    ASSERT_TRUE(writeBytes(b.file(kProject + "chgroup.dat"), "#Well, Group, name\r\n0,1,\"Alpha\"\r\nno record\r\n"));
    Frm_acquire& w = b.start();

    // The line no text holds is named, and the others are read.
    const QString setupDamaged = "error reading project setup file: " + b.native(kProject + "pjsetup.dat") +
                                 " holds no plate_format= line (the plate format shown stays). It holds lines that are "
                                 "not read: line 2 (characters no text holds). The file was left as it is.";
    const QString groupsDamaged = b.native(kProject + "chgroup.dat") +
                                  " is damaged: 1 line is no well record (line 3 has no two commas). Those lines were "
                                  "passed over and their wells are Free; the file was left as it is, and saving the "
                                  "groups keeps those lines while their wells stay Free.";
    EXPECT_EQ(b.prompts.messages, (QStringList{setupDamaged, groupsDamaged}));
    EXPECT_EQ(b.globals.groups.groupName[1], "Alpha");

    // The user's own pick reads them again and says so again, once each.
    b.prompts.messages.clear();
    QComboBox* projects = w.findChild<QComboBox*>(QStringLiteral("cmb_project"));
    ASSERT_TRUE(projects);
    emit projects->activated(projects->currentIndex());
    EXPECT_EQ(b.prompts.messages, (QStringList{setupDamaged, groupsDamaged}));
}

// A file that goes on far past its records is read no further than they
// reach, and is damaged: named once, and what stood on it falls back to its
// default, said. A reader of its first line only (camconf.dat, the blank's
// name, the last project's) reads no further and takes that line; the
// set-up's lines are read, and what follows them named.
TEST(FormLoadReadFiles, FilesFarLongerThanTheirRecordsAreReadNoFurtherThanTheRecordsReachAndNamedOnce)
{
    LaterStart b;
    const QString blankStore = "reports/_internal_blank_measurementSN12/blank_w6.dat";
    ASSERT_TRUE(writeBytes(b.file(blankStore), "20260301_101500plain\r\nacqlapse=30\r\n"));
    for (int mask = 0; mask < 6; ++mask)
        ASSERT_TRUE(
            writeBytes(b.file(QStringLiteral("flash%1.dat").arg(mask)), kPixelFlagFileHeader.toLatin1() + "\r\n"));
    // Every file start-up reads goes on, after its records, for 64 MB of zeros
    // (a file with a hole: it takes no room on the disk). Not the group file:
    // it passes over a long line to the wells after it.
    const QStringList grown{"reports/pj_sn12.dat", kProject + "pjsetup.dat", kUnit + "/camconf.dat",
                            kUnit + "/tempfactor.dat", kUnit + "/w6_col.dat", kUnit + "/w6_row.dat",
                            "config/w6_spc.dat", blankStore, "flash0.dat", "flash1.dat", "flash2.dat",
                            "flash3.dat", "flash4.dat", "flash5.dat"};
    for (const QString& name : grown) {
        QFile f(b.file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(64 << 20)) << name.toStdString();
    }

    const qint64 before = bytesReadSoFar();
    ASSERT_GE(before, 0);
    Frm_acquire& w = b.start();
    const qint64 read = bytesReadSoFar() - before;
    // The flash masks' rows are the largest records: some 1.3 MB each at most.
    EXPECT_LT(read, 16 << 20) << read;

    // The defaults stand for the damaged files; the first lines are what the others take.
    EXPECT_EQ(MainWindowTestAccess::state(w).projectName, "default_project");
    EXPECT_EQ(MainWindowTestAccess::state(w).plateFormat, "w6");
    EXPECT_DOUBLE_EQ(MainWindowTestAccess::formTempOffset(w), TempCalibration::kDefaultOffset);
    EXPECT_EQ(MainWindowTestAccess::state(w).cameraEnabled,
              (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(b.globals.groups.groupName[1], "Alpha");
    EXPECT_EQ(b.shown("lbl_blankname"), "plain");
    // The files of typed text are read as an editor shows them: the last
    // project's first line is its name, and the set-up's lines are read; what
    // follows them is named.
    EXPECT_EQ(b.prompts.messages,
              (QStringList{b.native(kProject + "pjsetup.dat")
                               + " holds lines that are not read: line 4 (longer than a line of the set-up), what "
                                 "follows line 4. The file was left as it is.",
                           "Error in tempfactor file. Using defaults\n" + b.native(kUnit + "/tempfactor.dat")
                               + " is damaged: line 4 is longer than a record."}));
}

} // namespace
