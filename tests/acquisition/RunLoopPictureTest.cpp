/*
 * Draws the live picture of a w24 run from the simulated instrument's frames and checks that
 * activity colours show in it. DrawingHost stands in for the rig's recording host. It passes
 * elapsed time, the light boxes, stops and the run's end on to that host. It draws only camera 0's
 * window 0 into its own small canvas and drops every other drawing call. The test counts the
 * canvas pixels in the activity colour scheme, and the saved shot keeps the image for inspection.
 */
#include "RunLoopRig.h"

#include "acquisition/run/LiveFrameDrawing.h"
#include "support/Shots.h"

#include <gtest/gtest.h>

// The live picture a run draws from the simulated instrument's frames: the
// moving organisms of camera 0's first well show as activity inside the mask.
namespace {

class DrawingHost final : public RunLoopHost {
public:
    DrawingHost(RecordingRunHost& inner, const CameraBoxes& boxes, const PlateGeometry& geometry, const RunRecord& run,
                const std::unique_ptr<RunLoop>& loop)
        : inner_(inner), boxes_(boxes), geometry_(geometry), run_(run), loop_(loop)
    {
    }
    LightBoxes lightBoxes() const override { return inner_.lightBoxes(); }
    bool saveRawData() const override { return false; }
    void showElapsedTime(const QString& t) override { inner_.showElapsedTime(t); }
    void showCameraBoxes() override {}
    void showCameraButtons(int) override {}
    void drawMaskedImageWithWellGrid(int camera, int window, const QByteArray& frame, const QByteArray& difference,
                                     LiveImageMode mode) override
    {
        // Only camera 0, window 0 is drawn, so each draw overwrites the same well's picture and
        // the final image is that window's most recent frame.
        if (camera == 0 && window == 0)
            DrawMaskedImageWithWellGrid({Picact2, boxes_, geometry_, run_.setup, loop_->sampleCount()}, camera, window,
                                        frame, difference, mode);
    }
    void drawScanProgressMark(int) override {}
    void clearRealtime() override {}
    void drawWellValueMap(double, int, int, WellMapMode) override {}
    void drawLivePlateValues(int, int) override {}
    void drawWellActivityRow(int, int) override {}
    void showTemperature() override {}
    void StopAcquisition(const QString& cause) override { inner_.StopAcquisition(cause); }
    void showRunStoppedByError() override {}
    void showRunDone() override { inner_.showRunDone(); }
    void cmdreport_Click() override {}
    void EvaluateBlankRun(const QString&, const QString&, double) override {}

    // Public so the test can clear it before the run and read the image afterwards.
    PictureCanvas Picact2{160, 100};

private:
    RecordingRunHost& inner_;
    const CameraBoxes& boxes_;
    const PlateGeometry& geometry_;
    const RunRecord& run_;
    // A reference to the rig's unique_ptr, not to a RunLoop, so the loop that begin() creates
    // after this host is built is the one whose sample count the drawing reads.
    const std::unique_ptr<RunLoop>& loop_;
};

using RunLoopPicture = RunLoopRig;

TEST_F(RunLoopPicture, CameraZerosMovingWellShowsActivityInsideItsMask)
{
    prepare("w24");
    DrawingHost drawing(host, boxes, geometry, run, loop);
    drawing.Picact2.clear();
    // Must be set before begin(), which picks the host when it builds the RunLoop.
    hostInstead = &drawing;
    ASSERT_TRUE(begin(30));
    // Stops on the tenth tick at most, or earlier once ten samples are taken with camera 0
    // current; the assertion then requires exactly ten samples.
    tickWhile([&] { return loop->sampleCount() < 10 || run.currentCamera != 0; }, 10);
    ASSERT_EQ(loop->sampleCount(), 10);
    const QImage& image = drawing.Picact2.image();
    keepShot(image, QStringLiteral("live_w24_cam0.png"));
    // Activity colours (255 - v, 255 - v, 200 - v), darker than the pale background.
    int active = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when red equals green and blue is red less 55, clamped at zero, so v
            // = 100 gives (155, 155, 100); red below 255 leaves out pure white.
            if (c.red() < 255 && c.red() == c.green() && c.blue() == std::max(c.red() - 55, 0))
                ++active;
        }
    EXPECT_GT(active, 0);
}

} // namespace
