/*
 * Rebuilds the entries of the group list from the well group table. On the way it refreshes the
 * table's used flags and renames used groups still called Free. The selected entry is then looked
 * up by group number.
 */
#include "projects/GroupCombo.h"

#include "core/NumberText.h"

#include <algorithm>

namespace {
constexpr int kListedWells = 384; // wells and groups 0 to 383
} // namespace

QString groupEntryText(int group, const QString& name)
{
    return QStringLiteral("%1_").arg(group, 3, 10, QLatin1Char('0')) + name;
}

GroupComboList RefreshGroupCombo(WellGroupTable& groups, int groupToSelect)
{
    GroupComboList list;
    // Used flags are rebuilt from the wells' groups alone, so a group left without wells is no
    // longer marked used.
    for (int n = 0; n < kListedWells; ++n)
        groups.groupUsed[n] = false;

    int maxGroup = -1;
    for (int w = 0; w < kListedWells; ++w) {
        const int g = groups.wellGroup[w];
        if (g < 0 || g >= kWellSlots)
            continue; // not a group the table can hold
        groups.groupUsed[g] = true;
        maxGroup = std::max(maxGroup, g);
    }

    const QString free = QStringLiteral("Free");
    for (int n = 0; n < kListedWells; ++n) {
        // With groups 0 and 3 used, the entries are 000 to 003, including the unused 1 and 2, plus
        // 004 as the next free number.
        if (groups.groupUsed[n] || n <= maxGroup) {
            list.entries << groupEntryText(n, groups.groupName[n]);
            if (groups.groupUsed[n] && groups.groupName[n] == free)
                groups.groupName[n] = QStringLiteral("Group%1").arg(n);
        } else if (n == maxGroup + 1) {
            list.entries << groupEntryText(n, groups.groupName[n]);
        }
    }

    // The list is never empty: it holds at least group maxGroup + 1, which is group 0 when no well
    // is grouped.
    list.currentIndex = 0;
    for (qsizetype i = 0; i < list.entries.size(); ++i) {
        // The first three characters are read as a number, so "012_x" matches group 12.
        if (textValue(list.entries.at(i).left(3)) == groupToSelect) {
            list.currentIndex = static_cast<int>(i);
            break;
        }
    }
    return list;
}
