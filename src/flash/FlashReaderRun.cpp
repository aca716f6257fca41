#include "flash/FlashReaderRun.h"

#include "core/Clock.h"
#include "core/Console.h"
#include "core/DateStamp.h"
#include "core/Fields.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/TextFile.h"
#include "flash/FlashLog.h"

#include <QFileInfo>

namespace {

const QString kSharedConfigFolder = QStringLiteral("config");
const QString kUnitFolderPrefix = QStringLiteral("config_");
constexpr int kNotFoundPauseMs = 500;

} // namespace

QString unitFolderFromName(const QString& folderName)
{
    return folderName.isEmpty() ? kSharedConfigFolder : folderName;
}

QString unitFolderFromSuffix(const QString& serialSuffix)
{
    return serialSuffix.isEmpty() ? kSharedConfigFolder : kUnitFolderPrefix + serialSuffix;
}

FlashReaderRun::FlashReaderRun(LinkContext& ctx, const ProgramFolder& folder, QString unitFolder,
                               FlashReaderTexts texts, FlashWriteFailureTold told)
    : ctx_(ctx)
    , folder_(folder)
    , unitFolder_(std::move(unitFolder))
    , texts_(std::move(texts))
    , told_(told)
{
}

QString FlashReaderRun::readingTimeLine() const
{
    return quoted(formatDateStamp(ctx_.clock.now(), QStringLiteral("yyyymmdd hh:mm")));
}

std::optional<QByteArray> FlashReaderRun::read(const FlashSection& section, const FlashPageStep& afterPage)
{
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
    const QString path = folder_.path(unitFolder_ + QLatin1Char('/') + fileName);
    // Files go only into a unit folder that is there; none is made here.
    FileWriteResult written = QFileInfo(folder_.path(unitFolder_)).isDir()
        ? writeAt(path)
        : FileWriteResult::failed(path, QStringLiteral("its folder is missing"));
    if (!written && !tally_.failedWrite) {
        qCDebug(veldoFlashLog).noquote() << "flash read-back: not written:" << written.failureText();
        tally_.failedWrite = written;
    }
    return written;
}

FlashReadBack FlashReaderRun::stop()
{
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
    if (!anyFailed_)
        return {0, tally_};
    qCDebug(veldoFlashLog).noquote() << "flash read-back:" << texts_.notFound << "- pages without a good reply:"
                                     << tally_.unanswered;
    ctx_.console.setStatus(texts_.notFound);
    ctx_.clock.sleepMs(kNotFoundPauseMs);
    return {-1, tally_};
}
