#include "flash/FlashTransfers.h"

#include "core/LongWork.h"
#include "link/port/ModCOMM.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "flash/FlashLog.h"
#include "flash/FlashReaders.h"
#include "flash/FlashWriters.h"
#include "link/protocol/ExchangeScope.h"
#include "link/protocol/SendSteps.h"
#include "picture/PictureCanvas.h"

#include <QStringList>

namespace {

const char* const kLabels[kFlashSectionItems] = {"->Well Format", "->Led XY", "->Temp Factor", "->Internal Ref",
                                                 "->Blank"};

void startProgress(PictureCanvas& progress)
{
    progress.clear();
    progress.setScale(0, 0, 100, 100);
}

void finishProgress(PictureCanvas& progress)
{
    progress.clear();
    progress.print(QStringLiteral("Done"));
}

QString itemList(const FlashSectionTicks& ticked, int from, int to)
{
    QStringList captions;
    for (int item = from; item < to; ++item)
        if (ticked[static_cast<size_t>(item)])
            captions << flashSendItemCaption(static_cast<FlashSendItem>(item));
    return captions.isEmpty() ? QStringLiteral("none") : captions.join(QStringLiteral(", "));
}

// A transfer the lost port ends, told once: the ticked items before `cut`
// went whole, the one under way and those after it did not.
void tellCut(LinkContext& link, const FlashSectionTicks& ticked, int cut, const QString& done, const QString& notDone,
             const QString& again)
{
    link.prompts.message(kPortLostText + QLatin1Char('\n') + done + QStringLiteral(": ") +
                         itemList(ticked, 0, cut) + QLatin1Char('\n') + notDone + QStringLiteral(": ") +
                         itemList(ticked, cut, kFlashSectionItems) +
                         QStringLiteral("\nClick Connect, then ") + again + QStringLiteral(" again."));
}

// How a transfer of the ticked items ended, the item the lost port cut, and
// the items that went whole.
struct TickedEnd {
    FlashAction action;
    int cut = 0;
    FlashSectionTicks whole{};
};

// What the trace keeps of a transfer's end: a SEND or RECEIVE that went
// through says so, one that did not says which items did and which not.
void traceEnd(const QString& transfer, const FlashSectionTicks& ticked, const TickedEnd& end, const QString& done,
              const QString& notDone)
{
    FlashSectionTicks whole{};
    FlashSectionTicks failed{};
    for (size_t item = 0; item < ticked.size(); ++item) {
        whole[item] = ticked[item] && end.whole[item];
        failed[item] = ticked[item] && !end.whole[item];
    }
    const QString items = QStringLiteral("; ") + done + QStringLiteral(": ") + itemList(whole, 0, kFlashSectionItems)
        + QStringLiteral("; ") + notDone + QStringLiteral(": ") + itemList(failed, 0, kFlashSectionItems);
    QString text = QStringLiteral("flash ") + transfer;
    switch (end.action) {
    case FlashAction::Done:
        text += failed == FlashSectionTicks{} ? QStringLiteral(" went through: ") + itemList(whole, 0, kFlashSectionItems)
                                              : QStringLiteral(" ended with items that did not go through") + items;
        break;
    case FlashAction::PortLost:
        text += QStringLiteral(" cut by the lost port") + items;
        break;
    case FlashAction::Stopped:
        text += QStringLiteral(" stopped as its window closed") + items;
        break;
    case FlashAction::Busy:
        text += QStringLiteral(" refused: another transfer holds the link");
        break;
    case FlashAction::PortClosed:
        text += QStringLiteral(" refused: no port is open");
        break;
    case FlashAction::Declined:
        return;
    }
    qCDebug(veldoFlashLog).noquote() << text;
}

// Each ticked item announced and run in order, the picture cleared between
// items. The items are one transfer that holds the link, so no other exchange
// gets between their pages; a window that closes ends it between two items,
// and a lost port ends it after the item under way. What it ended with is told
// by the caller once the link is free, so that no box holds it.
template <typename Run>
TickedEnd runTicked(FlashSendContext& ctx, const FlashSectionTicks& ticked, Run run)
{
    const LongWork::SoleScope busy(ctx.link.comm.guard().flashWork());
    if (!busy.owned())
        return {FlashAction::Busy};
    if (!flashPortReady(ctx.link))
        return {FlashAction::PortClosed};
    ExchangeScope transfer(ctx.link);
    if (transfer.refused())
        return {FlashAction::Busy};
    FlashSendContext held{transfer.context(), ctx.folder, ctx.progress, ctx.intRefChoice};
    startProgress(ctx.progress);
    TickedEnd end{FlashAction::Stopped};
    for (int item = 0; item < kFlashSectionItems; ++item) {
        if (transfer.stopRequested())
            return end;
        if (item > 0)
            ctx.progress.clear();
        if (!ticked[static_cast<size_t>(item)])
            continue;
        ctx.progress.print(QLatin1String(kLabels[item]));
        const bool whole = run(held, item);
        if (flashPortGone(held.link)) {
            end.action = FlashAction::PortLost;
            end.cut = item;
            return end;
        }
        end.whole[static_cast<size_t>(item)] = whole;
    }
    finishProgress(ctx.progress);
    end.action = FlashAction::Done;
    return end;
}

} // namespace

