/*
 * Finds the neighbouring castles that can take generals and fills them one after another, changing
 * the world as it goes. One walk over the neighbours serves both the room count and the choice of
 * targets, so both follow the same conditions. A general who finds no place stays where he is. The
 * ships for a sea target are moved once, after its generals, for all the soldiers they carry
 * together.
 */
#include "Retreat.h"

#include "GameUi.h"
#include "RouteCost.h"
#include "SortInt.h"
#include "World.h"

#include <string>
#include <vector>

namespace {

// The distinct neighbours of the castle (first occurrence) of top clan `top`
// without besiegers and with fewer than 20 stationed generals.
template <typename F>
void ForEachRetreatTarget(int shiro, int top, F&& f)
{
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
        const int other = init.route[r];
        if (other >= g_shiroCount)
            continue;
        // A route list may name a castle twice; counted twice, its room would be promised twice.
        bool seen = false;
        for (int q = 0; q < r && !seen; ++q)
            seen = init.route[q] == other;
        const CShiro& s = g_shiro[other];
        if (seen || GetTopDaimyou(s.daimyou) != top || s.houiBushouCount > 0 || s.bushouCount >= SHIRO_BUSHOU_MAX)
            continue;
        f(other);
    }
}

int ShipsFor(int soldiers)
{
    // Rounds up to whole ships: with g_heiUnit at 10, a count of 250 is 2500 soldiers and needs 3.
    return (soldiers * g_heiUnit + 999) / 1000;
}

}  // namespace

int CountRetreatRoom(int shiro, int daimyou)
{
    int room = 0;
    ForEachRetreatTarget(shiro, GetTopDaimyou(daimyou),
                         [&](int other) { room += SHIRO_BUSHOU_MAX - g_shiro[other].bushouCount; });
    return room;
}

void ExecuteRetreat(int shiro, int count, const int* list, bool show)
{
    const int ports = g_gunsenTable.CountAtShiro(shiro);
    CSortInt generals(count > 0 ? count : 1);
    // The list is read only here, before any general is removed from the castle.
    for (int k = 0; k < count; ++k)
        generals.AddData(list[k], g_bushou[list[k]].kibahei + g_bushou[list[k]].ashigaruhei);
    generals.SortTopLarge(-1);
    const int top = GetTopDaimyou(g_shiro[shiro].daimyou);
    CSortInt targets(11);
    ForEachRetreatTarget(shiro, top, [&](int other) {
        const int room = SHIRO_BUSHOU_MAX - g_shiro[other].bushouCount;
        // Road targets get 0x10000 on top of their room, so they sort before every sea target, and
        // within each kind the roomiest comes first. A road castle with room 3 gets 65539, a sea
        // castle with room 15 just 15.
        targets.AddData(other, GetRoadKind(shiro, other) == 3 ? room : room + 0x10000);
    });
    targets.SortTopLarge(-1);

    // Indexed by rank in the sorted generals, not by position in the caller's list.
    std::vector<bool> moved(static_cast<size_t>(count), false);
    int left = count;
    bool lackOfShips = false, portFull = false;
    std::string movedLines;
    // Appends without testing for space; the loop's room count keeps the target's list from
    // overflowing.
    auto move = [&](int g, int target) {
        CShiro& from = g_shiro[shiro];
        from.RemoveBushou(g);
        CShiro& to = g_shiro[target];
        g_bushou[g].shiro = static_cast<short>(target);
        to.bushouList[to.bushouCount++] = g;
        if (!movedLines.empty())
            movedLines += "\n";
        movedLines += g_bushou[g].name;
        movedLines += "は城から退却しました";
    };
    for (int t = 0; t < targets.GetCount() && left > 0; ++t) {
        const int target = targets.GetItem(t);
        const bool bySea = targets.GetSort(t) < 0x10000;
        int room = targets.GetSort(t) & 0xFFFF;
        int carried = 0;
        const int stationedShips = g_gunsenTable.CountAtShiro(target);
        for (int k = 0; k < count && room > 0; ++k) {
            if (moved[k])
                continue;
            const int g = generals.GetItem(k);
            const int soldiers = g_bushou[g].kibahei + g_bushou[g].ashigaruhei;
            if (bySea) {
                if (ports < 1) {
                    lackOfShips = true;
                    break;
                }
                // Generals share ships, so the need is worked out from all soldiers carried so
                // far: armies of 400 and 500 soldiers fit in one ship. A general who does not fit
                // is passed over, since a smaller army further down may.
                const int need = ShipsFor(carried + soldiers);
                if (ports < need) {
                    lackOfShips = true;
                    continue;
                }
                if (200 - stationedShips < need) {
                    portFull = true;
                    continue;
                }
                carried += soldiers;
            }
            move(g, target);
            moved[k] = true;
            --left;
            --room;
        }
        // Generals without soldiers leave carried at 0 and take no ships along.
        if (bySea && carried > 0) {
            const int ships = ShipsFor(carried);
            g_gunsenTable.MoveGunsen(shiro, -1, target, ships > 1 ? ships : 1);
        }
    }
    if (!show)
        return;
    // The besieging player learns who left; the reasons for staying go to the player as owner.
    if (GetTopDaimyou(g_shiro[shiro].houiDaimyou) == g_playerDaimyou && !movedLines.empty())
        GameUi().Notice(movedLines.c_str());
    if (top == g_playerDaimyou) {
        if (lackOfShips)
            GameUi().Notice("軍船不足のため退却できない武将がいます");
        // A full port may have held back a general who then found another castle, so it is told
        // only while someone is left.
        if (portFull && left > 0)
            GameUi().Notice("退却先の城の軍船数がオーバーするため退却できない武将がいます");
    }
}
