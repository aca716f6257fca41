#pragma once

#include "flash/FlashLayout.h"
#include "flash/FlashPackers.h"
#include "link/protocol/LinkContext.h"

#include <QByteArray>
#include <QList>

class PictureCanvas;
class ProgramFolder;

// What a writer works with: the link, the program folder its files come
// from, the flash panel's progress picture, and the report panel's
// internal-reference choice for the factor packer.
struct FlashSendContext {
    LinkContext& link;
    const ProgramFolder& folder;
    PictureCanvas& progress;
    int intRefChoice = 0;

    FlashPackContext pack() const { return {link.globals, folder, link.clock, link.prompts, intRefChoice}; }
};

// The flash panel's items, each sent by its own writer, in the panel's order.
enum class FlashSendItem { WellFormat, LedXy, TempFactor, IntFactor, Blank };
inline constexpr int kFlashSendItemCount = 5;
// The item's caption on the flash panel, as the user knows it.
QString flashSendItemCaption(FlashSendItem item);

// False, after "COMPORT not opened. Click Connect", when no port is open.
bool flashPortReady(LinkContext& ctx);
// The port was lost (or closed) since the send began: the writers stop at
// once and report no page; the send says once what went and what did not.
bool flashPortGone(const LinkContext& ctx);

// The four lines into the page buffer: 200 ms, then each line 10 ms after the
// last, and 100 ms after the fourth. False when a line was not echoed whole
// (the instrument stopped answering): the buffer then holds part of the page.
[[nodiscard]] bool writeFlashPageLines(LinkContext& ctx, const QList<QByteArray>& lines);

// A page that is never read back (a bank's header page, bank 0's end page):
// its lines, then the commit only when every line went in whole. A page not
// written whole or not committed is reported, naming it by `what`; false then.
bool writeFlashUnreadPage(LinkContext& ctx, FlashSendItem item, int bank, int firstLine,
                          const QList<QByteArray>& lines, const QString& what);

// A bank's header page as above.
bool writeFlashHeaderPage(LinkContext& ctx, FlashSendItem item, int bank, const QByteArray& title,
                          const QByteArray& lastLine = kFlashNoDateLine);

// Whether the section's name line, check byte and "/" included, fits its 24 bytes.
bool flashNameLineFits(const FlashSection& section);

// "Error writing" and the page's name (the name line's text up to its first
// "/"), the name line's bytes as numbers, whether the instrument stopped
// answering, and the panel item to send again.
void reportFlashWriteError(LinkContext& ctx, FlashSendItem item, const QByteArray& nameLine, bool silent = false);

// One data page: built from the packed bytes, written, committed and read
// back, up to two tries; a try whose lines did not all go in whole is not
// committed. Packing that failed sends nothing. Either failure is reported
// with the name line; false then.
bool writeFlashDataPage(FlashSendContext& ctx, FlashSendItem item, const FlashSection& section,
                        const PackedBytes& packed, bool showNameLine = true);
