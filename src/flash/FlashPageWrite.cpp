/*
 * Writes flash pages over the link and reports the ones that fail. A data page is built from
 * packed bytes into an image, cut into lines, written with fixed pauses, committed and read back,
 * for up to two tries. A header page is written and committed with no read-back. A commit follows
 * only when every line went in whole. Each message goes through reportPage, which says nothing
 * once the port is closed.
 */
#include "flash/FlashPageWrite.h"

#include "core/Clock.h"
#include "core/Prompts.h"
#include "link/commands/FlashPages.h"
#include "link/port/ModCOMM.h"
#include "picture/PictureCanvas.h"

#include <QStringList>

namespace {

constexpr int kBeforeFirstLineMs = 200;
constexpr int kBetweenLinesMs = 10;
constexpr int kAfterLastLineMs = 100;
constexpr int kBeforeReadBackMs = 100;
constexpr int kWriteTries = 2;
// Name, ":", size text, "/", check byte, "/".
constexpr int kNameLineMarks = 4;

// The table is indexed by the FlashSendItem's value, so its order must follow the enum's.
const char* const kItemCaptions[kFlashSendItemCount] = {"Well FORMAT (w24,w6,p35)", "LED XY (Light Calibration)",
                                                        "Temperature Calibration", "Internal Reference Factor",
                                                        "Blank measure"};

QByteArray withoutPadding(QByteArray nameLine)
{
    // Only trailing NULs are removed; a NUL inside the line stays.
    while (nameLine.endsWith('\0'))
        nameLine.chop(1);
    return nameLine;
}

// The name line as text, without its NUL padding.
QString shownNameLine(const QByteArray& nameLine) { return QString::fromLatin1(withoutPadding(nameLine)); }

// The message of a page that did not go into flash as it should. A port
// that is gone is told once by the send, not page by page.
void reportPage(LinkContext& ctx, FlashSendItem item, const QString& what, const QByteArray& bytes, bool silent)
{
    if (flashPortGone(ctx))
        return;
    QString text = QStringLiteral("Error writing ") + what;
    // The unread pages pass no bytes, so their message has no byte list.
    if (!bytes.isEmpty()) {
        QStringList numbers;
        for (const char b : bytes)
            numbers << QString::number(static_cast<uchar>(b));
        text += QStringLiteral("\nName line bytes: ") + numbers.join(QLatin1Char(','));
    }
    if (silent)
        text += QStringLiteral("\nThe instrument stopped answering.");
    text += QStringLiteral("\nSend \"") + flashSendItemCaption(item) + QStringLiteral("\" again.");
    ctx.prompts.message(text);
}

} // namespace

QString flashSendItemCaption(FlashSendItem item)
{
    return QLatin1String(kItemCaptions[static_cast<int>(item)]);
}

bool flashPortReady(LinkContext& ctx)
{
    if (ctx.comm.portOpen())
        return true;
    ctx.prompts.message(QStringLiteral("COMPORT not opened. Click Connect"));
    return false;
}

bool flashPortGone(const LinkContext& ctx) { return !ctx.comm.portOpen(); }

bool writeFlashPageLines(LinkContext& ctx, const QList<QByteArray>& lines)
{
    bool whole = true;
    // With four lines, as the header gives, the pauses add up to 200 + 3 × 10 + 100 = 330 ms.
    ctx.clock.sleepMs(kBeforeFirstLineMs);
    // Each line is written, and an absent entry is sent as an empty array. The call stands before
    // && whole, so a failed line does not skip the calls for the lines after it.
    for (int line = 0; line < kFlashPageLines; ++line) {
        // A closed port ends the write at once, without the closing pause.
        if (flashPortGone(ctx))
            return false;
        if (line > 0)
            ctx.clock.sleepMs(kBetweenLinesMs);
        // The other lines still go: an instrument that answers again takes them.
        whole = WriteFlashLine(ctx, line, line < lines.size() ? lines.at(line) : QByteArray()) == FlashStep::Done
            && whole;
    }
    ctx.clock.sleepMs(kAfterLastLineMs);
    return whole;
}

bool writeFlashUnreadPage(LinkContext& ctx, FlashSendItem item, int bank, int firstLine,
                          const QList<QByteArray>& lines, const QString& what)
{
    // A buffer holding part of the page is not stored: flash keeps the page it had.
    if (writeFlashPageLines(ctx, lines) && CommitFlashPage(ctx, bank, firstLine) == FlashStep::Done)
        return true;
    reportPage(ctx, item, what, {}, true);
    return false;
}

bool writeFlashHeaderPage(LinkContext& ctx, FlashSendItem item, int bank, const QByteArray& title,
                          const QByteArray& lastLine)
{
    return writeFlashUnreadPage(ctx, item, bank, kFlashHeaderLine, {kFlashVersionLine, kFlashMakerLine, title, lastLine},
                         QStringLiteral("the header page ") + QString::fromLatin1(title));
}

bool flashNameLineFits(const FlashSection& section)
{
    // For a 24-byte name line, a name of 16 and a size text of 4 just fit: 16 + 4 + 4 = 24.
    return section.name.size() + section.sizeText.size() + kNameLineMarks <= kFlashNameLineBytes;
}

void reportFlashWriteError(LinkContext& ctx, FlashSendItem item, const QByteArray& nameLine, bool silent)
{
    const QByteArray bytes = withoutPadding(nameLine);
    // The shown name runs through the first "/", so "ABC:72/…" is named "ABC:72/". With no "/",
    // the whole line shows.
    const qsizetype nameEnd = bytes.indexOf('/');
    reportPage(ctx, item, QString::fromLatin1(nameEnd < 0 ? bytes : bytes.left(nameEnd + 1)), bytes, silent);
}

bool writeFlashDataPage(FlashSendContext& ctx, FlashSendItem item, const FlashSection& section,
                        const PackedBytes& packed, bool showNameLine)
{
    LinkContext& link = ctx.link;
    // Nothing is written in this case; the report carries the name line that flashNameLine gives
    // for 0.
    if (!packed || !flashNameLineFits(section)) {
        reportFlashWriteError(link, item, flashNameLine(section, 0));
        return false;
    }
    const QByteArray image = flashSectionImage(section, *packed);
    const QByteArray nameLine = image.left(kFlashNameLineBytes);
    if (showNameLine) {
        ctx.progress.clear();
        ctx.progress.print(shownNameLine(nameLine));
    }
    QList<QByteArray> lines;
    for (int line = 0; line < kFlashPageLines; ++line)
        lines << image.mid(line * kFlashLineBytes, kFlashLineBytes);

    // silent ends true when the last try's lines did not go in whole or its commit got no reply. A
    // read-back that differs after an answered commit leaves it false.
    bool silent = false;
    for (int attempt = 0; attempt < kWriteTries && !flashPortGone(link); ++attempt) {
        // A buffer holding part of the page is not stored; the next try writes it whole.
        silent = !writeFlashPageLines(link, lines);
        if (silent)
            continue;
        // An unanswered commit is left to the read-back to judge.
        silent = CommitFlashPage(link, section.bank, section.firstLine) == FlashStep::NoReply;
        link.clock.sleepMs(kBeforeReadBackMs);
        const FlashPage page = ReadFlashPage(link, section.bank, section.firstLine);
        // Only a good read-back that equals the whole image byte for byte ends the tries.
        if (page.good && page.data == image)
            return true;
    }
    // This is reached after both tries fail or once the port is gone; for a closed port,
    // reportPage says nothing.
    reportFlashWriteError(link, item, nameLine, silent);
    return false;
}
