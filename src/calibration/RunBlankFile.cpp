/*
 * Reads blank files into a BlankRecord, checks whether a run folder holds a real blank copy, and
 * writes a run's copy from the blank store. readBlankInto does the parsing for both readers: the
 * lapse line first, then each non-blank count line from index 3 on, stopping once the file is
 * found damaged. readBlankFile parses into a copy of the caller's record and falls back to the
 * caller's record whole on damage, so a partly parsed file never reaches the result.
 */
#include "calibration/RunBlankFile.h"

#include "calibration/BlankStore.h"
#include "calibration/CalibrationLog.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Index 0 is the name, index 1 the lapse and index 2 the column header; count lines start at index
// 3.
constexpr int kHeadLines = 3;
constexpr int kLapseLine = 1;
// The head, a line for each well slot and as many again, and a blank line or two.
constexpr int kLongestBlankFile = kHeadLines + 2 * kWellSlots + 2;
// Line 1 is a run folder's name.
constexpr int kLongestBlankLine = 256;

const QStringList kEmptyBlankHead = {QStringLiteral("none"), QStringLiteral("acqlapse=30"),
                                     QStringLiteral("\"#well\",\"Value\"")};

void readLapse(StoredFile& file, BlankRecord& blank)
{
    const QString& line = file.lines().at(kLapseLine);
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        file.damageAt(kLapseLine, QStringLiteral("holds no \"=\""));
        return;
    }
    if (const std::optional<int> lapse = file.whole16(kLapseLine, line.mid(equals + 1)))
        blank.blankLapse = std::int16_t(*lapse);
}

void readCount(StoredFile& file, qsizetype index, BlankRecord& blank)
{
    const std::optional<QStringList> fields = file.fields(index, 2);
    if (!fields)
        return;
    const std::optional<int> well = file.whole16(index, fields->at(0));
    const std::optional<int> count = file.whole16(index, fields->at(1));
    // An index outside 0 to kWellSlots - 1 is skipped without damaging the file, and a repeated
    // index overwrites the earlier one, so the last line wins.
    if (well && count && *well >= 0 && *well < kWellSlots)
        blank.blankValue[size_t(*well)] = std::int16_t(*count);
}

// A blank file read into the record: its lapse, then its counts.
StoredFile readBlankInto(const QString& path, BlankRecord& record)
{
    StoredFile file = readStoredFile(path, {kLongestBlankFile, kLongestBlankLine}, veldoCalibrationLog());
    // Its name and lapse at least; a missing header line is copied as an empty one.
    if (file.isSound() && file.lines().size() < kLapseLine + 1)
        file.damage(QStringLiteral("it ends before line ") + QString::number(kLapseLine + 1));
    if (file.isSound()) {
        readLapse(file, record);
        for (qsizetype i = kHeadLines; file.isSound() && i < file.lines().size(); ++i)
            if (!file.lines().at(i).trimmed().isEmpty())
                readCount(file, i, record);
    }
    return file;
}

} // namespace

StoredBlank readBlankFile(const QString& path, const BlankRecord& before)
{
    StoredBlank stored;
    stored.record = before;
    const StoredFile file = readBlankInto(path, stored.record);
    stored.read = file.result();
    if (file.isSound()) {
        stored.head = file.lines().mid(0, kHeadLines);
        // A short sound file, such as one of two lines, gets an empty third entry, so head always
        // holds three entries.
        while (stored.head.size() < kHeadLines)
            stored.head << QString();
    } else {
        stored.record = before;
    }
    return stored;
}

StoredFile readCheckedBlankFile(const QString& path)
{
    BlankRecord read;
    return readBlankInto(path, read);
}

QString runBlankFilePath(const QString& runFolder, const QString& formatCode)
{
    return resolvePathIgnoringCase(
        QDir(runFolder).filePath(QStringLiteral("blank_") + formatCode + QStringLiteral(".dat")));
}

bool runRecordedWithBlank(const QString& runFolder, const QString& formatCode)
{
    constexpr int kLongestName = 4096;
    const QString path = runBlankFilePath(runFolder, formatCode);
    if (!QFileInfo(path).isFile())
        return false;
    const auto head = readTextFileHead(path, 1, kLongestName, HeadReach::RecordsOnly);
    // A copy that cannot be read is the report's to name; only the empty blank says "none".
    if (!head || head->lines.isEmpty() || head->overlong.value(0))
        return true;
    // The name is trimmed first, so padded spaces around none still mark the empty blank.
    const QString name = head->lines.first().trimmed();
    return !name.isEmpty() && name != QLatin1String("none");
}

StoredBlank ReadRunBlankFile(const QString& runFolder, const QString& formatCode)
{
    BlankRecord none;
    none.blankLapse = 30;
    return readBlankFile(runBlankFilePath(runFolder, formatCode), none);
}

BlankCopy CopyBlankToRun(const ProgramFolder& folder, int serialNumber, const QString& formatCode,
                         const QString& runFolder, BlankRecord& record)
{
    // Entries 0 to 383 start empty; 384 keeps its value unless the store names it.
    std::fill(record.blankValue.begin(), record.blankValue.end() - 1, std::int16_t(0));
    record.blankLapse = 30;
    const StoredBlank store = readBlankFile(blankStoreFilePath(folder, serialNumber, formatCode), record);
    // A missing or damaged store falls back to the empty head, whose acqlapse=30 matches the
    // record that readBlankFile then hands back unchanged.
    const QStringList head = store.read.isSound() ? store.head : kEmptyBlankHead;
    record = store.record;
    QStringList lines = head;
    // Writes indices 0 to kWellSlots - 2, one index,value line each, for example 5,12 for 12
    // counts in slot 5; the last slot is not written.
    for (int i = 0; i < kWellSlots - 1; ++i)
        lines << QString::number(i) + QLatin1Char(',') + QString::number(record.blankValue[size_t(i)]);
    return {writeTextFile(runBlankFilePath(runFolder, formatCode), lines), store.read};
}
