#include "MilitaryPhase.h"

#include "FieldBattle.h"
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