FlashAction sendFlashSections(FlashSendContext& ctx, const FlashSectionTicks& ticked)
{
    const TickedEnd end = runTicked(ctx, ticked, [](FlashSendContext& held, int item) {
        switch (item) {
        case 0: return WriteWellFormatToFlash(held);
        case 1: return WriteLedXyToFlash(held);
        case 2: return WriteTempFactorToFlash(held);
        case 3: return WriteIntFactorToFlash(held);
        default: return WriteBlankToFlash(held);
        }
    });
    traceEnd(QStringLiteral("SEND"), ticked, end, QStringLiteral("sent"), QStringLiteral("not sent"));
    if (end.action == FlashAction::PortLost)
        tellCut(ctx.link, ticked, end.cut, QStringLiteral("Sent"), QStringLiteral("Not sent"),
                QStringLiteral("send the items not sent"));
    return end.action;
}

FlashAction receiveFlashSections(FlashSendContext& ctx, const FlashSectionTicks& ticked)
{
    const int serial = ctx.link.globals.serialNumber;
    const QString unitFolder = ProgramFolder::unitFolderName(serial);
    // Without a serial number the suffix is empty and the last two go to config as well.
    const QString suffix = serial >= 1 ? QStringLiteral("SN") + QString::number(serial) : QString();
    // A reader the lost port cuts short leaves its files as they were (FlashReaderRun).
    const TickedEnd end = runTicked(ctx, ticked, [&](FlashSendContext& held, int item) {
        switch (item) {
        case 0: return ReadWellFormatFromFlash(held.link, held.folder, unitFolder).result == 0;
        case 1: return ReadLedXyFromFlash(held.link, held.folder, held.progress, unitFolder).result == 0;
        case 2: return ReadTempFactorFromFlash(held.link, held.folder, unitFolder).result == 0;
        case 3: return ReadIntFactorFromFlash(held.link, held.folder, suffix).result == 0;
        default: return ReadBlankFromFlash(held.link, held.folder, suffix).result == 0;
        }
    });
    traceEnd(QStringLiteral("RECEIVE"), ticked, end, QStringLiteral("read"), QStringLiteral("not read"));
    if (end.action == FlashAction::PortLost)
        tellCut(ctx.link, ticked, end.cut, QStringLiteral("Read"), QStringLiteral("Not read"),
                QStringLiteral("receive the items not read"));
    return end.action;
}

FlashAction recalcInternalFactors(const FlashPackContext& ctx, LongWork& flashWork)
{
    {
        const LongWork::SoleScope busy(flashWork);
        if (!busy.owned())
            return FlashAction::Busy;
        if (ctx.prompts.question(QStringLiteral("Recalculate and replace internal factor files?"),
                                 PromptButtons::YesNoCancel)
            != PromptAnswer::Yes)
            return FlashAction::Declined;
        for (const QString& format : {QStringLiteral("w6"), QStringLiteral("p35"), QStringLiteral("w24")})
            PackIntFactorBytes(ctx, format);
    }
    // Said once the work is over: the box holds no other transfer back.
    ctx.prompts.message(QStringLiteral("done"));
    return FlashAction::Done;
}
