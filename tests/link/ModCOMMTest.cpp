/*
 * Exercises ModCOMM's port table over a scripted serial line through open, close, flush, read and
 * write. Each test checks return codes, the recorded last failure (source, code and text) and what
 * reached the line. Port numbers outside the table are refused before the line is touched, and a
 * port never opened fails at the device. A failing set-up step leaves the port open until it is
 * closed, and short or timed-out reads purge. A later success never clears the last recorded
 * failure.
 */
#include "ScriptedLink.h"
#include "link/port/RawPortWrites.h"

#include <gtest/gtest.h>

namespace {

// The text a call on a never-opened port records. A failed write adds the line's error flags after
// it.
const QString kHandleInvalid = QStringLiteral("The handle is invalid.\r\n");

// Wraps one ScriptedLink. open defaults to COM1 with the 115200 settings, and source reads the
// last failure's origin.
class ModCOMMTest : public ::testing::Test {
protected:
    qint32 open(int port, const QString& name = QStringLiteral("COM1"),
                const QString& settings = kSettings115200)
    {
        return s.comm.CommOpen(port, name, settings);
    }
    QString source() const { return s.comm.lastErrorSource(); }

    ScriptedLink s;
};

TEST_F(ModCOMMTest, PortNumbersOutsideTheTableAreRefusedByEveryOperation)
{
    // The last byte is the XOR of 'N', 0 and 0, which is 'N'.
    const quint8 frame[5] = {0xFF, 'N', 0, 0, 'N'};
    struct Case {
        const char* operation;
        std::function<qint32(ModCOMM&, int)> call;
        qint32 result;
        const char* source;
    };
    // The results differ by operation: open, close and flush return kBadPortNumber, a read returns
    // -1, and both writes return 0 bytes written.
    const Case cases[] = {
        {"open", [](ModCOMM& c, int p) { return c.CommOpen(p, "COM1", kSettings115200); },
         ModCOMM::kBadPortNumber, "CommOpen"},
        {"close", [](ModCOMM& c, int p) { return c.CommClose(p); }, ModCOMM::kBadPortNumber, "CommClose"},
        {"flush", [](ModCOMM& c, int p) { return c.CommFlush(p); }, ModCOMM::kBadPortNumber, "CommFlush"},
        // The read fails, then so does its closing purge, which is recorded last.
        {"read", [](ModCOMM& c, int p) { QByteArray d; return c.CommRead(p, d, 3); }, -1, "CommFlush"},
        {"write", [](ModCOMM& c, int p) { return RawPortWrites::CommWrite(c, p, "N"); }, 0, "CommWrite"},
        {"write bytes", [&](ModCOMM& c, int p) { return RawPortWrites::CommWriteBytes(c, p, frame); }, 0, "CommWrite"},
    };
    // Each case is tried at 0 and at 17, both of which the table refuses.
    for (const int port : {0, 17}) {
        for (const Case& c : cases) {
            ScriptedLink fresh; // no failure recorded yet, so the source is this call's
            EXPECT_EQ(c.call(fresh.comm, port), c.result) << c.operation << " " << port;
            EXPECT_EQ(fresh.comm.lastErrorSource(), c.source) << c.operation << " " << port;
            EXPECT_NE(fresh.comm.lastError(), 0);
            EXPECT_TRUE(fresh.line.openedPaths.isEmpty());
            // Nothing reached the line: no device opened, and no purge, read or write.
            EXPECT_EQ(fresh.line.purges + fresh.line.reads + int(fresh.line.writes.size()), 0);
        }
    }
}

TEST_F(ModCOMMTest, APortNeverOpenedFailsAtTheDevice)
{
    // Port 3 passes the number check but has no device, so the purge fails with the invalid-handle
    // code.
    EXPECT_EQ(s.comm.CommFlush(3), kErrorInvalidHandle);
    EXPECT_EQ(source(), "CommFlush (PurgeComm)");
    EXPECT_EQ(s.comm.lastErrorText(), kHandleInvalid);

    EXPECT_EQ(RawPortWrites::CommWrite(s.comm, 3, "N"), -1);
    EXPECT_EQ(source(), "CommWrite (WriteFile)");
    // The write's text has the line flags appended, here 0.
    EXPECT_EQ(s.comm.lastErrorText(), kHandleInvalid + "  COMM Error Flags = 0");

    QByteArray data;
    EXPECT_EQ(s.comm.CommRead(3, data, 1), -1);
    EXPECT_EQ(s.clock.elapsedMs(), 0); // fails at once, no time-out
    EXPECT_EQ(source(), "CommFlush (PurgeComm)"); // the closing purge fails last

    EXPECT_EQ(s.comm.CommClose(3), 0); // not open: nothing to do
}

TEST_F(ModCOMMTest, OpenSetsUpThePort)
{
    // Each settings string's baud must reach both the line and the port's record. The other
    // settings and the timeouts are fixed.
    for (const auto& [settings, baud] : {std::pair{kSettings115200, 115200},
                                         std::pair{QStringLiteral("baud=1000000 parity=N data=8 stop=1"), 1000000}}) {
        ScriptedLink link;
        ASSERT_EQ(link.comm.CommOpen(1, "COM1", settings), 0);
        EXPECT_TRUE(link.comm.isOpen(1));
        // COM1 is opened as /dev/ttyUSB0 by the link's mapping. COM2 in a later test goes to
        // /dev/ttyUSB1.
        EXPECT_EQ(link.line.openedPaths, QStringList{"/dev/ttyUSB0"});
        EXPECT_EQ(link.line.settings.baudRate, baud);
        EXPECT_EQ(link.line.settings.dataBits, 8);
        EXPECT_EQ(link.line.purges, 1);
        // 100 ms between bytes and 500 ms in all, with no per-byte part. These fix the read test's
        // waits: 500 ms when nothing comes, and 100 ms after the last byte of a short read.
        EXPECT_EQ(link.line.timeouts.readIntervalMs, 100);
        EXPECT_EQ(link.line.timeouts.readTotalConstantMs, 500);
        EXPECT_EQ(link.line.timeouts.readTotalMultiplierMs, 0);
        EXPECT_EQ(link.line.timeouts.writeTotalMultiplierMs, 1000);
        EXPECT_EQ(link.comm.record(1)->settings.baudRate, baud);
    }
}

TEST_F(ModCOMMTest, OpeningAnOpenPortIsRefusedAndLeavesItWorking)
{
    ASSERT_EQ(open(1), 0);
    // The refusal records source CommOpen, code -1 and its own text. The first open's handle keeps
    // working, as the write and read that follow show.
    EXPECT_EQ(open(1), ModCOMM::kPortInUse);
    EXPECT_EQ(source(), "CommOpen");
    EXPECT_EQ(s.comm.lastErrorText(), "Port in use.");
    EXPECT_EQ(s.comm.lastError(), -1);

    s.line.script(bytes({'N', 0, 42}));
    EXPECT_EQ(RawPortWrites::CommWrite(s.comm, 1, bytes({0xFF, 'N', 0, 0, 'N'})), 5);
    QByteArray data;
    EXPECT_EQ(s.comm.CommRead(1, data, 3), 3);
    EXPECT_EQ(data, bytes({'N', 0, 42}));
}

TEST_F(ModCOMMTest, MissingOrBusyDeviceLeavesThePortClosed)
{
    // The device behind COM2 fails to open, and the failure's code is returned as is.
    s.line.openErrors["/dev/ttyUSB1"] = kErrorFileNotFound;
    EXPECT_EQ(open(2, "COM2"), kErrorFileNotFound);
    EXPECT_EQ(source(), "CommOpen (CreateFile)");
    EXPECT_EQ(s.comm.lastErrorText(), "The system cannot find the file specified.\r\n");
    EXPECT_FALSE(s.comm.isOpen(2));
    // Closing a port whose open failed at the device does nothing and returns 0.
    EXPECT_EQ(s.comm.CommClose(2), 0);

    // Port 3 asks for the device port 1 holds.
    ASSERT_EQ(open(1, "COM1"), 0);
    EXPECT_EQ(open(3, "COM1"), kErrorAccessDenied);
    EXPECT_EQ(s.comm.lastErrorText(), "Access is denied.\r\n");
    EXPECT_FALSE(s.comm.isOpen(3));
}

TEST_F(ModCOMMTest, ASetUpStepFailingLeavesThePortOpenUntilClosed)
{
    using Step = ScriptedSerialLine::Step;
    struct Case {
        std::optional<Step> step;
        const char* settings;
        const char* source;
        qint32 code;
    };
    // Each case fails one set-up step. The bad baud string fails while the settings are built,
    // with no step scripted to fail.
    const Case cases[] = {
        {Step::QueueSizes, "baud=115200", "CommOpen (SetupComm)", kErrorGenFailure},
        {Step::Purge, "baud=115200", "CommOpen (PurgeComm)", kErrorGenFailure},
        {Step::Timeouts, "baud=115200", "CommOpen (SetCommTimeouts)", kErrorGenFailure},
        {Step::GetSettings, "baud=115200", "CommOpen (GetCommState)", kErrorGenFailure},
        {std::nullopt, "baud=quick", "CommOpen (BuildCommDCB)", kErrorInvalidParameter},
        {Step::ApplySettings, "baud=115200", "CommOpen (SetCommState)", kErrorGenFailure},
    };
    for (const Case& c : cases) {
        ScriptedLink link;
        if (c.step)
            link.line.failingSteps[*c.step] = kErrorGenFailure;
        EXPECT_EQ(link.comm.CommOpen(1, "COM1", c.settings), c.code) << c.source;
        EXPECT_EQ(link.comm.lastErrorSource(), c.source);
        // After any of these failures the port still counts as open, so a second open is refused
        // until CommClose.
        EXPECT_TRUE(link.comm.isOpen(1)) << c.source;
        EXPECT_EQ(link.comm.CommOpen(1, "COM1", kSettings115200), ModCOMM::kPortInUse) << c.source;

        // With the failures cleared, close and then open both succeed, so the failed open left
        // nothing that blocks reuse.
        link.line.failingSteps.clear();
        EXPECT_EQ(link.comm.CommClose(1), 0);
        EXPECT_EQ(link.comm.CommOpen(1, "COM1", kSettings115200), 0) << c.source;
    }
}

TEST_F(ModCOMMTest, AFailedCloseKeepsThePortOpen)
{
    ASSERT_EQ(open(1), 0);
    s.line.failingSteps[ScriptedSerialLine::Step::Close] = kErrorGenFailure;
    // The close's failure code is returned and the port stays open.
    EXPECT_EQ(s.comm.CommClose(1), kErrorGenFailure);
    EXPECT_EQ(source(), "CommClose (CloseHandle)");
    EXPECT_TRUE(s.comm.isOpen(1));
}

TEST_F(ModCOMMTest, ReadTimeOutsAndShortReadsPurge)
{
    ASSERT_EQ(open(1), 0);
    struct Case {
        const char* name;
        QByteArray arriving;
        int wanted;
        qint32 result;
        qint64 elapsedMs;
        bool purged;
        int left; // bytes still waiting for the next read
    };
    // Worked cases. Nothing arriving waits the full 500 ms and purges. With 20 of 32 bytes, the
    // 100 ms gap after the 20th ends the read and it purges. 3 of 3 returns at once with no purge.
    // Asking 600 gets one read of 512, leaving 600 − 512 = 88 waiting.
    const Case cases[] = {
        {"nothing comes", {}, 1, 0, 500, true, 0},
        {"20 of 32", QByteArray(20, 'x'), 32, 20, 100, true, 0},
        {"all that was asked", QByteArray(3, 'x'), 3, 3, 0, false, 0},
        // A full read of 512 is no short read: the rest stays for the next one.
        {"more than a read takes", QByteArray(600, 'x'), 600, 512, 0, false, 88},
    };
    for (const Case& c : cases) {
        s.line.arrive(c.arriving);
        const qint64 start = s.clock.elapsedMs();
        const int purges = s.line.purges;
        QByteArray data;
        EXPECT_EQ(s.comm.CommRead(1, data, c.wanted), c.result) << c.name;
        EXPECT_EQ(data.size(), c.result) << c.name;
        EXPECT_EQ(s.clock.elapsedMs() - start, c.elapsedMs) << c.name;
        EXPECT_EQ(s.line.purges - purges, c.purged ? 1 : 0) << c.name;
        EXPECT_EQ(s.line.waitingBytes(), c.left) << c.name;
        // Empties the line so each case starts with nothing waiting.
        s.comm.CommFlush(1);
    }
}

TEST_F(ModCOMMTest, FailedTransfersRecordTheLineFlags)
{
    ASSERT_EQ(open(1), 0);
    s.line.failingSteps[ScriptedSerialLine::Step::Read] = kErrorGenFailure;
    // The flags appear in the recorded text in hex, as "1A".
    s.line.lineErrorFlags = 0x1A;
    QByteArray data;
    EXPECT_EQ(s.comm.CommRead(1, data, 3), -1);
    EXPECT_EQ(source(), "CommRead (ReadFile)"); // its purge succeeded
    EXPECT_EQ(s.comm.lastErrorText(),
              "A device attached to the system is not functioning.\r\n  COMM Error Flags = 1A");

    s.line.failingSteps = {{ScriptedSerialLine::Step::Write, kErrorGenFailure}};
    // 'G' ^ 15 is 'H', which is the byte the next test sees on the line.
    const quint8 frame[5] = {0xFF, 'G', 0, 15, 'G' ^ 15};
    EXPECT_EQ(RawPortWrites::CommWriteBytes(s.comm, 1, frame), -1);
    EXPECT_EQ(source(), "CommWrite (WriteFile)");
}

TEST_F(ModCOMMTest, SuccessLeavesTheLastFailureInPlace)
{
    // This refusal is the last failure recorded. The open, write, flush and close that follow all
    // succeed and leave it in place.
    EXPECT_EQ(open(0), ModCOMM::kBadPortNumber);
    ASSERT_EQ(open(1), 0);
    const quint8 frame[5] = {0xFF, 'G', 0, 15, 'G' ^ 15};
    EXPECT_EQ(RawPortWrites::CommWriteBytes(s.comm, 1, frame), 5);
    EXPECT_EQ(s.line.written, bytes({0xFF, 'G', 0, 15, 'H'}));
    EXPECT_EQ(s.comm.CommFlush(1), 0);
    EXPECT_EQ(s.comm.CommClose(1), 0);
    EXPECT_EQ(source(), "CommOpen");
    EXPECT_EQ(s.comm.lastError(), ModCOMM::kBadPortNumber);
}

} // namespace
