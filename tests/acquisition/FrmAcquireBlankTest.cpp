// Blanks from the main window against the simulated instrument on the fake
// clock: "Read Blank" and its panel, a whole blank run ending in the blank in
// use, the list of stored blanks with its loads and deletions, and enabling
// internal-reference runs.
#include "MainWindowSimRig.h"
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "acquisition/run/RunLoop.h"
#include "calibration/BlankStore.h"
#include "calibration/InternalReferenceRuns.h"
#include "calibration/panels/Frame_calibration.h"
#include "calibration/panels/frameblank.h"
#include "core/DateStamp.h"
#include "support/Controls.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/KeyWalk.h"
#include "support/MainWindowTestAccess.h"
#include "support/ScriptedPrompts.h"
#include "support/Shots.h"
#include "support/SimulatedLink.h"
#include "support/TempProgramFolder.h"
#include "ui/DoubleClickLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The blank store of unit 12 under the reports folder, as the tests write into it: stored runs in
// subfolders and blank_<code>.dat files.
const QString kStore = QStringLiteral("reports/_internal_blank_measurementSN12");

// The rig is a main window against the simulated instrument. These helpers reach the blank panel,
// its stored-blanks list and the store's files.
class FrmAcquireBlank : public MainWindowSimRig {
protected:
    const frameblank& blank() { return MainWindowTestAccess::blankPanel(*window); }
    // A control of the blank panel by its name.
    template <class T>
    T* blankControl(const char* name)
    {
        return control<T>(blank(), name);
    }
    QListWidget* storedBlanks() { return blankControl<QListWidget>("lst_blank"); }
    // Returns the stored-blanks entries in row order.
    QStringList listed()
    {
        QStringList texts;
        for (int i = 0; i < storedBlanks()->count(); ++i)
            texts << storedBlanks()->item(i)->text();
        return texts;
    }
    // Makes the single exact match current. A failed ASSERT here ends only this helper; the test
    // records the failure but carries on.
    void select(const QString& entry)
    {
        const auto found = storedBlanks()->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        storedBlanks()->setCurrentItem(found.first());
    }
    // The list's own signals, as a click or a double-click on the current entry gives them.
    void clickSelected() { emit storedBlanks()->itemClicked(storedBlanks()->currentItem()); }
    void doubleClickSelected() { emit storedBlanks()->itemDoubleClicked(storedBlanks()->currentItem()); }
    // A stored blank run: its subpj.dat and, when given, its activity rows.
    void storeRun(const QString& name, const QByteArray& subpj, const QByteArray& rows = QByteArray())
    {
        // Writes subpj.dat and, when rows are given, a current_activity.txt with two header lines
        // before them. Each row reads: minutes, quoted well, count.
        ASSERT_TRUE(writeBytes(folder.path(kStore + "/" + name + "/subpj.dat"), subpj));
        if (!rows.isEmpty()) {
            ASSERT_TRUE(writeBytes(folder.path(kStore + "/" + name + "/current_activity.txt"),
                                   "\"d\" \"h\"\r\n\"Time[m]\" \"Well\" \"Accumulated_activity\"\r\n" + rows));
        }
    }
    // Returns the first line of the format's store file as ReadBlankFileHeader reads it. The tests
    // compare it with a run name, with "none", or with "" when the file is missing.
    QString storeLine1(const QString& code) { return ReadBlankFileHeader(folder.folder(), kSerial, code); }
};

TEST_F(FrmAcquireBlank, ReadBlankOpensTheNameAndLapseOnlyWhenIdleAndConnected)
{
    // A name typed beforehand, used to check that opening the panel leaves it in place.
    blankControl<QLineEdit>("txt_blankname")->setText(QStringLiteral("kept"));
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    // While a run holds the window, the blank button opens nothing.
    control<QPushButton>(menu(), "cmd_blank")->click();
    EXPECT_TRUE(blank().isHidden()) << "nothing while a run or calibration is on";

    // STOP leaves its request standing; Read Blank takes it back before anything else.
    control<QPushButton>(menu(), "cmdPlay")->click();
    ASSERT_TRUE(MainWindowTestAccess::work(*window).stopRequested());
    // With the port closed, the click still clears the standing stop request before refusing with
    // the COMPORT message.
    comm.markPortClosed();
    control<QPushButton>(menu(), "cmd_blank")->click();
    EXPECT_FALSE(MainWindowTestAccess::work(*window).stopRequested());
    EXPECT_EQ(prompts.messages, QStringList{"COMPORT not found. Plug the equipment and restart the software"});
    EXPECT_TRUE(blank().isHidden());

    // Using the port the comm already names brings it back online. The next click opens the panel
    // in naming mode: the name box and OK are shown, the list and description hidden.
    comm.usePort(comm.commPort());
    control<QPushButton>(menu(), "cmd_blank")->click();
    EXPECT_FALSE(blank().isHidden());
    EXPECT_FALSE(blankControl<QLineEdit>("txt_blankname")->isHidden());
    EXPECT_FALSE(blankControl<QPushButton>("cmd_okblank")->isHidden());
    EXPECT_TRUE(storedBlanks()->isHidden());
    EXPECT_TRUE(blankControl<QLabel>("lbl_blankdescription")->isHidden());
    EXPECT_EQ(blankControl<QLineEdit>("txt_blankname")->text(), "kept");
    keepShot(*window, QStringLiteral("frm_acquire_frameblank_fields.png"));

    blankControl<QPushButton>("cmd_cancelblank")->click();
    EXPECT_TRUE(blank().isHidden());
    EXPECT_FALSE(MainWindowTestAccess::blankRun(*window));
}

