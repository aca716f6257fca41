/*
 * Runs one reader's pass over flash sections and the files it writes into one unit folder. read()
 * wraps readFlashSection, adding unanswered pages to the shared tally and noting any section that
 * failed. write() saves a file's earlier bytes, or its absence, before overwriting it, and records
 * each name it wrote. A pass ends with either stop() or finish(). When the port was lost after
 * construction, both first restore the saved files and delete the ones that did not exist before.
 */
#include "flash/FlashReaderRun.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/DateStamp.h"
#include "core/Fields.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/TextFile.h"
#include "flash/FlashLog.h"
#include "link/port/ModCOMM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSharedConfigFolder = QStringLiteral("config");
const QString kUnitFolderPrefix = QStringLiteral("config_");
constexpr int kNotFoundPauseMs = 500;
// Far more than any file a reader writes (ledxy.dat is under 10 KB): a larger
// one in its place is not kept to be put back.
constexpr qint64 kKeptFileBytes = 1 << 20;

// What a file holds before a reader replaces it: nothing when it is not there;
// its bytes, or nothing kept (`kept` false) when it cannot be read whole.
std::optional<QByteArray> contentBefore(const QString& path, bool& kept)
{
    // A missing file still counts as kept: its absence is recorded, so putting files back removes
    // it.
    kept = true;
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    // When the file is too large or cannot be opened, nothing is recorded for it, and the new
    // content stays after a lost port.
    if (file.size() > kKeptFileBytes || !file.open(QIODevice::ReadOnly)) {
        kept = false;
        return std::nullopt;
    }
    // Asking for one byte past the limit catches a file that grew after the size check. For
    // example, a read that returns 1,048,577 bytes sets `kept` false.
    QByteArray bytes = file.read(kKeptFileBytes + 1);
    kept = bytes.size() <= kKeptFileBytes && file.error() == QFileDevice::NoError;
    return bytes;
}

} // namespace

QString unitFolderFromName(const QString& folderName)
{
    // An empty name gives "config"; "config_SN12" stays "config_SN12".
    return folderName.isEmpty() ? kSharedConfigFolder : folderName;
}

QString unitFolderFromSuffix(const QString& serialSuffix)
{
    // "SN12" gives "config_SN12", and an empty suffix gives "config".
    return serialSuffix.isEmpty() ? kSharedConfigFolder : kUnitFolderPrefix + serialSuffix;
}

// The port cut is captured here, so only a loss after the reader began makes stop() and finish()
// put files back.
FlashReaderRun::FlashReaderRun(LinkContext& ctx, const ProgramFolder& folder, QString unitFolder,
                               FlashReaderTexts texts, FlashWriteFailureTold told)
    : ctx_(ctx)
    , folder_(folder)
    , unitFolder_(std::move(unitFolder))
    , texts_(std::move(texts))
    , told_(told)
    , portCut_(ctx.comm.guard().portCut())
{
}

QString FlashReaderRun::readingTimeLine() const
{
    return quoted(formatDateStamp(ctx_.clock.now(), QStringLiteral("yyyymmdd hh:mm")));
}

std::optional<QByteArray> FlashReaderRun::read(const FlashSection& section, const FlashPageStep& afterPage)
{
    // Every section of the pass adds its unanswered pages to the same tally_.
    std::optional<QByteArray> joined = readFlashSection(ctx_, section, afterPage, &tally_);
    if (!joined)
        anyFailed_ = true;
    return joined;
}

FileWriteResult FlashReaderRun::write(const QString& fileName, const QStringList& lines)
{
    return write(fileName, [&lines](const QString& path) { return writeTextFile(path, lines); });
}

FileWriteResult FlashReaderRun::write(const QString& fileName,
                                      const std::function<FileWriteResult(const QString& path)>& writeAt)
{
    // The path is relative to the program folder, for example "<program>/config_SN12/ledxy.dat".
    const QString path = folder_.path(unitFolder_ + QLatin1Char('/') + fileName);
    // Files go only into a unit folder that is there; none is made here.
    const bool folderThere = QFileInfo(folder_.path(unitFolder_)).isDir();
    bool kept = false;
    // With no folder, `kept` stays false, so no earlier content is recorded.
    std::optional<QByteArray> before = folderThere ? contentBefore(path, kept) : std::nullopt;
    FileWriteResult written =
        folderThere ? writeAt(path) : FileWriteResult::failed(path, QStringLiteral("its folder is missing"));
    // Earlier content is recorded only after a successful write. A failed write leaves the file as
    // it was, so there is nothing to restore.
    if (written && kept)
        replaced_.push_back({path, std::move(before)});
    // Names are kept once each, in the order they were first written.
    if (written && !rewritten_.contains(fileName))
        rewritten_ << fileName;
    // Only the first failed write goes into the tally. stop() reports that one.
    if (!written && !tally_.failedWrite) {
        qCDebug(veldoFlashLog).noquote() << "flash read-back: not written:" << written.failureText();
        tally_.failedWrite = written;
    }
    return written;
}

