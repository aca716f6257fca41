/*
 * Runs the two ways of building a pixel set, by ray search or by rectangle, and gives one outcome
 * for both. Each draws on the picture before anything is written. A ray search with a ray that is
 * too short writes nothing. A failed write of either set file gives FileError.
 */
#include "plate/pixelsets/PixelSetBuild.h"

#include "plate/pixelsets/PixelSetFiles.h"

namespace {

PixelSetBuildOutcome write(const ProgramFolder& folder, const QString& setName, const PixelSetRegion& region)
{
    return writePixelSetFiles(folder, setName, region) ? PixelSetBuildOutcome::Written
                                                      : PixelSetBuildOutcome::FileError;
}

} // namespace

PixelSetBuildOutcome buildPixelSetByRays(PictureCanvas& Picact, const FrameGrey& grey, FramePoint centre,
                                         const ProgramFolder& folder, const QString& setName)
{
    const RaySearch search = findPixelSetByRays(Picact, grey, centre);
    if (!search.complete)
        return PixelSetBuildOutcome::RayTooShort;
    return write(folder, setName, search.region);
}

PixelSetBuildOutcome buildPixelSetRectangle(PictureCanvas& Picact, const PixelSetRectangle& rectangle,
                                            const ProgramFolder& folder, const QString& setName)
{
    return write(folder, setName, markPixelSetRectangle(Picact, rectangle));
}
