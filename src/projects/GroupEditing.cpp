/*
 * Edits the well group table in three ways. It can arrange wells into equal blocks by a shape read
 * from a caption. It can rename the selected group, after checking that the group file can hold
 * the name. It can clear all groups after a question. Arranging rebuilds the list with group 0
 * selected and redraws every well. Renaming changes the list entry and the table name in place.
 */
#include "projects/GroupEditing.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/Windows1252Names.h"
#include "projects/WellGroupFile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kListedWells = 384;

// A small whole number from a caption's digits by the numeric-value rule; 0 when none fits.
int shapeNumber(const QString& text)
{
    const double v = textValue(text);
    // Values that are not finite or are outside 0 to 1000 give 0, which also keeps the cast to int
    // in range.
    if (!std::isfinite(v) || v < 0 || v > 1000)
        return 0;
    return static_cast<int>(roundHalfEven(v));
}

} // namespace

std::optional<GroupComboList> AutoArrangeWellGroups(WellGroupTable& groups, int plateRows, int plateColumns,
                                                    const QString& caption, PlateRedraw& plate)
{
    // The caption's first two characters give the block's rows and characters 4 and 5 its columns,
    // so "02x03" gives 2 by 3.
    const int rp = shapeNumber(caption.left(2));
    const int cp = shapeNumber(caption.mid(3, 2));
    if (rp < 1 || cp < 1 || plateRows < 1 || plateColumns < 1)
        return std::nullopt;

    for (int i = 0; i < kListedWells; ++i) {
        groups.wellGroup[i] = -1;
        groups.groupName[i] = QStringLiteral("Free");
    }
    const int plateWells = std::min(plateRows * plateColumns, kListedWells);
    // blocks counts whole blocks; the loop runs one past it so that a partial block at the end
    // still gets a group.
    const int blocks = plateRows * plateColumns / (rp * cp);
    for (int g = 0; g <= blocks && g < kListedWells; ++g) {
        int first = -1;
        for (int w = 0; w < plateWells; ++w) {
            if (groups.wellGroup[w] < 0) {
                first = w;
                break;
            }
        }
        // Once every well is grouped, the remaining group numbers are skipped and keep the name
        // Free.
        if (first < 0)
            continue;
        for (int j = 1; j <= rp; ++j) {
            for (int k = 1; k <= cp; ++k) {
                // Wells are numbered down the columns. With 8 rows, a 2 by 3 block from well 0
                // takes wells 0, 1, 8, 9, 16 and 17.
                const int well = first + (j - 1) + (k - 1) * plateRows;
                // Wells past the plate or already grouped are skipped, so a block can end up
                // smaller than rp by cp.
                if (well >= plateWells || groups.wellGroup[well] >= 0)
                    continue;
                groups.wellGroup[well] = g;
                groups.groupName[g] = QStringLiteral("Group%1").arg(g);
            }
        }
    }
    GroupComboList list = RefreshGroupCombo(groups, 0);
    redrawEveryWell(plate, plateRows, plateColumns);
    return list;
}

bool renameGroup(WellGroupTable& groups, GroupComboList& list, Prompts& prompts)
{
    if (list.currentIndex < 0 || list.currentIndex >= list.entries.size())
        return false;
    const QString selected = list.entries.at(list.currentIndex);
    const int n = shapeNumber(selected.left(3));
    // The dialog opens with the entry's text after its three digits and "_", which is the current
    // name.
    QString answer = prompts.input(QStringLiteral("Enter Group Name"), QString(), selected.mid(4));
    // The question is asked before n is checked, so an entry that does not fit still prompts and
    // then discards the answer.
    if (n >= kListedWells || n >= list.entries.size())
        return false; // the entry does not describe a group of the table
    // A name chgroup.dat would not give back as typed is refused, and asked
    // again with what was typed, to be mended; cancelled then, the group
    // keeps its name.
    while (const auto refusal = typedNameRefusal(groupNameRoom(), answer)) {
        prompts.message(*refusal);
        answer = prompts.input(QStringLiteral("Enter Group Name"), QString(), answer);
        if (answer.isEmpty())
            return false;
    }
    // An empty answer that passes the check names the group Free.
    const QString name = answer.isEmpty() ? QStringLiteral("Free") : answer;
    // Entries run from group 0 without gaps, so the group number is also the entry's index in the
    // list.
    list.entries[n] = groupEntryText(n, name);
    groups.groupName[n] = name;
    return true;
}

std::optional<GroupComboList> clearWellGroups(WellGroupTable& groups, int plateRows, int plateColumns,
                                              Prompts& prompts, PlateRedraw& plate)
{
    // Any answer but Yes leaves the table unchanged and returns no list.
    if (prompts.question(QStringLiteral("Do you like to Clear Group lists?"), PromptButtons::YesNo) != PromptAnswer::Yes)
        return std::nullopt;
    return ResetWellGroups(groups, plateRows, plateColumns, plate);
}
