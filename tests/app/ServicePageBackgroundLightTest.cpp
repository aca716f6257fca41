// The service page's "Background light" over cameras 0 to 5, as a technician
// runs it from the page's menu against an empty instrument: config\ledxy.dat
// ends with every camera's rectangles, not only the last camera's.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "plate/files/LedFiles.h"
#include "support/LedMappingInputs.h"
#include "support/SimulatedLedRectangles.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

#include <array>

namespace {

using ServicePageBackgroundLight = ProgramRunRig;

TEST_F(ServicePageBackgroundLight, EverySixCamerasRectanglesAreKept)
{
    startProgram();
    sim.updateState([](InstrumentState& s) { s.frames.plate.wells.clear(); });
    // The page's layout in config, and the unit's rectangles all at 5,6,7,8.
    ASSERT_FALSE(writeLedMappingInputs(folder.folder(), kSerial).isEmpty());
    ASSERT_TRUE(QFile::copy(folder.path("config/ldsetup1.dat"), folder.path("config/ledsetup.dat")));

    program->pages().openAdvancedPage();
    Frm_advance* page = program->pages().advancedPage();
    ASSERT_NE(page, nullptr);
    prompts.answers = {PromptAnswer::Ok};
    page->findChild<QAction*>("mncalibralightback")->trigger();
    EXPECT_EQ(prompts.questions, QStringList{"Remove Microplate and press OK"});
    EXPECT_EQ(prompts.messages, QStringList{"Calibration Finished"});
    prompts.messages.clear();

    LedTable written;
    ASSERT_TRUE(loadLedTable(written, folder.path("config/ldsetup1.dat"), folder.path("config/ledxy.dat"), {})
                    .xyFound);
    // Per camera: its LEDs, and those whose new rectangle lies where the
    // instrument lights them (the page reads frames as the main window does).
    std::array<int, 6> leds{};
    std::array<int, 6> mapped{};
    for (int led = 0; led < kLedCount; ++led) {
        const std::optional<SimulatedLedRectangle> truth = simulatedLedRectangle(1, led);
        if (!truth || truth->camera < 0 || truth->camera > 5)
            continue;
        const auto i = static_cast<size_t>(led);
        ++leds[static_cast<size_t>(truth->camera)];
        if (std::abs(written.ledX1[i] - truth->x1) <= 2 && std::abs(written.ledX2[i] - truth->x2) <= 2
            && std::abs(written.ledY1[i] - truth->y1) <= 2 && std::abs(written.ledY2[i] - truth->y2) <= 2)
            ++mapped[static_cast<size_t>(truth->camera)];
    }
    for (size_t camera = 0; camera < 6; ++camera) {
        ASSERT_GT(leds[camera], 60) << camera;
        EXPECT_GE(mapped[camera], leds[camera] * 4 / 5) << "camera " << camera;
    }
}

} // namespace