bool FlashReaderRun::cutByLostPort() const { return portCut_.happened(); }

void FlashReaderRun::putBackReplacedFiles()
{
    QStringList putBack;
    QStringList removed;
    // What could not be kept to be put back stays as the reader wrote it.
    QStringList leftAsWritten = rewritten_;
    // In reverse, so a file written twice ends as it was first.
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
        const QString name = QFileInfo(it->path).fileName();
        // A name with any record is taken out of this list. The names left were written without
        // their earlier content being kept.
        leftAsWritten.removeAll(name);
        // No earlier bytes means the file did not exist, so restoring it means deleting it.
        if (!it->before) {
            if (QFile::remove(it->path))
                removed.prepend(name); // named in the order they were written
            else
                qCDebug(veldoFlashLog).noquote() << "flash read-back: not removed:" << it->path;
            continue;
        }
        if (const FileWriteResult back = writeFileBytes(it->path, *it->before); !back) {
            qCDebug(veldoFlashLog).noquote() << "flash read-back: not put back:" << back.failureText();
            // With ByCaller the failure is only logged, and the caller tells the user.
            if (told_ == FlashWriteFailureTold::ByReader)
                ctx_.prompts.message(back.failureText());
        } else {
            putBack.prepend(name);
        }
    }
    // The records are cleared, so a second call restores nothing again.
    replaced_.clear();
    rewritten_.clear();
    const QString where = QDir::toNativeSeparators(folder_.path(unitFolder_));
    if (!putBack.isEmpty())
        qCDebug(veldoFlashLog).noquote() << "flash read-back: put back as they were in" << where + QLatin1Char(':')
                                         << putBack.join(QStringLiteral(", "));
    if (!removed.isEmpty())
        qCDebug(veldoFlashLog).noquote() << "flash read-back: removed again, as they were not there, from"
                                         << where + QLatin1Char(':') << removed.join(QStringLiteral(", "));
    if (!leftAsWritten.isEmpty())
        qCDebug(veldoFlashLog).noquote() << "flash read-back: left as read, as they could not be kept, in"
                                         << where + QLatin1Char(':') << leftAsWritten.join(QStringLiteral(", "));
}

void FlashReaderRun::traceRewritten() const
{
    if (rewritten_.isEmpty())
        return;
    qCDebug(veldoFlashLog).noquote() << "flash read-back: rewrote in"
                                     << QDir::toNativeSeparators(folder_.path(unitFolder_)) + QLatin1Char(':')
                                     << rewritten_.join(QStringLiteral(", "));
}

FlashReadBack FlashReaderRun::stop()
{
    // Files are restored only when the port was lost. For any other error, the files already
    // written stay.
    if (cutByLostPort())
        putBackReplacedFiles();
    traceRewritten();
    // A file that could not be written is the disk's fault, not the
    // instrument's: the box says which file and why.
    if (!tally_.failedWrite)
        ctx_.prompts.message(texts_.error);
    else if (told_ == FlashWriteFailureTold::ByReader)
        ctx_.prompts.message(tally_.failedWrite->failureText());
    return {-1, tally_};
}

FlashReadBack FlashReaderRun::finish()
{
    // A lost port comes before any section failure. No section is called not found, because the
    // flash contents are partly unknown.
    if (cutByLostPort()) {
        qCDebug(veldoFlashLog).noquote() << "flash read-back: port lost; pages without a good reply:"
                                         << tally_.unanswered;
        putBackReplacedFiles();
        return {-1, tally_};
    }
    traceRewritten();
    if (!anyFailed_)
        return {0, tally_};
    qCDebug(veldoFlashLog).noquote() << "flash read-back:" << texts_.notFound << "- pages without a good reply:"
                                     << tally_.unanswered;
    ctx_.console.setStatus(texts_.notFound);
    // The pause keeps the not-found status on screen long enough to read before the caller
    // continues.
    ctx_.clock.sleepMs(kNotFoundPauseMs);
    return {-1, tally_};
}
