#include "flash/FlashWriters.h"

#include "core/Clock.h"
#include "core/Rounding.h"
#include "link/commands/FlashPages.h"
#include "picture/PictureCanvas.h"

namespace {

constexpr int kBeforeFirstLineMs = 200;
constexpr int kBetweenLinesMs = 10;
constexpr int kAroundCommitMs = 100;
constexpr int kWriteTries = 2;
constexpr int kLastBufferLine = kFlashPageLines - 1;

void showProgress(PictureCanvas& progress, const QString& text)
{
    progress.clear();
    progress.print(text);
}

// One pass over the section as written; whether the instrument stopped
// answering on the way (a page whose lines did not all go in is not committed).
struct LedPass {
    QByteArray joined; // the pages read back; empty when a reply was bad
    bool silent = false;
};

// Commits the page buffer with the pauses around it, when every line of the
// page went in whole; the next page follows. An unanswered commit is left to
// the read-back to judge.
void commitLedPage(LinkContext& link, int& page, bool& pageWhole, LedPass& pass)
{
    link.clock.sleepMs(kAroundCommitMs);
    if (!pageWhole || CommitFlashPage(link, kLedXyBank, page) == FlashStep::NoReply)
        pass.silent = true;
    link.clock.sleepMs(kAroundCommitMs);
    page += kFlashPageLines;
    pageWhole = true;
}

bool written(FlashStep step) { return step == FlashStep::Done; }

// One pass over the section: name line, the data lines four to a page, the
// last page completed with empty lines; then every page read back and joined.
LedPass writeLedSection(FlashSendContext& ctx, const QByteArray& nameLine, const QByteArray& packed)
{
    LinkContext& link = ctx.link;
    LedPass pass;
    link.clock.sleepMs(kBeforeFirstLineMs);
    bool pageWhole = written(WriteFlashLine(link, 0, nameLine));
    int bufferLine = 1;
    int page = ledXySection().firstLine;
    for (qsizetype at = 0; at < packed.size(); at += kFlashLineBytes) {
        if (flashPortGone(link))
            return pass;
        link.clock.sleepMs(kBetweenLinesMs);
        pageWhole = written(WriteFlashLine(link, bufferLine, packed.mid(at, kFlashLineBytes))) && pageWhole;
        if (bufferLine == kLastBufferLine) {
            commitLedPage(link, page, pageWhole, pass);
            bufferLine = 0;
        } else {
            ++bufferLine;
        }
        const double percent = static_cast<double>(at + 1) / static_cast<double>(packed.size()) * 100;
        showProgress(ctx.progress, QStringLiteral("LEDXY -> ") + QString::number(roundHalfEven(percent))
                                       + QLatin1Char('%'));
    }
    if (flashPortGone(link))
        return pass;
    if (bufferLine != 0) {
        for (; bufferLine <= kLastBufferLine; ++bufferLine) {
            link.clock.sleepMs(kBetweenLinesMs);
            pageWhole = written(WriteFlashLine(link, bufferLine, QByteArray())) && pageWhole;
        }
        commitLedPage(link, page, pageWhole, pass);
    }

    link.clock.sleepMs(kAroundCommitMs);
    QByteArray joined;
    bool everyReplyGood = true;
    for (const int line : ledXySection().pageLines()) {
        if (flashPortGone(link))
            return pass;
        const FlashPage read = ReadFlashPage(link, kLedXyBank, line);
        joined += read.data;
        everyReplyGood = everyReplyGood && read.good;
        link.clock.sleepMs(kAroundCommitMs);
        showProgress(ctx.progress, QStringLiteral("LEDXY <- ") + QString::number(line / kFlashPageLines));
    }
    if (everyReplyGood)
        pass.joined = joined;
    return pass;
}

} // namespace

bool WriteLedXyToFlash(FlashSendContext& ctx)
{
    if (!flashPortReady(ctx.link))
        return false;
    const bool header = writeFlashHeaderPage(ctx.link, FlashSendItem::LedXy, kLedXyBank, kLedXyTitle);
    if (flashPortGone(ctx.link))
        return false;
    const FlashSection& section = ledXySection();
    const PackedBytes packed = PackLedXyBytes(ctx.pack(), QStringLiteral("ledxy.dat"));
    // A table that cannot be packed, or more LEDs than the pages hold, is not sent.
    if (!packed || packed->size() > section.dataCapacity() - kFlashLineBytes) {
        reportFlashWriteError(ctx.link, FlashSendItem::LedXy, flashNameLine(section, 0));
        return false;
    }
    const QByteArray image = flashSectionImage(section, *packed);
    const QByteArray nameLine = image.left(kFlashNameLineBytes);
    bool silent = false;
    for (int attempt = 0; attempt < kWriteTries && !flashPortGone(ctx.link); ++attempt) {
        const LedPass pass = writeLedSection(ctx, nameLine, *packed);
        if (pass.joined == image)
            return header;
        silent = pass.silent;
    }
    reportFlashWriteError(ctx.link, FlashSendItem::LedXy, nameLine, silent);
    return false;
}
