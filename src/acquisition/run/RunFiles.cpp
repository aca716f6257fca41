/*
 * Builds the text of each file a run keeps in its folder and hands it to the text-file helpers,
 * turning their result into a RunFileWrite. Each write returns at its first failure, naming that
 * file's path. The per-window files (lastread, wellactivity) walk a window's pixel list one image
 * line at a time through forEachImageLine, which groups neighbouring positions that share an x.
 * The activity rows map the window's plate columns to data slots through the plate geometry.
 */
#include "acquisition/run/RunFiles.h"

#include "core/DateStamp.h"
#include "core/NumberText.h"
#include "core/TextFile.h"

#include <QDir>
#include <QStringList>

namespace {

const QString kQ = QStringLiteral("\"");

QString quoted(const QString& text) { return kQ + text + kQ; }

// Example: stem "lastread", camera 2, window 3 gives "lastread23.csv" in the run folder.
QString windowFile(const QString& runFolder, const QString& stem, const RunFileTick& tick)
{
    return QDir(runFolder).filePath(stem + QString::number(tick.camera) + QString::number(tick.window) +
                                    QStringLiteral(".csv"));
}

// Positions first..last of the list, grouped into runs of one image line.
template <typename Line>
void forEachImageLine(const WindowPixelList& pixels, int first, int last, Line&& line)
{
    // Positions past the list are never visited, and position 0 never is either, because the walk
    // starts at 1 or later; x() reads 0 past the end of pixelX.
    last = std::min(last, pixels.positions());
    const auto x = [&pixels](int n) { return n < int(pixels.pixelX.size()) ? pixels.pixelX[size_t(n)] : 0; };
    // Only neighbouring positions join a group: with pixelX 4,4,5,5,5 at positions 1..5, the calls
    // are line(1,2,4) and line(3,5,5).
    for (int start = std::max(first, 1); start <= last;) {
        int end = start;
        while (end < last && x(end + 1) == x(start))
            ++end;
        line(start, end, x(start));
        start = end + 1;
    }
}

QString nameAt(const WindowPixelList& pixels, int n)
{
    return n < int(pixels.pixelWellName.size()) ? pixels.pixelWellName[size_t(n)] : QString();
}

RunFileWrite written(const FileWriteResult& result, const QString& path)
{
    // A good result gives an empty RunFileWrite, which tests true; a failed one carries the path
    // and the helper's cause.
    return result ? RunFileWrite{} : RunFileWrite{path, result.cause()};
}

} // namespace

// Example: 90 seconds gives "1.5".
QString runMinutes(double elapsedSeconds) { return formatNumber(elapsedSeconds / 60.0, QStringLiteral("0.0")); }

RunFileWrite writeRunFileHeaders(const QString& runFolder, const QDateTime& written)
{
    const QDir folder(runFolder);
    const QString date = quoted(formatDateStamp(written, QStringLiteral("yyyy/mm/dd_hh:mm:ss")));
    const QString activityColumns = quoted("Time[m]") + " " + quoted("Well") + " " + quoted("Accumulated_activity");
    const QList<std::pair<QString, QStringList>> files{
        {kCurrentActivityFile,
         {date + " " + quoted("<Raw_activity_file_without_internal_factor_correction>"), activityColumns}},
        {kAdjustedActivityFile,
         {date + " " + quoted("<activity_file_adjusted_by_internal_factor_correction>"), activityColumns}},
        {kCurrentTemperatureFile, {date, quoted("Time[m]") + " " + quoted("Temperature[C]")}}};
    // The files are made in list order, and the first one that fails ends the loop, so files
    // before it keep their new headers.
    for (const auto& [name, lines] : files)
        if (const FileWriteResult result = writeTextFile(folder.filePath(name), lines); !result)
            return RunFileWrite{folder.filePath(name), result.cause()};
    return {};
}

RunFileWrite WriteLightCsvHeader(const QString& runFolder)
{
    const QString path = QDir(runFolder).filePath(kLightFile);
    // This appends, so a folder whose light.csv already has lines gets the header after them.
    return written(appendTextFile(path, {quoted("#scan") + "," + quoted("time[m]") + "," + quoted("light power[0=off]")}),
                   path);
}

RunFileWrite appendLightRow(const QString& runFolder, const RunFileTick& tick, int power)
{
    // Any comma the number format gives becomes a point, so light.csv always shows minutes with a
    // point.
    const QString minutes = runMinutes(tick.elapsedSeconds).replace(QLatin1Char(','), QLatin1Char('.'));
    const QString path = QDir(runFolder).filePath(kLightFile);
    return written(appendTextFile(path, {QString::number(tick.scan) + "," + quoted(minutes) + "," + QString::number(power)}),
                   path);
}

