#include "plate/files/CamConf.h"

#include "core/Prompts.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "plate/PlateLog.h"

#include <QDir>
#include <QFileInfo>

QString camConfPath(const ProgramFolder& folder, int serialNumber)
{
    return folder.path(ProgramFolder::unitFolderName(serialNumber) + QStringLiteral("/camconf.dat"));
}

namespace {
// One flag per camera, with room for blanks after them.
constexpr int kLongestCamConfLine = 64;
} // namespace

CameraFlags ReadCamConf(const QString& path, Prompts& prompts)
{
    // Its first line is all it holds; a longer or cut one is no set of flags.
    const StoredFile file = readStoredFile(path, {1, kLongestCamConfLine, ReadReach::FirstLines}, veldoPlateLog());
    if (file.result().isDamaged())
        prompts.message(file.result().damageText() + QStringLiteral(" Every camera is used."));
    const QString line = file.isSound() ? file.lines().first() : QString();
    CameraFlags enabled{};
    for (int i = 0; i < kCameraCount; ++i)
        enabled[i] = !(line.size() > i && line.at(i) == QLatin1Char('0'));
    return enabled;
}

QString camConfDamage(const QString& path)
{
    // None saved yet (a new unit): every camera is used, and nothing is amiss.
    if (!QFileInfo::exists(path))
        return {};
    const auto head = readTextFileHead(path, 1, kLongestCamConfLine, HeadReach::RecordsOnly);
    if (!head || head->lines.isEmpty())
        return {};
    if (head->overlong.constFirst())
        return QDir::toNativeSeparators(path) + QStringLiteral(": its first line is too long to be camera flags");
    const QString flags = head->lines.constFirst().left(kCameraCount);
    for (const QChar c : flags)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return QDir::toNativeSeparators(path) +
                   QStringLiteral(": its first line is no set of camera flags: only a camera marked \"0\" is left out");
    return {};
}

FileWriteResult WriteCamConf(const QString& path, const CameraFlags& cameraEnabled)
{
    QString line;
    for (bool enabled : cameraEnabled)
        line += enabled ? QLatin1Char('1') : QLatin1Char('0');
    return writeTextFile(path, {line});
}
