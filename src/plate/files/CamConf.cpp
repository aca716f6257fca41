#include "plate/files/CamConf.h"

#include "core/TextFile.h"

#include <QDir>

QString camConfPath(const ProgramFolder& folder, int serialNumber)
{
    return folder.path(ProgramFolder::unitFolderName(serialNumber) + QStringLiteral("/camconf.dat"));
}

namespace {
// One flag per camera, with room for blanks after them.
constexpr int kLongestCamConfLine = 64;
} // namespace

CameraFlags ReadCamConf(const QString& path)
{
    // Its first line is all it holds; a longer one is no set of flags.
    QString line;
    const auto head = readTextFileHead(path, 1, kLongestCamConfLine, HeadReach::RecordsOnly);
    if (head && !head->lines.isEmpty())
        line = head->lines.first();
    CameraFlags enabled{};
    for (int i = 0; i < kCameraCount; ++i)
        enabled[i] = !(line.size() > i && line.at(i) == QLatin1Char('0'));
    return enabled;
}

QString camConfDamage(const QString& path)
{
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
