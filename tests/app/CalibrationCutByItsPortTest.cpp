// Every LED and lighting calibration of the main window and of the service
// page, through the whole program against the simulated instrument on
// virtual time, with its port taken away halfway:
// - the instrument hangs up: the calibration ends as STOP ends it, says so
//   once, and writes nothing: the unit's LED files keep their bytes;
// - the page's disconnect is clicked: it is refused, in the words a run's
//   refusal uses, and the calibration goes on to its end on its port.
// The well-position calibration's set-up of a camera goes the same ways.
#include "ProgramStageRig.h"

#include "advanced/panels/Frm_advance.h"
#include "calibration/panels/Frame_calibration.h"
#include "plate/files/LedFiles.h"
#include "support/LedMappingInputs.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <map>
#include <optional>

namespace {

enum class Window { Main, Page };
// The unit's file a calibration rewrites when it runs whole.
enum class Writes { Positions, Powers, Nothing };

struct Calibration {
    const char* name;   // as the program names it to the user
    Window window;      // whose control starts it
    const char* start;  // its button, or its menu item
    std::deque<PromptAnswer> answers; // its questions, answered to go on
    // A status it shows halfway: where the port is taken away.
    const char* halfway;
    bool finishedBox; // "Calibration Finished" at its end
    Writes writes;
};

const Calibration kCalibrations[] = {
    {"Background light", Window::Main, "mncalibralightback", {PromptAnswer::Ok}, "CAM[2]: ", true,
     Writes::Positions},
    {"1.LED Factory Setup", Window::Page, "Cmd_ledfactory", {PromptAnswer::Ok}, "..row[", false, Writes::Positions},
    {"2.LED Basal Calib.", Window::Page, "Cmd_ledcal", {PromptAnswer::Ok}, "Setting power=4", false, Writes::Powers},
    {"3.LED InPlate Calib.", Window::Page, "Cmd_ledinplate", {PromptAnswer::Ok, PromptAnswer::No},
     "Autocalibration status = 50%", false, Writes::Powers},
    {"Background light", Window::Page, "mncalibralightback", {PromptAnswer::Ok}, "CAM[2]: ", true,
     Writes::Positions},
    // Its set-up of a camera: what it saves later is the user's to move.
    {"Well Calibration", Window::Main, "mncalibratewell", {}, "Setting Gain/Exposure", false, Writes::Nothing},
};

enum class Cut { LineLost, Disconnect };

struct CutCase {
    Calibration calibration;
    Cut cut;
};

class CalibrationCutByItsPort : public ProgramStageRig, public ::testing::WithParamInterface<CutCase> {
protected:
    QLineEdit& statusOf(Window w)
    {
        if (w == Window::Main)
            return control<QLineEdit>(window(), "txt_status");
        return control<QLineEdit>(servicePage(), "txt_status");
    }

    void start(const Calibration& c)
    {
        if (c.window == Window::Main) {
            window().findChild<QAction*>(c.start)->trigger();
        } else if (QAction* item = servicePage().findChild<QAction*>(c.start)) {
            item->trigger();
        } else {
            pageButton(c.start);
        }
    }

    // A file's bytes, none when it is not there.
    std::optional<QByteArray> bytesOf(const QString& path)
    {
        if (!QFile::exists(path))
            return std::nullopt;
        return fileBytes(path);
    }

