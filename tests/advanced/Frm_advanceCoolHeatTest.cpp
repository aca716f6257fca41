// COOL/HEAT with the Peltier drive on: an analog controller's drive goes off
// and on again inside the click, and Timer_peltier with it.
#include "AdvancedPageTestAccess.h"
#include "DevicePageRig.h"
#include "link/CameraWire.h"
#include "support/Controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Access = AdvancedPageTestAccess;
using DevicePage = DevicePageRig;

TEST(Frm_advanceCoolHeat, AnAnalogControllersTimerStopsInsideTheClickAndStartsAfresh)
{
    struct Case {
        const char* name;
        char replyLetter;       // "t": analog controller, "T": digital
        bool timerInsideClick;  // the timer runs during the click's pauses
        QByteArray sent;        // what the click sends
    };
    const Case cases[] = {
        {"analog", 't', false,
         frameBytes('T', 2, 255) + frameBytes('T', 1, 0) + frameBytes('T', 0, 255) + frameBytes('T', 255, 76)
             + frameBytes('T', 2, 255) + frameBytes('T', 1, 120)},
        {"digital", 'T', true, frameBytes('T', 0, 255) + frameBytes('T', 255, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevicePage p;
        Frm_advance& page = *p.page;
        QTimer* timer = control<QTimer>(page, "Timer_peltier");
        control<QLineEdit>(page, "txt_peltierpwm")->setText("120");
        const QByteArray reply = bytes({static_cast<quint8>(c.replyLetter), 1, 144});
        p.s.line.script(reply); // fan
        p.s.line.script(reply); // drive on
        control<QPushButton>(page, "Cmd_peltier")->click();
        ASSERT_TRUE(timer->isActive());
        ASSERT_EQ(Access::stage(page).digitalController, c.replyLetter == 'T');

        p.s.line.written.clear();
        for (int i = 0; i < 6; ++i)
            p.s.line.script(reply);
        int pausesWithTimer = 0;
        int pauses = 0;
        p.s.clock.onTick = [&] {
            ++pauses;
            pausesWithTimer += timer->isActive() ? 1 : 0;
        };
        control<QPushButton>(page, "Cmd_coolheat")->click();
        p.s.clock.onTick = nullptr;
        EXPECT_EQ(p.s.line.written, c.sent);
        ASSERT_GT(pauses, 0);
        EXPECT_EQ(pausesWithTimer, c.timerInsideClick ? pauses : 0);
        // The drive is on after the click, and so is its timer.
        EXPECT_TRUE(Access::stage(page).peltierOn);
        EXPECT_TRUE(timer->isActive());
        if (!c.timerInsideClick) {
            EXPECT_GT(timer->remainingTime(), 2800) << "a whole interval after the click";
        }
    }
}

} // namespace
