// The turns of a field battle the player fights in person: the player's
// side is side 0 (deployed by the player), the computer chooses for side 1;
// the offered actions, the retreat refused during an enemy surprise, the
// lists' rows and colours, the status line and the end with its notice and
// the defeat losses applied once. The field battle screen and scripted runs
// drive it.
#pragma once

#include "FieldBattle.h"
#include "GameUi.h"

#include <string>

class CMilitaryPhase;

class CFieldTurnDriver : public IGameBattleTurns {
public:
    CFieldTurnDriver()
    {
        m_engine.m_interactive = true;
        m_engine.m_observer = &m_messages;
    }
    CFieldTurnDriver(const CFieldTurnDriver&) = delete;
    CFieldTurnDriver& operator=(const CFieldTurnDriver&) = delete;
    // The engine's messages as notices when no screen watches the battle.
    IBattleObserver& Messages() { return m_messages; }

    // The runner fills the engine's sides, phase object, provinces and
    // attacking side, and the two castles naming the battlefield.
    CFieldBattle m_engine;
    int m_shiro[2] = {-1, -1};

    int m_daimyou[2] = {-1, -1};
    int m_largestLine = 0;
    int m_turnNumber = 1;
    int m_result = -1;
    int m_shown[2] = {-1, -1};

    // IGameBattleTurns: Start is Setup then AnnounceSurprise.
    void Start() override;
    int Result() const override { return m_result; }
    bool IsEnabled(int action) const override;
    int DefaultAction() const override;
    bool Act(int action) override;

    // The clans, the deployment title, the engine's set-up (the player
    // deploys), the largest line.
    void Setup();
    // The surprise attack's message, when one was made.
    void AnnounceSurprise() const;
    // The retreat while the enemy's surprise still confuses the army:
    // refused with its message (true).
    bool RefuseRetreat() const;
    void BeginTurn(int action);
    void ResolveTurn();
    void UpdateStatus();
    void EndTurn() { m_shown[0] = m_shown[1] = -1; }

    int Distance() const { return m_engine.m_position[1] - m_engine.m_position[0]; }
    int EngagedLine(int side) const;
    std::string StatusLine() const;
    // "%sで%sとの野戦を行います" or "%sと%sの間で%sとの野戦を行います".
    std::string Title() const;
    // A unit's row: name, 地位, cavalry, foot, guns, "武勇+command", last
    // column ("討死", "敗走" or the morale).
    void UnitRow(int side, int line, int k, std::string cells[7]) const;
    // The colour of a line's rows (0xRRGGBB): light red while no active unit
    // has been met in this and the side's earlier lines, or when the line has
    // units but none active; white for the engaged line; grey otherwise.
    unsigned LineColour(int side, int line) const;
    static std::string ActionLabel(int action);
    // The marker size of a line: truncate(sqrt(soldiers / largest) x 20) + 4,
    // at most 24; 4 when the largest line is 0.
    static int MarkerSize(int soldiers, int largest);

private:
    class CMessages : public IBattleObserver {
    public:
        void ColourLine(int, int, int, int, int) override {}
        void Redraw() override {}
        void Pause(int) override {}
        void Message(const char* text) override { GameUi().Notice(text); }
    };
    CMessages m_messages;
    bool m_announced = false;
};
