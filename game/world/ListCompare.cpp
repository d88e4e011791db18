/*
 * Reduces each list row to one integer key for the chosen column, then orders two rows by their
 * keys alone. Indexes are negated so that lower ones come first under the shared descending
 * comparison. A column without a case gives every row the key 0, so all rows tie.
 */
#include "ListCompare.h"

#include "DaimyouStats.h"
#include "RecruitIntention.h"
#include "World.h"

namespace {

// Compares instead of subtracting, so keys far apart cannot overflow.
int Order(int key1, int key2)
{
    if (key1 > key2)
        return -1;
    return key1 < key2 ? 1 : 0;
}

bool IsVassal(int daimyou)
{
    return daimyou >= 0 && daimyou < DAIMYOU_MAX && g_daimyou[daimyou].type == DAIMYOU_SHINJUU;
}

// The leader of corps 3 gets 7 and its other members 6, so a leader sorts directly ahead of his
// corps.
int BushouRank(int index, const CBushou& b)
{
    if (b.gundan == -1) {
        if (b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX && g_daimyou[b.daimyou].toushu == index)
            return g_daimyou[b.daimyou].type == DAIMYOU_INDEPENDENT ? 30002 : 30001;
        return 30000;
    }
    const bool leader = b.gundan >= 0 && b.gundan < GUNDAN_MAX && g_gundan[b.gundan].gundanchou == index;
    return 2 * b.gundan + (leader ? 1 : 0);
}

int BushouKey(int id, int column)
{
    // Bit 15 is tested before g_bushou is indexed, because such an id is not a general's index.
    if (id & 0x8000)
        return column == 4 ? g_shiro[id & 0x7FFF].shubihei : 0;
    const CBushou& b = g_bushou[id];
    switch (column) {
    // General 5 gets -5, or -10005 when his clan is a vassal.
    case 0: return -id - (IsVassal(b.daimyou) ? 10000 : 0);
    case 1: return BushouRank(id, b);
    case 2: return b.birthYear;
    case 3: return b.kibahei;
    case 4: return b.ashigaruhei;
    case 5: return b.teppou;
    case 6: return b.buyuu;
    case 7: return b.seiji;
    case 8: return b.chibou;
    case 9: return -b.shiro;
    case 10: return -b.daimyou;
    case 11: return b.yasenTousotsu;
    case 12: return b.suigunTousotsu;
    case 13: return b.status;
    case 14:
        return (g_recruitIntention && id < g_recruitIntentionCount) ? g_recruitIntention[id] : 0;
    default: return 0;
    }
}

int DaimyouKey(int daimyou, int column)
{
    const CDaimyou& d = g_daimyou[daimyou];
    if (column == 0)
        return -daimyou;
    if (column >= 1 && column <= 12)
        return g_daimyouStats[daimyou][column - 1];
    if (column == 13)
        return d.kouzanGijutsu;
    if (column == 14)
        return d.koukaiGijutsu;
    // Columns 13 and 14 use no statistic, so the offset grows to 3: column 15 reads statistic 12.
    if (column >= 15 && column <= 18)
        return g_daimyouStats[daimyou][column - 3];
    if (column == 19)
        return daimyou == g_playerDaimyou ? 1 : 0;
    return 0;
}

}  // namespace

int CompareBushou(LPARAM id1, LPARAM id2, LPARAM column)
{
    const int c = static_cast<int>(column);
    return Order(BushouKey(static_cast<int>(id1), c), BushouKey(static_cast<int>(id2), c));
}

int CompareDaimyou(LPARAM daimyou1, LPARAM daimyou2, LPARAM column)
{
    const int c = static_cast<int>(column);
    return Order(DaimyouKey(static_cast<int>(daimyou1), c), DaimyouKey(static_cast<int>(daimyou2), c));
}