RunFileWrite writeLastRead(const QString& runFolder, const RunFileTick& tick, const WindowPixelList& pixels,
                           int windowPixels, const SampleFrames& samples, bool saveRaw)
{
    // Unticked, the file is rewritten at each scan and holds only the last read; ticked, each
    // scan's block is appended after its scan and time lines.
    QStringList lines;
    if (saveRaw)
        lines << QStringLiteral("scan,") + QString::number(tick.scan)
              << QStringLiteral("time[m],") + quoted(runMinutes(tick.elapsedSeconds));
    // Positions are counted from 1, so position n is byte n-1 of the sample's text.
    const auto byteAt = [&samples](int j, int n) { return int(uchar(samples[size_t(j)].at(n - 1))); };
    // Each image line is named after its last position and lists, for every sample, the raw byte
    // (sample 0) or the change from the sample before: bytes 100 then 103 give 100 then 3.
    forEachImageLine(pixels, 3, windowPixels, [&](int first, int last, int x) {
        QString line = nameAt(pixels, last) + "," + QString::number(x);
        for (int j = 0; j < kSamplesPerWindow; ++j) {
            line += QStringLiteral(",,");
            for (int n = first; n <= last; ++n) {
                // Only positions the sample's text reaches (and, for a difference, the one before).
                if (samples[size_t(j)].size() < n || (j > 0 && samples[size_t(j - 1)].size() < n))
                    continue;
                // A position outside every well shows "-" in place of a value.
                if (pixels.wellAt(n) < 0)
                    line += QStringLiteral(",-");
                else
                    line += "," + QString::number(j == 0 ? byteAt(0, n) : byteAt(j, n) - byteAt(j - 1, n));
            }
        }
        lines << line;
    });
    // A blank line closes the block, and the scan's temperature follows with one decimal.
    lines << QString() << QStringLiteral("Temperature,") + formatNumber(tick.temperature, QStringLiteral("0.0"));
    const QString path = windowFile(runFolder, QStringLiteral("lastread"), tick);
    return written(saveRaw ? appendTextFile(path, lines) : writeTextFile(path, lines), path);
}

RunFileWrite appendWellActivity(const QString& runFolder, const RunFileTick& tick, const WindowPixelList& pixels,
                                int windowPixels, const WindowActivity& window)
{
    QStringList lines{QStringLiteral("scan,") + QString::number(tick.scan),
                      QStringLiteral("time[m],") + quoted(runMinutes(tick.elapsedSeconds))};
    forEachImageLine(pixels, 1, windowPixels, [&](int first, int last, int x) {
        // A line whose first position has no well name is left out whole.
        if (nameAt(pixels, first).isEmpty())
            return;
        QString line = nameAt(pixels, first) + "," + QString::number(x);
        for (int n = first; n <= last; ++n) {
            // Unlike writeLastRead, the activity is indexed by the position itself, not by
            // position minus one.
            if (nameAt(pixels, n).isEmpty() || pixels.wellAt(n) < 0 || n >= int(window.pixelActivityScaled.size()))
                line += QStringLiteral(",-");
            else
                line += "," + QString::number(window.pixelActivityScaled[size_t(n)]);
        }
        lines << line;
    });
    // The blank line separates this scan's block from the next one appended.
    lines << QString();
    const QString path = windowFile(runFolder, QStringLiteral("wellactivity"), tick);
    return written(appendTextFile(path, lines), path);
}

RunFileWrite appendActivityRows(const QString& runFolder, const RunFileTick& tick, const PlateGeometry& geometry,
                                bool cameraInUse, const std::array<double, kRunWells>& wellActivityNow,
                                const std::array<double, kWellSlots>& intRefFactor)
{
    const int c = tick.camera;
    if (c < 0 || c >= kCameraCount || tick.window < 0 || tick.window >= kRowWindows ||
        geometry.firstColumn[size_t(c)] < 0)
        return {}; // a camera that sees nothing of the format has no wells to write
    const QString minutes = runMinutes(tick.elapsedSeconds);
    QStringList raw, adjusted;
    // The column count is capped at kSpcColumns, so a geometry wider than the table writes no
    // extra rows.
    const int columns = std::min(geometry.lastColumn[size_t(c)] - geometry.firstColumn[size_t(c)] + 1, kSpcColumns);
    for (int k = 0; k < columns; ++k) {
        const QString name = geometry.rowLabel[size_t(c)][size_t(tick.window)] + geometry.columnLabel[size_t(c)][size_t(k)];
        // A window at or past kSpcRows has no data slot, so it writes 0 with a factor of 1.
        const int d = tick.window < kSpcRows ? geometry.spcDataIndex[size_t(c)][size_t(k)][size_t(tick.window)] : -1;
        const double now = cameraInUse && d >= 0 && d < kRunWells ? wellActivityNow[size_t(d)] : 0.0;
        // Example: an activity of 50 with factor 1.2 writes 50 to the raw file and 60 to the
        // adjusted file, both as whole numbers.
        const double factor = d >= 0 && d < kWellSlots ? intRefFactor[size_t(d)] : 1.0;
        const QString row = minutes + " " + quoted(name) + " ";
        raw << row + formatNumber(now, QStringLiteral("0"));
        adjusted << row + formatNumber(factor * now, QStringLiteral("0"));
    }
    const QDir folder(runFolder);
    // The adjusted file follows the raw one: a row that missed one misses both.
    if (const RunFileWrite rawWritten = written(appendTextFile(folder.filePath(kCurrentActivityFile), raw),
                                                folder.filePath(kCurrentActivityFile));
        !rawWritten)
        return rawWritten;
    return written(appendTextFile(folder.filePath(kAdjustedActivityFile), adjusted),
                   folder.filePath(kAdjustedActivityFile));
}

RunFileWrite appendTemperatureRow(const QString& runFolder, const RunFileTick& tick)
{
    const QString path = QDir(runFolder).filePath(kCurrentTemperatureFile);
    // One line per call: the minutes and the temperature with one decimal, separated by a space.
    return written(
        appendTextFile(path, {runMinutes(tick.elapsedSeconds) + " " + formatNumber(tick.temperature, QStringLiteral("0.0"))}),
        path);
}
