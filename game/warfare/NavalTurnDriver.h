// The turns of a naval battle the player fights in person: the player's
// side is side 0, the computer chooses for side 1; which actions are
// offered, the status line and boards, the end with its notice and the
// defeat losses applied once. The naval battle screen and scripted runs
// drive it.
#pragma once

#include "BattleTurnDriver.h"
#include "NavalBattle.h"

#include <string>

// The runner fills the engine's sides, the clans and the attacking side.
class CNavalTurnDriver : public CBattleTurnDriver<CNavalBattle> {
public:
    // IGameBattleTurns
    void Start() override;
    bool IsEnabled(int action) const override;
    int DefaultAction() const override;

    bool IsClose() const { return m_engine.m_position[1] - m_engine.m_position[0] <= 1; }
    // A unit's row: name, cavalry, foot, "武勇+command", 智謀.
    void UnitRow(int side, int k, std::string cells[5]) const;
    // The action's label (the fire attack in the scenario's word).
    static std::string ActionLabel(int action);
};
