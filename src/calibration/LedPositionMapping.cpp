/*
 * Finds where each LED of one camera falls in that camera's frame. mapLedPositions loads the
 * tables and takes a dark reference frame. It then lights each LED column group and each row group
 * in turn, takes a frame, and subtracts the reference's line or pixel profile. findLedBand turns
 * each difference profile into a start and end index, which go into ledX1/ledX2 or ledY1/ledY2 for
 * the camera's LEDs in that column or row. The stop token is checked between stages, and the table
 * is written through the steps only when the results are kept.
 */
#include "calibration/LedPositionMapping.h"

#include "calibration/CalibrationMessages.h"
#include "calibration/CalibrationResultsKept.h"
#include "calibration/CalibrationLog.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Prompts.h"

#include <algorithm>

namespace {

// Column values 1 to 9 and row values 1 to 8 are matched against ledColcam and ledFilcam.
constexpr int kMappedColumns = 9;
constexpr int kMappedRows = 8;
constexpr int kLitPower = 8;
// The band threshold is this multiple of the profile mean; columns need a higher peak than rows.
constexpr double kColumnFactor = 1.6;
constexpr double kRowFactor = 1.3;
// The frame image holds indexes 0 to 192 on both axes; a larger window is cut there.
constexpr int kLastLine = FrameImage::kCellsX - 1;
constexpr int kLastPixel = FrameImage::kCellsY - 1;

// int() truncates the box's value toward zero.
int boxWhole(const QString& text) { return int(textValue(text)); }

QString cameraTag(const CameraBoxes& boxes) { return QStringLiteral("CAM[") + boxes.txt_cam + QStringLiteral("]: "); }

// Sets kLitPower on every LED of this camera whose field equals value, with one status line each;
// false means no LED matched and nothing was sent.
bool litAny(LedCalibrationRun& m, int camera, const LedValues& field, int value, const QString& where)
{
    bool lit = false;
    for (int led = 0; led < kLedCount; ++led) {
        if (m.leds.ledCamera[size_t(led)] != camera || field[size_t(led)] != value)
            continue;
        m.ctx.console.setStatus(cameraTag(m.boxes) + QStringLiteral("Setting led power=") + QString::number(led) +
                                QStringLiteral("..") + where + QStringLiteral("[") + QString::number(value) +
                                QStringLiteral("]"));
        m.steps.setLed(led, kLitPower);
        lit = true;
    }
    return lit;
}

// True when the frame is a measurement.
bool litFrame(LedCalibrationRun& m)
{
    // All LEDs go dark after every frame, whatever its outcome, so the next column or row starts
    // unlit.
    Clock& clock = m.ctx.clock;
    clock.sleepMs(100);
    const bool measured = m.steps.takeFrame();
    clock.sleepMs(100);
    m.steps.setAllLeds(0, 50);
    clock.sleepMs(100);
    return measured;
}

// A frame that failed ends the mapping: a stop (its port cut among them) is
// the owner's to tell; any other failure is said here.
LedMappingEnd frameFailed(LedCalibrationRun& m)
{
    if (m.stop.stopRequested())
        return LedMappingEnd::Stopped;
    qCDebug(veldoCalibrationLog).noquote() << "LED mapping ended: a frame failed - camera" << m.boxes.txt_cam;
    m.ctx.console.setStatus(cameraTag(m.boxes) + kFrameFailedNothingKept);
    return LedMappingEnd::FrameFailed;
}

// Subtracts element by element over the shorter length; if a has 5 elements and b has 3, a's last
// two are returned unchanged.
std::vector<double> minus(std::vector<double> a, const std::vector<double>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        a[i] -= b[i];
    return a;
}

} // namespace

LedBand findLedBand(const std::vector<double>& p, double factor)
{
    const int n = int(p.size()) - 1;
    if (n <= 0)
        return {};
    double sum = 0;
    for (const double v : p)
        sum += v;
    // n is the last index, not the count. Example: p = {0,0,10,10,0} gives n=4, sum=20 and, with
    // factor 1.6, t=8; start becomes 2 and end becomes 4 where the value falls to 0.
    const double t = factor * sum / n;
    LedBand band;
    for (int k = 0; k <= n; ++k) {
        const double v = p[size_t(k)];
        if (v > t && band.start < 0)
            band.start = k;
        // A band lit from index 0 ends where it falls too; only one that never falls runs to n.
        if (v < t && band.start >= 0 && band.end < 0)
            band.end = k;
        // A rise after the band has closed reopens it. Example: p = {0,10,0,10,0} with t=8 closes
        // the band at 2, reopens it at 3 and closes it at 4, so the band is 1 to 4.
        if (v > t && band.end > 0)
            band.end = -1;
    }
    if (band.start >= 0 && band.end == -1)
        band.end = n;
    return band;
}

std::vector<double> lineProfile(const FrameImage& image, int camera, int lines, int pixels)
{
    // With a lines box of 200 the profile still has 193 entries.
    lines = std::clamp(lines, 0, kLastLine);
    std::vector<double> profile(size_t(lines) + 1, 0.0);
    if (pixels <= 0)
        return profile;
    const int lastPixel = std::min(pixels, kLastPixel);
    for (int x = 0; x <= lines; ++x) {
        double sum = 0;
        for (int y = 0; y <= lastPixel; ++y)
            sum += image.grey(camera, x, y);
        // The sum over pixels 0 to min(pixels, 192) is divided by the box's pixel count.
        profile[size_t(x)] = sum / pixels;
    }
    return profile;
}

