#include "MilitaryPhase.h"

#include "FieldBattle.h"
#include "NavalBattle.h"
#include "World.h"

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
