/*
 * Writes a format's blank into the instrument's blank store, either a zeroed blank or a copy of
 * the factory blank from the unit folder. Both go through writeBlankStoreFile, which checks the
 * code, makes the store folder and only then writes the lines. The factory copy is read and
 * checked whole before anything is written, so a missing or damaged source leaves the store file
 * as it was.
 */
#include "calibration/BlankStoreWrite.h"

#include "calibration/BlankStore.h"
#include "calibration/RunBlankFile.h"
#include "core/Clock.h"
#include "core/TextFile.h"
#include "plate/geometry/PlateFormat.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr int kDataLines = kWellSlots - 1; // indexes 0 to 383
// Taken only after a copy that was written; every failure returns without it.
constexpr int kFactoryCopyPauseMs = 50;
} // namespace

FileWriteResult writeBlankStoreFile(const ProgramFolder& folder, int serialNumber, const QString& code,
                                    const QStringList& lines)
{
    // The failure still names the path this code would give, so the message shows which file was
    // refused.
    if (code.isEmpty() || !isFileNameSafeCode(code))
        return FileWriteResult::failed(blankStoreFilePath(folder, serialNumber, code),
                                       QStringLiteral("the plate format has no such name"));
    // If the folder cannot be made, nothing is written and the result names the folder rather than
    // the file.
    if (!makeFolder(folder.blankMeasurementFolder(serialNumber)))
        return folderNotMade(folder.blankMeasurementFolder(serialNumber));
    return writeTextFile(blankStoreFilePath(folder, serialNumber, code), lines);
}

FileWriteResult WriteEmptyBlankFile(const ProgramFolder& folder, int serialNumber, const QString& code)
{
    // Three head lines, then one "index,0" line per slot: "0,0", "1,0" and so on up to kDataLines
    // - 1.
    QStringList lines = {QStringLiteral("none"), QStringLiteral("acqlapse=30"), kBlankHeader};
    for (int i = 0; i < kDataLines; ++i)
        lines << QString::number(i) + QStringLiteral(",0");
    return writeBlankStoreFile(folder, serialNumber, code, lines);
}

QString factoryBlankFilePath(const ProgramFolder& folder, int serialNumber, const QString& code)
{
    return resolvePathIgnoringCase(folder.unitFolder(serialNumber) + QStringLiteral("/blank_") + code +
                                   QStringLiteral(".dat"));
}

FactoryBlankResult loadFactoryBlank(const ProgramFolder& folder, int serialNumber, const QString& code, Clock& clock)
{
    if (code.isEmpty() || !isFileNameSafeCode(code))
        return {FactoryBlankLoad::NotFound, {}};
    const QString source = factoryBlankFilePath(folder, serialNumber, code);
    // A missing file is NotFound with no text, unlike a file that is present but fails the check.
    if (!QFileInfo(source).isFile())
        return {FactoryBlankLoad::NotFound, {}};
    // A damaged factory file would replace the blank in use, a measured one
    // perhaps, with counts nobody measured.
    const StoredFile checked = readCheckedBlankFile(source);
    if (!checked.isSound())
        return {FactoryBlankLoad::Damaged,
                checked.result().damageText() + QStringLiteral(" The blank in use stays as it was.")};
    // The lines are written as the checked read returned them; a failed write keeps the old store
    // file and passes its failure text on.
    if (const FileWriteResult written = writeBlankStoreFile(folder, serialNumber, code, checked.lines()); !written)
        return {FactoryBlankLoad::WriteFailed, written.failureText()};
    clock.sleepMs(kFactoryCopyPauseMs);
    return {FactoryBlankLoad::Loaded, {}};
}
