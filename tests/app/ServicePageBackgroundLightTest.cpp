// The service page's "Background light" over cameras 0 to 5, as a technician
// runs it from the page's menu against an empty instrument: the unit's
// ledxy.dat, the one a run uses, ends with every camera's rectangles, not only
// the last camera's; a "1.LED Factory Setup" of one camera afterwards keeps
// every other camera's rows.
#include "ProgramRunRig.h"

#include "advanced/panels/Frm_advance.h"
#include "plate/files/LedFiles.h"
#include "support/LedMappingInputs.h"
#include "support/SimulatedLedRectangles.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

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

    const QString unitXy = ledXyFilePath(folder.folder(), kSerial);
    LedTable written;
    ASSERT_TRUE(loadLedTable(written, folder.path("config/ldsetup1.dat"), unitXy, {}).xyFound);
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
    EXPECT_FALSE(QFile::exists(folder.path("config/ledxy.dat"))) << "one file of positions, the unit's";

    // "1.LED Factory Setup" of camera 2, then of camera 4: each maps its own
    // camera again, the same as before, and leaves every other row as it is.
    // Cameras 2 and 4 are first put back at 5,6,7,8 so their new rows show.
    const QList<QByteArray> six = fileBytes(unitXy).split('\n'); // LED n on line 2 + n
    ASSERT_EQ(six.size(), 2 + kLedCount + 1);
    const auto cameraOf = [&](int led) { return written.ledCamera[static_cast<size_t>(led)]; };
    QList<QByteArray> start = six;
    for (int led = 0; led < kLedCount; ++led)
        if (cameraOf(led) == 2 || cameraOf(led) == 4)
            start[2 + led] = QByteArray::number(led) + ",5,6,7,8\r";
    ASSERT_TRUE(writeBytes(unitXy, start.join('\n')));
    auto& txtCam = control<QLineEdit>(*page, "txt_cam");
    for (const int camera : {2, 4}) {
        SCOPED_TRACE("camera " + std::to_string(camera));
        const QList<QByteArray> before = fileBytes(unitXy).split('\n');
        txtCam.setText(QString::number(camera));
        prompts.answers = {PromptAnswer::Ok};
        control<QPushButton>(*page, "Cmd_ledfactory").click();
        EXPECT_EQ(prompts.questions.last(), "please Remove micropate for this test");
        EXPECT_EQ(control<QLineEdit>(*page, "txt_status").text(), QStringLiteral("CAM[%1]: OK").arg(camera));
        const QList<QByteArray> after = fileBytes(unitXy).split('\n');
        ASSERT_EQ(after.size(), before.size());
        int changed = 0;
        for (int led = 0; led < kLedCount; ++led) {
            if (cameraOf(led) != camera) {
                EXPECT_EQ(after[2 + led], before[2 + led]) << "LED " << led;
                continue;
            }
            EXPECT_EQ(after[2 + led], six[2 + led]) << "LED " << led;
            changed += after[2 + led] != before[2 + led] ? 1 : 0;
        }
        EXPECT_GT(changed, 60);
    }
    EXPECT_EQ(fileBytes(unitXy).split('\n'), six);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('|').toStdString();
}

} // namespace