TEST_F(FrmAcquireBlank, TheLapseMustBeThirtyToFourteenFortyMinutes)
{
    // Each case gives the typed lapse and the minutes the run is then given. 29.9 and 1440.5 fall
    // outside 30..1440 and an empty box is refused. 45.5 goes to 46 and 44.5 to 44, so a half
    // rounds to the even number.
    const struct {
        const char* typed;
        const char* runMinutes; // nothing: refused
    } cases[] = {{"30", "30"},      {"1440", "1440"}, {"29.9", nullptr}, {"1440.5", nullptr},
                 {"", nullptr},     {"45.5", "46"},   {"44.5", "44"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.messages.clear();
        control<QPushButton>(menu(), "cmd_blank")->click();
        blankControl<QLineEdit>("txt_blanklapse")->setText(QLatin1String(c.typed));
        blankControl<QPushButton>("cmd_okblank")->click();
        if (!c.runMinutes) {
            EXPECT_EQ(prompts.messages, QStringList{"invalid acqtime [30-1440m]"});
            // A refusal puts 60 back in the lapse box and leaves the panel open with no run.
            EXPECT_EQ(blankControl<QLineEdit>("txt_blanklapse")->text(), "60");
            EXPECT_FALSE(MainWindowTestAccess::blankRun(*window));
            EXPECT_FALSE(blank().isHidden()) << "the panel stays open";
            EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
            blankControl<QPushButton>("cmd_cancelblank")->click();
            continue;
        }
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
        EXPECT_EQ(control<QLineEdit>(menu(), "txtlapse")->text(), QLatin1String(c.runMinutes));
        EXPECT_EQ(fileLines(QDir(MainWindowTestAccess::runFolder(*window)).filePath("subpj.dat")).at(1),
                  QStringLiteral("acq_time=") + QLatin1String(c.runMinutes));
        EXPECT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
        EXPECT_TRUE(MainWindowTestAccess::blankRun(*window));
        EXPECT_TRUE(control<QLineEdit>(menu(), "txtlapse")->isReadOnly());
        EXPECT_FALSE(control<QComboBox>(menu(), "cmb_well")->isEnabled());
        EXPECT_TRUE(blank().isHidden());
        control<QPushButton>(menu(), "cmdPlay")->click(); // STOP
        ASSERT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
        clock.advance(1000); // the next run gets its own second
    }
}

TEST_F(FrmAcquireBlank, TheNameIsCleanedIntoTheBlankProjectOfTheInstrument)
{
    control<QPushButton>(menu(), "cmd_blank")->click();
    // An empty name is refused before any run or phase starts.
    blankControl<QLineEdit>("txt_blankname")->setText(QString());
    blankControl<QPushButton>("cmd_okblank")->click();
    EXPECT_EQ(prompts.messages, QStringList{"Enter a valid Blank acquisition name"});
    EXPECT_FALSE(MainWindowTestAccess::blankRun(*window));
    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());

    prompts.messages.clear();
    blankControl<QLineEdit>("txt_blankname")->setText(QStringLiteral("My Blank 2"));
    // The stamp is taken before the click, at the same fake-clock second that names the run
    // folder.
    const QString stamp = formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss"));
    blankControl<QPushButton>("cmd_okblank")->click();
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
    // "My Blank 2" becomes "_blank_my_blank_2": lower-cased, spaces turned to underscores, with
    // "_blank_" in front. The project is the store's name for serial 12.
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_acqname")->text(), "_blank_my_blank_2");
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_pjname")->text(), "_internal_blank_measurementSN12");
    // The run start writes the project in lower case; the store finds it all the same.
    const QString expected = folder.path("reports/_internal_blank_measurementsn12/" + stamp + "_blank_my_blank_2");
    EXPECT_EQ(QDir(MainWindowTestAccess::runFolder(*window)).absolutePath(), QDir(expected).absolutePath());
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(fileLines(QDir(MainWindowTestAccess::runFolder(*window)).filePath("subpj.dat")).at(0), "_blank_my_blank_2");
    // The w6 store file sits in the same project folder as the run itself.
    EXPECT_EQ(QFileInfo(blankStoreFilePath(folder.folder(), kSerial, "w6")).absolutePath(),
              QFileInfo(expected).absolutePath());
    control<QPushButton>(menu(), "cmdPlay")->click();
}

