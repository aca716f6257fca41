#include "plate/files/CamConf.h"

#include "core/Prompts.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "plate/PlateLog.h"

#include <algorithm>

QString camConfPath(const ProgramFolder& folder, int serialNumber)
{
    return folder.path(ProgramFolder::unitFolderName(serialNumber) + QStringLiteral("/camconf.dat"));
}

namespace {
// One flag per camera, with room for blanks after them.
constexpr int kLongestCamConfLine = 64;
} // namespace

CamConfRead ReadCamConf(const QString& path, Prompts& prompts)
{
    // Its first line is all it holds; a longer or cut one is no set of flags.
    StoredFile file = readStoredFile(path, {1, kLongestCamConfLine, ReadReach::FirstLines}, veldoPlateLog());
    const QString line = file.isSound() ? file.lines().first() : QString();
    CamConfRead read;
    for (int i = 0; i < kCameraCount; ++i)
        read.enabled[i] = !(line.size() > i && line.at(i) == QLatin1Char('0'));
    if (file.result().isDamaged()) {
        read.told = file.result().damageText() + QStringLiteral(" Every camera is used.");
    } else if (file.isSound()) {
        const QString flags = line.left(kCameraCount);
        const bool saved = std::all_of(flags.begin(), flags.end(),
                                       [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('1'); });
        if (!saved) {
            file.damage(QStringLiteral("its first line is no set of camera flags"));
            read.told = file.result().damageText() + QStringLiteral(" Only a camera marked \"0\" is left out.");
        }
    }
    if (!read.told.isEmpty())
        prompts.message(read.told);
    return read;
}

FileWriteResult WriteCamConf(const QString& path, const CameraFlags& cameraEnabled)
{
    QString line;
    for (bool enabled : cameraEnabled)
        line += enabled ? QLatin1Char('1') : QLatin1Char('0');
    return writeTextFile(path, {line});
}
