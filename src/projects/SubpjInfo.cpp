#include "projects/SubpjInfo.h"

#include "core/NumberText.h"
#include "core/ProgramFolder.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "projects/ProjectsLog.h"

namespace {
const QString kTimeKey = QStringLiteral("acq_time=");
const QString kFormatKey = QStringLiteral("plate_format=");
// Its three lines: the name, then two short keyed values.
constexpr int kSubpjLines = 3;

// Its first lines, read no further; nothing when missing or damaged (a cut
// line, a folder in its place, a line longer than a name).
std::optional<QStringList> readSubpjHead(const QString& runFolder, int lines)
{
    if (runFolder.isEmpty())
        return std::nullopt;
    const StoredFile file = readStoredFile(resolvePathIgnoringCase(runFolder + QStringLiteral("/subpj.dat")),
                                           {lines, kLongestAcquisitionName, ReadReach::FirstLines}, veldoProjectsLog());
    if (!file.isSound())
        return std::nullopt;
    return file.lines();
}

// What a typed name may hold: no control characters (the tab neither, which
// leaves the box), nothing longer than the box takes.
QString nameAsHeld(const QStringList& lines)
{
    if (lines.isEmpty())
        return QString();
    QString name;
    for (const QChar c : lines.constFirst())
        if (c != QLatin1Char('\t') && isPlainTextLine(QStringView(&c, 1)))
            name += c;
    return name;
}
} // namespace

std::optional<SubpjInfo> readSubpjFile(const QString& runFolder)
{
    const std::optional<QStringList> head = readSubpjHead(runFolder, kSubpjLines);
    if (!head)
        return std::nullopt;
    const QStringList* const lines = &*head;
    SubpjInfo info;
    info.acquisitionName = nameAsHeld(*head);
    if (lines->size() > 1) {
        const QString& line = lines->at(1);
        // The key may stand anywhere; the value is read from where it would follow a leading key.
        if (line.size() > 1 && line.contains(kTimeKey)) {
            const std::optional<std::int16_t> minutes = toInt16Strict(line.mid(kTimeKey.size()));
            if (!minutes)
                return std::nullopt;
            info.acquisitionMinutes = QString::number(*minutes);
        }
    }
    if (lines->size() > 2) {
        const QString& line = lines->at(2);
        if (line.size() > 1 && line.contains(kFormatKey))
            info.plateFormat = line.mid(kFormatKey.size());
    }
    return info;
}

QString ReadSubpjInfo(const QString& runFolder)
{
    const std::optional<SubpjInfo> info = readSubpjFile(runFolder);
    return info ? info->plateFormat : QString();
}

QString ReadSubpjInfoBlankList(const QString& runFolder)
{
    const std::optional<SubpjInfo> info = readSubpjFile(runFolder);
    return info ? info->acquisitionName : QString();
}

QString ReadSubpjInfoBlankLoad(const QString& runFolder)
{
    const std::optional<SubpjInfo> info = readSubpjFile(runFolder);
    return info ? info->acquisitionMinutes : QString();
}

QString ReadSubpjFirstLine(const QString& runFolder)
{
    // Only the first line: a list of many runs reads one line of each.
    const std::optional<QStringList> head = readSubpjHead(runFolder, 1);
    return head ? nameAsHeld(*head) : QString();
}