std::vector<double> pixelProfile(const FrameImage& image, int camera, int lines, int pixels)
{
    // Mirrors lineProfile with the axes swapped: pixels are clamped and each pixel averages over
    // the lines.
    pixels = std::clamp(pixels, 0, kLastPixel);
    std::vector<double> profile(size_t(pixels) + 1, 0.0);
    if (lines <= 0)
        return profile;
    const int lastLine = std::min(lines, kLastLine);
    for (int y = 0; y <= pixels; ++y) {
        double sum = 0;
        for (int x = 0; x <= lastLine; ++x)
            sum += image.grey(camera, x, y);
        profile[size_t(y)] = sum / lines;
    }
    return profile;
}

LedMappingEnd mapLedPositions(LedCalibrationRun& m)
{
    // A stop that has already come sends nothing and loads nothing.
    if (m.stop.stopRequested())
        return LedMappingEnd::Stopped;
    Clock& clock = m.ctx.clock;
    Console& console = m.ctx.console;
    const int camera = boxWhole(m.boxes.txt_cam);
    // Through LedXyWrittenAtTheEnd this load also brings in positions that earlier cameras mapped.
    m.steps.loadTables(m.leds);

    console.setStatus(QStringLiteral("Setting Zero lighting reference"));
    m.steps.selectCamera();
    clock.sleepMs(100);
    // Every LED is off for the dark reference frames.
    m.steps.setAllLeds(0, 50);
    clock.sleepMs(200);

    console.setStatus(cameraTag(m.boxes) + QStringLiteral("Setting Zero lighting reference...acquiring1"));
    m.steps.setDefaultWindow();
    clock.sleepMs(10);
    m.steps.applyCameraSettings();
    clock.sleepMs(200);
    // Shown only: the second frame is the reference.
    (void)m.steps.takeFrame();
    clock.processEvents();
    clock.sleepMs(100);
    if (m.stop.stopRequested())
        return LedMappingEnd::Stopped;

    console.setStatus(cameraTag(m.boxes) + QStringLiteral("Setting Zero lighting reference...acquiring2"));
    const bool reference = m.steps.takeFrame();
    clock.processEvents();
    clock.sleepMs(100);
    // A failed reference ends the mapping before any LED is lit.
    if (!reference)
        return frameFailed(m);
    // The boxes are read again at each use because every frame updates txt_lines and txt_pix.
    const auto lines = [&] { return boxWhole(m.boxes.txt_lines); };
    const auto pixels = [&] { return boxWhole(m.boxes.txt_pix); };
    // The dark profiles are subtracted from every lit profile so that only the LED's own light is
    // left.
    const std::vector<double> zeroX = lineProfile(m.image, camera, lines(), pixels());
    const std::vector<double> zeroY = pixelProfile(m.image, camera, lines(), pixels());

    std::vector<std::vector<double>> columnProfiles(kMappedColumns + 1);
    for (int c = 1; c <= kMappedColumns; ++c) {
        if (m.stop.stopRequested())
            return LedMappingEnd::Stopped;
        // A column with none of this camera's LEDs gets no frame; its profile stays empty and
        // those LEDs keep their X positions.
        if (!litAny(m, camera, m.leds.ledColcam, c, QStringLiteral("col")))
            continue;
        if (!litFrame(m))
            return frameFailed(m);
        columnProfiles[size_t(c)] = minus(lineProfile(m.image, camera, lines(), pixels()), zeroX);
    }
    std::vector<std::vector<double>> rowProfiles(kMappedRows + 1);
    for (int r = 1; r <= kMappedRows; ++r) {
        if (m.stop.stopRequested())
            return LedMappingEnd::Stopped;
        // Every row index gets a frame and a profile, whether or not litAny lit anything.
        litAny(m, camera, m.leds.ledFilcam, r, QStringLiteral("row"));
        if (!litFrame(m))
            return frameFailed(m);
        rowProfiles[size_t(r)] = minus(pixelProfile(m.image, camera, lines(), pixels()), zeroY);
    }

    for (int r = 1; r <= kMappedRows; ++r) {
        // A row that never rises above its threshold gives -1 and -1 to its LEDs' Y bounds.
        const LedBand band = findLedBand(rowProfiles[size_t(r)], kRowFactor);
        for (int led = 0; led < kLedCount; ++led)
            if (m.leds.ledCamera[size_t(led)] == camera && m.leds.ledFilcam[size_t(led)] == r) {
                m.leds.ledY1[size_t(led)] = band.start;
                m.leds.ledY2[size_t(led)] = band.end;
            }
    }
    if (m.stop.stopRequested())
        return LedMappingEnd::Stopped;
    for (int c = 1; c <= kMappedColumns; ++c) {
        if (columnProfiles[size_t(c)].empty())
            continue; // its LEDs were not lit
        const LedBand band = findLedBand(columnProfiles[size_t(c)], kColumnFactor);
        for (int led = 0; led < kLedCount; ++led)
            if (m.leds.ledCamera[size_t(led)] == camera && m.leds.ledColcam[size_t(led)] == c) {
                m.leds.ledX1[size_t(led)] = band.start;
                m.leds.ledX2[size_t(led)] = band.end;
            }
    }
    if (m.stop.stopRequested())
        return LedMappingEnd::Stopped;
    // The stop is checked again so that a stop arriving while results are kept reports Stopped
    // rather than NotKept.
    if (!keepsCalibrationResults(m.ctx, m.stop))
        return m.stop.stopRequested() ? LedMappingEnd::Stopped : LedMappingEnd::NotKept;
    // Under LedXyWrittenAtTheEnd this only holds the table in memory.
    if (const FileWriteResult written = m.steps.writeLedXy(m.leds); !written) {
        qCDebug(veldoCalibrationLog).noquote() << "not written:" << written.failureText();
        m.ctx.prompts.message(written.failureText());
        return LedMappingEnd::WriteFailed;
    }
    console.setStatus(cameraTag(m.boxes) + QStringLiteral("OK"));
    return LedMappingEnd::Written;
}