TEST_F(FrmAcquireBlank, StartIsRefusedOverALiveRun)
{
    control<QPushButton>(menu(), "cmd_blank")->click(); // the panel left open from before the run
    ASSERT_FALSE(blank().isHidden());
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    const QString runFolder = MainWindowTestAccess::runFolder(*window);
    // OK on a panel left open under a live run starts no second run, keeps the first one's folder
    // and shows no message.
    blankControl<QPushButton>("cmd_okblank")->click();
    EXPECT_EQ(MainWindowTestAccess::runFolder(*window), runFolder);
    EXPECT_FALSE(MainWindowTestAccess::blankRun(*window));
    EXPECT_TRUE(prompts.messages.isEmpty());
    control<QPushButton>(menu(), "cmdPlay")->click();
}

TEST_F(FrmAcquireBlank, AWholeBlankRunBecomesTheBlankInUse)
{
    // A store file already exists, so the finished run has to replace it.
    ASSERT_TRUE(writeBytes(folder.path(kStore + "/blank_w6.dat"), "none\r\nacqlapse=30\r\n"));
    control<QPushButton>(menu(), "cmd_blank")->click();
    blankControl<QLineEdit>("txt_blankname")->setText(QStringLiteral("myblank"));
    blankControl<QLineEdit>("txt_blanklapse")->setText(QStringLiteral("30"));
    const QString stamp = formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss"));
    blankControl<QPushButton>("cmd_okblank")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    // Timer2 drives the run's scans; the run must have it armed.
    ASSERT_TRUE(control<QTimer>(*window, "Timer2")->isActive());
    const QString runName = stamp + "_blank_myblank";
    // The panels' hidden Cancels, however a key reaches them, end neither the
    // run nor its being a blank.
    QTest::keyClick(blankControl<QPushButton>("cmd_cancelblank"), Qt::Key_Space);
    QTest::keyClick(control<QPushButton>(confirm(), "cmd_cancelacq"), Qt::Key_Space);
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    ASSERT_TRUE(MainWindowTestAccess::blankRun(*window));

    // Ten virtual seconds a tick: the half hour passes in a few scans.
    tickToScan(1000000, 10000);
    ASSERT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow()) << "the run ends by itself";
    EXPECT_EQ(prompts.messages, QStringList{"Blank OK"});
    EXPECT_FALSE(MainWindowTestAccess::blankRun(*window));

    const QStringList store = fileLines(folder.path(kStore + "/blank_w6.dat"));
    // The store has 3 header lines, 384 well rows and one more line, 388 in all, even for a
    // six-well plate.
    ASSERT_EQ(store.size(), 3 + 384 + 1);
    EXPECT_EQ(store.at(0), runName);
    // mid(9) skips "acqlapse=". The lapse is written zero-padded to four digits and must lie
    // between 30 and 60 minutes.
    const int lapse = store.at(1).mid(9).toInt();
    EXPECT_TRUE(store.at(1).startsWith("acqlapse=00")) << store.at(1).toStdString();
    EXPECT_GE(lapse, 30);
    EXPECT_LE(lapse, 60);
    EXPECT_EQ(store.at(2), "\"#well\",\"Value\"");
    // The counts are the wells' last accumulated values in the run's activity file.
    const QStringList activity = fileLines(QDir(MainWindowTestAccess::runFolder(*window)).filePath("current_activity.txt"));
    // The six rows before the file's last line hold the six wells' final accumulated counts.
    for (const QString& row : activity.mid(activity.size() - 7, 6)) {
        const QStringList f = row.split(' ');
        // f.at(1) is the quoted well, e.g. "A2" in its quotes: at(1) is the row letter and mid(2,
        // 1) the column digit. The index is (column - 1) * 2 + row, so A1 gives 0, B1 1, A2 2 and
        // B3 5.
        const int index = (f.at(1).mid(2, 1).toInt() - 1) * 2 + (f.at(1).at(1).unicode() - 'A');
        EXPECT_EQ(store.at(3 + index), QString::number(index) + "," + f.at(2)) << row.toStdString();
    }
    // Index 6, the first one past the six wells, holds 0.
    EXPECT_EQ(store.at(3 + 6), "6,0");

    // The stamp "yyyymmdd_hhmmss" is shown as "yyyy.mm.dd hh:mm" + "h", e.g. 20250314_101500 as
    // "2025.03.14 10:15h". The name label shows the run's name with its underscores turned to
    // spaces.
    EXPECT_EQ(control<DoubleClickLabel>(menu(), "lbl_blanktime")->text(), stamp.mid(0, 4) + "." + stamp.mid(4, 2) + "." + stamp.mid(6, 2) + " " +
                                               stamp.mid(9, 2) + ":" + stamp.mid(11, 2) + "h");
    EXPECT_EQ(control<QLabel>(menu(), "lbl_blankname")->text(), " blank myblank");
    EXPECT_FALSE(control<QLineEdit>(menu(), "txtlapse")->isReadOnly());
    EXPECT_TRUE(control<QComboBox>(menu(), "cmb_well")->isEnabled());

    // The next run copies it.
    clock.advance(1000);
    // After a finished run the button reads "New". One click resets it, the next opens the
    // confirmation.
    control<QPushButton>(menu(), "cmdPlay")->click(); // "New"
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    // The new run folder receives a copy of blank_w6.dat whose first line names the blank run.
    EXPECT_EQ(fileLines(QDir(MainWindowTestAccess::runFolder(*window)).filePath("blank_w6.dat")).at(0), runName);
    control<QPushButton>(menu(), "cmdPlay")->click();
}

