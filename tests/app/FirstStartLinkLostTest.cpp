// A new instrument that stops answering while start-up reads its calibration
// from flash: nothing is installed, and the user hears why, that the program
// closes and that the next start reads the flash again; the status line
// behind the box says the instrument stopped answering, not that a section
// was not found in its memory.
#include "ProgramRunRig.h"

#include "lib/Fault.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FirstStartLinkLost : public ProgramRunRig {
protected:
    // Start-up with the instrument lost once the third section is asked for.
    void startAndLoseTheInstrument(const std::function<void()>& lose)
    {
        bool lost = false;
        clock.onTick = [&] {
            if (!lost && status() == "Getting Factory file: [Temp_factor]") {
                lost = true;
                lose();
            }
        };
        const bool started = program->start();
        clock.onTick = nullptr;
        ASSERT_TRUE(lost);
        EXPECT_EQ(prompts.messages.list(),
                  QStringList{"The instrument stopped answering while its calibration was read.\n"
                              "The instrument's calibration was not installed: the program closes now, and the "
                              "next start reads it again."});
        // Nothing is shown after the box: this is the line behind it.
        EXPECT_EQ(status(), "Instrument not answering. Calibration not installed");
        EXPECT_FALSE(started) << "the program closes, as the box said";
        EXPECT_FALSE(window().isVisible());
        EXPECT_FALSE(QFileInfo::exists(folder.path("config_SN12")));
        EXPECT_FALSE(QFileInfo::exists(folder.path("config_SN12.installing")));
        prompts.messages.clear();
    }
};

TEST_F(FirstStartLinkLost, ALineThatHangsUpIsTold)
{
    startAndLoseTheInstrument([this] { sim.hangUp(); });
}

TEST_F(FirstStartLinkLost, AnInstrumentThatFallsSilentIsTold)
{
    startAndLoseTheInstrument([this] { sim.setFault(Fault::silent()); });
}

} // namespace
