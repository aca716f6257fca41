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

TEST_F(PortState, ThePageClosingOrOpeningThePortShowsOnBothWindows)
{
    startProgram();
    Frm_advance& page = openPage();
    QPushButton& cmdopen = control<QPushButton>(page, "cmdopen");
    QLineEdit& txtcom = control<QLineEdit>(page, "txtcom");
    const QLineEdit& pageStatus = control<QLineEdit>(page, "txt_status");
    EXPECT_EQ(cmdopen.text(), "Connected");

    cmdopen.click();
    EXPECT_FALSE(program->comm().portOpen());
    EXPECT_EQ(cmdopen.text(), "DisConnected");
    EXPECT_EQ(status(), "COMPORT closed");

    // The box's design port is not there: the page says why, nothing else changes.
    ASSERT_EQ(txtcom.text(), "3");
    cmdopen.click();
    EXPECT_TRUE(pageStatus.text().startsWith("COMPORT not opened. ")) << pageStatus.text().toStdString();
    EXPECT_GT(pageStatus.text().size(), QStringLiteral("COMPORT not opened. ").size());
    EXPECT_EQ(cmdopen.text(), "DisConnected");
    EXPECT_EQ(status(), "COMPORT closed");

    txtcom.setText("1");
    cmdopen.click();
    ASSERT_TRUE(program->comm().portOpen());
    EXPECT_EQ(cmdopen.text(), "Connected");
    EXPECT_EQ(status(), "OK. Connected to COM1");
    // The page's own status line no longer shows the failed connect.
    EXPECT_EQ(pageStatus.text(), "OK. Connected to COM1");
    cmdopen.click();
    EXPECT_EQ(pageStatus.text(), "COMPORT closed");
    cmdopen.click();
    EXPECT_EQ(pageStatus.text(), "OK. Connected to COM1");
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
