/*
 * Merges grid set files into one label per pixel of a 191 by 191 frame, then writes the labels and
 * their on flags as two files. Each added set takes an id one above the sets before it. Its set
 * flags overwrite earlier ids, so the set taken last wins a shared pixel.
 */
#include "plate/pixelsets/PixelSetMerge.h"

#include "core/ProgramFolder.h"
#include "core/TextFile.h"
#include "plate/pixelsets/PixelFlagFile.h"
#include "plate/pixelsets/PixelSetFiles.h"

namespace {

const QString kNoSet = QStringLiteral("0");

} // namespace

QString PixelSetMerge::label(int line, int pixel) const
{
    const int i = labelIndex(line, pixel);
    // Id 0 means no set, so id i names setNames_[i - 1].
    return i == 0 ? kNoSet : setNames_.at(i - 1);
}

void PixelSetMerge::add(const QString& setName, const QString& path)
{
    // The name is stored before the file is read, so a file that cannot be read still takes an id
    // and counts in fileCount.
    setNames_ << setName;
    const auto id = static_cast<quint16>(setNames_.size());
    readPixelFlagRows(path, [&](const PixelFlagRow& row) {
        // Zero flags never clear a pixel that an earlier set took.
        if (row.flag != 0 && contains(row.line, row.pixel))
            labels_[index(row.line, row.pixel)] = id;
    });
}

PixelSetMerge mergePixelSets(const ProgramFolder& folder)
{
    PixelSetMerge merge;
    for (const QString& name : listFolder(folder.root(), kGridSetFilePattern, QDir::Files))
        merge.add(setNameOfGridFile(name), folder.path(name));
    return merge;
}

bool writeMergedPixelSetFiles(const ProgramFolder& folder, const PixelSetMerge& merge)
{
    const bool wells = writeTextFile(folder.path(QStringLiteral("w96f_c0_wells.dat")),
                                     pixelValueFileLines([&](int line, int pixel) { return merge.label(line, pixel); }))
                           .ok();
    const bool flags = writeTextFile(folder.path(QStringLiteral("w96f_c0_flash.dat")),
                                     pixelFlagFileLines([&](int line, int pixel) { return merge.enabled(line, pixel); }))
                           .ok();
    return wells && flags;
}
