#include "analysis/sequence/RawExport.h"

#include "analysis/AnalysisLog.h"
#include "analysis/loader/ChunkLineReader.h"
#include "core/NumberText.h"
#include "core/ProgramFolder.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <string_view>

namespace {
constexpr int kBlocks = 12;
constexpr int kWrittenBlocks = 10;
const QByteArray kCrLf = "\r\n";

// A sample's pixel as the file holds it: "-" outside the mask, else a number
// (a difference may be below 0). Only samples the one-pass check did not find
// plain come here.
bool isPixel(const char* p, qsizetype n)
{
    return (n == 1 && p[0] == '-') || strictNumberValue(std::string_view(p, size_t(n))).has_value();
}

// The first pixel of a sample's text that is no number; nothing when each is
// one. An empty place between commas is no pixel: a sample the camera's text
// did not reach leaves its separators next to each other.
std::optional<QByteArray> noPixel(std::string_view sample)
{
    std::size_t from = 0;
    while (from < sample.size()) {
        const std::size_t comma = sample.find(',', from);
        const std::size_t end = comma == std::string_view::npos ? sample.size() : comma;
        if (end > from && !isPixel(sample.data() + from, qsizetype(end - from)))
            return QByteArray(sample.data() + from, qsizetype(end - from));
        from = end + 1;
    }
    return std::nullopt;
}

// Where the sample from `from` ends: at the next ",,," (or the line's end),
// found in one pass that also tells whether it holds only the forms a camera
// writes: digits, commas and a '-' that opens its cell. A search that
// restarted at each comma, and a call per pixel, cost the export a third of
// its speed; any text that is not plain gets the full check.
std::size_t sampleEnd(std::string_view text, std::size_t from, bool& plain)
{
    int commas = 0;
    bool cellStart = true;
    plain = true;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            if (++commas == 3)
                return i - 2;
            cellStart = true;
            continue;
        }
        commas = 0;
        if (unsigned(c - '0') > 9 && !(c == '-' && cellStart))
            plain = false;
        cellStart = false;
    }
    return std::string_view::npos;
}

} // namespace

QString rawExportFolder(const QString& runFolder) { return QDir(runFolder).filePath(QStringLiteral("bmp_last")); }

RawExport exportRawSamples(const QString& runFolder)
{
    const QString source = resolvePathIgnoringCase(QDir(runFolder).absoluteFilePath(QStringLiteral("lastread00.csv")));
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly) || !skipByteOrderMark(in))
        return {RawExportResult::NoSource, FileReadResult::missing(source)};

    std::array<QByteArray, kBlocks> blocks;
    ChunkLineReader reader(in);
    Bytes line;
    qint64 at = 0;
    for (qsizetype index = 0; reader.next(line, at); ++index) {
        const std::string_view text(line.p, size_t(line.n));
        bool plain = true;
        std::size_t found = sampleEnd(text, 0, plain); // the row's label and position before it
        for (int k = 0; found != std::string_view::npos && k < kBlocks; ++k) {
            const std::size_t start = found + 3;
            const std::size_t next = sampleEnd(text, start, plain);
            const std::string_view sample = text.substr(start, next == std::string_view::npos ? next : next - start);
            // A pixel that is no number would be exported as if measured.
            if (k < kWrittenBlocks && !plain) {
                if (const std::optional<QByteArray> bad = noPixel(sample))
                    return {RawExportResult::Damaged,
                            tracedDamage(source, noNumberCause(index, QString::fromLatin1(*bad)), veldoAnalysisLog())};
            }
            blocks[size_t(k)] += kCrLf;
            blocks[size_t(k)].append(sample.data(), qsizetype(sample.size()));
            found = next;
        }
    }
    const FileReadResult read = FileReadResult::sound(source);
    const QString folder = rawExportFolder(runFolder);
    if (!makeFolder(folder))
        return {RawExportResult::WriteFailed, read};
    QByteArray bytes;
    for (int k = 0; k < kWrittenBlocks; ++k)
        bytes += blocks[size_t(k)] + kCrLf + kCrLf + kCrLf;
    return {writeFileBytes(resolvePathIgnoringCase(QDir(folder).absoluteFilePath(QStringLiteral("1.csv"))), bytes).ok()
                ? RawExportResult::Written
                : RawExportResult::WriteFailed,
            read};
}
