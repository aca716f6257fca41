/*
 * Reads how far a run got, before a heat-map load. lastScanLine reads a window file backwards from
 * its end in 64 KiB pieces to find the number on its last "scan," line. firstScanRows checks that
 * current_activity.txt names every requested well between the first A1 row and the next one.
 */
#include "analysis/loader/RunReach.h"

#include "analysis/AnalysisLog.h"
#include "analysis/loader/WellActivityText.h"
#include "core/ProgramFolder.h"
#include "core/TextFile.h"
#include "projects/RunFileLines.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <set>
#include <string>

namespace {

constexpr qint64 kTailPiece = qint64(1) << 16;

// Where the last line starting with "scan," starts in `bytes`, which begin a
// line when `atLineStart`; -1 when none does.
qsizetype lastScanLineStart(const QByteArray& bytes, bool atLineStart)
{
    // Walks back through the matches; only one that begins a line counts.
    for (qsizetype at = bytes.lastIndexOf("scan,"); at >= 0; at = at > 0 ? bytes.lastIndexOf("scan,", at - 1) : -1) {
        // At offset 0 the byte before lies outside what was read, so atLineStart decides.
        const bool lineStart = at == 0 ? atLineStart : (bytes[at - 1] == '\n' || bytes[at - 1] == '\r');
        if (lineStart)
            return at;
    }
    return -1;
}

} // namespace

std::optional<int> lastScanLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A byte-order mark is never read, so the start of the text after it counts as a line start.
    const qint64 bom = byteOrderMarkLength(file.peek(kByteOrderMarkLength));
    // Back from the end, a piece at a time, until a scan line starts in what was read.
    qint64 from = file.size();
    QByteArray tail;
    while (from > bom) {
        // For example, a 100000-byte file with no mark reads 34464..100000 first, then 0..34464.
        const qint64 start = std::max(bom, from - kTailPiece);
        if (!file.seek(start))
            return std::nullopt;
        const QByteArray piece = file.read(from - start);
        if (piece.size() != from - start)
            return std::nullopt;
        tail.prepend(piece);
        from = start;
        // A match at the tail's first byte is only known to start a line once the read has reached
        // the file's start; until then the search goes on.
        const qsizetype at = lastScanLineStart(tail, from == bom);
        if (at < 0)
            continue;
        qsizetype end = at;
        while (end < tail.size() && tail[end] != '\n' && tail[end] != '\r')
            ++end;
        // Skips the five bytes of "scan," and reads the number up to the line end.
        return wholeNumber(tail.mid(at + 5, end - at - 5));
    }
    return std::nullopt;
}

FirstScanRows firstScanRows(const QString& runFolder, const QStringList& wells)
{
    FirstScanRows rows;
    RunFileLines file(resolvePathIgnoringCase(QDir(runFolder).absoluteFilePath(QStringLiteral("current_activity.txt"))),
                      veldoAnalysisLog());
    std::string line;
    // The first two lines are passed over. A file that is readable but ends before them is
    // reported as damaged.
    if (!file.open() || !file.next(line) || !file.next(line)) {
        rows.file = file.result().isSound()
                        ? tracedDamage(file.path(), QStringLiteral("it ends before its first row"), veldoAnalysisLog())
                        : file.result();
        return rows;
    }
    std::set<std::string> named;
    RunActivityRow row;
    bool started = false;
    while (nextActivityRow(file, line, row)) {
        // Each scan's rows begin with A1's.
        if (row.well == "A1" && started)
            break;
        // Rows before the first A1 row are not counted.
        started = started || row.well == "A1";
        if (started)
            named.insert(row.well);
    }
    rows.file = file.result();
    // A damaged file leaves whole false.
    if (rows.file.isDamaged())
        return rows;
    rows.whole = std::all_of(wells.begin(), wells.end(),
                             [&](const QString& w) { return named.count(w.toStdString()) > 0; });
    return rows;
}
