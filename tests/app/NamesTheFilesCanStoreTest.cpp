// Names the program keeps in its Windows-1252 files, typed as a user types
// them: the acquisition name at PLAY and a group's name are refused where
// they are typed when they hold what those files cannot store, the box naming
// those characters, nothing is made and the status says the run did not
// start; a name of the code page's characters is kept byte for byte.
#include "ProgramRunRig.h"

#include "support/Controls.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kTyped = QStringLiteral(u"Maus \u03a9 \u5bfe\u7167 \u00fc");
const QString kTypedRefused =
    QStringLiteral(u"cannot hold \u03a9 (U+03A9), \u5bfe (U+5BFE), \u7167 (U+7167): the program's files store "
                   u"only Western European (Windows-1252) characters.");

class NamesTheFilesCanStore : public ProgramRunRig {
protected:
    QStringList runFolders()
    {
        return QDir(folder.path(QStringLiteral("reports/default_project"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QLineEdit& acquisitionName() { return control<QLineEdit>(window(), "txt_acqname"); }
    // Typed over what the box holds, a key a character, as a keyboard (or an
    // input method) gives characters no Latin layout has.
    void typeName(const QString& name)
    {
        acquisitionName().selectAll();
        for (const char32_t c : name.toUcs4())
            QTest::sendKeyEvent(QTest::Click, &acquisitionName(), Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                Qt::NoModifier);
    }
};

TEST_F(NamesTheFilesCanStore, AnAcquisitionNameIsRefusedAtPlayAndAWindows1252OneIsStoredAsTyped)
{
    startProgram();
    const QStringList before = runFolders();
    pickPlateFormat(window(), prompts, QStringLiteral("w6"));
    control<QLineEdit>(window(), "txtlapse").setText(QStringLiteral("5"));
    control<QPushButton>(window(), "cmdPlay").click();
    ASSERT_TRUE(acquisitionName().isVisible());
    QTest::mouseClick(&acquisitionName(), Qt::LeftButton);
    typeName(kTyped);
    ASSERT_EQ(acquisitionName().text(), kTyped);
    const size_t sent = sim.receivedCommands().size();
    control<QPushButton>(window(), "cmd_playacq").click();

    EXPECT_EQ(prompts.messages.list(), QStringList{"The acquisition name " + kTypedRefused});
    prompts.messages.clear();
    // Nothing made, nothing sent: the panel stays open with the name as typed.
    EXPECT_EQ(runFolders(), before);
    EXPECT_EQ(sim.receivedCommands().size(), sent);
    EXPECT_TRUE(acquisitionName().isVisible());
    EXPECT_EQ(acquisitionName().text(), kTyped);
    EXPECT_TRUE(MainWindowTestAccess::phase(window()).is(RunPhase::Phase::Confirming));
    EXPECT_EQ(status(), "Run not started");

    // Without them, Enter starts the run and subpj.dat holds the name byte
    // for byte: the code page's ’ and € were refused as no Latin-1.
    typeName(QStringLiteral(u"Maus\u2019 \u00fc \u20ac"));
    QTest::keyClick(&acquisitionName(), Qt::Key_Return);
    ASSERT_TRUE(control<QTimer>(window(), "Timer2").isActive()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(runFile(QStringLiteral("subpj.dat")), "Maus\x92 \xfc \x80\r\nacq_time=5\r\nplate_format=w6\r\n");
    EXPECT_TRUE(runFolder().endsWith(QStringLiteral("maus_____"))) << runFolder().toStdString();
    control<QPushButton>(window(), "cmdPlay").click(); // STOP
    EXPECT_FALSE(control<QTimer>(window(), "Timer2").isActive());
}

TEST_F(NamesTheFilesCanStore, AGroupNameIsRefusedWhereItIsTypedAndTheGroupKeepsItsName)
{
    startProgram();
    auto& groups = control<QListWidget>(window(), "combogrup");
    ASSERT_EQ(groups.count(), 1);
    groups.setCurrentRow(0);
    const auto rename = [&](const QString& typed) {
        prompts.inputs.push_back(typed);
        QTest::keyClick(&groups, Qt::Key_Return);
        EXPECT_EQ(prompts.inputPrompts.takeLast(), "Enter Group Name");
    };

    // Refused, the box asks again holding what was typed, for the user to
    // mend; cancelled there, the group keeps its name. It came back empty.
    prompts.inputs.push_back(kTyped);
    prompts.inputs.push_back(QString());
    QTest::keyClick(&groups, Qt::Key_Return);
    EXPECT_EQ(prompts.inputPrompts, (QStringList{"Enter Group Name", "Enter Group Name"}));
    EXPECT_EQ(prompts.inputDefaults, (QStringList{"Free", kTyped}));
    prompts.inputPrompts.clear();
    EXPECT_EQ(prompts.messages.list(), QStringList{"The group name " + kTypedRefused});
    prompts.messages.clear();
    EXPECT_EQ(groups.item(0)->text(), "000_Free");

    rename(QStringLiteral(u"Mice\u2019 \u2013 5\u20ac"));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
    EXPECT_EQ(groups.item(0)->text(), QStringLiteral(u"000_Mice\u2019 \u2013 5\u20ac"));
}

} // namespace
