// STOP clicked on the main window while a run's frame comes in over the
// simulated instrument: the frame read lets the click run, the run ends at
// that frame's end, and the instrument is switched off in the gap after it.
#include "acquisition/panels/Frame_menu.h"
#include "acquisition/panels/Frm_acquire.h"
#include "acquisition/panels/frm_confirmacq.h"
#include "acquisition/run/RunLoop.h"
#include "link/frames/FrameTransfer.h"
#include "link/protocol/ExchangeScope.h"
#include "support/Controls.h"
#include "support/CountingPages.h"
#include "support/FakeDesktopOpener.h"
#include "support/FixtureFiles.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowTestAccess.h"
#include "support/RecordingMapPlot.h"
#include "support/SimulatedLink.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// What the program's side of the line has seen of the frame in progress.
struct LineWatch {
    QByteArray lastWritten; // the last five bytes written
    bool frameComing = false;
    int frameBytes = 0; // read since the last frame request
};

// The real device, watched: a frame request written (five single bytes), and
// the bytes read after it.
class WatchedDevice final : public SerialDevice {
public:
    WatchedDevice(std::unique_ptr<SerialDevice> inner, std::shared_ptr<LineWatch> watch)
        : inner_(std::move(inner)), watch_(std::move(watch)) {}

    bool open(const QString& path) override { return inner_->open(path); }
    bool setQueueSizes(int in, int out) override { return inner_->setQueueSizes(in, out); }
    bool purge() override { return inner_->purge(); }
    bool setTimeouts(const CommTimeouts& t) override { return inner_->setTimeouts(t); }
    bool currentSettings(SerialSettings& s) override { return inner_->currentSettings(s); }
    bool applySettings(const SerialSettings& s) override { return inner_->applySettings(s); }
    qint64 read(QByteArray& data, int maxBytes) override
    {
        const qint64 got = inner_->read(data, maxBytes);
        if (got > 0 && watch_->frameComing)
            watch_->frameBytes += int(got);
        return got;
    }
    qint64 write(const QByteArray& data) override
    {
        watch_->lastWritten = (watch_->lastWritten + data).right(5);
        const QByteArray& w = watch_->lastWritten;
        watch_->frameComing = w.size() == 5 && uchar(w[0]) == 0xFF && w[1] == 'C' && w[3] == kFrameModeFull;
        if (watch_->frameComing)
            watch_->frameBytes = 0;
        return inner_->write(data);
    }
    bool close() override { return inner_->close(); }
    qint32 lastErrorCode() const override { return inner_->lastErrorCode(); }
    quint32 takeLineErrorFlags() override { return inner_->takeLineErrorFlags(); }
    void setLostHandler(std::function<void()> handler) override { inner_->setLostHandler(std::move(handler)); }

private:
    std::unique_ptr<SerialDevice> inner_;
    std::shared_ptr<LineWatch> watch_;
};

class StopDuringFrame : public SimulatedLinkTest<FakeClock> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest::SetUp();
        sim.setSerialNumber(12);
        ASSERT_TRUE(copyFormatFixtures("w6", folder.path("config"), folder.path("config_SN12")));
        ASSERT_TRUE(writeBytes(folder.path("config_SN12/ledxy.dat"), "0,10,10\r\n"));
        sim.start();
        window = std::make_unique<Frm_acquire>(AppContext{globals, folder.folder(), clock, prompts, opener, watched, pages, mapPlot});
        ASSERT_TRUE(window->Form_Load());
        ASSERT_EQ(control<QLineEdit>(*window, "txt_status")->text(), "OK. Connected to VELDO SN12");
        ASSERT_EQ(control<QComboBox>(*window, "cmb_well")->currentText(), "w6");
    }

    const Frame_menu& menu() const { return MainWindowTestAccess::frameMenu(*window); }

    std::map<QString, QByteArray> runFiles() const
    {
        std::map<QString, QByteArray> files;
        const QDir dir(MainWindowTestAccess::runFolder(*window));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                files[name] = file.readAll();
        }
        return files;
    }

    std::shared_ptr<LineWatch> watch = std::make_shared<LineWatch>();
    ModCOMM watched{PortMapping(folder.folder()),
                    [w = watch] { return std::make_unique<WatchedDevice>(QtSerialDevice::factory()(), w); }, clock};
    FakeDesktopOpener opener;
    CountingPages pages;
    RecordingMapPlot mapPlot;
    std::unique_ptr<Frm_acquire> window;
};

