// The port's state as both windows show it: closed and opened again on the
// advanced page, a port that fails to open, and the instrument lost.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "link/protocol/SendSteps.h"
#include "support/IdleCost.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class PortState : public ProgramRunRig {
protected:
    Frm_advance& openPage()
    {
        program->pages().openAdvancedPage();
        Frm_advance* page = program->pages().advancedPage();
        if (!page)
            throw std::runtime_error("no advanced page");
        return *page;
    }
};

// The box names the port in use: a disconnect and a connect open it again,
// and both windows name the unit as start-up does.
TEST_F(PortState, ThePageClosingOrOpeningThePortShowsOnBothWindows)
{
    startProgram();
    Frm_advance& page = openPage();
    QPushButton& cmdopen = control<QPushButton>(page, "cmdopen");
    const QLineEdit& txtcom = control<QLineEdit>(page, "txtcom");
    const QLineEdit& pageStatus = control<QLineEdit>(page, "txt_status");
    EXPECT_EQ(cmdopen.text(), "Connected");
    EXPECT_EQ(txtcom.text(), "1");

    cmdopen.click();
    EXPECT_FALSE(program->comm().portOpen());
    EXPECT_EQ(cmdopen.text(), "DisConnected");
    EXPECT_EQ(status(), "COMPORT closed");
    EXPECT_EQ(pageStatus.text(), "COMPORT closed");

    cmdopen.click();
    ASSERT_TRUE(program->comm().portOpen());
    EXPECT_EQ(program->comm().commPort(), 1);
    EXPECT_EQ(cmdopen.text(), "Connected");
    EXPECT_EQ(status(), "OK. Connected to VELDO SN12");
    EXPECT_EQ(pageStatus.text(), "OK. Connected to VELDO SN12");
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

// A connect that fails is told in a box as well as in the page's status line
// (which may be scrolled away, and a screen reader does not read out): a port
// box that names no port by its text, a port that does not open by its port
// and device. Nothing else changes; a good connect then clears the line.
TEST_F(PortState, AFailedConnectIsToldInABox)
{
    startProgram();
    Frm_advance& page = openPage();
    QPushButton& cmdopen = control<QPushButton>(page, "cmdopen");
    QLineEdit& txtcom = control<QLineEdit>(page, "txtcom");
    const QLineEdit& pageStatus = control<QLineEdit>(page, "txt_status");
    cmdopen.click();
    ASSERT_FALSE(program->comm().portOpen());

    struct Case {
        const char* typed;
        QString told;
    };
    const Case cases[] = {
        {"abc", QStringLiteral("The port number \"abc\" is not a whole number: no port was opened.")},
        {"7", QStringLiteral("COMPORT not opened. COM7 (/dev/ttyUSB6): The system cannot find the file specified.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        txtcom.setText(QString::fromLatin1(c.typed));
        cmdopen.click();
        EXPECT_EQ(prompts.messages.join('|').toStdString(), c.told.toStdString());
        prompts.messages.clear();
        EXPECT_EQ(pageStatus.text().toStdString(), c.told.toStdString());
        EXPECT_FALSE(program->comm().portOpen());
        EXPECT_EQ(cmdopen.text(), "DisConnected");
        EXPECT_EQ(status(), "COMPORT closed");
    }

    txtcom.setText("1");
    cmdopen.click();
    ASSERT_TRUE(program->comm().portOpen());
    EXPECT_EQ(pageStatus.text(), "OK. Connected to VELDO SN12");
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

TEST_F(PortState, ALostPortShowsClosedOnBothWindowsAndOnAPageOpenedLater)
{
    startProgram();
    Frm_advance& page = openPage();
    ASSERT_EQ(control<QPushButton>(page, "cmdopen").text(), "Connected");

    sim.hangUp();
    idleFor(300);
    EXPECT_FALSE(program->comm().portOpen());
    EXPECT_EQ(status(), kPortLostText);
    EXPECT_EQ(control<QPushButton>(page, "cmdopen").text(), "DisConnected");

    // A page built after the loss starts from the port as it is.
    page.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(program->pages().advancedPage(), nullptr);
    EXPECT_EQ(control<QPushButton>(openPage(), "cmdopen").text(), "DisConnected");
}

} // namespace
