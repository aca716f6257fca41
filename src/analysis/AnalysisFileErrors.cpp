/*
 * Builds the analysis pages' file-error messages: one for a failed write, and two room checks. The
 * room checks compare the bytes needed with a folder's free space and return an empty string when
 * the write may go ahead.
 */
#include "analysis/AnalysisFileErrors.h"

#include "analysis/AnalysisLog.h"
#include "core/FreeSpace.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString sizeText(qint64 bytes)
{
    // Units are decimal: 1 500 000 000 bytes reads "1.5 GB", while 999 999 999 stays below the GB
    // cut and reads "1000.0 MB".
    constexpr double kMega = 1e6;
    constexpr double kGiga = 1e9;
    if (bytes >= qint64(kGiga))
        return QString::number(double(bytes) / kGiga, 'f', 1) + QStringLiteral(" GB");
    return QString::number(double(bytes) / kMega, 'f', 1) + QStringLiteral(" MB");
}

} // namespace

QString analysisWriteError(const QString& words, const QString& path)
{
    qCDebug(veldoAnalysisLog).noquote() << "not written:" << path;
    return words + QLatin1Char('\n') + QDir::toNativeSeparators(path) +
           QStringLiteral("\ncould not be written: the disk is full or the folder is not writable.");
}

QString analysisImageRoomError(const FreeSpace& space, const QString& words, const QString& folder, qint64 images,
                               qint64 bytes)
{
    const qint64 free = space.freeBytes(folder);
    // A negative free count means the space could not be told. In that case, as with no images or
    // with a fit, no message is given.
    if (free < 0 || images <= 0 || bytes <= free)
        return QString();
    return words + QLatin1Char('\n') +
           QStringLiteral("%1 images need %2; %3 holds %4 free. Nothing was written.")
               .arg(QString::number(images), sizeText(bytes), QDir::toNativeSeparators(folder), sizeText(free));
}

QString analysisFileRoomError(const FreeSpace& space, const QString& words, const QString& path, qint64 bytes)
{
    // The room is checked on the file's folder, so the file itself need not exist yet.
    const QString folder = QFileInfo(path).absolutePath();
    const qint64 free = space.freeBytes(folder);
    if (free < 0 || bytes <= free)
        return QString();
    return words + QLatin1Char('\n') +
           QStringLiteral("%1 needs up to %2; %3 holds %4 free. Nothing was written.")
               .arg(QFileInfo(path).fileName(), sizeText(bytes), QDir::toNativeSeparators(folder), sizeText(free));
}
