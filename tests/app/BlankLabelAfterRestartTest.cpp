// The factory blank chosen from the blank list, then the program started
// again: the blank's labels read as they did when it was chosen.
#include "ProgramRunRig.h"

#include "link/port/QtSerialDevice.h"
#include "support/Controls.h"
#include "support/FixtureFiles.h"
#include "ui/DoubleClickLabel.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class BlankLabelAfterRestart : public ProgramRunRig {
protected:
    QString blankTime() { return control<DoubleClickLabel>(window(), "lbl_blanktime").text(); }
    QString blankName() { return control<QLabel>(window(), "lbl_blankname").text(); }
};

// The factory blank's first line is the date its flash was read, in quotes.
// Read back at start-up, its labels were cut as a run name is: a torn date
// over a lone quote. It shows as loading showed it.
TEST_F(BlankLabelAfterRestart, TheFactoryBlanksDateReadsAsItDidWhenLoaded)
{
    startProgram();
    const QString factory = fileLines(folder.path(QStringLiteral("config_SN12/blank_w6.dat"))).value(0);
    ASSERT_TRUE(factory.startsWith('"')) << factory.toStdString();

    emit control<DoubleClickLabel>(window(), "lbl_blanktime").doubleClicked();
    auto& list = control<QListWidget>(window(), "lst_blank");
    const QList<QListWidgetItem*> found = list.findItems(QStringLiteral("Factory_Default"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list.setCurrentItem(found.first());
    prompts.answers = {PromptAnswer::Yes};
    emit list.itemDoubleClicked(found.first());
    ASSERT_EQ(prompts.messages, QStringList{"Blank OK"});
    prompts.messages.clear();
    prompts.questions.clear();
    EXPECT_EQ(blankTime(), factory);
    EXPECT_EQ(blankName(), QString());

    window().close();
    program.reset();
    program = std::make_unique<AppComposition>(
        AppSeams{folder.folder(), clock, prompts, opener, QtSerialDevice::factory(), [this] { return screen; }});
    startProgram();
    EXPECT_EQ(blankTime(), factory);
    EXPECT_EQ(blankName(), QString());
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

} // namespace
