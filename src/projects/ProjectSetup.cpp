#include "projects/ProjectSetup.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/TextFile.h"
#include "core/TypedTextFile.h"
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
// The longest value a line holds after the longest key, "plate_format=".
constexpr int kLongestValue = kLongestSetupLine - int(sizeof("plate_format=") - 1);
// Its three lines, and room for blank lines and a few a user added.
constexpr int kReadLines = 10;
// A line named in a message is cut to this many characters.
constexpr qsizetype kQuotedLineLength = 40;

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
// the box ("37 kbb" is 37, "120min" is 120). A number longer than a line
// holds is its value. Whether the limits changed it.
struct HeldText {
    QString text;
    bool outsideLimits = false;
};

HeldText typedHeld(const QString& text, const BoxLimits& limits)
{
    const std::optional<double> number = strictNumberValue(text);
    const double value = number ? *number : textValue(text);
    const bool outside = !(value >= limits.low && value <= limits.high);
    // Blanks and tabs around a number are no part of it: the box shows it without them.
    const QString trimmed = text.trimmed();
    if (number && !outside)
        return {trimmed.size() > kLongestValue ? QString::number(value, 'g', 15) : trimmed, false};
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

// The set-up's keys, each with its box as the user knows it.
struct SetupKey {
    const QString* key;
    const char* box;
};
const SetupKey kKeys[kSetupLines] = {
    {&kAcqTime, "the acquisition time shown stays"},
    {&kPlateFormat, "the plate format shown stays"},
    {&kTemperature, "the set-point shown stays"},
};

// The key a line begins with, in any case and with blanks around it; -1 for
// none of the set-up's.
int keyOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return -1;
    const QString name = line.left(equals).trimmed() + QLatin1Char('=');
    for (int k = 0; k < kSetupLines; ++k)
        if (name.compare(*kKeys[k].key, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

QString quotedLine(const QString& line)
{
    if (line.size() <= kQuotedLineLength)
        return QLatin1Char('"') + line + QLatin1Char('"');
    return QLatin1Char('"') + line.left(kQuotedLineLength) + QStringLiteral("...\"");
}

QString lineName(qsizetype index) { return QStringLiteral("line ") + QString::number(index + 1); }

// What a read found that the boxes do not show, each kind in its own words.
struct SetupNotes {
    QStringList missing;  // a key no line holds
    QStringList held;     // a value held to its limits
    QStringList noNumber; // a lapse or set-point that holds no number
    QStringList noFormat; // a format the program does not know
    QStringList notRead;  // lines that are none of the set-up's, or no text

    bool isEmpty() const
    {
        return missing.isEmpty() && held.isEmpty() && noNumber.isEmpty() && noFormat.isEmpty() && notRead.isEmpty();
    }
};

// One line's value into its box, held as a typed value is. The file stores
// typed box text: text after a number is no damage, and a decimal comma reads
// as a point.
void takeValue(const QString& line, int key, QString& box, SetupNotes& notes)
{
    const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    const QString stays = QStringLiteral(" (") + QLatin1String(kKeys[key].box) + QLatin1Char(')');
    if (key == 1) {
        // Only a known format, in any case as the keys are: any other text
        // names no plate and no file. The box shows the code as the program writes it.
        for (const QString& code : plateFormatCodes())
            if (code.compare(value.trimmed(), Qt::CaseInsensitive) == 0) {
                box = code;
                return;
            }
        notes.noFormat << line + stays;
        return;
    }
    const QString pointed = withDecimalPoint(value);
    if (!beginsWithNumber(pointed)) {
        notes.noNumber << line + stays;
        return;
    }
    const HeldText held = typedHeld(pointed, key == 0 ? kLapseLimits : kSetPointLimits);
    box = held.text;
    if (held.outsideLimits)
        notes.held << line + QStringLiteral(" (") + box + QStringLiteral(" is used)");
}

// One message for the file: what is missing first, under the words of old,
// then each kind of value as it is, then the lines not read.
QString notesText(const QString& path, const SetupNotes& notes)
{
    QStringList sentences;
    if (!notes.missing.isEmpty())
        sentences << QStringLiteral("holds no ") + notes.missing.join(QStringLiteral(", no "));
    if (!notes.held.isEmpty())
        sentences << QStringLiteral("holds values outside the set-up's limits: ") + notes.held.join(QStringLiteral(", "));
    if (!notes.noNumber.isEmpty())
        sentences << QStringLiteral("holds no number in ") + notes.noNumber.join(QStringLiteral(", "));
    if (!notes.noFormat.isEmpty())
        sentences << QStringLiteral("names no plate format in ") + notes.noFormat.join(QStringLiteral(", "));
    if (!notes.notRead.isEmpty())
        sentences << QStringLiteral("holds lines that are not read: ") + notes.notRead.join(QStringLiteral(", "));
    QString text = notes.missing.isEmpty() ? QString() : kReadError + QStringLiteral(": ");
    text += QDir::toNativeSeparators(path) + QLatin1Char(' ') + sentences.join(QStringLiteral(". It ")) +
            QStringLiteral(". The file was left as it is.");
    return text;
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
    // A few short lines are all it holds: no more is read, however long the file.
    const TypedTextFile file =
        readTypedTextFile(path, {kReadLines, kLongestSetupLine, HeadReach::RecordsOnly}, veldoProjectsLog());
    if (!file.isSound()) {
        prompts.message(kReadError + QStringLiteral(": ") + file.result.damageText() +
                        QStringLiteral(" The set-up shown was kept; the file was left as it is."));
        return;
    }
    // Each key is read from the line that holds it, wherever it stands; a
    // line that is none of the set-up's is named, and never keeps the others
    // from being read.
    QString* const targets[kSetupLines] = {&boxes.txtlapse, &boxes.cmb_well, &boxes.txttemp};
    qsizetype readFrom[kSetupLines] = {-1, -1, -1};
    SetupNotes notes;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString& line = file.lines.at(i);
        if (file.faults.at(i) == TypedLineFault::TooLong) {
            notes.notRead << lineName(i) + QStringLiteral(" (longer than a line of the set-up)");
            continue;
        }
        if (file.faults.at(i) == TypedLineFault::NotText) {
            notes.notRead << lineName(i) + QStringLiteral(" (characters no text holds)");
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        const int key = keyOf(line);
        if (key < 0) {
            notes.notRead << lineName(i) + QLatin1Char(' ') + quotedLine(line);
            continue;
        }
        if (readFrom[key] >= 0) {
            notes.notRead << lineName(i) + QLatin1Char(' ') + quotedLine(line) + QStringLiteral(" (") +
                                 *kKeys[key].key + QStringLiteral(" is read from ") + lineName(readFrom[key]) +
                                 QLatin1Char(')');
            continue;
        }
        readFrom[key] = i;
        takeValue(line, key, *targets[key], notes);
    }
    if (file.cut)
        notes.notRead << (file.lines.isEmpty() ? QStringLiteral("what follows its blank lines")
                                               : QStringLiteral("what follows ") + lineName(file.lines.size() - 1));
    for (int k = 0; k < kSetupLines; ++k)
        if (readFrom[k] < 0)
            notes.missing << *kKeys[k].key + QStringLiteral(" line (") + QLatin1String(kKeys[k].box) + QLatin1Char(')');
    if (!notes.isEmpty())
        prompts.message(notesText(path, notes));
}

bool WriteProjectSetup(const ProgramFolder& folder, Prompts& prompts, const QString& projectName,
                       const ProjectSetupBoxes& boxes)
{
    const QString path = projectSetupPath(folder, projectName);
    // Written as a read takes them back: the program never writes a set-up
    // its own next load would have to hold ("37 kbb" typed is the 37 the
    // regulation steers to).
    const QString lapse = typedHeld(withDecimalPoint(boxes.txtlapse), kLapseLimits).text;
    const QString setPoint = typedHeld(boxes.txttemp, kSetPointLimits).text;
    // The folder must be there already: writing never makes a project.
    const FileWriteResult written = QFileInfo(QFileInfo(path).path()).isDir()
        ? writeTextFile(path, {kAcqTime + lapse, kPlateFormat + boxes.cmb_well.trimmed(), kTemperature + setPoint})
        : FileWriteResult::failed(path, QStringLiteral("its folder is missing"));
    if (!written) {
        prompts.message(projectCreationErrorText(written.failureText()));
        return false;
    }
    return true;
}

double typedLapseMinutes(const QString& lapseText) { return textValue(withDecimalPoint(lapseText)); }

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
