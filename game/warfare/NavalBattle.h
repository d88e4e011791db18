// One naval battle (海戦) between two fleets, turn by turn: fire attacks,
// boarding, recovery of morale and the computer's choice of action.
#pragma once

#include "ZoBase.h"

#include "Afx.h"

class IBattleObserver;

constexpr int NAVAL_SIDE_MAX = 20;

// Actions of a fleet in a turn.
enum {
    NAVAL_WAIT = 0,
    NAVAL_ADVANCE = 1,
    NAVAL_BOARD = 2,
    NAVAL_FIRE = 3,
    NAVAL_RETREAT = 4,
};

class CNavalBattle {
public:
    CNavalBattle() = default;
    virtual ~CNavalBattle() = default;

    void Init();
    // One turn: -1 going on, 0 draw, 1 side 0 wins, 2 side 1 wins.
    int PlayTurn(int actions[2]);
    void FireHourokuhiya(int mask, bool trial);
    void Board(bool trial);
    void SimulateExchange();
    int GetStrength(int side) const;
    int DecideAction(int side);
    // Both sides' choices in turn.
    void DecideActions(int actions[2])
    {
        actions[0] = DecideAction(0);
        actions[1] = DecideAction(1);
    }
    void ApplyDefeatLosses(int result);
    void GetTotalSoldiers(int out[2]) const;

    IBattleObserver* m_observer = nullptr;
    int m_attackSide = 0;
    int m_unitCount[2] = {};
    int m_units[2][NAVAL_SIDE_MAX] = {};
    int m_ships[2] = {};
    int m_shiro[2] = {-1, -1};
    int m_position[2] = {};
    bool m_rain = false;
    int m_turn = 0;
    int m_morale[2] = {};
    int m_trialMorale[2] = {};
    int m_bestCommand[2] = {};
    CString m_commanderName[2];

private:
    void Flash(int side0Red, int side0Green, int side0Blue, bool side0, bool side1);
};