TEST_F(FrmAcquireBlank, TheListShowsTheStoredRunsOfTheFormatAndDescribesThem)
{
    useFormat("w24");
    storeRun("20250314_101500_blank_myblank", "_blank_myblank\r\nacq_time=60\r\nplate_format=w24\r\n");
    storeRun("20250315_080000_blank_six", "_blank_six\r\nacq_time=30\r\nplate_format=w6\r\n");
    storeRun("20250316_090000_blank_late", "_blank_late\r\nacq_time=45\r\nplate_format=w24\r\n");

    // While a run holds the window, double-clicking the blank time label opens nothing.
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).holdsWindow());
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    EXPECT_TRUE(blank().isHidden());
    control<QPushButton>(menu(), "cmdPlay")->click(); // STOP

    blankControl<QLabel>("lbl_blankdescription")->setText(QStringLiteral("earlier"));
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    // With w24 chosen, the list shows "none", "Factory_Default" and only the w24 runs; the w6 run
    // is left out. The description keeps its earlier text until an entry is clicked.
    EXPECT_EQ(listed(), (QStringList{"none", "Factory_Default", "20250314_101500_blank_myblank",
                                     "20250316_090000_blank_late"}));
    EXPECT_FALSE(blank().isHidden());
    EXPECT_FALSE(storedBlanks()->isHidden());
    EXPECT_TRUE(blankControl<QLineEdit>("txt_blankname")->isHidden());
    EXPECT_TRUE(blankControl<QPushButton>("cmd_okblank")->isHidden());
    EXPECT_EQ(blankControl<QLabel>("lbl_blankdescription")->text(), "earlier");

    select("20250316_090000_blank_late");
    clickSelected();
    // A click describes a run as "[minutes] name", read from its subpj.dat. Clicking
    // Factory_Default leaves the last description standing.
    EXPECT_EQ(blankControl<QLabel>("lbl_blankdescription")->text(), "[45m] _blank_late");
    select("Factory_Default");
    clickSelected();
    EXPECT_EQ(blankControl<QLabel>("lbl_blankdescription")->text(), "[45m] _blank_late");
    keepShot(*window, QStringLiteral("frm_acquire_frameblank_list.png"));
}

TEST_F(FrmAcquireBlank, NoneWritesTheEmptyBlankWithoutAQuestion)
{
    // The store names an older run, so the switch to "none" can be seen.
    ASSERT_TRUE(writeBytes(folder.path(kStore + "/blank_w6.dat"), "20250314_101500_blank_old\r\nacqlapse=60\r\n"));
    // A stored run with a count for well A2 loaded and run with first.
    storeRun("20250314_101500_blank_a2", "_blank_a2\r\nacq_time=60\r\nplate_format=w6\r\n", "50.5 \"A2\" 5\r\n");
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    select("20250314_101500_blank_a2");
    prompts.answers = {PromptAnswer::Yes};
    // Yes answers the load question. The count 5 for A2 then lands at index 2.
    doubleClickSelected();
    ASSERT_EQ(prompts.messages, QStringList{"Blank OK"});
    // A run started and stopped takes it as its blank.
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    control<QPushButton>(menu(), "cmdPlay")->click(); // STOP
    // Index 2 is well A2 by the same rule: A1 is 0, B1 is 1, A2 is 2.
    ASSERT_EQ(MainWindowTestAccess::runBlank(*window).blankValue[2], 5);
    prompts.messages.clear();
    prompts.questions.clear();
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    select("none");
    // "none" writes an empty blank at once, with no question and no message. The store still gets
    // its full 388 lines, the time label reads "none" and the name label is cleared.
    doubleClickSelected();
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(storeLine1("w6"), "none");
    EXPECT_EQ(fileLines(folder.path(kStore + "/blank_w6.dat")).size(), 3 + 384 + 1);
    EXPECT_EQ(control<DoubleClickLabel>(menu(), "lbl_blanktime")->text(), "none");
    EXPECT_EQ(control<QLabel>(menu(), "lbl_blankname")->text(), "");
    EXPECT_TRUE(blank().isHidden());
    // The next run takes the empty blank as its own.
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    control<QPushButton>(menu(), "cmdPlay")->click(); // STOP
    EXPECT_EQ(MainWindowTestAccess::runBlank(*window).blankValue[2], 0);
    // The empty blank carries a lapse of 30.
    EXPECT_EQ(MainWindowTestAccess::runBlank(*window).blankLapse, 30);

    // No format chosen: nothing written, "none" shown all the same.
    control<QComboBox>(menu(), "cmb_well")->setEditText(QString());
    // With the format box emptied, "none" still updates the label but writes no store file for an
    // empty code.
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    select("none");
    doubleClickSelected();
    EXPECT_EQ(control<DoubleClickLabel>(menu(), "lbl_blanktime")->text(), "none");
    EXPECT_FALSE(QFileInfo::exists(folder.path(kStore + "/blank_.dat")));
}

