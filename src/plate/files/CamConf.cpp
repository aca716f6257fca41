#include "plate/files/CamConf.h"

#include "core/Prompts.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "plate/PlateLog.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

QString camConfPath(const ProgramFolder& folder, int serialNumber)
{
    return folder.path(ProgramFolder::unitFolderName(serialNumber) + QStringLiteral("/camconf.dat"));
}

namespace {
// One flag per camera, with room for blanks after them.
constexpr int kLongestCamConfLine = 64;

bool isFlag(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('1'); }

// The file's one line when it lacks only its line end. Only the first line is
// read, and it is read as it stands: with or without its line end it is the
// same line, held to the same rules ("1011" disables camera 1 either way).
std::optional<QString> unendedOnlyLine(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const std::optional<TextFileHead> head =
        readTextFileHead(path, 1, kLongestCamConfLine, HeadReach::RecordsOnly);
    if (!head || head->cut || !head->unended || head->lines.size() != 1 || head->overlong.value(0))
        return std::nullopt;
    return head->lines.first();
}
} // namespace

CamConfRead ReadCamConf(const QString& path, Prompts& prompts)
{
    CamConfRead read;
    // Its first line is all it holds; a longer or cut one is no set of flags.
    const std::optional<QString> unended = unendedOnlyLine(path);
    StoredFile file = unended
        ? StoredFile(FileReadResult::sound(path), {*unended}, veldoPlateLog())
        : readStoredFile(path, {1, kLongestCamConfLine, ReadReach::FirstLines}, veldoPlateLog());
    const QString line = file.isSound() ? file.lines().first() : QString();
    for (int i = 0; i < kCameraCount; ++i)
        read.enabled[i] = !(line.size() > i && line.at(i) == QLatin1Char('0'));
    if (file.result().isDamaged()) {
        read.told = file.result().damageText() + QStringLiteral(" Every camera is used.");
    } else if (file.isSound()) {
        const QString flags = line.left(kCameraCount);
        const bool saved = std::all_of(flags.begin(), flags.end(), isFlag);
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
