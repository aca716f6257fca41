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

// The file's one line when it lacks only its line end and its six flags
// stand whole. A last line without its line end is otherwise no record, for
// it may be cut; but nothing past the sixth character is read, so a cut after
// the flags lost nothing, while a cut within them (fewer than six, or a
// character no save writes) stays damaged.
std::optional<QString> unendedFlagLine(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const std::optional<TextFileHead> head =
        readTextFileHead(path, 1, kLongestCamConfLine, HeadReach::RecordsOnly);
    if (!head || head->cut || !head->unended || head->lines.size() != 1 || head->overlong.value(0))
        return std::nullopt;
    const QString& line = head->lines.first();
    if (line.size() < kCameraCount || !std::all_of(line.begin(), line.begin() + kCameraCount, isFlag))
        return std::nullopt;
    return line;
}
} // namespace

CamConfRead ReadCamConf(const QString& path, Prompts& prompts)
{
    // Six flags written without a line end are read as the line they are.
    CamConfRead read;
    if (const std::optional<QString> unended = unendedFlagLine(path)) {
        for (int i = 0; i < kCameraCount; ++i)
            read.enabled[i] = unended->at(i) != QLatin1Char('0');
        return read;
    }
    // Its first line is all it holds; a longer or cut one is no set of flags.
    StoredFile file = readStoredFile(path, {1, kLongestCamConfLine, ReadReach::FirstLines}, veldoPlateLog());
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