TEST_F(FrmAcquireBlank, FactoryDefaultIsAskedForAndCopiedOrNotFound)
{
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    select("Factory_Default");
    // No declines the question and keeps the panel open for another pick.
    prompts.answers = {PromptAnswer::No};
    doubleClickSelected();
    EXPECT_EQ(prompts.questions, QStringList{"Load Factory_Default Blank for w6?"});
    EXPECT_FALSE(blank().isHidden()) << "No leaves the panel open";

    prompts.answers = {PromptAnswer::Yes};
    doubleClickSelected();
    // Yes with no factory file in config_SN12 reports it as not found and closes the panel. No
    // store file is written, so the first line reads empty.
    EXPECT_EQ(prompts.messages, QStringList{"Default File not found"});
    EXPECT_TRUE(blank().isHidden());
    EXPECT_EQ(storeLine1("w6"), "");

    // Once a factory file exists it is copied into the store. The time label shows its first line
    // as it stands, not reformatted.
    ASSERT_TRUE(writeBytes(folder.path("config_SN12/blank_w6.dat"), "2019.02.15 18:54\r\nacqlapse=30\r\nh\r\n0,4\r\n"));
    prompts.messages.clear();
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    select("Factory_Default");
    prompts.answers = {PromptAnswer::Yes};
    doubleClickSelected();
    EXPECT_EQ(prompts.messages, QStringList{"Blank OK"});
    EXPECT_EQ(storeLine1("w6"), "2019.02.15 18:54");
    EXPECT_EQ(control<DoubleClickLabel>(menu(), "lbl_blanktime")->text(), "2019.02.15 18:54") << "the factory date, unformatted";
    EXPECT_EQ(control<QLabel>(menu(), "lbl_blankname")->text(), "");
    EXPECT_TRUE(blank().isHidden());
}

