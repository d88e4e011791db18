#include "MilitaryPhase.h"

#include "FieldBattle.h"
#include "NavalBattle.h"
#include "GameUi.h"
#include "GeneralPlacement.h"
#include "RouteCost.h"
#include "Treaties.h"
#include "World.h"

#include <cstdio>
#include <vector>

int CMilitaryPhase::RunFieldBattle(int /*shiroA*/, int /*shiroB*/, int countA, const int* listA, int garrisonA,
                                   int countB, const int* listB, int garrisonB, int attacking, const int kuni[2])
{
    CFieldBattle battle;
    battle.m_phase = this;
    battle.m_attackSide = attacking == 1 ? 1 : 0;
    battle.m_kuni[0] = kuni[0];
    battle.m_kuni[1] = kuni[1];
    const int counts[2] = {countA < FIELD_SIDE_MAX ? countA : FIELD_SIDE_MAX,
                           countB < FIELD_SIDE_MAX ? countB : FIELD_SIDE_MAX};
    const int* lists[2] = {listA, listB};
    const int garrisons[2] = {garrisonA, garrisonB};
    for (int s = 0; s < 2; ++s) {
        battle.m_bushouCount[s] = counts[s];
        for (int k = 0; k < counts[s]; ++k)
            battle.m_bushouList[s][k] = lists[s][k];
        battle.m_garrisonShiro[s] = garrisons[s];
    }
    battle.Init();
    for (int turn = 0; turn < 20; ++turn) {
        battle.SimulateExchange();
        int actions[2];
        actions[0] = battle.DecideAction(0);
        actions[1] = battle.DecideAction(1);
        const int result = battle.PlayTurn(actions);
        if (result == 1 || result == 2)
            battle.ApplyDefeatLosses(result);
        if (result != -1)
            return result;
    }
    return 0;
}

int CMilitaryPhase::RunNavalBattle(int shiroA, int shiroB, int /*daimyouA*/, int shipsA, int countA,
                                   const int* listA, int /*daimyouB*/, int shipsB, int countB, const int* listB,
                                   int attacking, bool /*automatic*/)
{
    if (shipsB == 0 || countB == 0)
        return 1;
    if (shipsA == 0 || countA == 0)
        return 2;
    CNavalBattle battle;
    battle.m_attackSide = attacking == 1 ? 1 : 0;
    battle.m_shiro[0] = shiroA;
    battle.m_shiro[1] = shiroB;
    battle.m_ships[0] = shipsA;
    battle.m_ships[1] = shipsB;
    const int counts[2] = {countA < NAVAL_SIDE_MAX ? countA : NAVAL_SIDE_MAX,
                           countB < NAVAL_SIDE_MAX ? countB : NAVAL_SIDE_MAX};
    const int* lists[2] = {listA, listB};
    for (int s = 0; s < 2; ++s) {
        battle.m_unitCount[s] = counts[s];
        for (int k = 0; k < counts[s]; ++k)
            battle.m_units[s][k] = lists[s][k];
    }
    battle.Init();
    for (int turn = 0; turn < 20; ++turn) {
        battle.SimulateExchange();
        int actions[2];
        actions[0] = battle.DecideAction(0);
        actions[1] = battle.DecideAction(1);
        const int result = battle.PlayTurn(actions);
        if (result == 1 || result == 2)
            battle.ApplyDefeatLosses(result);
        if (result != -1)
            return result;
    }
    return 0;
}

void CMilitaryPhase::RetreatGenerals(int daimyou, int shiro, int count, const int* list, bool byWater)
{
    struct Tally {
        int target;
        int soldiers;
    };
    std::vector<Tally> tally;
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int k = 0; k < count; ++k) {
        const int g = list[k];
        CBushou& b = g_bushou[g];
        int target = b.originShiro;
        const bool originIsPort =
            target >= 0 && target < g_shiroCount && (g_shiroInit[target].flags & SHIRO_FLAG_WATER_ROUTE);
        if (byWater && !originIsPort) {
            for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
                const int other = init.route[r];
                if (other < g_shiroCount && GetTopDaimyou(g_shiro[other].daimyou) == GetTopDaimyou(b.daimyou) &&
                    (g_shiroInit[other].flags & SHIRO_FLAG_WATER_ROUTE) &&
                    g_shiro[other].bushouCount < SHIRO_BUSHOU_MAX) {
                    target = other;
                    break;
                }
            }
        }
        const int soldiers = b.kibahei + b.ashigaruhei;
        bool known = false;
        for (Tally& t : tally) {
            if (t.target == target) {
                t.soldiers += soldiers;
                known = true;
            }
        }
        if (!known)
            tally.push_back({target, soldiers});
        const bool placed = MoveBushouToShiro(g, target, false, false);
        b.sortieTarget = -1;
        b.flags |= BUSHOU_FLAG_WITHDREW;
        b.originShiro = static_cast<short>(shiro);
        if (!placed)
            DropBushou(g);
    }
    if (g_shiro[shiro].fuusaDaimyou != daimyou)
        return;
    int ships = g_gunsenTable.CountBlockadeAt(shiro);
    std::vector<int> seaTargets;
    for (const Tally& t : tally) {
        if (t.target >= 0 && t.target < g_shiroCount && GetRoadKind(shiro, t.target) == 3)
            seaTargets.push_back(static_cast<int>(&t - tally.data()));
    }
    for (int i : seaTargets) {
        int n = (tally[i].soldiers * g_heiUnit + 999) / 1000;
        if (n > ships)
            n = ships;
        g_gunsenTable.WithdrawBlockade(shiro, -1, tally[i].target, n);
        ships -= n;
    }
    for (size_t i = 0; i < seaTargets.size() && ships > 0; ++i) {
        const int share = ships / static_cast<int>(seaTargets.size() - i);
        g_gunsenTable.WithdrawBlockade(shiro, -1, tally[seaTargets[i]].target, share);
        ships -= share;
    }
    if (ships > 0)
        g_gunsenTable.WithdrawBlockade(shiro, -1, shiro, ships);
    g_shiro[shiro].fuusaDaimyou = -1;
}

void CMilitaryPhase::EndBlockade(int shiro)
{
    g_gunsenTable.WithdrawBlockade(shiro, -1, shiro, g_gunsenTable.CountBlockadeAt(shiro));
    g_shiro[shiro].fuusaDaimyou = -1;
}

int CMilitaryPhase::CheckRetreatedGenerals(int shiro, int daimyou)
{
    int found = 0;
    for (int g = 0; g < g_bushouCount; ++g) {
        const CBushou& b = g_bushou[g];
        if (b.shiro != shiro || !(b.flags & BUSHOU_FLAG_BESIEGING) || GetTopDaimyou(b.daimyou) != daimyou)
            continue;
        ++found;
        char text[256];
        std::snprintf(text, sizeof text, "Debug Message : 撤退したはずの武将が残っています %s %s",
                      g_shiroInit[shiro].name, DaimyouName(daimyou));
        GameUi().DebugNotice(text);
    }
    return found;
}
