/*
 * Takes the "Full_frame" pictures. The size is worked out from the camera and window boxes and
 * checked against the frame buffer. The size is written back into the boxes, and then the frame is
 * read from the instrument or, in dummy mode, filled with random grey. The frame can then be
 * crossed and saved as a BMP. runFullFrames repeats takeFullFrame while video mode stays ticked,
 * and it checks the stop token both after each frame and after the pause's events.
 */
#include "advanced/AdvancedFullFrame.h"

#include "advanced/AdvancedBoxNumbers.h"
#include "advanced/AdvancedPageControls.h"
#include "core/Clock.h"
#include "core/Console.h"
#include "core/Rounding.h"
#include "link/frames/FrameAcquisition.h"
#include "link/frames/FrameTransfer.h"
#include "link/port/ModCOMM.h"

namespace {

const QColor kCrossColour(0, 255, 0);
const QColor kBadFrameLabel(255, 0, 0);
// The top of the made-up grey range; each value is rounded half to even, so it falls between 0 and
// 100.
constexpr double kDummyTop = 100;

QString notWhole(const char* box) { return QStringLiteral("Frame not read: %1 must be a whole number").arg(QLatin1String(box)); }

void fillDummyFrame(FrameImage& image, const FullFrameSize& size, QRandomGenerator& random)
{
    // Lines run from 1 to `lines` and pixels from 0 to `pixels - 1`, matching the indexing that
    // FrameImage::set is given here.
    for (int y = 0; y < size.pixels; ++y)
        for (int x = 1; x <= size.lines; ++x)
            image.set(size.camera, x, y, static_cast<quint8>(roundHalfEven(random.generateDouble() * kDummyTop)));
}

void drawCross(PictureCanvas& Picact, const FullFrameSize& size)
{
    const double lines = size.lines;
    const double pixels = size.pixels;
    // Both strokes span the middle 40% of the picture (from 0.3 to 0.7) and cross at its centre;
    // for example, a frame of 640 by 480 gets a horizontal line from 192 to 448 at 240.
    Picact.line(0.3 * lines, pixels / 2, 0.7 * lines, pixels / 2, kCrossColour);
    Picact.line(lines / 2, 0.3 * pixels, lines / 2, 0.7 * pixels, kCrossColour);
}

} // namespace

std::optional<FullFrameSize> fullFrameSize(const CameraBoxes& boxes, bool halfSize, QString& why)
{
    const std::pair<const char*, const QString*> named[] = {{"txt_cam", &boxes.txt_cam},   {"txt_xini", &boxes.txt_xini},
                                                            {"txt_xfin", &boxes.txt_xfin}, {"txt_yini", &boxes.txt_yini},
                                                            {"txt_yfin", &boxes.txt_yfin}};
    int values[5] = {};
    for (int i = 0; i < 5; ++i) {
        // The boxes are checked in the order listed, and the first one that is not a whole number
        // names itself in `why`.
        const std::optional<int> v = wholeBoxNumber(*named[i].second);
        if (!v) {
            why = notWhole(named[i].first);
            return std::nullopt;
        }
        values[i] = *v;
    }
    // The window is inclusive at both ends; for example, xini 0 and xfin 639 give 640 lines.
    const int width = values[2] - values[1] + 1;
    const int height = values[4] - values[3] + 1;
    FullFrameSize size{values[0], width, height, kFrameModeFull};
    if (halfSize)
        size = {values[0], width / 2 + 1, height / 2 + 1, kFrameModeHalf};
    // This uses the full width and height, so a window that ends before it starts is refused even
    // at half size, where the halved values would be at least 1.
    if (width < 1 || height < 1) {
        why = QStringLiteral("Frame not read: the window ends before it starts");
        return std::nullopt;
    }
    // The frame is checked with the size that will actually be requested, so at half size it is
    // the halved frame that must fit.
    if (const std::optional<QString> refusal = frameSetupRefusal(FrameSetup{size.camera, {size.lines, size.pixels, 0}})) {
        why = *refusal;
        return std::nullopt;
    }
    return size;
}

QString fullFrameExportPath(const ProgramFolder& folder, int camera, const QDateTime& when, bool badFrame)
{
    // Builds a name such as "bmp_exp/c2_20240101123000.bmp", or the same ending in "b.bmp" when
    // the frame was bad.
    return folder.path(QStringLiteral("bmp_exp/c%1_%2%3")
                           .arg(camera)
                           .arg(when.toString(QStringLiteral("yyyyMMddHHmmss")),
                                badFrame ? QStringLiteral("b.bmp") : QStringLiteral(".bmp")));
}

FullFrameShot takeFullFrame(LinkContext& ctx, const AdvancedFramePage& page, PictureCanvas& Picact,
                            const ProgramFolder& folder, const FullFrameChoices& choices, QRandomGenerator& random)
{
    FullFrameShot shot;
    QString why;
    const std::optional<FullFrameSize> size = fullFrameSize(page.boxes, choices.halfSize, why);
    if (!size) {
        ctx.console.setStatus(why);
        return shot;
    }
    // The boxes show the size about to be read even when the read that follows is refused or
    // fails.
    page.boxes.txt_pix = QString::number(size->pixels);
    page.boxes.txt_lines = QString::number(size->lines);
    page.boxes.txtprogram = QString(QLatin1Char(size->mode));

    if (ctx.comm.dummyMode()) {
        fillDummyFrame(page.image, *size, random);
        page.view.showFrame(size->camera, size->lines, size->pixels);
        shot.measured = true;
    } else {
        const CommandFrame request = *makeFrameRequest(size->camera, size->mode);
        const FrameRead read = ReadCameraFrameAdvanced(ctx, page, request);
        if (read.outcome != FrameReadOutcome::Read)
            return shot;
        // For a real frame, the result is measured only when frameMeasured accepts it; a dummy
        // frame always counts as measured.
        shot.measured = frameMeasured(ctx, read);
    }
    shot.taken = true;

    // The cross goes onto the canvas after the frame is drawn, so a saved BMP includes it.
    if (choices.cross)
        drawCross(Picact, *size);
    if (choices.exportBmp) {
        // Dummy frames are named by the last frame read from the instrument.
        const bool bad = ctx.console.lenRxColour() == kBadFrameLabel;
        const QString path = fullFrameExportPath(folder, size->camera, ctx.clock.now(), bad);
        // Nothing is saved unless the export folder exists or can be made; on either failure, the
        // status line names the path.
        if (ensureBmpExportFolder(folder) && Picact.saveBmp(path))
            shot.exportedFile = path;
        else
            ctx.console.setStatus(QStringLiteral("Frame not saved: ") + path);
    }
    return shot;
}

int runFullFrames(LinkContext& ctx, const AdvancedFramePage& page, PictureCanvas& Picact, const ProgramFolder& folder,
                  QRandomGenerator& random, const FullFrameLoop& loop)
{
    int taken = 0;
    // At least one frame is always attempted, and the count includes only the frames that were
    // actually taken.
    for (;;) {
        if (takeFullFrame(ctx, page, Picact, folder, loop.choices(), random).taken)
            ++taken;
        loop.frameShown();
        // The stop token and the video box are checked once the frame is shown, so unticking the
        // box ends the loop after the current frame.
        if (loop.stop.stopRequested() || !loop.videoTicked())
            return taken;
        ctx.clock.sleepMs(kVideoPauseMs);
        loop.setCaption(QStringLiteral("Video=ON"));
        ctx.clock.processEvents();
        loop.betweenFrames();
        // Checked again after the pause's window events, because closing the page during those
        // events must not start another frame.
        if (loop.stop.stopRequested())
            return taken;
    }
}