// A factory blank with "x" in its line 5 once said "Blank OK", showed as the
// blank in use, and replaced the store's file: a measured blank there was
// lost. A damaged factory file is refused by name; the store, its blank and
// the labels stay as they were.
TEST_F(FrmAcquireBlank, ADamagedFactoryBlankIsRefusedByNameAndTheStoreStays)
{
    // measured is a valid store file that every case must leave unchanged, byte for byte.
    const QByteArray measured = "20250301_101500_blank_old\r\nacqlapse=0060\r\n\"#well\",\"Value\"\r\n0,7\r\n1,8\r\n";
    // Each case gives the factory file's bytes and the cause the refusal message names for it.
    const struct {
        const char* what;
        QByteArray factory;
        const char* cause;
    } cases[] = {
        {"x in line 5", "2019.02.15 18:54\r\nacqlapse=30\r\nh\r\n0,4\r\n1,x\r\n", "line 5 holds \"x\" where a number belongs"},
        {"nan in its lapse", "2019.02.15 18:54\r\nacqlapse=nan\r\nh\r\n0,4\r\n", "line 2 holds \"nan\" where a number belongs"},
        {"a cut last line", "2019.02.15 18:54\r\nacqlapse=30\r\nh\r\n0,4\r\n1,5", "its last line has no line end"},
        {"an empty file", "", "it is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeBytes(folder.path(kStore + "/blank_w6.dat"), measured));
        const QString factory = folder.path("config_SN12/blank_w6.dat");
        ASSERT_TRUE(writeBytes(factory, c.factory));
        const QString shownTime = control<DoubleClickLabel>(menu(), "lbl_blanktime")->text();
        prompts.messages.clear();
        emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
        select("Factory_Default");
        prompts.answers = {PromptAnswer::Yes};
        doubleClickSelected();
        // The message names the factory file by its native path, then the cause, then says the
        // blank in use is kept.
        EXPECT_EQ(prompts.messages, QStringList{QDir::toNativeSeparators(factory) + " is damaged: " + c.cause +
                                                ". The blank in use stays as it was."});
        EXPECT_EQ(fileBytes(folder.path(kStore + "/blank_w6.dat")), measured);
        EXPECT_EQ(control<DoubleClickLabel>(menu(), "lbl_blanktime")->text(), shownTime);
        EXPECT_TRUE(blank().isHidden());
    }
}

TEST_F(FrmAcquireBlank, AStoredRunIsEvaluatedAgainstItsOwnMinutesAndFormat)
{
    ASSERT_TRUE(writeBytes(folder.path(kStore + "/blank_w6.dat"), "20250301_101500_blank_old\r\nacqlapse=60\r\n"));
    // "good" has scans at 30.0 and 50.5 minutes, while "short" has only the one at 30.0. "notime"
    // and "noformat" each lack a readable time or format line in subpj.dat.
    storeRun("20250314_101500_blank_good", "_blank_good\r\nacq_time=60\r\nplate_format=w6\r\n",
             "30.0 \"A1\" 4\r\n30.0 \"B1\" 6\r\n50.5 \"A1\" 9\r\n50.5 \"B1\" 12\r\n");
    storeRun("20250314_111500_blank_short", "_blank_short\r\nacq_time=60\r\nplate_format=w6\r\n",
             "30.0 \"A1\" 4\r\n");
    storeRun("20250314_121500_blank_notime", "_blank_notime\r\nlapse\r\nplate_format=w6\r\n");
    storeRun("20250314_131500_blank_noformat", "_blank_noformat\r\nacq_time=60\r\nformat\r\n");

    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    // Short of 80 %: the store stays, the panel closes.
    select("20250314_111500_blank_short");
    prompts.answers = {PromptAnswer::Yes};
    doubleClickSelected();
    EXPECT_EQ(prompts.questions, QStringList{"Load 20250314_111500_blank_short?"});
    // Its last scan is at 30 of the expected 60 minutes, 50 %, below the 80 % needed, so the load
    // is refused and the store keeps the old run.
    EXPECT_EQ(prompts.messages, QStringList{"ERROR! Expected acqusition=60. Found=30"});
    EXPECT_EQ(storeLine1("w6"), "20250301_101500_blank_old");
    EXPECT_TRUE(blank().isHidden());

    prompts.messages.clear();
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    select("20250314_101500_blank_good");
    // No changes nothing and keeps the panel open.
    prompts.answers = {PromptAnswer::No};
    doubleClickSelected();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_FALSE(blank().isHidden());
    prompts.answers = {PromptAnswer::Yes};
    doubleClickSelected();
    EXPECT_EQ(prompts.messages, QStringList{"Blank OK"});
    const QStringList store = fileLines(folder.path(kStore + "/blank_w6.dat"));
    // The store takes each well's last count, so A1 gets 9 from 50.5 minutes rather than 4, and B1
    // gets 12. The run's 60 minutes are written zero-padded.
    EXPECT_EQ(store.mid(0, 5), (QStringList{"20250314_101500_blank_good", "acqlapse=0060", "\"#well\",\"Value\"",
                                            "0,9", "1,12"}));
    EXPECT_EQ(control<DoubleClickLabel>(menu(), "lbl_blanktime")->text(), "2025.03.14 10:15h");
    EXPECT_EQ(control<QLabel>(menu(), "lbl_blankname")->text(), " blank good");

    const struct {
        const char* entry;
        const char* message;
    } refusals[] = {{"20250314_121500_blank_notime", "subpj File error. Unable to read time"},
                    {"20250314_131500_blank_noformat", "subpj File error. Unable to read well format"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.entry);
        prompts.messages.clear();
        emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
        // A run without a format line is listed only after a deletion, which lists every run.
        if (!listed().contains(QLatin1String(r.entry)))
            storedBlanks()->addItem(QLatin1String(r.entry));
        select(QLatin1String(r.entry));
        prompts.answers = {PromptAnswer::Yes};
        doubleClickSelected();
        // Each damaged subpj.dat gives its own message and leaves the panel open.
        EXPECT_EQ(prompts.messages, QStringList{QLatin1String(r.message)});
        EXPECT_FALSE(blank().isHidden()) << "the panel stays open";
    }

    // The folder went away while the list was open.
    prompts.messages.clear();
    // Once the run's folder is removed while the list is open, loading that entry says "File not
    // found".
    ASSERT_TRUE(QDir(folder.path(kStore + "/20250314_111500_blank_short")).removeRecursively());
    select("20250314_111500_blank_short");
    prompts.answers = {PromptAnswer::Yes};
    doubleClickSelected();
    EXPECT_EQ(prompts.messages, QStringList{"File not found"});
}

TEST_F(FrmAcquireBlank, ALoadedRunOfAnotherFormatWritesItsOwnStoreAndLeavesTheLabels)
{
    useFormat("w24");
    ASSERT_TRUE(writeBytes(folder.path(kStore + "/blank_w24.dat"), "20250301_101500_blank_w24\r\nacqlapse=60\r\n"));
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    // A w6 run loaded while w24 is chosen writes blank_w6.dat and leaves the w24 store alone. The
    // labels keep the w24 blank's time.
    storeRun("20250314_101500_blank_six", "_blank_six\r\nacq_time=30\r\nplate_format=w6\r\n", "30 \"A1\" 4\r\n");
    storedBlanks()->addItem(QStringLiteral("20250314_101500_blank_six")); // as after a deletion
    select("20250314_101500_blank_six");
    prompts.answers = {PromptAnswer::Yes};
    doubleClickSelected();
    EXPECT_EQ(prompts.messages, QStringList{"Blank OK"});
    EXPECT_EQ(storeLine1("w6"), "20250314_101500_blank_six");
    EXPECT_EQ(storeLine1("w24"), "20250301_101500_blank_w24");
    EXPECT_EQ(control<DoubleClickLabel>(menu(), "lbl_blanktime")->text(), "2025.03.01 10:15h");
}

// The stored blanks' list by keys: the Menu key and Shift+F10 pop its menu up
// as the right button does, and Return loads the entry as a double-click does.
TEST_F(FrmAcquireBlank, TheStoredBlanksListWorksByKeys)
{
    useFormat("w24");
    storeRun("20250314_101500_blank_myblank", "_blank_myblank\r\nacq_time=60\r\nplate_format=w24\r\n");
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
    auto* popUp = control<QMenu>(*window, "mndelblank_top");
    // Every key in kMenuKeys must pop the list's menu up. The menu is hidden after each key so the
    // next starts from a closed menu.
    for (const NamedKey& c : kMenuKeys) {
        SCOPED_TRACE(c.name);
        select("none");
        QTest::keyClick(storedBlanks(), c.key, c.modifiers);
        EXPECT_TRUE(popUp->isVisible());
        popUp->hide();
    }
    // Every key in kLineOpeningKeys loads the selected "none". Each pass first rewrites the w24
    // store and reopens the list, because a load closes the panel.
    for (const NamedKey& c : kLineOpeningKeys) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(folder.path(kStore + "/blank_w24.dat"), "20250301_101500_blank_w24\r\nacqlapse=60\r\n"));
        emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();
        ASSERT_FALSE(blank().isHidden());
        select("none");
        QTest::keyClick(storedBlanks(), c.key, c.modifiers);
        EXPECT_EQ(storeLine1("w24"), "none") << "the empty blank is the one in use";
        EXPECT_EQ(control<DoubleClickLabel>(menu(), "lbl_blanktime")->text(), "none");
        EXPECT_TRUE(blank().isHidden());
    }
}

