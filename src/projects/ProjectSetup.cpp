#include "projects/ProjectSetup.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/StoredFile.h"
#include "core/TextFile.h"
#include "projects/ProjectsLog.h"
#include "plate/geometry/PlateFormat.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kAcqTime = QStringLiteral("acq_time=");
const QString kPlateFormat = QStringLiteral("plate_format=");
const QString kTemperature = QStringLiteral("temperature=");
const QString kReadError = QStringLiteral("error reading project setup file");
const QString kCreateError = QStringLiteral("Error creating project folder/setup");
constexpr int kSetupLines = 3;
// A key and a box's text: a time, a plate format or a set-point.
constexpr int kLongestSetupLine = 200;

// The limits a typed value is held to: the confirmation panel raises a lapse
// below 5 minutes and the box refuses one above 32000; the regulation holds
// the set-point within 20 to 37 degrees, in whole degrees when held.
struct BoxLimits {
    double low;
    double high;
    bool whole;
};
constexpr BoxLimits kLapseLimits{5, 32000, false};
constexpr BoxLimits kSetPointLimits{20, 37, true};

// A box's text held to its limits: as it stands when `number` (what the text
// is as a number, if it is one) lies within them, else `value` held to them.
QString heldText(const QString& text, std::optional<double> number, double value, const BoxLimits& limits)
{
    if (number && *number >= limits.low && *number <= limits.high)
        return text;
    const double held = std::clamp(number.value_or(value), limits.low, limits.high);
    return limits.whole ? QString::number(roundHalfEven(held)) : QString::number(held, 'g', 15);
}

// A file's value: its reader has made sure it is a number, a decimal comma
// read as a point.
QString fileValueHeld(const QString& text, const BoxLimits& limits)
{
    return heldText(text, strictNumberValue(withDecimalPoint(text)), limits.low, limits);
}

// A box's typed text as its next read holds it: its typed value, as the run
// and the regulation read the box ("37 kbb" is 37), where it is no number.
QString typedHeld(const QString& text, const BoxLimits& limits)
{
    return heldText(text, strictNumberValue(text), textValue(text), limits);
}

// One line's value into its box, held to what the box may hold; a value that
// had to change is noted as the file's line and what is used instead.
void takeValue(const QString& line, int index, const QString& key, QString& box, QStringList& changes)
{
    if (!line.contains(key))
        return;
    const QString value = line.mid(key.size());
    const QString& read = line;
    switch (index) {
    case 0:
        box = fileValueHeld(value, kLapseLimits);
        if (box != value)
            changes << read + QStringLiteral(" (") + box + QStringLiteral(" is used)");
        break;
    case 1:
        // Only a known format: any other text names no plate and no file.
        if (plateFormatCodes().contains(value))
            box = value;
        else
            changes << read + QStringLiteral(" (not a plate format; the one shown stays)");
        break;
    default:
        box = fileValueHeld(value, kSetPointLimits);
        if (box != value)
            changes << read + QStringLiteral(" (") + box + QStringLiteral(" is used)");
        break;
    }
}

QString heldValuesText(const QString& path, const QStringList& changes)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" holds values outside the set-up's limits: ") +
           changes.join(QStringLiteral(", ")) + QStringLiteral(". The file was left as it is.");
}

} // namespace

QString projectSetupPath(const ProgramFolder& folder, const QString& projectName)
{
    return folder.path(QStringLiteral("reports/") + projectName + QStringLiteral("/pjsetup.dat"));
}

void ReadProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                      ProjectSetupBoxes boxes, bool blankRun)
{
    if (blankRun)
        return;
    const QString path = projectSetupPath(folder, projectName);
    if (!QFileInfo::exists(path)) {
        const FileWriteResult written =
            writeTextFile(path, {kAcqTime + QStringLiteral("30"), kPlateFormat + QStringLiteral("w96f"),
                                 kTemperature + QStringLiteral("20")});
        if (!written)
            prompts.message(written.failureText());
        return;
    }
    // Three short lines and a blank line or two are all it holds: no more is
    // read, however long the file.
    StoredFile file = readStoredFile(path, {kSetupLines + 2, kLongestSetupLine}, veldoProjectsLog());
    const QString* const numberKeys[] = {&kAcqTime, nullptr, &kTemperature};
    for (qsizetype i = 0; file.isSound() && i < file.lines().size(); ++i) {
        const QString& line = file.lines().at(i);
        if (!isPlainTextLine(line))
            file.damageAt(i, QStringLiteral("holds characters no text file holds"));
        else if (i < kSetupLines && !line.contains(QLatin1Char('=')))
            file.damageAt(i, QStringLiteral("holds no \"=\""));
        else if (i < kSetupLines && numberKeys[i] && line.contains(*numberKeys[i]))
            (void)file.number(i, line.mid(numberKeys[i]->size()), DecimalMark::PointOrComma); // "x" is none
    }
    if (!file.isSound()) {
        prompts.message(kReadError + QStringLiteral(": ") + file.result().damageText() +
                        QStringLiteral(" The set-up shown was kept; the file was left as it is."));
        return;
    }
    const QStringList* const lines = &file.lines();
    QString* const targets[] = {&boxes.txtlapse, &boxes.cmb_well, &boxes.txttemp};
    const QString* const keys[] = {&kAcqTime, &kPlateFormat, &kTemperature};
    QStringList changes;
    for (int i = 0; i < kSetupLines; ++i) {
        if (i >= lines->size()) {
            // One message for the file: the short read, and what was held on the way.
            prompts.message(changes.isEmpty() ? kReadError
                                              : kReadError + QLatin1Char('\n') + heldValuesText(path, changes));
            return;
        }
        takeValue(lines->at(i), i, *keys[i], *targets[i], changes);
    }
    if (!changes.isEmpty())
        prompts.message(heldValuesText(path, changes));
}

bool WriteProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                       const ProjectSetupBoxes& boxes)
{
    const QString path = projectSetupPath(folder, projectName);
    // Written as a read takes them back: the program never writes a set-up
    // its own next load would have to hold ("37 kbb" typed is the 37 the
    // regulation steers to).
    const QString lapse = typedHeld(boxes.txtlapse, kLapseLimits);
    const QString setPoint = typedHeld(boxes.txttemp, kSetPointLimits);
    // The folder must be there already: writing never makes a project.
    const FileWriteResult written = QFileInfo(QFileInfo(path).path()).isDir()
        ? writeTextFile(path, {kAcqTime + lapse, kPlateFormat + boxes.cmb_well, kTemperature + setPoint})
        : FileWriteResult::failed(path, QStringLiteral("its folder is missing"));
    if (!written) {
        prompts.message(projectCreationErrorText(written.failureText()));
        return false;
    }
    return true;
}

QString projectCreationErrorText(const QString& reason)
{
    return kCreateError + QLatin1Char('\n') + reason;
}

FileWriteResult makeDefaultProject(const ProgramFolder& folder)
{
    const QString project = folder.path(QStringLiteral("reports/default_project"));
    if (QFileInfo(project).isDir())
        return FileWriteResult::written(project);
    if (!makeFolder(project))
        return folderNotMade(project);
    const FileWriteResult written = writeTextFile(
        project + QStringLiteral("/pjsetup.dat"),
        {kAcqTime + QStringLiteral("30"), kPlateFormat + QStringLiteral("w6"), kTemperature + QStringLiteral("20")});
    // Made whole or not at all: a project folder without its set-up is not left behind.
    if (!written)
        QDir(project).removeRecursively();
    return written;
}
