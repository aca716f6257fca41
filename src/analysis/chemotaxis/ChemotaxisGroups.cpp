#include "analysis/chemotaxis/ChemotaxisGroups.h"

#include "analysis/AnalysisLog.h"
#include "core/NumberText.h"
#include "core/ProgramFolder.h"
#include "core/TypedTextFile.h"

#include <QDir>

namespace {

// A record: well, group and a quoted name of at most 255 characters; a
// heading and a line per well of the largest plate.
constexpr int kLongestRecord = 3 + 1 + 4 + 1 + 2 + 255;
constexpr int kLongestFile = 1 + kWellSlots + 2;

} // namespace

ChemotaxisGroupsRead readChemotaxisGroupLabels(const QString& runFolder, int wellCount)
{
    const QString path = resolvePathIgnoringCase(QDir(runFolder).absoluteFilePath(QStringLiteral("chgroup.dat")));
    // The run's copy of the project's group file: its names are typed text,
    // read as the project's groups are, as an editor saved them. Its numbers
    // are held to the stored files' rule.
    const TypedTextFile typed =
        readTypedTextFile(path, {kLongestFile, kLongestRecord, HeadReach::RecordsOnly}, veldoAnalysisLog());
    if (!typed.isSound())
        return {typed.result, {}}; // traced by the read
    StoredFile file(typed.result, typed.lines, veldoAnalysisLog());
    if (typed.lines.isEmpty())
        file.damage(QStringLiteral("it is empty"));
    if (typed.cut)
        file.damage(QStringLiteral("it goes on past its last record"));
    ChemotaxisGroupsRead read{file.result(), {}};
    if (!file.isSound())
        return read;
    const QStringList& lines = file.lines();
    int lastWell = 0;
    for (qsizetype i = 1; i < lines.size() && lastWell <= wellCount - 1; ++i) { // line 1: "#Well, Group, name"
        if (typed.faults.at(i) != TypedLineFault::None) {
            file.damageAt(i, typed.faults.at(i) == TypedLineFault::TooLong
                                 ? QStringLiteral("is longer than a record")
                                 : QStringLiteral("holds characters no text holds"));
            break;
        }
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0) {
            file.damage(shortLineCause(i, 3));
            break;
        }
        const std::optional<int> well = file.whole16(i, line.left(first));
        const std::optional<int> group = well ? file.whole16(i, line.mid(first + 1, second - first - 1)) : std::nullopt;
        if (!group)
            break;
        if (*well < 0 || *well >= kWellSlots)
            continue; // no well of the table: skipped, as if not there
        lastWell = *well;
        read.labels[size_t(*well)] = formatNumber(double(*group), QStringLiteral("000")) + QLatin1Char('_')
                                     + line.mid(second + 1).remove(QLatin1Char('"'));
    }
    read.file = file.result();
    if (!read.file.isSound())
        read.labels = {};
    return read;
}
