/*
 * Builds the names of a run's sequence images and finds them on disk. Frame and index-plot names
 * come from the well and a number, each path is resolved ignoring case, and a well's highest frame
 * number is read from its folder's listing.
 */
#include "analysis/sequence/SequenceImages.h"

#include "core/NumberText.h"
#include "core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString sequenceImagesFolder(const QString& runFolder, bool threePoint)
{
    return QDir(runFolder).filePath(threePoint ? QStringLiteral("3scans_images") : QStringLiteral("1scans_images"));
}

QString frameImageName(const QString& well, qint32 frame)
{
    return well + QLatin1Char('_') + formatNumber(frame, QStringLiteral("0000")) + QStringLiteral(".bmp");
}

QString indexPlotName(const QString& indexName, const QString& well)
{
    return indexName + QLatin1Char('_') + well.toLower() + QStringLiteral(".bmp");
}

QString existingImage(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    const QString path = resolvePathIgnoringCase(QDir(folder).absoluteFilePath(name));
    return QFileInfo(path).isFile() ? path : QString();
}

qint32 lastFrameNumber(const QString& folder, const QString& well)
{
    qint32 last = 0;
    const QString resolved = resolvePathIgnoringCase(QDir(folder).absolutePath());
    if (!QFileInfo(resolved).isDir())
        return last;
    for (const QString& name : listFolder(resolved, well + QStringLiteral("_*.bmp"), QDir::Files)) {
        const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
        // Frame names are numbered: any other name of the pattern is no frame.
        const QString digits = name.mid(underscore + 1, name.size() - 4 - underscore - 1);
        const double v = strictNumberValue(digits).value_or(0.0);
        // Only the largest value that fits qint32 is kept. A name whose digits are no number
        // counts as 0 and leaves the result as it was.
        if (v > last && v <= 2147483647.0)
            last = qint32(v);
    }
    return last;
}
