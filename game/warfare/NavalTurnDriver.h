// The turns of a naval battle the player fights in person: the player's
// side is side 0, the computer chooses for side 1; which actions are
// offered, the status line and boards, the end with its notice and the
// defeat losses applied once. The naval battle screen and scripted runs
// drive it.
#pragma once

#include "GameUi.h"
#include "NavalBattle.h"

#include <string>

class CNavalTurnDriver : public IGameBattleTurns {
public:
    // The runner fills the engine's sides, the clans and the attacking side.
    CNavalBattle m_engine;
    int m_daimyou[2] = {-1, -1};

    int m_turnNumber = 1;
    int m_result = -1;
    int m_shown[2] = {-1, -1};  // actions shown as labels during a turn

    // IGameBattleTurns
    void Start() override;
    int Result() const override { return m_result; }
    bool IsEnabled(int action) const override;
    int DefaultAction() const override;
    bool Act(int action) override;

    // A turn in its steps, as the screen paces it: the computer's choice and
    // the labels; the engine's turn; the status update; the labels cleared.
    void BeginTurn(int action);
    void ResolveTurn();
    void UpdateStatus();
    void EndTurn() { m_shown[0] = m_shown[1] = -1; }

    bool IsClose() const { return m_engine.m_position[1] - m_engine.m_position[0] <= 1; }
    // "ターン %d/%d", "引き分け" or "%sの勝利".
    std::string StatusLine() const;
    // A unit's row: name, cavalry, foot, "武勇+command", 智謀.
    void UnitRow(int side, int k, std::string cells[5]) const;
    // The action's label (the fire attack in the scenario's word).
    static std::string ActionLabel(int action);

private:
    bool m_announced = false;
};