TEST_F(FrmAcquireBlank, DeleteFromThePopUpThenEveryFormatIsListed)
{
    useFormat("w24");
    storeRun("20250314_101500_blank_myblank", "_blank_myblank\r\nacq_time=60\r\nplate_format=w24\r\n");
    storeRun("20250315_080000_blank_six", "_blank_six\r\nacq_time=30\r\nplate_format=w6\r\n");
    storeRun("20250316_090000_blank_images", "_blank_images\r\nacq_time=45\r\nplate_format=w24\r\n");
    // A file in a subfolder of this run makes its deletion fail later on.
    ASSERT_TRUE(writeBytes(folder.path(kStore + "/20250316_090000_blank_images/frames/a.bmp"), "BM"));
    emit control<DoubleClickLabel>(menu(), "lbl_blanktime")->doubleClicked();

    // The right button pops the menu up over the entry selected before.
    select("none");
    QWidget* listArea = storedBlanks()->viewport();
    // A right-button release at (10, 10) in the list's viewport pops the menu up over the entry
    // already selected.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), listArea->mapToGlobal(QPointF(10, 10)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(listArea, &release);
    ASSERT_NE(control<QMenu>(*window, "mndelblank_top"), nullptr);
    EXPECT_EQ(control<QMenu>(*window, "mndelblank_top")->title(), "blankmenu");
    EXPECT_TRUE(control<QMenu>(*window, "mndelblank_top")->isVisible());
    auto* item = control<QMenu>(*window, "mndelblank_top")->findChild<QAction*>("mndelblank");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Delete blank read");
    item->trigger();
    control<QMenu>(*window, "mndelblank_top")->hide();
    EXPECT_TRUE(prompts.questions.isEmpty()) << "\"none\" is never deleted";

    select("20250314_101500_blank_myblank");
    // No leaves the folder in place.
    prompts.answers = {PromptAnswer::No};
    item->trigger();
    EXPECT_EQ(prompts.questions, QStringList{"Delete 20250314_101500_blank_myblank?"});
    EXPECT_TRUE(QFileInfo::exists(folder.path(kStore + "/20250314_101500_blank_myblank")));

    prompts.answers = {PromptAnswer::Yes};
    item->trigger();
    EXPECT_FALSE(QFileInfo::exists(folder.path(kStore + "/20250314_101500_blank_myblank")));
    // After a deletion the list holds runs of every format, the w6 run included, and row 1 becomes
    // current.
    EXPECT_EQ(listed(), (QStringList{"none", "Factory_Default", "20250315_080000_blank_six",
                                     "20250316_090000_blank_images"}));
    EXPECT_EQ(storedBlanks()->currentRow(), 1);

    // A folder with a subfolder: told to delete it by hand; the list stays as it was.
    delete storedBlanks()->takeItem(2); // the list gives the item up
    select("20250316_090000_blank_images");
    prompts.answers = {PromptAnswer::Yes};
    item->trigger();
    // The failed deletion reports an I/O error, and the list and the subfolder's file both stay as
    // they were.
    EXPECT_EQ(prompts.messages, QStringList{"I/O File error. please delete manually"});
    EXPECT_EQ(listed(), (QStringList{"none", "Factory_Default", "20250316_090000_blank_images"}));
    EXPECT_TRUE(QFileInfo::exists(folder.path(kStore + "/20250316_090000_blank_images/frames/a.bmp")));
}

