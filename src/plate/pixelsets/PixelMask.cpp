/*
 * Fills a camera pixel mask from the program folder's flash mask files, one file per slot 0 to 5,
 * named "flash<n>.dat". Each file's flag rows set only the cells they name in that slot, and other
 * cells keep their values. A file that cannot be read leaves its slot cleared over the whole
 * sensor frame.
 */
#include "plate/pixelsets/PixelMask.h"

#include "core/ProgramFolder.h"
#include "plate/pixelsets/PixelFlagFile.h"

namespace {

constexpr int kCameraMasks = 6;

} // namespace

void PixelMask::clearSensorFrame(int slot)
{
    for (int pixel = 0; pixel < kSensorPixels; ++pixel)
        for (int line = 0; line < kSensorLines; ++line)
            set(slot, pixel, line, false);
}

QString flashMaskFileName(int maskNumber)
{
    return QStringLiteral("flash") + QString::number(maskNumber) + QStringLiteral(".dat");
}

void LoadFlashPixelMasks(PixelMask& cameraPixelMask, const ProgramFolder& folder)
{
    for (int n = 0; n < kCameraMasks; ++n) {
        const QString path = folder.path(flashMaskFileName(n));
        // A damaged mask holds as a missing one does: nothing of it is used.
        const bool read = readPixelFlagRows(path, [&](const PixelFlagRow& row) {
            // Rows naming a cell the mask cannot hold are skipped.
            if (PixelMask::contains(n, row.pixel, row.line))
                cameraPixelMask.set(n, row.pixel, row.line, row.flag != 0);
        });
        if (!read)
            cameraPixelMask.clearSensorFrame(n);
    }
}