bool isFrameRequest(const SimCommand& c) { return c.letter == 'C' && c.b == quint8(kFrameModeFull); }

TEST_F(StopDuringFrame, TakesEffectAtThatFramesEndWithTheRunFilesWhole)
{
    control<QLineEdit>(menu(), "txtlapse")->setText(QStringLiteral("5"));
    control<QPushButton>(menu(), "cmdPlay")->click();
    control<QLineEdit>(MainWindowTestAccess::confirmPanel(*window), "txt_acqname")->setText(QStringLiteral("stop"));
    control<QPushButton>(MainWindowTestAccess::confirmPanel(*window), "cmd_playacq")->click();
    ASSERT_TRUE(MainWindowTestAccess::phase(*window).is(RunPhase::Phase::Running));

    // STOP once a whole scan is written, with the frame of a later sample a few chunks in.
    bool clicked = false;
    int bytesAtClick = 0;
    std::map<QString, QByteArray> filesAtClick;
    size_t commandsAtClick = 0;
    clock.onTick = [&] {
        if (clicked || !watch->frameComing || watch->frameBytes < 64 || watch->frameBytes > 512)
            return;
        const RunLoop* loop = MainWindowTestAccess::runLoop(*window);
        if (!loop || loop->scanIndex() < 1 || loop->sampleCount() < 3)
            return;
        clicked = true;
        bytesAtClick = watch->frameBytes;
        filesAtClick = runFiles();
        commandsAtClick = sim.receivedCommands().size();
        control<QPushButton>(menu(), "cmdPlay")->click();
    };
    QTimer* timer2 = control<QTimer>(*window, "Timer2");
    for (int ticks = 0; ticks < 5000 && !clicked && timer2->isActive(); ++ticks) {
        clock.advance(200);
        fireTimer(*window, "Timer2");
    }
    clock.onTick = nullptr;
    ASSERT_TRUE(clicked) << "no events ran while a frame came in";

    EXPECT_FALSE(MainWindowTestAccess::phase(*window).holdsWindow());
    EXPECT_FALSE(timer2->isActive());
    EXPECT_EQ(control<QPushButton>(menu(), "cmdPlay")->text(), "Play");
    // The frame was read to its end: nothing of it was left on the line.
    EXPECT_GT(watch->frameBytes, bytesAtClick);
    EXPECT_FALSE(watch->frameComing); // the switch-off went out after it

    // After the click no frame was asked for; the switch-off went out whole.
    const std::vector<SimCommand> commands = sim.receivedCommands();
    ASSERT_GT(commands.size(), commandsAtClick);
    for (size_t i = commandsAtClick; i < commands.size(); ++i)
        EXPECT_FALSE(isFrameRequest(commands[i])) << "command " << i;
    EXPECT_EQ(commands.back().letter, 'C');
    EXPECT_EQ(commands.back().a, 6); // no camera selected last
    EXPECT_EQ(sim.state().stage.fanLevel, 128);
    EXPECT_EQ(sim.state().stage.drive, 0);
    EXPECT_EQ(sim.state().stage.lightLevel, 0);
    EXPECT_NE(control<QLineEdit>(*window, "txt_status")->text(), kLinkBusyText);

    // The run files are as they stood at the click, every line whole.
    const std::map<QString, QByteArray> files = runFiles();
    EXPECT_EQ(files, filesAtClick);
    ASSERT_TRUE(files.count("current_activity.txt"));
    EXPECT_GE(files.at("current_activity.txt").count("\r\n"), 2 + 6);
    for (const auto& [name, bytes] : files) {
        if (name.endsWith(".txt") || name.endsWith(".csv")) {
            EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << name.toStdString();
        }
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
}

} // namespace