TEST_F(FrmAcquireBlank, EnablingInternalReferenceRefillsBothFormatListsAndKeepsTheFormat)
{
    // Files named <code>_spc.dat in config for p35 and w96f bring those codes into both lists,
    // alongside w24 and w6, once internal reference is enabled.
    for (const char* code : {"p35", "w96f"})
        ASSERT_TRUE(writeBytes(folder.path(QStringLiteral("config/%1_spc.dat").arg(QLatin1String(code))), "x"));
    useFormat("w24");
    QAction* menuItem = control<QAction>(*window, "mn_internalref");

    prompts.answers = {PromptAnswer::Yes};
    menuItem->trigger();
    EXPECT_EQ(prompts.questions, QStringList{"Do you like to enable internal reference Measurements?"});
    EXPECT_EQ(prompts.messages, QStringList{"OK"});
    EXPECT_FALSE(control<QCheckBox>(confirm(), "chk_internalref")->isHidden());
    EXPECT_TRUE(menuItem->isChecked());
    const QStringList codes{"p35", "w24", "w6", "w96f"};
    QComboBox* plateBox = control<QComboBox>(MainWindowTestAccess::frameCalibration(*window), "cmb_formatplate");
    // Both the main format list and the calibration panel's list hold the same four codes in the
    // same order and keep w24 selected.
    for (QComboBox* box : {control<QComboBox>(menu(), "cmb_well"), plateBox}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(items, codes);
        EXPECT_EQ(box->currentText(), "w24");
    }

    // No and Cancel both disable it: the confirmation's box hides and the item unchecks, while the
    // lists keep their four codes.
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Cancel}) {
        control<QCheckBox>(confirm(), "chk_internalref")->show();
        menuItem->setChecked(true);
        prompts.answers = {answer};
        control<QAction>(*window, "mn_internalref")->trigger();
        EXPECT_TRUE(control<QCheckBox>(confirm(), "chk_internalref")->isHidden());
        EXPECT_FALSE(menuItem->isChecked());
        EXPECT_EQ(control<QComboBox>(menu(), "cmb_well")->count(), 4) << "the lists stay as they are";
    }
}

TEST_F(FrmAcquireBlank, TheReferenceBoxNamesAndLocksTheRunThenTheFactorsFindIt)
{
    useFormat("w24");
    control<QPushButton>(menu(), "cmdPlay")->click();
    // Ticking fills and locks the names: the project "_internal_referenceSN12" and the run
    // "w24_reference", the format code followed by "_reference".
    control<QCheckBox>(confirm(), "chk_internalref")->click(); // ticked
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_pjname")->text(), "_internal_referenceSN12");
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_acqname")->text(), "w24_reference");
    EXPECT_TRUE(control<QLineEdit>(confirm(), "txt_pjname")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>(confirm(), "txt_acqname")->isReadOnly());

    // Clearing the box unlocks both names but leaves their texts in place.
    control<QCheckBox>(confirm(), "chk_internalref")->click(); // cleared
    EXPECT_EQ(control<QLineEdit>(confirm(), "txt_pjname")->text(), "_internal_referenceSN12");
    EXPECT_FALSE(control<QLineEdit>(confirm(), "txt_pjname")->isReadOnly());
    EXPECT_FALSE(control<QLineEdit>(confirm(), "txt_acqname")->isReadOnly());

    control<QCheckBox>(confirm(), "chk_internalref")->click(); // ticked
    const QString stamp = formatDateStamp(clock.now(), QStringLiteral("yyyymmdd_hhmmss"));
    // Yes is queued for the question the reference run's start asks.
    prompts.answers = {PromptAnswer::Yes};
    control<QPushButton>(confirm(), "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));
    // Filed in the reference project, whose folder start-up spells with "SN".
    EXPECT_EQ(QFileInfo(MainWindowTestAccess::runFolder(*window)).fileName(), stamp + "w24_reference");
    EXPECT_EQ(QFileInfo(MainWindowTestAccess::runFolder(*window)).absolutePath(),
              QFileInfo(folder.folder().internalReferenceFolder(kSerial) + "/x").absolutePath());
    // Right after the start, the run does not yet count as a reference run.
    EXPECT_FALSE(HasInternalReferenceRun(folder.folder(), kSerial, "w24"));
    // Once past 10 minutes it is a reference run the factors use.
    for (int ticks = 0; ticks < 20000 && control<QTimer>(*window, "Timer2")->isActive() &&
                        !HasInternalReferenceRun(folder.folder(), kSerial, "w24");
         ++ticks) {
        // Each pass advances 10 s and fires Timer2 by hand. The loop stops once the run counts,
        // the timer stops, or 20000 passes have gone by.
        clock.advance(10000);
        fireTimer(*window, "Timer2");
    }
    // STOP ends the run, and it still counts as a reference run afterwards.
    control<QPushButton>(menu(), "cmdPlay")->click();
    EXPECT_TRUE(HasInternalReferenceRun(folder.folder(), kSerial, "w24"));
}

} // namespace
