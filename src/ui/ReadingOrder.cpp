#include "ui/ReadingOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QRect>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Controls that touch by a pixel or two still read as apart.
constexpr int kTouch = 2;
// So do blocks that overlap by a sliver of their extent (a picture a few
// pixels over the column beside it).
constexpr int kSliverParts = 20;

int sliverOf(int extent)
{
    return std::max(kTouch, extent / kSliverParts);
}

struct ReadingBlock {
    QRect place;
    QList<QWidget*> controls; // in their own reading order
};

// An option of a set of which another is chosen: Tab stops at the chosen one
// only, and the arrow keys move among them.
bool otherOptionChosen(const QWidget* w)
{
    const auto* option = qobject_cast<const QAbstractButton*>(w);
    if (!option || !option->isCheckable() || option->isChecked())
        return false;
    if (const QButtonGroup* group = option->group())
        return group->exclusive() && group->checkedButton();
    if (!option->autoExclusive() || !option->parentWidget())
        return false;
    const QList<QAbstractButton*> siblings =
        option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    return std::any_of(siblings.begin(), siblings.end(), [option](const QAbstractButton* other) {
        return other != option && other->autoExclusive() && other->isChecked() && !other->group() &&
               other->metaObject() == option->metaObject();
    });
}

bool takesTab(const QWidget* w)
{
    // A scroll area holding controls is read through, not stopped at.
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
           !qobject_cast<const QScrollArea*>(w) && !otherOptionChosen(w);
}

QList<ReadingBlock> ordered(QList<ReadingBlock> blocks);

// Split at the first band along one axis that no block straddles; false when none.
template <typename Start, typename End>
bool splitAlong(QList<ReadingBlock>& blocks, Start start, End end)
{
    std::stable_sort(blocks.begin(), blocks.end(),
                     [&](const ReadingBlock& a, const ReadingBlock& b) { return start(a.place) < start(b.place); });
    int reach = end(blocks.first().place);
    for (qsizetype i = 1; i < blocks.size(); ++i) {
        if (start(blocks[i].place) > reach - sliverOf(end(blocks[i].place) - start(blocks[i].place))) {
            QList<ReadingBlock> before = ordered(blocks.mid(0, i));
            before += ordered(blocks.mid(i));
            blocks = before;
            return true;
        }
        reach = std::max(reach, end(blocks[i].place));
    }
    return false;
}

// Rows first, then columns; blocks that neither splits read by their top, then left.
QList<ReadingBlock> ordered(QList<ReadingBlock> blocks)
{
    if (blocks.size() < 2)
        return blocks;
    if (splitAlong(blocks, [](const QRect& r) { return r.top(); }, [](const QRect& r) { return r.bottom(); }))
        return blocks;
    if (splitAlong(blocks, [](const QRect& r) { return r.left(); }, [](const QRect& r) { return r.right(); }))
        return blocks;
    std::stable_sort(blocks.begin(), blocks.end(), [](const ReadingBlock& a, const ReadingBlock& b) {
        return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
    });
    return blocks;
}

// A panel without a border reads as where its controls stand, not as its
// box: an empty margin of it lying under a control beside it is no overlap.
bool bordered(const QWidget& panel)
{
    if (qobject_cast<const QGroupBox*>(&panel))
        return true;
    const auto* frame = qobject_cast<const QFrame*>(&panel);
    return (frame && frame->frameShape() != QFrame::NoFrame) || panel.autoFillBackground();
}

QRect placeOf(const QWidget& panel, const QList<QWidget*>& controls)
{
    if (bordered(panel))
        return panel.geometry();
    QRect place;
    for (const QWidget* control : controls)
        place |= QRect(control->mapTo(&panel, QPoint(0, 0)), control->size());
    return place.translated(panel.pos());
}

const char* const kReadsAfter = "veldoReadsAfter";

// Controls read with another (readWith) join that one's block, right after it.
void joinFollowers(QList<ReadingBlock>& blocks)
{
    for (qsizetype i = 0; i < blocks.size();) {
        const QWidget* follower = blocks[i].controls.size() == 1 ? blocks[i].controls.first() : nullptr;
        const QObject* leader = follower ? follower->property(kReadsAfter).value<QObject*>() : nullptr;
        const auto with = std::find_if(blocks.begin(), blocks.end(), [leader](const ReadingBlock& b) {
            return leader && b.controls.contains(leader);
        });
        if (with == blocks.end() || with - blocks.begin() == i) {
            ++i;
            continue;
        }
        with->place |= blocks[i].place;
        with->controls += blocks[i].controls;
        blocks.removeAt(i);
    }
}

QList<QWidget*> controlsOf(const QWidget& container)
{
    QList<ReadingBlock> base;
    QList<ReadingBlock> over; // panels lying over a block before them
    for (QObject* child : container.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        ReadingBlock block{w->geometry(), {}};
        if (takesTab(w))
            block.controls = {w};
        else
            block.controls = controlsOf(*w);
        if (block.controls.isEmpty())
            continue;
        if (!takesTab(w))
            block.place = placeOf(*w, block.controls);
        const bool overAnother = std::any_of(base.begin(), base.end(), [&](const ReadingBlock& b) {
            const QRect common = b.place.intersected(block.place);
            return common.width() > sliverOf(std::min(b.place.width(), block.place.width())) &&
                   common.height() > sliverOf(std::min(b.place.height(), block.place.height()));
        });
        (overAnother ? over : base).append(block);
    }
    joinFollowers(base);
    QList<QWidget*> controls;
    for (const ReadingBlock& block : ordered(base))
        controls += block.controls;
    for (const ReadingBlock& block : over)
        controls += block.controls;
    return controls;
}

} // namespace

QList<QWidget*> readingOrder(const QWidget& root)
{
    // A panel hidden, or lying in one that is, shows none of its controls,
    // though none of them was hidden itself.
    if (!root.isWindow() && !root.isVisibleTo(root.window()))
        return {};
    return controlsOf(root);
}

void readWith(QWidget& leader, QWidget& follower)
{
    follower.setProperty(kReadsAfter, QVariant::fromValue(static_cast<QObject*>(&leader)));
}

bool focusNextInReadingOrder(QWidget& root, bool next)
{
    const QList<QWidget*> order = readingOrder(root);
    if (order.isEmpty())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.size() && focus; ++i) {
        if (order[i] == focus || order[i]->isAncestorOf(focus) || order[i]->focusProxy() == focus)
            at = i;
    }
    const qsizetype count = order.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    order[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void focusFirstInReadingOrder(QWidget& root)
{
    const QList<QWidget*> order = readingOrder(root);
    if (!order.isEmpty())
        order.first()->setFocus(Qt::TabFocusReason);
}
