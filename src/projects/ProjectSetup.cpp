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

// A box's text held to its limits: as it stands when it is a number within
// them, else its typed value held to them, as the run and the regulation read
// the box ("37 kbb" is 37, "120min" is 120). Whether the limits changed it.
struct HeldText {
    QString text;
    bool outsideLimits = false;
};

HeldText typedHeld(const QString& text, const BoxLimits& limits)
{
    const std::optional<double> number = strictNumberValue(text);
    const double value = number ? *number : textValue(text);
    const bool outside = !(value >= limits.low && value <= limits.high);
    if (number && !outside)
        return {text, false};
    const double held = std::clamp(value, limits.low, limits.high);
    return {limits.whole ? QString::number(roundHalfEven(held)) : QString::number(held, 'g', 15), outside};
}

// Whether a text begins with a number, as a typed box's value does: blanks,
// a sign, then digits (a point may come first). "abc" and "" hold none.
bool beginsWithNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('.'))
        ++i;
    return i < text.size() && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9';
}

// One line's value into its box, held as a typed value is; a value the
// limits changed, or one that holds no number, is noted as the file's line
// and what is used instead. The file stores typed box text: text after a
// number is no damage, and a decimal comma reads as a point.
void takeValue(const QString& line, int index, const QString& key, QString& box, QStringList& changes)
{
    if (!line.contains(key)) {
        // Another key's line is passed over, as the description reads it; a
        // line that holds no key at all is odd, and said.
        if (!line.contains(QLatin1Char('=')))
            changes << QStringLiteral("line ") + QString::number(index + 1) + QStringLiteral(" \"") + line +
                           QStringLiteral("\" (no value; the one shown stays)");
        return;
    }
    const QString value = line.mid(key.size());
    if (index == 1) {
        // Only a known format: any other text names no plate and no file.
        if (plateFormatCodes().contains(value))
            box = value;
        else
            changes << line + QStringLiteral(" (not a plate format; the one shown stays)");
        return;
    }
    const QString pointed = withDecimalPoint(value);
    if (!beginsWithNumber(pointed)) {
        changes << line + QStringLiteral(" (no number; the one shown stays)");
        return;
    }
    const HeldText held = typedHeld(pointed, index == 0 ? kLapseLimits : kSetPointLimits);
    box = held.text;
    if (held.outsideLimits)
        changes << line + QStringLiteral(" (") + box + QStringLiteral(" is used)");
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
    // Its values are typed box text, each taken alone below; only what no
    // text file holds damages it.
    for (qsizetype i = 0; file.isSound() && i < file.lines().size(); ++i) {
        if (!isPlainTextLine(file.lines().at(i)))
            file.damageAt(i, QStringLiteral("holds characters no text file holds"));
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
    const QString lapse = typedHeld(boxes.txtlapse, kLapseLimits).text;
    const QString setPoint = typedHeld(boxes.txttemp, kSetPointLimits).text;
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
