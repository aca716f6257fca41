/*
 * Connects the frame picture's selection to the set builders: it picks the mode, takes a drag,
 * builds the set the mode asks for and applies sets. Circle mode builds by rays from the drag's
 * press point, on the camera named in txt_cam. Any other mode builds from the dragged rectangle.
 * Builder outcomes are mapped to SelectedSetBuild and back. The three checks made before a build
 * have no builder outcome and map back to nothing.
 */
#include "plate/pixelsets/PixelSetSelection.h"

#include "core/Rounding.h"
#include "link/commands/CameraValues.h"

FramePoint framePointAt(QPointF logical)
{
    return {static_cast<int>(wholePart(logical.x())), static_cast<int>(wholePart(logical.y()))};
}

PictureCanvas::FillStyle selectionIndicatorFill(int selectionMode)
{
    // The indicator is hollow in circle mode and solid in any other mode.
    return selectionMode == kCircleSelection ? PictureCanvas::FillStyle::Transparent : PictureCanvas::FillStyle::Solid;
}

PictureCanvas::FillStyle switchSelectionMode(PixelSetSelection& selection)
{
    // Circle mode becomes 0, and any other value becomes circle.
    selection.selectionMode = selection.selectionMode == kCircleSelection ? 0 : kCircleSelection;
    return selectionIndicatorFill(selection.selectionMode);
}

void takeSelectionDrag(PixelSetSelection& selection, QPointF press, QPointF release)
{
    // Both the centre and the rectangle are kept from every drag, so a later mode switch builds
    // from the same drag without a new one.
    selection.centre = framePointAt(press);
    selection.rectangle = rectangleFromDrag(press, release);
}

namespace {

SelectedSetBuild built(PixelSetBuildOutcome outcome)
{
    switch (outcome) {
    case PixelSetBuildOutcome::Written:
        return SelectedSetBuild::Built;
    case PixelSetBuildOutcome::RayTooShort:
        return SelectedSetBuild::RayTooShort;
    case PixelSetBuildOutcome::FileError:
        // FileError, and any value outside the enum, leave the switch and end as FileError.
        break;
    }
    return SelectedSetBuild::FileError;
}

} // namespace

SelectedSetBuild buildSelectedSet(const PixelSetSelection& selection, PictureCanvas& picture,
                                  const FrameImage& frameImage, const QString& txt_cam, const ProgramFolder& folder,
                                  const QString& cmb_set1, const QString& cmb_set2)
{
    const QString name = pixelSetName(cmb_set1, cmb_set2);
    if (selection.selectionMode != kCircleSelection) {
        if (!selection.rectangle)
            return SelectedSetBuild::NoRectangle;
        return built(buildPixelSetRectangle(picture, *selection.rectangle, folder, name));
    }
    // The camera is checked before the centre, so with both missing the result is NoCamera.
    const int camera = roundedBoxValue(txt_cam);
    if (camera < 0 || camera >= FrameImage::kPlanes)
        return SelectedSetBuild::NoCamera;
    if (!selection.centre)
        return SelectedSetBuild::NoCentre;
    // The lambda holds frameImage and camera by reference; it is only called during the build
    // below.
    const FrameGrey grey = [&](int pixel, int line) { return frameImage.grey(camera, pixel, line); };
    return built(buildPixelSetByRays(picture, grey, *selection.centre, folder, name));
}

std::optional<PixelSetBuildOutcome> buildOutcome(SelectedSetBuild build)
{
    switch (build) {
    case SelectedSetBuild::Built:
        return PixelSetBuildOutcome::Written;
    case SelectedSetBuild::FileError:
        return PixelSetBuildOutcome::FileError;
    case SelectedSetBuild::RayTooShort:
        return PixelSetBuildOutcome::RayTooShort;
    case SelectedSetBuild::NoCamera:
    case SelectedSetBuild::NoCentre:
    case SelectedSetBuild::NoRectangle:
        break;
    }
    return std::nullopt;
}

PixelSetApply applySelectedSets(const ProgramFolder& folder, Prompts& prompts, Console& console,
                                PixelSetSelection& selection, const std::function<void()>& sendMask0)
{
    // Of the selection, only setPixelMask is used.
    return applyPixelSets(folder, prompts, console, selection.setPixelMask, sendMask0);
}