    // Every file of the calibration folders, by name, with its bytes.
    std::map<QString, QByteArray> calibrationFiles()
    {
        std::map<QString, QByteArray> files;
        for (const QString& sub : {QStringLiteral("config"), QStringLiteral("config_SN12")}) {
            QDirIterator it(folder.path(sub), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                files[path] = fileBytes(path);
            }
        }
        return files;
    }
};

TEST_P(CalibrationCutByItsPort, EndsOnceWritingNothingOrIsKeptWhole)
{
    const Calibration& c = GetParam().calibration;
    const Cut cut = GetParam().cut;
    startProgram();
    sim.updateState([](InstrumentState& s) { s.frames.plate.wells.clear(); });
    // Both windows' LED layouts, and the unit's rectangles all at 5,6,7,8.
    ASSERT_FALSE(writeLedMappingInputs(folder.folder(), kSerial).isEmpty());
    ASSERT_TRUE(QFile::copy(folder.path("config/ldsetup1.dat"), folder.path("config/ledsetup.dat")));
    const QString xyPath = ledXyFilePath(folder.folder(), kSerial);
    const QString powerPath = ledPowerFilePath(folder.folder(), kSerial);
    const std::optional<QByteArray> xy = bytesOf(xyPath);
    const std::optional<QByteArray> power = bytesOf(powerPath);
    ASSERT_TRUE(xy.has_value());
    const std::map<QString, QByteArray> files = calibrationFiles();
    servicePage(); // its disconnect is at hand for either window's calibration

    QLineEdit& status = statusOf(c.window);
    bool taken = false;
    clock.onTick = [&] {
        if (taken || !status.text().contains(QLatin1String(c.halfway)))
            return;
        taken = true;
        if (cut == Cut::LineLost)
            sim.hangUp();
        else
            control<QPushButton>(servicePage(), "cmdopen").click();
    };
    prompts.answers = c.answers;
    start(c);
    clock.onTick = nullptr;
    drainEvents();
    ASSERT_TRUE(taken) << "the calibration never got halfway: " << status.text().toStdString();

    const QString name = QLatin1String(c.name);
    if (cut == Cut::LineLost) {
        prompts.answers.clear(); // a question past the loss is never asked
        // Once, naming the loss, and every file as it was.
        EXPECT_EQ(prompts.messages.join('|').toStdString(),
                  ("Port lost. COMPORT closed\n" + name +
                   " stopped: nothing of it was written. Click Connect, then start it again.")
                      .toStdString());
        EXPECT_EQ(status.text().toStdString(), "Port lost. COMPORT closed");
        EXPECT_FALSE(program->comm().portOpen());
        EXPECT_EQ(bytesOf(xyPath), xy);
        EXPECT_EQ(bytesOf(powerPath), power);
        EXPECT_TRUE(calibrationFiles() == files) << "a calibration file changed";
    } else {
        // Refused at once, as for a run; the calibration keeps its port to its end.
        QStringList expected{"Not disconnected: " + name + " is using the port. Disconnect once it has ended."};
        if (c.finishedBox)
            expected << QStringLiteral("Calibration Finished");
        EXPECT_EQ(prompts.messages.join('|').toStdString(), expected.join('|').toStdString());
        EXPECT_TRUE(program->comm().portOpen());
        EXPECT_EQ(control<QPushButton>(servicePage(), "cmdopen").text().toStdString(), "Connected");
        if (c.writes == Writes::Positions) {
            EXPECT_NE(bytesOf(xyPath), xy) << "the calibration kept what it measured";
        } else if (c.writes == Writes::Powers) {
            EXPECT_NE(bytesOf(powerPath), power) << "the calibration kept what it measured";
        } else {
            EXPECT_EQ(status.text().toStdString(), "Ready");
        }
    }
    EXPECT_FALSE(QFile::exists(folder.path("config/ledxy.dat")));
    if (c.writes == Writes::Nothing) {
        // Its column stays for the user's moves while its port does, and gives way when it goes.
        EXPECT_EQ(MainWindowTestAccess::frameCalibration(window()).isHidden(), cut == Cut::LineLost);
    } else if (c.window == Window::Main) {
        // Its button is back.
        EXPECT_EQ(control<QPushButton>(window(), "cmdPlay").text().toStdString(), "Play");
    }
    prompts.messages.clear();
}

std::vector<CutCase> cutCases()
{
    std::vector<CutCase> cases;
    for (const Calibration& c : kCalibrations)
        for (const Cut cut : {Cut::LineLost, Cut::Disconnect})
            cases.push_back({c, cut});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLightCalibration, CalibrationCutByItsPort, ::testing::ValuesIn(cutCases()),
                         [](const ::testing::TestParamInfo<CutCase>& i) {
                             std::string name = i.param.calibration.window == Window::Main ? "Main_" : "Page_";
                             for (const char ch : std::string(i.param.calibration.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name + (i.param.cut == Cut::LineLost ? "_LineLost" : "_Disconnect");
                         });

} // namespace
