/*
 * Reads the LED XY section from flash and, when found, rebuilds the LED rectangle table from it
 * and writes it as "ledxy.dat" in the unit folder named by folderName. Between page reads, the
 * callback pauses and shows the page number on the progress canvas. A failed write stops the run;
 * otherwise the run's finish gives the result.
 */
#include "flash/FlashReaderRun.h"
#include "flash/FlashReaders.h"

#include "core/Clock.h"
#include "plate/files/LedFiles.h"
#include "picture/PictureCanvas.h"

namespace {

const FlashReaderTexts kTexts{
    QStringLiteral("Light Calibration not found at VELDO memory"),
    QStringLiteral("Error reading Light Calibration from VELDO equipment memory"),
};

constexpr int kPageStepPauseMs = 100;
constexpr int kLedRecordBytes = 4;

LedTable ledRectangles(const QByteArray& data)
{
    auto byteAt = [&data](int i) { return static_cast<int>(static_cast<quint8>(data.at(i))); };
    LedTable table;
    for (int led = 0; led < kLedCount; ++led) {
        const auto n = static_cast<size_t>(led);
        // Each LED takes four bytes, x1, x2, y1, y2 in that order: LED 2 reads bytes 8 to 11.
        const int at = led * kLedRecordBytes;
        table.ledX1[n] = byteAt(at);
        table.ledX2[n] = byteAt(at + 1);
        table.ledY1[n] = byteAt(at + 2);
        table.ledY2[n] = byteAt(at + 3);
    }
    return table;
}

} // namespace

FlashReadBack ReadLedXyFromFlash(LinkContext& ctx, const ProgramFolder& folder, PictureCanvas& progress,
                          const QString& folderName, FlashWriteFailureTold told)
{
    FlashReaderRun run(ctx, folder, unitFolderFromName(folderName), kTexts, told);
    const std::optional<QByteArray> joined = run.read(ledXySection(), [&](LinkContext& held, int firstLine) {
        held.clock.sleepMs(kPageStepPauseMs);
        progress.clear();
        // firstLine divided by the lines per page gives the number of the page being read.
        progress.print(QStringLiteral("LEDXY <- ") + QString::number(firstLine / kFlashPageLines));
    });
    if (joined) {
        const LedTable table = ledRectangles(flashSectionData(*joined));
        if (!run.write(QStringLiteral("ledxy.dat"),
                       [&table](const QString& path) { return writeLedXyFile(path, table); }))
            return run.stop();
    }
    return run.finish();
}
